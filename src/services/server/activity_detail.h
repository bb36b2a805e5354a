#pragma once
// One time-limited activity (battle and collection events, discount and guide offers, the video
// guess) and its reward steps. Records come from the activity configuration's "details" and from
// the scheduler's saved record of the running activity of each kind.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/json_node.h"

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

class TargetInfo {
 public:
  TargetInfo() = default;
  TargetInfo(int target, int coin, int star) : target(target), coin(coin), star(star) {}
  explicit TargetInfo(const JsonNode& node)
      : target(node["target"].AsInt()), coin(node["coin"].AsInt()), star(node["star"].AsInt()) {}

  int target = 0;
  int coin = 0;
  int star = 0;

  template <class V>
  void Fields(V& v) {
    v("target", target);
    v("coin", coin);
    v("star", star);
  }
};

class ActivityDetail {
 public:
  ActivityDetail() = default;
  // One element of the configuration's "details".
  explicit ActivityDetail(const JsonNode& node);

  int id = 0;
  std::string name;
  std::string picture;
  std::string topic;
  std::string targetType;
  std::vector<TargetInfo> targets;
  int64_t startTime = 0;  // server Unix seconds
  int64_t endTime = 0;
  bool clickedFinish = false;
  bool donePopup = false;

  // By name: "wheel" before "boggle", then "bottle", "constellation", "sale" (any case) or
  // "discount" (as written), "video guess".
  ActivitySubType GetSubType() const;
  // The last step's target; 10 without steps.
  int taskTarget() const;
  // Not finished by click, and start <= server now < end.
  bool IsOnGoing() const;
  int64_t LeftTime() const;
  // "hh:mm:ss" of the time left (hours may take more digits); "00:00:00" after the end.
  std::string GetLeftTime() const;
  // Also rewrites the battle or collection record file when the record belongs there.
  void SetClickedFinish();
  std::string ToString() const;

  // Failures are logged and leave the old file.
  static void WriteToFile(const ActivityDetail* record, std::string_view file_name);
  // None for a missing or unreadable file.
  static std::shared_ptr<ActivityDetail> ReadFromFile(std::string_view file_name);

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("name", name);
    v("picture", picture);
    v("topic", topic);
    v("targetType", targetType);
    v("targets", targets);
    v("startTime", startTime);
    v("endTime", endTime);
    v("clickedFinish", clickedFinish);
    v("donePopup", donePopup);
  }
};

}  // namespace qv
