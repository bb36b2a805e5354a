/*
 * Builds the wheel event's button on the home page and decides when it shows. Build creates the
 * button hidden and records it as the single home entry; Init then fetches the current event and
 * either reveals the button through ShowEntry or hides it. While the event runs, FixedUpdate
 * rewrites the time label until the end is reached. A tap and PressHomeEntry both lead through
 * EnterEvent to the info dialog, which gets the event record held here and the mission from the
 * mission manager.
 */
#include "events/wheel/wheel_entry.h"

#include "core/util/app_globals.h"
#include "core/util/misc_util.h"
#include "economy/bank_config.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "events/ports.h"
#include "events/wheel/wheel_badge.h"
#include "events/wheel/wheel_data_manager.h"
#include "events/wheel/wheel_info_dialog.h"
#include "events/wheel/wheel_missions.h"
#include "platform/platform_bridge.h"
#include "services/analytics/behavior_log.h"
#include "services/server/activity_detail.h"
#include "services/server/sync_data.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/network_error_dialog.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// One slot for the whole program: Build overwrites it, and OnDestroy empties it only when it still
// points to the dying entry.
Ref<WheelEventEntry>& Home() {
  static Ref<WheelEventEntry> home;
  return home;
}

// A battle activity of another kind counts as none.
std::shared_ptr<ActivityDetail> CurrentWheelEvent() {
  // The result may be null, both when no battle activity runs and when its subtype differs, so
  // callers have to test it.
  std::shared_ptr<ActivityDetail> record = events::ports().currentBattleActivity();
  if (record && record->GetSubType() != ActivitySubType::Wheel) return nullptr;
  return record;
}

}  // namespace

WheelEventEntry* WheelEventEntry::Build(SceneObject* parent) {
  Button* button = UiKit::MakeButton(parent, kObjectName, "", ButtonKind::kAccent, {220, 220});
  SceneObject* root = button->gameObject();
  RectTransform* rt = RectTransform::Of(*root);
  rt->SetAnchors({0, 1}, {0, 1});
  rt->SetAnchoredPosition({150, -420});
  RectTransform::Of(*BuildWheelBadge(root, "Wheel", 150))->SetAnchoredPosition({0, 22});
  WheelEventEntry* entry = root->AddComponent<WheelEventEntry>();
  entry->eventButton = button;
  // Two letter tiles over the reel's edge.
  for (int i = 0; i < 2; ++i) {
    // Both tiles sit 62 above the centre, the first at x -62 and the second at x 62; the letters
    // reuse the same point so that they land on their tiles.
    const Vector2 at{i == 0 ? -62.f : 62.f, 62};
    UiKit::Picture(root, i == 0 ? "Tile1" : "Tile2", "Sprites/rounded", {64, 64}, at)
        ->SetColor(Style::kSurface);
    Text* letter = UiKit::PlacedLabel(root, i == 0 ? "Letter1" : "Letter2", TextStyle::kCount,
                                      {64, 64}, at, Style::kFontBody);
    (i == 0 ? entry->letter1 : entry->letter2) = letter;
  }
  Text* time = UiKit::PlacedLabel(root, "Time", TextStyle::kOnDark, {220, 50}, {0, -85},
                                  Style::kFontCaption);
  entry->titleText = time;
  button->onClick().AddListener(entry, &WheelEventEntry::OnButtonClicked);
  // Stays inactive until Init has checked the event and the mission, so an entry that fails those
  // checks is not seen first.
  root->SetActive(false);
  Home() = Ref<WheelEventEntry>(entry);
  return entry;
}

WheelEventEntry* WheelEventEntry::HomeEntry() { return Home().get(); }

void WheelEventEntry::PressHomeEntry() {
  // An entry that has not been through Init may hold no event yet, so it is fetched here before
  // the dialog opens. With no entry alive, the dialog is opened directly with the same arguments.
  if (WheelEventEntry* entry = HomeEntry()) {
    if (!entry->eventDetail) entry->eventDetail = CurrentWheelEvent();
    entry->EnterEvent();
    return;
  }
  WheelEventInfoDialog::ShowDialog(CurrentWheelEvent(), WheelMissionManager::Instance().Mission,
                                   false, "");
}

void WheelEventEntry::Hide() {
  isShowRemainTime = false;
  gameObject()->SetActive(false);
}

void WheelEventEntry::Init(std::function<void()> showAction) {
  eventDetail = CurrentWheelEvent();
  WheelEventInfoDialog::CheckNewEvent(eventDetail.get());
  const WheelMissionManager& missions = WheelMissionManager::Instance();
  // IsReady must be tested first: Mission is dereferenced only after it has returned true.
  // ShowAction is stored later, so an early exit keeps the previous one.
  if (!missions.IsReady() || missions.Mission->IsComplete()) {
    Hide();
    return;
  }
  ShowAction = std::move(showAction);
  const auto& letters = WheelManager::Alphabet;
  Random& rnd = Random::Global();
  if (Text* t = letter1.get()) t->SetText(letters[rnd.Range(0, static_cast<int>(letters.size()))]);
  if (Text* t = letter2.get()) t->SetText(letters[rnd.Range(0, static_cast<int>(letters.size()))]);
  if (eventDetail && eventDetail->IsOnGoing()) {
    ShowEntry();
  } else {
    Hide();
  }
}

void WheelEventEntry::ShowEntry() {
  if (ShowAction) ShowAction();
  BankConfig::SetIsEventClaimed(false);
  gameObject()->SetActive(true);
  BehaviorLog::recordUserBehavior("wheelFortune_showEntry", "", "");
  if (!eventDetail) return;
  const int64_t now = SyncData::GetServerTimestamp();
  if (eventDetail->LeftTime() < 0) {
    if (Text* t = titleText.get()) t->SetText("FINISHED");
  } else if (now >= eventDetail->startTime && now < eventDetail->endTime) {
    isShowRemainTime = true;
    // Called by hand so the label holds the remaining time at once instead of waiting for the next
    // tick.
    FixedUpdate();
  }
}

void WheelEventEntry::FixedUpdate() {
  if (!eventDetail || !isShowRemainTime) return;
  // With an end time of 1000, a server time of 999 leaves 1 and is still formatted, while 1000
  // leaves 0 and shows FINISHED. Clearing the flag then stops further updates.
  const int64_t left = eventDetail->endTime - SyncData::GetServerTimestamp();
  Text* t = titleText.get();
  if (left < 1) {
    if (t) t->SetText("FINISHED");
    isShowRemainTime = false;
    return;
  }
  if (t) t->SetText(WheelEventInfoDialog::FormatLeft(left));
}

void WheelEventEntry::OnButtonClicked() {
  SoundHelper::Button();
  if (eventDetail && eventDetail->LeftTime() < 0) {
    eventDetail->SetClickedFinish();
    Hide();
  }
  // The network test comes before both click reports, so a tap made offline shows the error dialog
  // and is not counted as an entry click.
  if (!MiscUtil::CheckNetwork()) {
    NetworkErrorDialog::ShowDialog(false);
    return;
  }
  if (AppGlobals::PlatformAPI) {
    AppGlobals::PlatformAPI->ReportEvent("WheelFortune", "click_event_entry", "");
  }
  BehaviorLog::recordUserBehavior("wheelFortune_clickEntry", "", "");
  SoundHelper::Button();
  EnterEvent();
}

void WheelEventEntry::EnterEvent() {
  WheelEventInfoDialog::ShowDialog(eventDetail, WheelMissionManager::Instance().Mission, false, "");
  BehaviorLog::recordUserBehavior("wheel_entry_click", MiscUtil::GetCurrentSceneName(), "");
}

void WheelEventEntry::OnDestroy() {
  // A newer Build may already have taken the slot; comparing with this keeps the old entry's
  // destruction from wiping out the new one.
  if (Home().get() == this) Home().reset();
}

}  // namespace qv
