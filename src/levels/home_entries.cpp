/*
 * Drives the home page's row of entry buttons and the icon of the current play mode. MainEntry
 * connects its buttons once, decides on each enable which of them and which "new" marks are shown,
 * and opens the matching dialog on a click; rank and team go through a login first. The club's
 * mark is separate: it is worked out from a saved progress text when UPDATE_CLUB_BTN arrives.
 * NewPlayModeEntry turns its icon list into a lookup on Awake and uses it in SetIcon.
 */
#include "levels/home_entries.h"

#include <cctype>

#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "levels/home_controller_new.h"
#include "levels/level_controller.h"
#include "levels/ports.h"
#include "services/account/user_session.h"
#include "services/analytics/behavior_log.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv {
namespace {

// An entry whose dialog has no template is hidden, so a click can't ask for a dialog that isn't
// there.
bool Registered(const char* dialog) {
  return SceneManager::HasTemplate(DialogManager::TemplatePath(dialog));
}

bool Clicked(std::string_view name) { return levels::ports().isMainEntryClick(name); }

void MarkClicked(std::string_view name) { levels::ports().setMainEntryClick(name); }

void SetShown(SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
void SetShown(Button* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

// Keeps empty parts, so positions stay aligned with the places: "1,0," gives "1", "0" and "". An
// empty text gives one empty part, never an empty list.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    parts.push_back(
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

}  // namespace

// bound_ keeps the listeners from being added twice, and lets OnDestroy skip removal when Awake
// never ran.
void MainEntry::Awake() {
  if (bound_) return;
  bound_ = true;
  if (Button* b = arenaBtn.get()) b->onClick().AddListener(this, &MainEntry::OnClubClicked);
  if (Button* b = rankBtn.get()) b->onClick().AddListener(this, &MainEntry::OnRankClicked);
  if (Button* b = growthBtn.get()) b->onClick().AddListener(this, &MainEntry::OnGrowthClicked);
  if (Button* b = teamBtn.get()) b->onClick().AddListener(this, &MainEntry::OnTeamClicked);
  AppGlobals::EventDispatcher().AddEventListener(EventNames::UPDATE_CLUB_BTN, this,
                                                 &MainEntry::OnUpdateClubBtn);
}

void MainEntry::OnDestroy() {
  if (!bound_) return;
  bound_ = false;
  if (Button* b = arenaBtn.get()) b->onClick().RemoveListener(this, &MainEntry::OnClubClicked);
  if (Button* b = rankBtn.get()) b->onClick().RemoveListener(this, &MainEntry::OnRankClicked);
  if (Button* b = growthBtn.get()) b->onClick().RemoveListener(this, &MainEntry::OnGrowthClicked);
  if (Button* b = teamBtn.get()) b->onClick().RemoveListener(this, &MainEntry::OnTeamClicked);
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::UPDATE_CLUB_BTN, this,
                                                    &MainEntry::OnUpdateClubBtn);
}

void MainEntry::OnEnable() { Refresh(); }

// Runs on every enable, so a level gained on another page shows on return. It leaves the club's
// mark alone; RefreshClubBadge sets that one.
void MainEntry::Refresh() {
  const int level = LevelController::Instance().MaxAvailableLevel();
  levels::Ports& ports = levels::ports();
  SetShown(rankBtn.get(), ports.isRankEnabled(level) && Registered(DialogNames::UserRankDialog));
  // Strictly greater: at exactly kGrowthAfterLevel the button is still hidden.
  SetShown(growthBtn.get(), level > kGrowthAfterLevel && Registered(DialogNames::JobListDialog));
  SetShown(teamBtn.get(), ports.isTeamEnabled(level) && Registered(DialogNames::TeamDialog));
  SetShown(arenaBtn.get(), Registered(DialogNames::WordClubDialog));
  SetShown(rankBtnNewImg.get(), !Clicked("rank"));
  SetShown(growthBtnNewImg.get(), !Clicked("growth"));
  SetShown(teamBtnNewImg.get(), !Clicked("team"));
}

// A club mode is new when the level has reached its unlock level and its flag is "0"; any other
// flag text counts as seen. With flags "1" and "0" and a high enough level, place 0 is not new,
// place 1 is, and place 2, if there is one, is new because its flag is missing.
bool MainEntry::IsClubModeNew(const std::vector<std::string>& flags, int place, int level) {
  if (place < 0 || place >= static_cast<int>(std::size(kClubUnlockLevels))) return false;
  if (level < kClubUnlockLevels[place]) return false;
  // A damaged progress text with too few flags counts the missing ones as not seen.
  return place >= static_cast<int>(flags.size()) || flags[static_cast<size_t>(place)] == "0";
}

// One new mode is enough to show the mark; with none it is hidden again.
void MainEntry::RefreshClubBadge() {
  const int level = LevelController::Instance().MaxAvailableLevel();
  const std::vector<std::string> flags =
      Split(PrefsStore::GetString(kClubProgressKey, kClubProgressDefault));
  bool any = false;
  for (int place = 0; place < static_cast<int>(std::size(kClubUnlockLevels)); ++place) {
    any = any || IsClubModeNew(flags, place, level);
  }
  SetShown(arenaBtnNewImg.get(), any);
}

void MainEntry::OnUpdateClubBtn(AppEventBase& /*event*/) { RefreshClubBadge(); }

// Unlike the other entries this stores no click, because the club's mark depends on the saved
// progress.
void MainEntry::OnClubClicked() {
  BehaviorLog::recordUserBehavior("Home_club_click", std::string_view{});
  DialogManager::ShowDialog(DialogNames::WordClubDialog, nullptr, DialogShowMode::kStack);
}

void MainEntry::OnRankClicked() {
  MarkClicked("rank");
  // The week's league is kept on the game server under an account: a player without one gets a
  // guest account first. Without an answer the list still opens and shows the leagues.
  auto open = [] {
    if (!DialogManager::IsDialogShowing(DialogNames::UserRankDialog)) {
      DialogManager::ShowDialog(DialogNames::UserRankDialog, nullptr, DialogShowMode::kStack);
    }
  };
  LoginGate gate(rankBtn.get(), gameObject(), open, open);
  gate.Login();
}

// Needs no account, so the dialog opens at once without a login.
void MainEntry::OnGrowthClicked() {
  DialogManager::ShowDialog(DialogNames::JobListDialog, nullptr, DialogShowMode::kStack);
  MarkClicked("growth");
}

void MainEntry::OnTeamClicked() {
  MarkClicked("team");
  // Teams are kept on the game server, so the page needs an account: a player without one gets a
  // guest account first. Without an answer the page still opens and says what failed.
  auto open = [] {
    if (!DialogManager::IsDialogShowing(DialogNames::TeamDialog)) {
      DialogManager::ShowDialog(DialogNames::TeamDialog, nullptr, DialogShowMode::kStack);
    }
  };
  LoginGate gate(teamBtn.get(), gameObject(), open, open);
  gate.Login();
}

// The names stand in the order of the enum's numbers: 3 gives "Line". A number outside the table
// gives an empty view. The views point at literals, so they stay valid after the return.
std::string_view NewPlayModeEntry::ModeName(PlayMode mode) {
  static constexpr std::string_view kNames[] = {"None",    "Find", "Mole",  "Line",
                                                "Imagine", "Nail", "Tooth", "Boggle"};
  const int i = static_cast<int>(mode);
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : std::string_view{};
}

void NewPlayModeEntry::Awake() {
  // Cleared first so that a repeated Awake rebuilds the lookup from the current list.
  modeIconSpriteDict.clear();
  // The first picture of a mode wins.
  for (const ModeIconSprites& pair : iconSprites)
    modeIconSpriteDict.emplace(pair.mode, pair.modeSprite);
}

void NewPlayModeEntry::SetIcon(PlayMode mode, int capitals) {
  if (Image* icon = modeIconImage.get()) {
    auto it = modeIconSpriteDict.find(mode);
    // A mode without a picture gets the default one, as does any mode asked for before Awake has
    // filled the lookup.
    icon->SetSprite(it != modeIconSpriteDict.end() ? it->second : defaultSprite);
    // Must follow SetSprite, since the size is taken from the picture just set.
    icon->SetNativeSize();
  }
  std::string name(ModeName(mode));
  // Only the value 1 turns "Find" into "FIND"; any other leaves the name as it is.
  if (capitals == 1) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (Text* t = timeText.get()) t->SetText(name);
  if (Text* t = darkTimeText.get()) t->SetText(name);
}

}  // namespace qv
