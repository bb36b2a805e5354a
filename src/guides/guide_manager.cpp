/*
 * Keeps the tutorial table, the progress records and the guide objects in one static state and
 * answers lookups from it. InitWith must run before guides wake, since GuideObject::Awake takes
 * its group and record from here. Guides then change the shared records directly and call
 * SaveGuideRecord, which stores the record and recomputes the all-completed flag.
 */
#include "guides/guide_manager.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "core/util/string_util.h"
#include "guides/guide_object.h"
#include "guides/ports.h"
#include "levels/level_manager_new.h"

namespace qv {
namespace {

struct State {
  GuideListVO guideList;
  // Vectors of pairs keep the order of registration, which is the order TriggerGuide walks.
  std::vector<std::pair<std::string, Ref<GuideObject>>> guideObjects;
  std::vector<std::pair<std::string, std::shared_ptr<GuideRecord>>> guideRecords;
  bool allCompleted = false;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

AppEventDispatcher& GuideManager::EventBus() {
  // Never deleted, so a listener removed during shutdown still finds a bus.
  static AppEventDispatcher* bus = new AppEventDispatcher();
  return *bus;
}

void GuideManager::Init() {
  std::optional<std::string> text = LevelManagerNew::LoadPackagedJson(kConfigPath);
  // A missing table goes on as empty text, which Parse reports and turns into an empty list.
  InitWith(text ? std::string_view(*text) : std::string_view());
}

void GuideManager::InitWith(std::string_view tableJson) {
  State& s = S();
  const bool firstLaunch = guides::ports().isFirstLaunch();
  // On a first launch the tutorials are due; later, a missing flag reads as true. It must be read
  // before the loop, which uses it, and before CheckAllGuidesCompleted overwrites it.
  s.allCompleted = firstLaunch ? false : PrefsStore::GetBool(kAllCompletedKey, true);
  s.guideList = GuideListVO::Parse(tableJson);
  s.guideRecords.clear();
  for (const GuideGroupVO& group : s.guideList.Groups) {
    const std::string key = group.Key.value_or("");
    std::shared_ptr<GuideRecord> record = GuideRecord::Load(key, group);
    // Kept at their end rather than restarted, so that finished tutorials never come back.
    if (s.allCompleted && StringUtil::IsEqualToIgnoreCase(group.Type.value_or(""), kNormalType)) {
      record->StepId = std::max(record->StepId, group.EndStepId);
    }
    bool replaced = false;
    for (auto& entry : s.guideRecords) {
      // A repeated key keeps one record: the later group's takes the place of the earlier.
      if (entry.first == key) {
        entry.second = record;
        replaced = true;
      }
    }
    if (!replaced) s.guideRecords.emplace_back(key, record);
  }
  CheckAllGuidesCompleted(false);
}

void GuideManager::Resigter(const std::string& key, GuideObject* guide) {
  for (auto& entry : S().guideObjects) {
    if (entry.first == key) {
      entry.second = Ref<GuideObject>(guide);
      return;
    }
  }
  S().guideObjects.emplace_back(key, Ref<GuideObject>(guide));
}

GuideObject* GuideManager::Get(const std::string& key) {
  for (auto& entry : S().guideObjects) {
    if (entry.first == key) return entry.second.get();
  }
  return nullptr;
}

void GuideManager::Clear() { S().guideObjects.clear(); }

void GuideManager::TriggerGuide() {
  // A copy: a starting guide may register another one.
  const auto objects = S().guideObjects;
  for (const auto& entry : objects) {
    // An earlier guide's action may have destroyed this one.
    if (!entry.second.alive()) continue;
    if (entry.second->TryTriggerSelf()) return;
  }
}

bool GuideManager::ExistsRunningGuide() {
  for (const auto& entry : S().guideObjects) {
    if (entry.second.alive() && entry.second->IsRunning()) return true;
  }
  return false;
}

bool GuideManager::ExistsShowingGuide() {
  for (const auto& entry : S().guideObjects) {
    if (entry.second.alive() && entry.second->IsRunning() && entry.second->IsShowing()) return true;
  }
  return false;
}

const GuideGroupVO& GuideManager::GetGroup(std::string_view key) {
  static const GuideGroupVO empty;
  for (const GuideGroupVO& group : S().guideList.Groups) {
    if (group.Key && *group.Key == key) return group;
  }
  // Unknown keys share one empty group: no steps, end 0.
  return empty;
}

std::shared_ptr<GuideRecord> GuideManager::GetGuideRecord(std::string_view key) {
  for (const auto& entry : S().guideRecords) {
    // Handed out shared, so a step changed by a guide is seen by IsGuideCompleted and
    // CheckAllGuidesCompleted without a copy back.
    if (entry.first == key) return entry.second;
  }
  return nullptr;
}

bool GuideManager::IsGuideCompleted(std::string_view key) {
  std::shared_ptr<GuideRecord> record = GetGuideRecord(key);
  // A key without a record counts as done here, unlike in GuideObject::IsCompleted.
  if (!record) return true;
  return record->StepId >= GetGroup(key).EndStepId;
}

void GuideManager::CompleteGuide(const std::string& key, bool doAction) {
  GuideObject* guide = Get(key);
  if (guide) guide->MoveToEnd(doAction);
}

void GuideManager::SaveGuideRecord(const std::string& key,
                                   const std::shared_ptr<GuideRecord>& record, bool flush) {
  if (!record || key.empty()) return;
  PrefsStore::SetString(GuideRecord::PrefKey(key), record->ToJson());
  // Runs before Save, so one flush covers both the record and the flag.
  CheckAllGuidesCompleted(true);
  if (flush) PrefsStore::Save();
}

bool GuideManager::IsAllGuidesCompleted() { return S().allCompleted; }

// Changes memory alone; the next CheckAllGuidesCompleted computes the flag anew.
void GuideManager::SetIsAllGuidesCompleted(bool value) { S().allCompleted = value; }

void GuideManager::CheckAllGuidesCompleted(bool notify) {
  State& s = S();
  bool all = true;
  for (const auto& entry : s.guideRecords) {
    const GuideGroupVO& group = GetGroup(entry.second->GroupKey);
    // Only normal groups hold the flag back: with an end of 4, step 2 makes it false and step 4
    // does not. No records at all give true.
    if (entry.second->StepId < group.EndStepId && group.Type.value_or("") == kNormalType) {
      all = false;
      break;
    }
  }
  s.allCompleted = all;
  PrefsStore::SetBool(kAllCompletedKey, all);
  if (notify) {
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::ALL_GUIDES_COMPLETED, bool(all));
  }
}

const GuideListVO& GuideManager::guideList() { return S().guideList; }

}  // namespace qv
