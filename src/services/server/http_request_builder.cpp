/*
 * Collects the parts of one HTTP request and turns them into an address or a finished HttpRequest.
 * The setters change the builder and return it for chaining, while building is const, so one
 * builder can be sent repeatedly. Parameters keep the order in which their keys were first set;
 * that order shows in the address and therefore in the cache key.
 */
#include "services/server/http_request_builder.h"

#include <strings.h>

#include <algorithm>
#include <charconv>

#include "core/util/app_globals.h"
#include "engine/data/codec.h"

namespace qv {
namespace {

// std::to_chars writes the shortest text that reads back as the same value, whatever the locale.
// The template keeps float apart from double: 0.1f gives "0.1", but widened to double it would
// give "0.10000000149011612".
template <class F>
std::string ShortestText(F v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof(buf), v);
  if (res.ec != std::errc()) return "0";
  return std::string(buf, res.ptr);
}

// A repeated key replaces its value in place: a=1, b=2, a=3 leaves a=3, b=2. Keys are compared
// case-sensitively.
void Put(HttpRequestBuilder::Entries& entries, std::string_view key, std::string value) {
  for (auto& [k, v] : entries) {
    if (k == key) {
      v = std::move(value);
      return;
    }
  }
  entries.emplace_back(std::string(key), std::move(value));
}

std::string StripTrailingSlashes(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

}  // namespace

HttpValue::HttpValue(float v) : text_(ShortestText(v)) {}
HttpValue::HttpValue(double v) : text_(ShortestText(v)) {}

HttpRequestBuilder::HttpRequestBuilder() : base_url_(StripTrailingSlashes(AppGlobals::Domain)) {}
// The given base is kept as it stands, so it should not end in "/": Build puts one before each
// segment.
HttpRequestBuilder::HttpRequestBuilder(std::string base_url) : base_url_(std::move(base_url)) {}

HttpRequestBuilder& HttpRequestBuilder::Path(std::string segment) {
  paths_.push_back(std::move(segment));
  return *this;
}
HttpRequestBuilder& HttpRequestBuilder::Param(std::string_view key, HttpValue value) {
  Put(parameters_, key, value.text());
  return *this;
}
HttpRequestBuilder& HttpRequestBuilder::Header(std::string_view key, HttpValue value) {
  Put(headers_, key, value.text());
  return *this;
}
HttpRequestBuilder& HttpRequestBuilder::Body(std::string text) {
  body_ = std::move(text);
  return *this;
}
HttpRequestBuilder& HttpRequestBuilder::Bytes(std::string bytes) {
  upload_bytes_ = std::move(bytes);
  return *this;
}
HttpRequestBuilder& HttpRequestBuilder::Method(HttpMethodKind kind) {
  method_ = kind;
  return *this;
}
HttpRequestBuilder& HttpRequestBuilder::ContentType(std::string type) {
  content_type_ = std::move(type);
  return *this;
}
HttpRequestBuilder& HttpRequestBuilder::MultiPartBody(HttpFormSection section) {
  sections_.push_back(std::move(section));
  return *this;
}

std::string HttpRequestBuilder::Build(bool for_cache_key) const {
  std::string url = base_url_;
  for (const auto& p : paths_) {
    url += '/';
    // Segments are added unencoded, unlike parameter keys and values.
    url += p;
  }
  if (parameters_.empty()) return url;
  url += '?';
  // A flag rather than the index, because a skipped "vid" must not leave a leading "&": vid=5, a=1
  // gives "?a=1" for the cache and "?vid=5&a=1" for sending.
  bool first = true;
  for (const auto& [k, v] : parameters_) {
    if (for_cache_key && k == "vid") continue;
    if (!first) url += '&';
    first = false;
    url += PercentEncode(k);
    url += '=';
    url += PercentEncode(v);
  }
  return url;
}

HttpRequest HttpRequestBuilder::ToRequest() const {
  HttpRequest r;
  r.url = Build(false);
  r.timeout_seconds = HttpClient::TIME_OUT;
  r.headers = headers_;
  if (!content_type_.empty()) {
    // Put would keep "content-type" and "Content-Type" as two entries, so all spellings are
    // removed before the explicit type is added.
    std::erase_if(r.headers,
                  [](const auto& h) { return strcasecmp(h.first.c_str(), "Content-Type") == 0; });
    r.headers.emplace_back("Content-Type", content_type_);
  }
  switch (method_) {
    case HttpMethodKind::Put:
      r.method = HttpMethod::kPut;
      // A put sends only what Bytes set; the text body and form sections are ignored.
      r.body = upload_bytes_;
      break;
    case HttpMethodKind::Post:
      r.method = HttpMethod::kPost;
      // A body wins; the form is sent only without one. Neither: an empty post.
      if (!body_.empty()) {
        r.body = body_;
      } else {
        r.form = sections_;
      }
      break;
    default:
      r.method = HttpMethod::kGet;
      break;
  }
  return r;
}

HttpClient* HttpRequestBuilder::CreateClient(SceneObject* owner) const {
  return HttpClient::Create(owner, ToRequest());
}

}  // namespace qv
