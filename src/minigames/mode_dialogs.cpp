/*
 * Builds the dialogs around the club's quick games: the game list, pause, paid continue, result
 * and new-game guide, plus the two ticket labels. Each dialog has a RegisterTemplate whose builder
 * creates the widgets and stores them as Refs. SetContext then fills those widgets and binds the
 * buttons, and Dispose undoes the bindings. Click handlers ignore input once the dialog is
 * closing, and they talk to the game through callbacks in the context or through SceneNavigator.
 * Tickets, retry count and correct-level records are shared global state, so entering a game from
 * the list and restarting from the result dialog both spend a ticket and reset the counters.
 */
#include "minigames/mode_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/scenes/scene_navigator.h"
#include "core/storage/prefs_store.h"
#include "core/time/time_util.h"
#include "core/util/app_globals.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "levels/level_controller.h"
#include "minigames/misc_levels.h"
#include "platform/platform_bridge.h"
#include "services/account/feature_config.h"
#include "services/ads/bridge_checker.h"
#include "services/analytics/behavior_log.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_contexts_economy.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/tip_controller.h"
#include "ui/kit/button_binding.h"
#include "ui/kit/dialog_frame.h"

namespace qv {
namespace {

std::string Format(int n) { return std::to_string(n); }

// A row of buttons named as given, side by side in a block "Buttons".
std::vector<Button*> Buttons(DialogFrame& frame,
                             const std::vector<std::pair<std::string, std::string>>& named,
                             ButtonKind first = ButtonKind::kSecondary) {
  // The last button gets the primary style and the ones before it get `first`, so a single button
  // is primary. Positions are measured from the row's centre: with a width of 700, a gap of 20 and
  // two buttons, each is 340 wide and the centres land at -180 and 180. The list must hold at
  // least one entry, since the width is divided by its size. The result keeps the order of
  // `named`, which callers rely on when they index it.
  SceneObject* row = frame.AddBlock("Buttons", Style::kButtonHeightMedium);
  const float width = frame.contentWidth();
  const float each = (width - Style::kSpaceM * static_cast<float>(named.size() - 1)) /
                     static_cast<float>(named.size());
  std::vector<Button*> out;
  for (size_t i = 0; i < named.size(); ++i) {
    const ButtonKind kind = i + 1 == named.size() ? ButtonKind::kPrimary : first;
    Button* b = UiKit::MakeButton(row, named[i].first, named[i].second, kind,
                                  {each, Style::kButtonHeightMedium});
    RectTransform::Of(*b->gameObject())
        ->SetAnchoredPosition(
            {-width / 2 + each / 2 + static_cast<float>(i) * (each + Style::kSpaceM), 0});
    out.push_back(b);
  }
  return out;
}

// Adds a text block and names its scene object, so the line can be found by name in the dialog's
// tree.
Text* Line(DialogFrame& frame, std::string name, std::string text, TextStyle style,
           float height = 90) {
  Text* t = frame.AddText(std::move(text), style, height);
  t->gameObject()->SetName(std::move(name));
  return t;
}

// The reverse of GameKey. A name that is not in the table gives ClubGame::find, so callers never
// have to handle a failed lookup.
ClubGame GameAt(std::string_view name) {
  static const std::pair<const char*, ClubGame> kNames[] = {
      {"mole", ClubGame::mole}, {"nail", ClubGame::nail},     {"tooth", ClubGame::tooth},
      {"line", ClubGame::line}, {"vantor", ClubGame::vantor}, {"find", ClubGame::find}};
  for (const auto& [n, g] : kNames) {
    if (name == n) return g;
  }
  return ClubGame::find;
}

// These keys must stay the same as the names in GameAt and in BuildClubItems, where they also
// become part of each row's object name. The find case shares the fallback after the switch.
const char* GameKey(ClubGame game) {
  switch (game) {
    case ClubGame::mole:
      return "mole";
    case ClubGame::nail:
      return "nail";
    case ClubGame::tooth:
      return "tooth";
    case ClubGame::line:
      return "line";
    case ClubGame::vantor:
      return "vantor";
    case ClubGame::find:
      break;
  }
  return "find";
}

// Spends one ticket and logs how many remain. It does not check that there is a ticket to spend;
// EnterGame does that before calling.
void ConsumeAndLog() {
  const int left = TicketStore::Instance().ConsumeTicket();
  BehaviorLog::recordUserBehavior("Ticket_consume", std::to_string(left), "");
}

}  // namespace

// Sends the action to the platform bridge with the mode's name as its label. Without a bridge the
// event is dropped, so callers need no check of their own.
void ReportModeAction(PlayMode mode, std::string_view action) {
  if (AppGlobals::PlatformAPI) {
    AppGlobals::PlatformAPI->ReportEvent("minigame", action, PlayModeName(mode));
  }
}

// Logs to the behaviour log under a joined name, the mode's name followed by the suffix. The
// suffix must bring its own separator, as in "_pause_show".
void RecordModeEvent(PlayMode mode, std::string_view suffix) {
  BehaviorLog::recordUserBehavior(std::string(PlayModeName(mode)) + std::string(suffix),
                                  std::string_view{}, std::string_view{});
}

// ---- TicketGroup ----

void TicketGroup::Start() {
  // Fills the labels at once, so they are right before the first event or the first one-second
  // tick arrives.
  RefreshTickets();
  // The flag keeps a repeated Start from registering twice, and it holds the result of the
  // registration, so OnDestroy removes only a listener that was really added.
  if (!listening_) {
    listening_ = AppGlobals::EventDispatcher().AddEventListener(
        EventNames::TICKET_COUNT_CHANGE, this, &TicketGroup::OnTicketCountChange);
  }
  BindButton(refillButton, this, &TicketGroup::OnClick);
}

// The dispatcher outlives this component, so the listener has to go before the object does;
// otherwise a later ticket change would call into a destroyed component.
void TicketGroup::OnDestroy() {
  if (listening_) {
    AppGlobals::EventDispatcher().RemoveEventListener(EventNames::TICKET_COUNT_CHANGE, this,
                                                      &TicketGroup::OnTicketCountChange);
    listening_ = false;
  }
  UnbindButton(refillButton);
}

// The event's own number is ignored and the store is read again, so the count and the time label
// always come from the same source.
void TicketGroup::OnTicketCountChange(AppEvent<int>& /*event*/) { RefreshTickets(); }

// The time left moves without any count event, so the labels are also polled about once a second.
// Resetting to 0 drops the overshoot: after 1.02 s the next refresh is a full second away, which
// is fine for a label but not for keeping time.
void TicketGroup::Update() {
  accumulator += Time::deltaTime();
  if (accumulator >= 1) {
    RefreshTickets();
    accumulator = 0;
  }
}

// Either label may be absent. "Full" covers a count at the maximum and any count above it. Below
// the maximum the label shows the time to the next ticket, and goes blank when less than one
// second is left rather than showing a zero.
void TicketGroup::RefreshTickets() {
  TicketStore& store = TicketStore::Instance();
  if (Text* t = ticketCount.get()) t->SetText(Format(store.Tickets()));
  Text* time = ticketTime.get();
  if (!time) return;
  if (store.Tickets() > TicketStore::MaxTicketCount - 1) {
    time->SetText("Full");
  } else {
    const int s = store.GetTicketCountingTimeLeft();
    time->SetText(s < 1 ? std::string() : TimeUtil::TimeFormatInMinSec(s));
  }
  time->SetColor(Color::FromBytes(0xFF, 0xFF, 0xFF));
}

// Uses the same full test as RefreshTickets, so a tap while the label says "Full" gives a tip and
// not the refill dialog.
void TicketGroup::OnClick() {
  if (TicketStore::Instance().Tickets() > TicketStore::MaxTicketCount - 1) {
    if (TipController* tips = TipController::Instance()) tips->ShowTip("Your Tickets are full");
    return;
  }
  DialogManager::ShowDialog(DialogNames::RefillTicketDialog, nullptr, DialogShowMode::kToast);
  BehaviorLog::recordUserBehavior("reward_video", std::string_view{}, std::string_view{});
}

// ---- TicketCountDown ----

void TicketCountDown::Start() {
  // The label is looked up on this same object, so the component must be added to an object that
  // already carries a Text.
  text = Ref<Text>(GetComponent<Text>());
  if (!listening_) {
    auto& bus = AppGlobals::EventDispatcher();
    bus.AddEventListener(EventNames::TICKET_COUNT_CHANGE, this,
                         &TicketCountDown::OnTicketCountChange);
    bus.AddEventListener(EventNames::TICKET_COUNTDOWN_CHANGE, this,
                         &TicketCountDown::OnTicketCountdownChange);
    listening_ = true;
  }
}

// Removes both listeners as a pair, since one flag stands for the two of them. A component that
// never started has nothing to remove.
void TicketCountDown::OnDestroy() {
  if (!listening_) return;
  auto& bus = AppGlobals::EventDispatcher();
  bus.RemoveEventListener(EventNames::TICKET_COUNT_CHANGE, this,
                          &TicketCountDown::OnTicketCountChange);
  bus.RemoveEventListener(EventNames::TICKET_COUNTDOWN_CHANGE, this,
                          &TicketCountDown::OnTicketCountdownChange);
  listening_ = false;
}

// Only the full state matters here: no further ticket is being counted down, so the last time
// shown must be cleared. Other changes are left to the countdown event.
void TicketCountDown::OnTicketCountChange(AppEvent<int>& /*event*/) {
  if (!TicketStore::Instance().IsTicketsFull()) return;
  if (Text* t = text.get()) t->SetText("");
}

// The event carries the seconds left, and anything below 1 blanks the label.
void TicketCountDown::OnTicketCountdownChange(AppEvent<int>& event) {
  Text* t = text.get();
  if (!t) return;
  const int s = event.data();
  if (s < 1) {
    t->SetText("");
    return;
  }
  // Minutes are not folded into hours: 125 s gives "02:05" and 3600 s gives "60:00". Even the
  // largest int needs only eight digits of minutes, so 12 bytes with the terminator, and the text
  // is never cut.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", s / 60, s % 60);
  t->SetText(buffer);
}

// ---- WordClubItem ----

std::string WordClubItem::GetGameName(ClubGame game) {
  // The names the player sees, which differ from the keys in GameKey: vantor is shown as
  // "Imagine".
  switch (game) {
    case ClubGame::mole:
      return "Mole";
    case ClubGame::nail:
      return "Nail";
    case ClubGame::tooth:
      return "Tooth";
    case ClubGame::line:
      return "Line";
    case ClubGame::vantor:
      return "Imagine";
    case ClubGame::find:
      break;
  }
  return "Find";
}

// Set `unavailable` before calling this. When it holds a reason, that reason replaces the "Unlock
// at level" text, so a game the player has reached but cannot open does not name a level already
// passed.
void WordClubItem::SetData(ClubGame game, int unlockLevel, bool locked, bool isNew) {
  gameType = game;
  if (Text* t = nameText.get()) t->SetText(GetGameName(game) + " Mode");
  if (Text* t = unlockLevelText.get()) {
    t->SetText(unavailable.empty() ? "Unlock at level " + Format(unlockLevel) : unavailable);
  }
  SetLockState(locked, isNew);
  BindButton(enterGameBtn, this, &WordClubItem::OnEnterClicked);
  BindButton(playBtn, this, &WordClubItem::OnEnterClicked);
}

// Keeps the widgets and bl_lock in step. The lock picture and the unlock text show while locked,
// the play button while not. The button that covers the whole row stays active, which is why
// OnEnterClicked has to test bl_lock itself.
void WordClubItem::SetLockState(bool locked, bool isNew) {
  bl_lock = locked;
  bl_newUnlock = isNew;
  if (SceneObject* o = lockImage.get()) o->SetActive(locked);
  if (SceneObject* o = newIamge.get()) o->SetActive(isNew);
  if (Text* t = unlockLevelText.get()) t->gameObject()->SetActive(locked);
  if (Button* b = playBtn.get()) b->gameObject()->SetActive(!locked);
}

bool WordClubItem::isOnlineMoleMode() const {
  return gameType == ClubGame::mole && FeatureConfig::ShouldShowMoleOnline();
}

// Shared by the play button and the row-wide button.
void WordClubItem::OnEnterClicked() {
  if (bl_lock) return;
  EnterGame();
}

// Starts a fresh run: the retry count and the correct-level record are cleared first so that
// nothing carries over from the last game. Online mole then goes straight to its scene without
// needing or spending a ticket; every other game must pay one.
void WordClubItem::EnterGame() {
  AppGlobals::MiniGameRetryTimes = 0;
  ClubModeRecords::ResetCorrectLevels();
  if (isOnlineMoleMode()) {
    SceneNavigator::GotoMode(PlayMode::Mole, false, false, true, true, nullptr);
    BehaviorLog::recordUserBehavior("Ticket_consume",
                                    std::to_string(TicketStore::Instance().Tickets()), "");
    return;
  }
  // Entering needs a ticket; without one the refill is offered instead.
  if (TicketStore::Instance().Tickets() < 1) {
    DialogManager::ShowDialog(DialogNames::RefillTicketDialog, nullptr, DialogShowMode::kToast);
    return;
  }
  // The ticket is spent before the game is entered, and only after the check above, so a player
  // without tickets loses nothing by tapping.
  ConsumeAndLog();
  ClubModeRegistry::OnEnterGame(gameType);
}

void WordClubItem::OnDestroy() {
  UnbindButton(enterGameBtn);
  UnbindButton(playBtn);
}

// ---- WordClubDialog ----

bool WordClubDialog::IsGameUnlocked(int position, int level) {
  // Unlocking goes by the row's position in the list, not by which game stands there. The
  // test-event flag opens everything, even before the range check. The two tests against the ends
  // of kUnlockLevels are shortcuts that rely on the table rising: below its first entry nothing is
  // open, and from its last entry on all six rows are.
  if (AppGlobals::isTestEvent) return true;
  if (position < 0 || position >= 6) return false;
  if (level < kUnlockLevels[0]) return false;
  if (level >= kUnlockLevels[5]) return true;
  return level >= kUnlockLevels[position];
}

// Returns an empty string when the game can be played, else the short text for its row. The three
// word games have their level pool checked; the others only need their scene to exist.
std::string WordClubDialog::UnavailableReason(ClubGame game) {
  std::unique_ptr<MiscLevelSource> pool;
  switch (game) {
    case ClubGame::mole:
      pool = std::make_unique<MoleLevelPool>();
      break;
    case ClubGame::nail:
      pool = std::make_unique<NailLevelPool>();
      break;
    case ClubGame::tooth:
      pool = std::make_unique<ToothLevelPool>();
      break;
    default:
      // Built later: their scenes are not in the game yet.
      return SceneManager::HasScene(SceneNavigator::ModeSceneName(ClubModeRegistry::ModeOf(game)))
                 ? std::string()
                 : "Coming soon";
  }
  const std::string error = MiscLevelManager::CheckPool(std::move(pool));
  if (!error.empty()) {
    // The player sees only a short phrase, so the exact cause from the pool goes to the log.
    Log::Error("club: " + WordClubItem::GetGameName(game) + " stays locked: " + error);
    return "Word sets damaged";
  }
  return {};
}

void WordClubDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<WordClubDialogContext>::SetContext(context);
  BindButton(backBtn, this, &WordClubDialog::OnBackClicked);
  // Rows are built from the player's state at this moment, so each time the dialog is given a
  // context the locks and reasons are worked out again.
  BuildClubItems();
  BehaviorLog::recordUserBehavior("Club_show", std::string_view{}, std::string_view{});
}

void WordClubDialog::Dispose() {
  DialogBaseT<WordClubDialogContext>::Dispose();
  UnbindButton(backBtn);
}

void WordClubDialog::OnBackClicked() {
  if (IsClosing()) return;
  Close(true, true);
  if (selfContext && selfContext->CloseCallback) selfContext->CloseCallback();
  BehaviorLog::recordUserBehavior("Club_close", std::string_view{}, std::string_view{});
}

// Rebuilds the six rows from scratch. Existing children are destroyed first so that a second call
// does not stack a new list over the old one.
void WordClubDialog::BuildClubItems() {
  SceneObject* parent = list.get();
  if (!parent) return;
  for (SceneObject* child : parent->Children()) SceneObject::Destroy(child);
  std::vector<std::string> names = {"mole", "nail", "tooth", "line", "vantor", "find"};
  // A stored keyword can bring one game to the front of the list. Because locks go by position,
  // that game also takes the first and lowest unlock level.
  std::string keyword = PrefsStore::GetString(BridgeChecker::kKeywordKey, "");
  std::string lower = keyword;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Only the "emoji" alias is matched without regard to case; other keywords must equal a name
  // exactly.
  if (lower == "emoji") keyword = "line";
  // The two entries trade places and the rest stay put: "tooth" gives tooth, nail, mole, line,
  // vantor, find. "find" is left out and so keeps its last place, and an unknown keyword changes
  // nothing.
  if (!keyword.empty() && keyword != "find") {
    auto it = std::find(names.begin(), names.end(), keyword);
    if (it != names.end() && it != names.begin()) std::iter_swap(names.begin(), it);
  }
  const int level = LevelController::Instance().MaxAvailableLevel();
  const float rowHeight = 190;
  for (int p = 0; p < 6; ++p) {
    const ClubGame game = GameAt(names[static_cast<size_t>(p)]);
    SceneObject* row =
        UiKit::Node(std::string("Item_") + GameKey(game), parent, {780, rowHeight - 16});
    // Rows are centred on the parent: the first sits at 2.5 x 190 = 475 and the last at -475. The
    // 2.5 belongs to six rows and has to change with their number.
    RectTransform::Of(*row)->SetAnchoredPosition(
        {0, -static_cast<float>(p) * rowHeight + 2.5f * rowHeight});
    Image* card = row->AddComponent<Image>();
    card->SetSpritePath("Sprites/card");
    card->SetType(Image::Type::kSliced);
    WordClubItem* item = row->AddComponent<WordClubItem>();
    Image* icon = UiKit::Picture(row, "Icon", "Sprites/circle", {120, 120}, {-300, 0});
    icon->SetColor(p % 2 ? Style::kSecondary : Style::kAccent);
    item->ShowIamge = Ref<Image>(icon);
    Text* name = UiKit::PlacedLabel(row, "Name", TextStyle::kHeading, {380, 70}, {-40, 30});
    item->nameText = Ref<Text>(name);
    Text* unlock = UiKit::PlacedLabel(row, "Unlock", TextStyle::kCaption, {380, 56}, {-40, -36});
    item->unlockLevelText = Ref<Text>(unlock);
    Image* lock = UiKit::Picture(row, "Lock", "Sprites/btn_disabled", {200, 96}, {270, 0});
    UiKit::PlacedLabel(lock->gameObject(), "Text", TextStyle::kButton, {200, 96}, {0, 0})
        ->SetText("Locked");
    // The lock picture and the play button share one spot on the right; SetLockState shows one or
    // the other.
    item->lockImage = Ref<SceneObject>(lock->gameObject());
    Button* play = UiKit::MakeButton(row, "PlayButton", "Play", ButtonKind::kPrimary, {200, 96});
    RectTransform::Of(*play->gameObject())->SetAnchoredPosition({270, 0});
    item->playBtn = Ref<Button>(play);
    // The row itself is a button too, so a tap anywhere on the card enters the game.
    item->enterGameBtn = Ref<Button>(row->AddComponent<Button>());
    const bool levelLocked = !IsGameUnlocked(p, level);
    // The availability check may parse a whole level file, so it runs only for rows the player's
    // level has opened. It must come before SetData, which reads the reason.
    if (!levelLocked) item->unavailable = UnavailableReason(game);
    item->SetData(game, kUnlockLevels[p], levelLocked || !item->unavailable.empty(), false);
  }
}

void WordClubDialog::RegisterTemplate() {
  RegisterDialog<WordClubDialog>(
      DialogNames::WordClubDialog, DialogOptions::Modal("Word Club", false),
      [](DialogFrame& frame, WordClubDialog& d) {
        SceneObject* header = frame.AddBlock("Tickets", 110);
        TicketGroup* tickets = header->AddComponent<TicketGroup>();
        UiKit::Picture(header, "Icon", "Sprites/star", {80, 80}, {-300, 0});
        Text* count = UiKit::PlacedLabel(header, "Count", TextStyle::kCount, {120, 80}, {-200, 0});
        Text* time = UiKit::Pill(header, "Time", "Full", {220, 72});
        // The text sits inside the pill's background, so the parent is moved to carry both.
        RectTransform::Of(*time->gameObject()->parent())->SetAnchoredPosition({0, 0});
        Button* refill =
            UiKit::MakeButton(header, "RefillButton", "+", ButtonKind::kAccent, {96, 96});
        RectTransform::Of(*refill->gameObject())->SetAnchoredPosition({300, 0});
        tickets->ticketCount = Ref<Text>(count);
        tickets->ticketTime = Ref<Text>(time);
        tickets->refillButton = Ref<Button>(refill);
        // The height is six rows of 190 and must match rowHeight and the row count in
        // BuildClubItems.
        d.list = Ref<SceneObject>(frame.AddBlock("List", 6 * 190));
        d.backBtn = Ref<Button>(Buttons(frame, {{"Back", "Back"}}).front());
      });
}

// ---- ModePauseDialog ----

void ModePauseDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<ModePauseDialogContext>::SetContext(context);
  BindButton(homeButton, this, &ModePauseDialog::OnHomeClicked);
  BindButton(resumeButton, this, &ModePauseDialog::OnResumeClicked);
  const ModePauseDialogContext* c = selfContext.get();
  if (Text* tip = tipText.get()) {
    // The warning appears on the same condition under which OnHomeClicked takes the coins, so the
    // player is told of every loss beforehand.
    const bool show = c && c->subCoins > 0;
    tip->gameObject()->SetActive(show);
    if (show) {
      tip->SetText("Leave now, you will fail and lose " + Format(c->subCoins) + " coins.");
    }
  }
  const PlayMode mode = c ? c->Mode : PlayMode::None;
  ReportModeAction(mode, "pasue_show");
  RecordModeEvent(mode, "_pause_show");
}

void ModePauseDialog::Dispose() {
  DialogBaseT<ModePauseDialogContext>::Dispose();
  UnbindButton(homeButton);
  UnbindButton(resumeButton);
}

void ModePauseDialog::OnHomeClicked() {
  if (IsClosing()) return;
  // This copy keeps the context alive through Close, as the mode, the origin and the coin penalty
  // are still needed afterwards.
  std::shared_ptr<ModePauseDialogContext> c = selfContext;
  Close(true, true);
  const PlayMode mode = c ? c->Mode : PlayMode::None;
  // isFromGame chooses where leaving leads: the main scene or the home scene. Each way reports its
  // own event.
  if (c && c->isFromGame) {
    SceneNavigator::GotoMainScene(true);
    ReportModeAction(mode, "pasue_game");
    RecordModeEvent(mode, "_pause_game");
  } else {
    SceneNavigator::GotoHomeScene(true, true);
    ReportModeAction(mode, "pasue_home");
    RecordModeEvent(mode, "_pause_home");
  }
  if (c && c->subCoins > 0) UserItems::AddCredits(-c->subCoins, true, true);
}

void ModePauseDialog::OnResumeClicked() {
  if (IsClosing()) return;
  std::shared_ptr<ModePauseDialogContext> c = selfContext;
  // The callback is copied out first and run after Close, so the game resumes once the dialog has
  // begun to go.
  DialogAction callback = c ? c->Callback : nullptr;
  Close(true, true);
  if (callback) callback();
  const PlayMode mode = c ? c->Mode : PlayMode::None;
  ReportModeAction(mode, "pasue_resume");
  RecordModeEvent(mode, "_pasue_resume");
}

void ModePauseDialog::RegisterTemplate() {
  RegisterDialog<ModePauseDialog>(
      DialogNames::ModePause, DialogOptions::Modal("Paused", false),
      [](DialogFrame& frame, ModePauseDialog& d) {
        d.tipText = Ref<Text>(Line(frame, "Tip", "", TextStyle::kBody, 60));
        // The indexes below follow the order of this list, and as the last entry Resume is the
        // highlighted choice.
        std::vector<Button*> b = Buttons(frame, {{"Home", "Home"}, {"Resume", "Resume"}});
        d.homeButton = Ref<Button>(b[0]);
        d.resumeButton = Ref<Button>(b[1]);
      });
}

// ---- ModeContinueDialog ----

void ModeContinueDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<ModeContinueDialogContext>::SetContext(context);
  BindButton(continueButton, this, &ModeContinueDialog::OnContinueClicked);
  BindButton(noThanksButton, this, &ModeContinueDialog::OnNoThanksClicked);
  // The button starts at scale 0, waits 0.25 s and then grows to 1.1 over 0.2 s, so it is at full
  // size 0.45 s after the dialog opens.
  if (Button* b = continueButton.get()) {
    Transform& t = b->transform();
    t.SetLocalScale({0, 0, 1});
    LinkTo(DOScale(t, 1.1f, 0.2f).SetDelay(0.25f), *this);
  }
  // The price is read once and kept, so the amount charged in OnContinueClicked is the amount
  // shown here.
  continueCostCoin = ClubModeRecords::GetContinueCostCoins();
  if (Text* t = priceText.get()) t->SetText(Format(continueCostCoin));
  // The words of this round are recorded before the reward is read for the score line. The score
  // is the star reward times 10, so 7 stars show as 70. Without a context the round counts as 0
  // words.
  ClubModeRecords::RecordCorrectLevels(selfContext ? selfContext->wordNum : 0);
  if (Text* t = scoreText.get()) t->SetText(Format(ClubModeRecords::GetFinishRewardStar() * 10));
  ShowCircleImgAnim();
  if (!listening_) {
    auto& bus = AppGlobals::EventDispatcher();
    bus.AddEventListener(EventNames::PAUSE_TIMER_COUNTDOWN, this,
                         &ModeContinueDialog::OnPauseCountdown);
    bus.AddEventListener(EventNames::RESUME_TIMER_COUNTDOWN, this,
                         &ModeContinueDialog::OnResumeCountdown);
    listening_ = true;
  }
  const PlayMode mode = selfContext ? selfContext->Mode : PlayMode::None;
  ReportModeAction(mode, "continue_show");
  RecordModeEvent(mode, "_continue_show");
}

// Runs the time limit of the offer. The ring stays full for kFullSeconds, then empties evenly over
// WAIT_TIME, and reaching zero counts as a refusal. If the ring image is missing no countdown
// starts, and the dialog waits for a button.
void ModeContinueDialog::ShowCircleImgAnim() {
  Image* circle = circleImage.get();
  if (!circle) return;
  circle->SetFillAmount(1);
  countdown = DOFillAmount(*circle, 0, WAIT_TIME).SetDelay(kFullSeconds).SetEase(Ease::kLinear);
  // The tween is kept after it completes, so ResumeDrain can still ask whether it has finished.
  // Dispose therefore has to kill it.
  countdown.SetAutoKill(false);
  // The callback holds a Ref and not a bare pointer, so a dialog destroyed in the meantime is
  // skipped.
  countdown.OnComplete([self = Ref<ModeContinueDialog>(this)] {
    if (self) self->FinishWithoutContinue();
  });
  LinkTo(countdown, *this);
}

void ModeContinueDialog::OnPauseCountdown(AppEventBase& /*event*/) {
  if (countdown.IsActive()) countdown.Pause();
}

void ModeContinueDialog::OnResumeCountdown(AppEventBase& /*event*/) { ResumeDrain(); }

// Used by the resume event and by the shop's callback. A finished or killed countdown is left
// alone, so resuming late cannot bring the offer back.
void ModeContinueDialog::ResumeDrain() {
  if (countdown.IsActive() && !countdown.IsComplete()) countdown.Play();
}

void ModeContinueDialog::OnContinueClicked() {
  if (IsClosing()) return;
  SoundHelper::Button();
  const PlayMode mode = selfContext ? selfContext->Mode : PlayMode::None;
  ReportModeAction(mode, "continue_video");
  RecordModeEvent(mode, "_continue_video");
  // Too few coins opens the shop and stops the ring, so the offer does not run out while the
  // player is buying. The shop's callback starts it again; the player then has to press Continue
  // once more.
  if (UserItems::GetCredits() < continueCostCoin) {
    DialogManager::ShowDialog(
        DialogNames::Shop,
        std::make_shared<ShopDialogContext>(4, 6,
                                            [self = Ref<ModeContinueDialog>(this)] {
                                              if (self) self->ResumeDrain();
                                            }),
        DialogShowMode::kToast);
    if (countdown.IsActive()) countdown.Pause();
    return;
  }
  UserItems::AddCredits(-continueCostCoin, true, true);
  std::shared_ptr<ModeContinueDialogContext> c = selfContext;
  if (c && c->callback) {
    // isContinue is set before the callback runs, as it is how the game learns the player's choice
    // from the context. Taking the callback out of the context with exchange leaves null behind,
    // so it cannot run a second time through FinishWithoutContinue.
    c->isContinue = true;
    DialogAction callback = std::exchange(c->callback, nullptr);
    Close(true, true);
    callback();
  } else {
    Close(true, true);
  }
  // Counted after the callback, which therefore still sees the number of earlier retries.
  // EnterGame and TicketStart set it back to 0.
  AppGlobals::MiniGameRetryTimes += 1;
}

void ModeContinueDialog::OnNoThanksClicked() {
  if (IsClosing()) return;
  SoundHelper::Close();
  RecordModeEvent(selfContext ? selfContext->Mode : PlayMode::None, "_continue_nothxs");
  FinishWithoutContinue();
  ReportModeAction(selfContext ? selfContext->Mode : PlayMode::None, "continue_no");
}

// The common end for the No Thanks button and the emptied ring. The callback is taken out of the
// context before it is called, so the game hears the answer once even if both happen close
// together.
void ModeContinueDialog::FinishWithoutContinue() {
  std::shared_ptr<ModeContinueDialogContext> c = selfContext;
  if (c && c->callback) {
    c->isContinue = false;
    DialogAction callback = std::exchange(c->callback, nullptr);
    Close(true, true);
    callback();
  } else {
    Close(true, true);
  }
}

void ModeContinueDialog::Dispose() {
  if (listening_) {
    auto& bus = AppGlobals::EventDispatcher();
    bus.RemoveEventListener(EventNames::PAUSE_TIMER_COUNTDOWN, this,
                            &ModeContinueDialog::OnPauseCountdown);
    bus.RemoveEventListener(EventNames::RESUME_TIMER_COUNTDOWN, this,
                            &ModeContinueDialog::OnResumeCountdown);
    listening_ = false;
  }
  // Ends the countdown with the dialog, so that it cannot finish later and report a refusal for an
  // offer already settled.
  countdown.Kill();
  DialogBaseT<ModeContinueDialogContext>::Dispose();
  UnbindButton(continueButton);
  UnbindButton(noThanksButton);
}

void ModeContinueDialog::RegisterTemplate() {
  RegisterDialog<ModeContinueDialog>(
      DialogNames::ModeContinue, DialogOptions::Modal("Continue?", false),
      [](DialogFrame& frame, ModeContinueDialog& d) {
        SceneObject* ring = frame.AddBlock("Countdown", 220);
        UiKit::Picture(ring, "Track", "Sprites/circle", {200, 200})->SetColor(Style::kOutline);
        Image* circle = UiKit::Picture(ring, "Circle", "Sprites/circle", {200, 200});
        circle->SetColor(Style::kAccent);
        // The radial fill type is what lets the fill amount drawn down in ShowCircleImgAnim appear
        // as a shrinking ring sector over the track.
        circle->SetType(Image::Type::kFilled);
        circle->SetFillMethod(FillMethod::kRadial360);
        d.circleImage = Ref<Image>(circle);
        Line(frame, "Label", "Your score", TextStyle::kCaption, 56);
        d.scoreText = Ref<Text>(Line(frame, "Score", "0", TextStyle::kTitle, 96));
        Line(frame, "PriceLabel", "One more try for coins:", TextStyle::kBody, 64);
        d.priceText = Ref<Text>(Line(frame, "Price", "50", TextStyle::kHeading, 80));
        std::vector<Button*> b =
            Buttons(frame, {{"NoThanks", "No Thanks"}, {"Continue", "Continue"}});
        d.noThanksButton = Ref<Button>(b[0]);
        d.continueButton = Ref<Button>(b[1]);
      });
}

// ---- TimeLimitedRewardDialog ----

void TimeLimitedRewardDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<ModeResultContext>::SetContext(context);
  UnbindButton(restartButton);
  BindButton(backButton, this, &TimeLimitedRewardDialog::OnBackClicked);
  ModeResultContext* c = selfContext.get();
  if (!c) return;
  if (c->isTryMode) c->score = 500;
  // One star for every 10 points, rounded down and capped at 120: 87 points give 8, 500 give 50
  // and 1500 give 120.
  const int reward = std::min(c->score / 10, 120);
  if (Text* t = scoreText.get()) t->SetText(Format(c->score));
  if (Text* t = starText.get()) t->SetText("+" + Format(reward));
  if (c->isTryMode) {
    if (Text* t = bestText.get()) t->SetText("100");
    if (Button* b = restartButton.get()) {
      b->onClick().AddListener([] { SceneNavigator::GotoHomeScene(true, false); });
    }
  } else {
    BindButton(restartButton, this, &TimeLimitedRewardDialog::OnRestartClicked);
    if (Text* t = bestText.get()) t->SetText(Format(c->bestScore));
    if (Button* b = restartButton.get()) b->gameObject()->SetActive(true);
  }
  const int shown = ClubModeRecords::GetFinishRewardStar() * 10;
  if (Text* t = scoreText.get()) t->SetText(Format(shown));
  // This has to come before the best score and the record line are filled, because it may store a
  // new best and set isNewRecord.
  UpdateBestScore(shown);
  if (Text* t = bestText.get())
    t->SetText(Format(std::max(0, ClubModeRecords::GetBestScore(c->bestScoreKey))));
  if (Text* t = recordText.get()) t->gameObject()->SetActive(c->isNewRecord);
  ReportModeAction(c->Mode, "reward_show");
  RecordModeEvent(c->Mode, "_reward_show");
}

void TimeLimitedRewardDialog::UpdateBestScore(int shown) {
  ModeResultContext* c = selfContext.get();
  if (!c || c->bestScoreKey.empty()) return;
  // The default of -100 lies below any score of 0 or more, so a first result of 0 still counts as
  // a record. Equalling the old best does not, since the test is strict. With no key nothing is
  // stored.
  const int stored = PrefsStore::GetInt(c->bestScoreKey, -100);
  if (stored < shown) {
    PrefsStore::SetInt(c->bestScoreKey, shown);
    PrefsStore::Save();
    c->isNewRecord = true;
  }
}

void TimeLimitedRewardDialog::OnBackClicked() {
  if (IsClosing()) return;
  SoundHelper::Button();
  std::shared_ptr<ModeResultContext> c = selfContext;
  if (c && c->isFromGame) {
    SceneNavigator::GotoMainScene(true);
  } else {
    SceneNavigator::GotoHomeScene(true, true);
  }
  const PlayMode mode = c ? c->Mode : PlayMode::None;
  ReportModeAction(mode, "reward_back");
  RecordModeEvent(mode, "_reward_back");
}

void TimeLimitedRewardDialog::OnRestartClicked() {
  if (IsClosing()) return;
  SoundHelper::Button();
  if (TicketStore::Instance().Tickets() < 1) {
    DialogManager::ShowDialog(
        DialogNames::RefillTicketDialog,
        std::make_shared<RefillTicketDialogContext>([self = Ref<TimeLimitedRewardDialog>(this)] {
          // The refill dialog can be closed without gaining a ticket, so the count is checked
          // again before the game starts. The Ref covers a result dialog that has gone away in the
          // meantime.
          if (self && TicketStore::Instance().Tickets() >= 1) self->TicketStart();
        }),
        DialogShowMode::kToast);
    return;
  }
  TicketStart();
}

// Spends the ticket and enters the same mode again. Both callers make sure there is at least one
// ticket; this method does not check. The context is held locally because entering the game may
// outlast the dialog's own hold on it.
void TimeLimitedRewardDialog::TicketStart() {
  std::shared_ptr<ModeResultContext> c = selfContext;
  const int left = TicketStore::Instance().ConsumeTicket();
  if (c) ClubModeRegistry::OnEnterGame(ClubModeRegistry::ConvertModeToEGame(c->Mode));
  AppGlobals::MiniGameRetryTimes = 0;
  ClubModeRecords::ResetCorrectLevels();
  BehaviorLog::recordUserBehavior("Ticket_consume", std::to_string(left), "");
  Close(true, true);
}

void TimeLimitedRewardDialog::Dispose() {
  DialogBaseT<ModeResultContext>::Dispose();
  UnbindButton(backButton);
  UnbindButton(restartButton);
}

void TimeLimitedRewardDialog::RegisterTemplate() {
  RegisterDialog<TimeLimitedRewardDialog>(
      DialogNames::TimeLimitedReward, DialogOptions::Modal("Game Over", false),
      [](DialogFrame& frame, TimeLimitedRewardDialog& d) {
        Line(frame, "ScoreLabel", "Score", TextStyle::kCaption, 56);
        d.scoreText = Ref<Text>(Line(frame, "Score", "0", TextStyle::kTitle, 100));
        d.recordText = Ref<Text>(Line(frame, "NewRecord", "New record!", TextStyle::kHeading, 70));
        Line(frame, "BestLabel", "Best", TextStyle::kCaption, 56);
        d.bestText = Ref<Text>(Line(frame, "Best", "0", TextStyle::kHeading, 80));
        Line(frame, "StarsLabel", "Stars", TextStyle::kCaption, 56);
        d.starText = Ref<Text>(Line(frame, "Stars", "+0", TextStyle::kHeading, 80));
        // The time to the next ticket, beside the button that spends one.
        Text* next = Line(frame, "NextTicket", "", TextStyle::kCaption, 56);
        // TicketCountDown looks for a Text on its own object, so it is added to the line's object
        // and not to the frame. The line stays empty until a countdown event arrives.
        next->gameObject()->AddComponent<TicketCountDown>();
        d.nextTicketText = Ref<Text>(next);
        std::vector<Button*> b = Buttons(frame, {{"Back", "Back"}, {"Restart", "Play Again"}});
        d.backButton = Ref<Button>(b[0]);
        d.restartButton = Ref<Button>(b[1]);
      });
}

// ---- ModeGuideDialog ----

void ModeGuideDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<ModeGuideDialogContext>::SetContext(context);
  const PlayMode mode = selfContext ? selfContext->PlayMode : PlayMode::None;
  // Only the three word games have a banner and colour here. For other modes the pointer stays
  // null and the widgets keep what the template gave them.
  const char* banner = nullptr;
  Color colour = Style::kAccent;
  switch (mode) {
    case PlayMode::Mole:
      banner = "Whac-a-Mole is open! Hit the mole whose word does not belong.";
      break;
    case PlayMode::Nail:
      banner = "Nail It is open! Hammer the nail whose word stands apart.";
      colour = Style::kSecondary;
      break;
    case PlayMode::Tooth:
      banner = "Tooth is open! Pull out the tooth whose word does not belong.";
      colour = Style::kPrimary;
      break;
    default:
      break;
  }
  if (banner) {
    if (Text* t = bannerText.get()) t->SetText(banner);
    if (Image* p = picture.get()) p->SetColor(colour);
  }
  // For these two modes, showing the dialog is enough to mark the guide as seen, whichever button
  // is pressed afterwards.
  if (mode == PlayMode::Line || mode == PlayMode::Imagine) {
    ClubModeRegistry::SetCarMiniGameGuideShown(true);
  }
  BindButton(noThanksButton, this, &ModeGuideDialog::OnNoThanksClicked);
  BindButton(playButton, this, &ModeGuideDialog::OnPlayClicked);
  BehaviorLog::recordUserBehavior("Minigame_guide_show_" + std::string(PlayModeName(mode)),
                                  std::string_view{}, std::string_view{});
}

// Asking this question has an effect: it runs the No Thanks handler, which closes the dialog and
// calls CancelCallback. The cast is needed because the method is const. A second call while
// closing does nothing more, as the handler checks IsClosing.
bool ModeGuideDialog::IgnoreEscape() const {
  // The back key is the no-thanks button.
  const_cast<ModeGuideDialog*>(this)->OnNoThanksClicked();
  return true;
}

// Runs from both click handlers and again from Dispose, so unbinding a button that is already
// unbound must stay harmless.
void ModeGuideDialog::Unhook() {
  UnbindButton(noThanksButton);
  UnbindButton(playButton);
}

void ModeGuideDialog::OnNoThanksClicked() {
  if (IsClosing()) return;
  std::shared_ptr<ModeGuideDialogContext> c = selfContext;
  // The buttons are released before closing, so neither can be pressed again while the dialog goes
  // away. The cancel callback follows Close.
  Unhook();
  Close(true, true);
  if (c && c->CancelCallback) c->CancelCallback();
  BehaviorLog::recordUserBehavior(
      "Minigame_guide_close_" + std::string(PlayModeName(c ? c->PlayMode : PlayMode::None)),
      std::string_view{}, std::string_view{});
}

void ModeGuideDialog::OnPlayClicked() {
  if (IsClosing()) return;
  std::shared_ptr<ModeGuideDialogContext> c = selfContext;
  BehaviorLog::recordUserBehavior(
      "Minigame_guide_play_" + std::string(PlayModeName(c ? c->PlayMode : PlayMode::None)),
      std::string_view{}, std::string_view{});
  // Unlike No Thanks, the callback runs here while the dialog is still open, and closing comes
  // after it. A callback that opens something else must allow for the guide still being there.
  if (c && c->OKCallback) c->OKCallback();
  Unhook();
  Close(true, true);
}

void ModeGuideDialog::Dispose() {
  DialogBaseT<ModeGuideDialogContext>::Dispose();
  Unhook();
}

void ModeGuideDialog::RegisterTemplate() {
  RegisterDialog<ModeGuideDialog>(
      DialogNames::ModeGameGuideDialog, DialogOptions::Modal("New Game", false),
      [](DialogFrame& frame, ModeGuideDialog& d) {
        SceneObject* art = frame.AddBlock("Picture", 240);
        d.picture = Ref<Image>(UiKit::Picture(art, "Image", "Sprites/circle", {220, 220}));
        UiKit::Picture(art, "Hammer", "Sprites/hammer", {150, 150});
        d.bannerText = Ref<Text>(Line(frame, "Banner", "", TextStyle::kBody, 130));
        // No Thanks comes first and Play last, which makes Play the highlighted button; the
        // indexes below depend on this order.
        std::vector<Button*> b = Buttons(frame, {{"NoThanks", "No Thanks"}, {"Play", "Play"}});
        d.noThanksButton = Ref<Button>(b[0]);
        d.playButton = Ref<Button>(b[1]);
      });
}

}  // namespace qv
