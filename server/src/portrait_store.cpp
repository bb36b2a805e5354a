/*
 * Loads numbered PNG files into memory once, then answers by index or by file name without
 * touching the disk again. Load fills the list in order, so element 0 holds 1.png, and both
 * Address and Picture rely on that shift by one. A store handed out by Load holds at least one
 * picture.
 */
#include "portrait_store.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qvs {
namespace {

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool IsPng(const std::string& bytes) { return bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0; }

}  // namespace

std::optional<PortraitStore> PortraitStore::Load(const std::string& folder, std::string* error) {
  PortraitStore store;
  for (int n = 1; n <= kMaxPortraits; ++n) {
    const std::string path = folder + "/" + std::to_string(n) + ".png";
    if (!std::filesystem::exists(path)) break;
    std::optional<std::string> bytes = ReadFile(path);
    // One bad file fails the whole load, while a gap just ends it: with 1.png and 3.png present,
    // only the first is kept.
    if (!bytes || !IsPng(*bytes)) {
      if (error) *error = path + " is not a PNG picture";
      return std::nullopt;
    }
    store.pictures_.push_back(std::move(*bytes));
  }
  if (store.pictures_.empty()) {
    if (error) *error = "no " + folder + "/1.png";
    return std::nullopt;
  }
  return store;
}

// With 3 pictures, index 7 gives 7 % 3 + 1 = 2, so the address ends in 2.png.
std::string PortraitStore::Address(const std::string& base, uint64_t index) const {
  if (pictures_.empty()) return {};
  return base + kPicturePath + std::to_string(index % pictures_.size() + 1) + ".png";
}

const std::string* PortraitStore::Picture(const std::string& name) const {
  // Only "<n>.png" with n in range: the name is never a path.
  constexpr std::string_view kExt = ".png";
  if (name.size() <= kExt.size() || name.substr(name.size() - kExt.size()) != kExt) return nullptr;
  size_t n = 0;
  const char* first = name.data();
  const char* last = name.data() + name.size() - kExt.size();
  auto [ptr, ec] = std::from_chars(first, last, n);
  // Refusing a leading zero keeps 01.png from being a second name for 1.png; the size check above
  // ensures that *first exists.
  if (ec != std::errc() || ptr != last || *first == '0' || n < 1 || n > pictures_.size()) {
    return nullptr;
  }
  return &pictures_[n - 1];
}

}  // namespace qvs
