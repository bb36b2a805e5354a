#pragma once
// Opens the running collection (or battle) activity's info dialog by itself when home loads, at
// most once per remote interval, and records when such a dialog last showed.
#include <memory>

#include "core/storage/prefs_store.h"
#include "engine/scene/ref.h"
#include "services/server/activity_detail.h"

namespace qv {

class Component;

class ActivityPopup {
 public:
  static constexpr const char* kLastPopupKey = "last_act_popup_time";

  static bool ShouldPopupActivityDialog(bool delay, bool showLoading, Ref<Component> host);
  // The collection activity only, without the interval (after a launch link started one).
  static bool PopupConstellation(bool delay, bool showLoading, Ref<Component> host);
  static void RecordLastActPopupTime();
  static PrefsStore::DateTime GetLastActPopupTime();
  static bool IsPopupIntervalPassed();
  static void PopupActDialog(std::shared_ptr<ActivityDetail> record, ActivitySubType type,
                             bool delay, bool showLoading, Ref<Component> host);
  static void ShowActDialog(const std::shared_ptr<ActivityDetail>& record, ActivitySubType type);
};

}  // namespace qv
