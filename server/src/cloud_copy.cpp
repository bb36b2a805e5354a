/*
 * Checks an uploaded cloud copy member by member and returns the first complaint, or nullopt when
 * there is none. Absent members pass, so a partial copy is accepted; a checked member that is
 * present with the wrong kind, null included, is refused.
 */
#include "cloud_copy.h"

#include <cmath>

namespace qvs {

std::optional<std::string> CheckCloudCopy(const Json& data) {
  if (!data.is_object()) return "the cloud copy must be an object";
  for (const CloudCopyField& f : kCloudCopyFields) {
    auto it = data.find(f.name);
    if (it == data.end()) continue;
    bool in_range = false;
    // Tested first because is_number_integer is also true for unsigned values. The comparison with
    // INT64_MAX comes before the casts, since a larger value such as 2^63 would turn negative in
    // int64_t.
    if (it->is_number_unsigned()) {
      const uint64_t u = it->get<uint64_t>();
      in_range = u <= static_cast<uint64_t>(INT64_MAX) && static_cast<int64_t>(u) >= f.min &&
                 static_cast<int64_t>(u) <= f.max;
    } else if (it->is_number_integer()) {
      const int64_t n = it->get<int64_t>();
      in_range = n >= f.min && n <= f.max;
    } else if (it->is_number_float()) {
      // 12.0 is a whole number written another way; 2.5 is not one.
      const double v = it->get<double>();
      in_range = std::isfinite(v) && std::trunc(v) == v && v >= static_cast<double>(f.min) &&
                 v <= static_cast<double>(f.max);
    }
    if (!in_range) {
      return std::string(f.name) + " must be a whole number from " + std::to_string(f.min) +
             " to " + std::to_string(f.max);
    }
  }
  if (auto it = data.find("cur_difficulty_base"); it != data.end()) {
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
      return std::string("cur_difficulty_base must be a number");
    }
  }
  for (const char* text : {"cached_level_infos", "cross_challenge_time"}) {
    if (auto it = data.find(text); it != data.end() && !it->is_string()) {
      return std::string(text) + " must be a text";
    }
  }
  return std::nullopt;
}

}  // namespace qvs
