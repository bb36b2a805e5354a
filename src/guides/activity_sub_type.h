#pragma once
// The sub type of an activity record, read from its name.
#include <algorithm>
#include <cctype>
#include <string>

#include "guides/activity_detail.h"

namespace qv {

enum class ActivitySubType {
  Boggle = 0,
  Wheel = 1,
  DriftBottle = 2,
  Constellation = 3,
  Discount = 4,
  Guess = 5,
  Unknown = 6,
};

// From the lower-cased name, tested in this order: "wheel", "boggle", "bottle", "constellation",
// "sale" or "discount", "video guess".
inline ActivitySubType GetActivitySubType(const ActivityDetail& activity) {
  std::string name = activity.name;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
  if (has("wheel")) return ActivitySubType::Wheel;
  if (has("boggle")) return ActivitySubType::Boggle;
  if (has("bottle")) return ActivitySubType::DriftBottle;
  if (has("constellation")) return ActivitySubType::Constellation;
  if (has("sale") || has("discount")) return ActivitySubType::Discount;
  if (has("video guess")) return ActivitySubType::Guess;
  return ActivitySubType::Unknown;
}

}  // namespace qv
