#pragma once
// The tutorial table "Guide/guide" in memory: groups of numbered steps, and the per-group progress
// record stored as "guide_<key>". Step lookups never fail: an unknown id gives the all-zero step
// (GetStep) or the first step (GetNextStep), so a damaged record cannot stop a guide.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct GuideStepVO {
  int Id = 0;
  int ResetId = 0;
  bool IsEnd = false;
};

struct GuideGroupVO {
  std::optional<std::string> Key;
  std::optional<std::string> NextKey;
  std::optional<std::string> Type;
  int StepCount = 0;
  std::vector<GuideStepVO> Steps;
  int EndStepId = 0;

  GuideStepVO GetStep(int id) const;
  GuideStepVO GetNextStep(int id) const;
  bool HasNext() const { return NextKey && !NextKey->empty(); }
};

struct GuideListVO {
  int GroupCount = 0;
  std::vector<GuideGroupVO> Groups;

  // The table's text as packaged (already re-encoded back to JSON); an unreadable one gives an
  // empty list and one log line.
  static GuideListVO Parse(std::string_view json);
};

struct GuideRecord {
  std::string GroupKey;
  int StepId = 0;

  static constexpr const char* kKeyPrefix = "guide_";
  static std::string PrefKey(std::string_view groupKey) {
    return std::string(kKeyPrefix) + std::string(groupKey);
  }
  // {"GroupKey":"...","StepId":n}
  std::string ToJson() const;
  // None for text that is not such an object.
  static std::shared_ptr<GuideRecord> FromJson(std::string_view text);
  // The stored record resumed at its step's reset id (never past the end), else a fresh one at
  // the group's first step; none when nothing is stored and the group has no steps.
  static std::shared_ptr<GuideRecord> Load(const std::string& key, const GuideGroupVO& group);
};

}  // namespace qv
