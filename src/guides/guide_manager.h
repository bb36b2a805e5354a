#pragma once
// The tutorial engine's registry: the guide table (loaded once at start-up), one progress record
// per group for the whole run, the guide objects of the current scene, the all-guides-completed
// flag and the guide bus on which the level flow's stages arrive as "guideProgress".
//
// Guide objects are held weakly: one destroyed with its scene stays listed but is skipped.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/events/app_event_dispatcher.h"
#include "engine/scene/ref.h"
#include "guides/guide_config.h"

namespace qv {

class GuideObject;

class GuideManager {
 public:
  static constexpr const char* kAllCompletedKey = "is_all_guides_completed";
  static constexpr const char* kConfigPath = "Guide/guide";
  static constexpr const char* kNormalType = "normal";

  static AppEventDispatcher& EventBus();

  // Reads the packaged table and the stored records. Completed groups stay completed: when every
  // tutorial was already done (or the install predates them), the plain tutorials count as done.
  static void Init();
  // The same from a given table text (tests, and Init after reading the package).
  static void InitWith(std::string_view tableJson);

  static void Resigter(const std::string& key, GuideObject* guide);
  static GuideObject* Get(const std::string& key);
  static void Clear();
  static void TriggerGuide();
  static bool ExistsRunningGuide();
  // A running guide that has something up (or about to): one waiting for its page does not count.
  static bool ExistsShowingGuide();

  static const GuideGroupVO& GetGroup(std::string_view key);
  static std::shared_ptr<GuideRecord> GetGuideRecord(std::string_view key);
  static bool IsGuideCompleted(std::string_view key);
  static void CompleteGuide(const std::string& key, bool doAction);
  static void SaveGuideRecord(const std::string& key, const std::shared_ptr<GuideRecord>& record,
                              bool flush);

  static bool IsAllGuidesCompleted();
  static void SetIsAllGuidesCompleted(bool value);
  static void CheckAllGuidesCompleted(bool notify);

  static const GuideListVO& guideList();
};

}  // namespace qv
