#pragma once
// A scheduled activity (event) and its reward targets. Plain data so far; the activity scheduler
// adds its queries and storage.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class TargetInfo {
 public:
  TargetInfo() = default;
  TargetInfo(int target, int coin, int star) : target(target), coin(coin), star(star) {}

  int target = 0;
  int coin = 0;
  int star = 0;
};

class ActivityDetail {
 public:
  int id = 0;
  std::string name;
  std::string picture;
  std::string topic;
  int targetType = 0;
  std::vector<TargetInfo> targets;
  int64_t startTime = 0;  // server timestamps, seconds
  int64_t endTime = 0;
  bool clickedFinish = false;
  bool donePopup = false;
};

}  // namespace qv
