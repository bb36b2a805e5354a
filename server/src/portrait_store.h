#pragma once
// Head portraits the server gives players who have none of their own (generated opponents, and
// accounts without a web picture): the files "1.png", "2.png" ... of a folder, read once at start
// and served from memory at /portraits/<n>.png.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qvs {

class PortraitStore {
 public:
  static constexpr const char* kPicturePath = "/portraits/";
  static constexpr int kMaxPortraits = 64;

  // Reads 1.png, 2.png ... up to the first one missing; nullopt with *error when there is none or
  // one is not a PNG.
  static std::optional<PortraitStore> Load(const std::string& folder, std::string* error);

  size_t size() const { return pictures_.size(); }
  // The address of portrait `index` (taken modulo the count) below `base` ("http://host:port").
  std::string Address(const std::string& base, uint64_t index) const;
  // The bytes of "<n>.png"; null for any other name.
  const std::string* Picture(const std::string& name) const;

 private:
  std::vector<std::string> pictures_;
};

}  // namespace qvs
