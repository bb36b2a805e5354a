// Launch links and the gift-code replies they lead to. The input is cut at the first NUL: the
// part before is the address the app was opened with, the part after is the platform's reply to
// the gift-code check. Neither may crash the reader, and what they give must hold together.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/launch_link.h"
#include "economy/gift_code_result.h"
#include "fuzz_support.h"
#include "game/application_start.h"

namespace {

bool HasUpper(std::string_view s) {
  for (char c : s) {
    if (c >= 'A' && c <= 'Z') return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using qv::LaunchLink;
  const std::string_view input = qv::fuzz::AsText(data, size);
  const size_t cut = input.find('\0');
  const std::string_view url = input.substr(0, cut);
  const std::string_view reply = cut == std::string_view::npos ? "" : input.substr(cut + 1);

  std::string error;
  const std::optional<LaunchLink> link = LaunchLink::Parse(url, &error);
  if (!link) {
    QV_FUZZ_CHECK(!error.empty(), "a refused link says why");
  } else {
    QV_FUZZ_CHECK(url.size() <= LaunchLink::kMaxLength, "over-long links are refused");
    QV_FUZZ_CHECK(!link->scheme.empty() && !HasUpper(link->scheme), "scheme is lower case");
    QV_FUZZ_CHECK(!HasUpper(link->host), "host is lower case");
    QV_FUZZ_CHECK(link->scheme.size() + link->host.size() + link->path.size() <= url.size(),
                  "the pieces come from the link");
    const auto params = LaunchLink::ParseQuery(link->query);
    QV_FUZZ_CHECK(params.has_value() == link->query.has_value(), "parameters only with a query");
    if (params) {
      for (const auto& [key, value] : *params) {
        QV_FUZZ_CHECK(!key.empty(), "no empty keys");
        QV_FUZZ_CHECK(link->query->find(key) != std::string::npos, "keys come from the query");
      }
    }
  }

  const qv::GiftCodeResult result = qv::ApplicationStart::ParseVerificationReply(reply);
  const int status = static_cast<int>(result.status);
  QV_FUZZ_CHECK(status >= 0 && status <= static_cast<int>(qv::GiftCodeStatus::Unknown),
                "a known status");
  if (result.status != qv::GiftCodeStatus::Ok) {
    QV_FUZZ_CHECK(result.diamond == 0, "only a successful code grants credits");
  }
  return 0;
}
