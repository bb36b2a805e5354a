/*
 * Decides whether a running activity may open its dialog unasked, then opens it.
 * ShouldPopupActivityDialog and PopupConstellation take a record from ActivityScheduler and hand
 * it to PopupActDialog, which schedules ShowActDialog on the given host. Of these two only the
 * first checks the interval, which is measured from a server time kept in PrefsStore. After asking
 * for a dialog, ShowActDialog marks the current collection activity as done.
 */
#include "guides/activity_popup.h"

#include <chrono>

#include "core/time/delay_scheduler.h"
#include "engine/scene/component.h"
#include "events/constellation/constellation_dialogs.h"
#include "events/constellation/constellation_manager.h"
#include "guides/activity_scheduler.h"
#include "guides/ports.h"
#include "services/account/remote_switches.h"
#include "services/server/sync_data.h"

namespace qv {

using Kind = ActivityScheduler::ActivityKind;

// Restarts the interval. PopupActDialog and ShowActDialog do not call this, so opening a dialog
// through them leaves the stored time as it was.
void ActivityPopup::RecordLastActPopupTime() {
  PrefsStore::SetDateTime(kLastPopupKey, SyncData::ServerTime());
  PrefsStore::Save();
}

PrefsStore::DateTime ActivityPopup::GetLastActPopupTime() {
  if (!PrefsStore::HasKey(kLastPopupKey)) return PrefsStore::DateTime{};
  return PrefsStore::GetDateTime(kLastPopupKey);
}

bool ActivityPopup::IsPopupIntervalPassed() {
  if (!PrefsStore::HasKey(kLastPopupKey)) return true;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(SyncData::ServerTime() -
                                                                        GetLastActPopupTime())
                           .count();
  // Strictly greater: with an interval of 3600, a gap of 3600 seconds is still too short and 3601
  // passes.
  return seconds > RemoteSwitches::GetHomeActPopupInterval();
}

bool ActivityPopup::ShouldPopupActivityDialog(bool delay, bool showLoading, Ref<Component> host) {
  if (!IsPopupIntervalPassed()) return false;
  // The first ongoing activity settles the answer. An ongoing collection activity of another sub
  // type returns false without a look at the battle one.
  for (Kind kind : {Kind::Collection, Kind::Battle}) {
    std::shared_ptr<ActivityDetail> record = ActivityScheduler::GetCurrentActivity(kind);
    if (record && record->IsOnGoing()) {
      const ActivitySubType type = record->GetSubType();
      // Only the constellation's and the drift bottle's dialogs are built among the activities'.
      if (type != ActivitySubType::Constellation && type != ActivitySubType::DriftBottle) {
        return false;
      }
      PopupActDialog(record, type, delay, showLoading, host);
      return true;
    }
  }
  return false;
}

bool ActivityPopup::PopupConstellation(bool delay, bool showLoading, Ref<Component> host) {
  std::shared_ptr<ActivityDetail> record = ActivityScheduler::GetCurrentActivity(Kind::Collection);
  if (!record || !record->IsOnGoing() || record->GetSubType() != ActivitySubType::Constellation) {
    return false;
  }
  PopupActDialog(record, ActivitySubType::Constellation, delay, showLoading, host);
  return true;
}

void ActivityPopup::PopupActDialog(std::shared_ptr<ActivityDetail> record, ActivitySubType type,
                                   bool delay, bool /*showLoading*/, Ref<Component> host) {
  if (type == ActivitySubType::Unknown) return;
  // The lambda shares ownership of the record, so it stays alive through the wait even if the
  // scheduler replaces its current one.
  DelayScheduler::Schedule(
      delay ? 0.6f : 0.f,
      [record, type] {
        if (type == ActivitySubType::Constellation) {
          // Must come before ShowActDialog, which gives up when the manager has no event.
          ConstellationManager::Instance().SetEventDetail(record);
        }
        ShowActDialog(record, type);
      },
      host);
}

void ActivityPopup::ShowActDialog(const std::shared_ptr<ActivityDetail>& record,
                                  ActivitySubType type) {
  if (type == ActivitySubType::DriftBottle) {
    // The guide binds the event before it opens.
    guides::ports().popupDriftBottle(record, "home_page");
    ActivityScheduler::SetDonePopupDialog(Kind::Collection);
    return;
  }
  if (type != ActivitySubType::Constellation) return;
  // A damaged table keeps the event hidden, its dialog too.
  if (!ConstellationManager::Instance().HasEvent()) return;
  auto context = std::make_shared<ConstellationIntroduceDialogContext>();
  context->IsGuide = true;
  context->Page = "home_page";
  ConstellationIntroduceDialog::ShowDialog(context);
  ActivityScheduler::SetDonePopupDialog(Kind::Collection);
}

}  // namespace qv
