/*
 * Builds and drives the word battle's home-page entries and dialogs. The event entry and the event
 * dialog both take their state from the scheduled activity, the progress in BattleEventTasks and
 * the server clock, and both recount the remaining time in FixedUpdate. Each dialog has a
 * RegisterTemplate, which builds its widgets and stores Refs to them, a SetContext, which binds
 * the buttons and fills the content, and a Dispose, which unbinds them. RegisterAll has to run
 * first, because dialogs are opened by the name their template was registered under.
 */
#include "battles/boggle_dialogs.h"

#include <algorithm>
#include <utility>

#include "battles/battle_result_dialog.h"
#include "battles/boggle_game.h"
#include "battles/boggle_report.h"
#include "battles/mole_online_match_dialog.h"
#include "core/player/user_items.h"
#include "core/scenes/scene_navigator.h"
#include "core/util/misc_util.h"
#include "economy/bank_config.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "guides/activity_scheduler.h"
#include "guides/battle_event_tasks.h"
#include "services/account/remote_switches.h"
#include "services/account/user_session.h"
#include "services/images/web_raw_image.h"
#include "services/server/sync_data.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/network_error_dialog.h"
#include "ui/kit/button_binding.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {

namespace {

// Pads to at least two digits and never cuts: 7 gives "07", 125 stays "125". It expects n to be
// zero or more, which BoggleTimeText ensures by clamping.
std::string Two(int64_t n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

// An empty Ref is skipped, so callers can pass parts of a dialog without testing them first.
void SetShown(const Ref<SceneObject>& o, bool shown) {
  if (SceneObject* s = o.get()) s->SetActive(shown);
}

}  // namespace

// Formats seconds as HH:MM:SS. 3725 gives h = 1, m = 125 / 60 = 2, sec = 5, so "01:02:05". Hours
// don't roll over into days: 90000 gives "25:00:00". Negative input is shown as "00:00:00".
std::string BoggleTimeText(int64_t s) {
  if (s < 0) s = 0;
  const int64_t h = s / 3600, m = (s - 3600 * h) / 60, sec = s - 3600 * h - 60 * m;
  return Two(h) + ":" + Two(m) + ":" + Two(sec);
}

// ---- BoggleEventEntry ----

BoggleEventEntry* BoggleEventEntry::Build(SceneObject* page) {
  SceneObject* root = UiKit::Node(kObjectName, page, {200, 230});
  RectTransform* rt = RectTransform::Of(*root);
  // Both anchors sit on the page's left edge at half height, so the position below is an offset
  // from that point and the entry keeps its distance from the edge on wider screens.
  rt->SetAnchors({0, 0.5f}, {0, 0.5f});
  rt->SetAnchoredPosition({120, 20});
  BoggleEventEntry* entry = root->AddComponent<BoggleEventEntry>();
  Button* button = UiKit::MakeButton(root, "Button", "", ButtonKind::kAccent, {170, 170});
  RectTransform::Of(*button->gameObject())->SetAnchoredPosition({0, 25});
  // The icon: a 2 x 2 of letter tiles.
  const char* letters[] = {"W", "O", "R", "D"};
  for (int i = 0; i < 4; ++i) {
    // Column is i % 2 and row is i / 2, with y growing upwards: tile 0 lands at (-34, 34), tile 3
    // at (34, -34). Steps of 68 with tiles of 62 leave a gap of 6.
    Image* tile = UiKit::Picture(
        button->gameObject(), std::string("Tile") + letters[i], "Sprites/rounded", {62, 62},
        {-34.f + 68.f * static_cast<float>(i % 2), 34.f - 68.f * static_cast<float>(i / 2)});
    tile->SetType(Image::Type::kSliced);
    Text* t = UiKit::Label(tile->gameObject(), "Letter", letters[i], TextStyle::kHeading, {62, 62});
    t->SetFontSize(40);
  }
  entry->eventButton = Ref<Button>(button);
  entry->titleText = Ref<Text>(UiKit::Pill(root, "Time", "", {200, 56}));
  // Pill hands back the text, not the node around it. The position goes on the text's parent so
  // that the whole pill moves and not just the words inside it.
  RectTransform::Of(*entry->titleText->gameObject()->transform().parent()->gameObject())
      ->SetAnchoredPosition({0, -88});
  // The entry starts hidden. Only Init shows it, once it has found a running event whose target
  // isn't reached yet.
  root->SetActive(false);
  return entry;
}

// Build leaves entries inactive, so this search has to reach inactive objects as well; otherwise a
// hidden entry could never be brought up by Init.
void BoggleEventEntry::InitAll() {
  for (SceneObject* root : SceneManager::GetActiveScene().GetRootObjects()) {
    for (BoggleEventEntry* e : root->GetComponentsInChildren<BoggleEventEntry>(true))
      e->Init(nullptr);
  }
}

// Decides whether the entry is shown. Each failed condition hides it and returns, so the button is
// bound and the action run only for a visible entry. The action may be empty, as it is when
// InitAll calls.
void BoggleEventEntry::Init(std::function<void()> action) {
  auto activity = ActivityScheduler::GetCurrentActivity(ActivityScheduler::ActivityKind::Battle);
  if (!activity || activity->GetSubType() != ActivitySubType::Boggle) {
    gameObject()->SetActive(false);
    return;
  }
  eventDetail = activity;
  BattleEventTasks& tasks = BattleEventTasks::Instance();
  tasks.GetCurrentBoggleInfo();
  // A start time other than the recorded one means a different event has begun. The old progress
  // is cleared and the new start recorded before the target check below; with the order reversed,
  // a target reached in the last event could hide the new one.
  if (activity->startTime != BankConfig::GetBogglePreEventStartTime()) {
    tasks.ClearAllTaskProgress();
    BankConfig::RecordBogglePreEventStartTime(*activity);
  }
  if (tasks.currentProgress >= activity->taskTarget()) {
    gameObject()->SetActive(false);
    return;
  }
  if (!activity->IsOnGoing()) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  BindButton(eventButton, this, &BoggleEventEntry::OnButtonClicked);
  RefreshTime();
  if (action) action();
}

// Copies the event's times and decides whether the countdown runs. FixedUpdate works from these
// copies, so call this again if the event's times change.
void BoggleEventEntry::RefreshTime() {
  if (!eventDetail) return;
  startTime = eventDetail->startTime;
  endTime = eventDetail->endTime;
  const int64_t now = SyncData::GetServerTimestamp();
  // The start counts as inside the event and the end as outside: with endTime 1000, a clock of 999
  // still counts down and 1000 shows "FINISHED".
  isShowRemainTime = eventDetail->IsOnGoing() && now >= startTime && now < endTime;
  if (!isShowRemainTime) {
    if (Text* t = titleText.get()) t->SetText("FINISHED");
  } else {
    // Writes the text at once, so the pill isn't blank or stale until the next tick.
    FixedUpdate();
  }
}

// Rewrites the countdown on each tick. When time runs out it writes "FINISHED" once and clears
// isShowRemainTime, after which ticks return at the first line until RefreshTime sets the flag
// again.
void BoggleEventEntry::FixedUpdate() {
  if (!isShowRemainTime || !eventDetail) return;
  const int64_t s = endTime - SyncData::GetServerTimestamp();
  if (eventDetail->IsOnGoing() && s > 0) {
    if (Text* t = titleText.get()) t->SetText(BoggleTimeText(s));
  } else {
    if (Text* t = titleText.get()) t->SetText("FINISHED");
    isShowRemainTime = false;
  }
}

// Without a network the player gets the error dialog, and neither the event dialog nor the two
// click reports follow.
void BoggleEventEntry::OnButtonClicked() {
  SoundHelper::Button();
  if (!MiscUtil::CheckNetwork()) {
    NetworkErrorDialog::ShowDialog(false);
    return;
  }
  BoggleEventInfoDialog::ShowDialog(eventDetail, false, "");
  BoggleReport::RealTime("click_event_entry", "");
  BoggleReport::Event("boggle_clickEntry", SceneManager::ActiveSceneName());
}

void BoggleEventEntry::OnDestroy() { UnbindButton(eventButton); }

// ---- BoggleEntry ----

BoggleEntry* BoggleEntry::Build(SceneObject* page) {
  SceneObject* root = UiKit::Node(kObjectName, page, {170, 170});
  RectTransform* rt = RectTransform::Of(*root);
  rt->SetAnchors({0, 0.5f}, {0, 0.5f});
  rt->SetAnchoredPosition({120, -230});
  BoggleEntry* entry = root->AddComponent<BoggleEntry>();
  Button* button = UiKit::MakeButton(root, "Button", "", ButtonKind::kSecondary, {150, 150});
  Text* label = UiKit::Label(button->gameObject(), "Letters", "ABC", TextStyle::kButton, {150, 80});
  label->SetFontSize(44);
  entry->BoggleButton = Ref<Button>(button);
  return entry;
}

// The remote switch is read each time the entry is enabled, so with the mode switched off the
// entry deactivates itself again even if something else activates it.
void BoggleEntry::OnEnable() { gameObject()->SetActive(RemoteSwitches::IsBoggleModeEnabled()); }

void BoggleEntry::Start() { BindButton(BoggleButton, this, &BoggleEntry::OnBoggleClicked); }

void BoggleEntry::OnBoggleClicked() {
  SceneNavigator::GotoBoggleScene(true);
  // The snapshot is taken once and used for both reports, so the two carry the same values.
  const std::string snapshot = UserItems::GetHomeClickInfo();
  BoggleReport::RealTime("home_clk", snapshot);
  BoggleReport::Event("boggle_home_clk", snapshot);
}

void BoggleEntry::OnDestroy() { UnbindButton(BoggleButton); }

// ---- BoggleEventInfoDialog ----

void BoggleEventInfoDialog::ShowDialog(std::shared_ptr<ActivityDetail> detail, bool isGuide,
                                       std::string page) {
  // A caller without an event gets the current one from BattleEventTasks, which is refreshed
  // first. The result may still be null; RefreshContent has a layout for that case.
  if (!detail) {
    BattleEventTasks::Instance().GetCurrentBoggleInfo();
    detail = BattleEventTasks::Instance().currentActivityDetail;
  }
  DialogManager::ShowDialog(
      kName,
      std::make_shared<BoggleEventInfoDialogContext>(std::move(detail), isGuide, std::move(page)),
      DialogShowMode::kStack);
}

void BoggleEventInfoDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  IpadAdaptedDialogBaseT<BoggleEventInfoDialogContext>::SetContext(context);
  if (!UserSession::IsLoggedIn()) {
    // The gate gets no callbacks, and nothing below looks at the login's outcome: the dialog is
    // filled in either way.
    LoginGate gate(nullptr, gameObject(), nullptr, nullptr);
    gate.Login();
  }
  // Has to be set before RefreshContent, which picks its layout from it. Null stands for "no
  // event".
  eventInfo = selfContext ? selfContext->EventInfo : nullptr;
  if (eventInfo && !eventInfo->picture.empty()) {
    if (WebRawImage* img = titleImg.get()) {
      // The picture may arrive after the dialog has gone, so the callback holds a Ref and tests it
      // instead of using a bare this. The drawn banner is replaced only on success; a failed load
      // leaves it in place.
      img->SetWebSprite(eventInfo->picture, [self = Ref<BoggleEventInfoDialog>(this)](bool ok) {
        if (!self || !ok) return;
        SetShown(self->titleDefault, false);
        if (WebRawImage* i = self->titleImg.get()) i->gameObject()->SetActive(true);
      });
    }
  }
  RefreshContent();
  BindButton(howplayButton, this, &BoggleEventInfoDialog::OnHowPlay);
  BindButton(backButton, this, &BoggleEventInfoDialog::CloseDialog);
  BindButton(playButton, this, &BoggleEventInfoDialog::OnPlayClicked);
  BoggleReport::Event("boggle_info_show", "");
  if (selfContext && selfContext->IsGuide) {
    BoggleReport::Event("boggle_auto_popup_show", selfContext->Page);
  }
}

void BoggleEventInfoDialog::OnHowPlay() { BoggleHowPlayDialog::ShowDialog(); }

// Chooses between three layouts: no event (just the battle offer), guide (only the guide text) and
// the event itself with its time and progress. The guide layout returns early, so there
// isActivityDone is left alone and the button keeps its "PLAY" from the template.
void BoggleEventInfoDialog::RefreshContent() {
  if (!eventInfo) {
    // No event: the dialog still offers the battle.
    SetShown(content, true);
    SetShown(guide, false);
    SetShown(timeContainer, false);
    if (TaskProgressView* v = taskProgressView.get()) v->gameObject()->SetActive(false);
    if (Text* t = endNotice.get()) t->gameObject()->SetActive(false);
    if (Text* t = btnText.get()) t->SetText("PLAY");
    return;
  }
  const bool isGuide = selfContext && selfContext->IsGuide;
  SetShown(content, !isGuide);
  SetShown(guide, isGuide);
  if (isGuide) return;
  BattleEventTasks& tasks = BattleEventTasks::Instance();
  // Done means either target reached or time over. With a target of 10, progress 10 is done
  // however much time is left, and progress 3 is done once LeftTime falls below 1.
  isActivityDone = tasks.currentProgress >= eventInfo->taskTarget() || eventInfo->LeftTime() < 1;
  if (Text* t = btnText.get()) t->SetText(isActivityDone ? "OK" : "PLAY");
  SetShown(timeContainer, !isActivityDone);
  if (Text* t = endNotice.get()) {
    t->SetText("This event is finished,\nearn more rewards in the next one.");
    t->gameObject()->SetActive(isActivityDone);
  }
  if (Text* t = taskProgressCount.get()) t->SetText(std::to_string(tasks.currentProgress));
  if (TaskProgressView* v = taskProgressView.get()) {
    v->gameObject()->SetActive(true);
    // The tasks' own activity is preferred, as currentProgress comes from the same object; the
    // dialog's event fills in when the tasks hold none.
    v->SetData(tasks.currentActivityDetail ? tasks.currentActivityDetail : eventInfo,
               tasks.currentProgress);
  }
  // Fills the remaining time now instead of at the next tick.
  FixedUpdate();
}

// Reads endTime from the event on each tick, unlike the entry, which keeps a copy. At zero the
// button turns to "OK", but isActivityDone isn't touched here.
void BoggleEventInfoDialog::FixedUpdate() {
  if (!eventInfo) return;
  const int64_t s = eventInfo->endTime - SyncData::GetServerTimestamp();
  if (s > 0) {
    if (Text* t = remainTime.get()) t->SetText("Ends in: " + BoggleTimeText(s));
  } else {
    if (Text* t = remainTime.get()) t->SetText("Finished");
    if (Text* t = btnText.get()) t->SetText("OK");
  }
}

// The button has two jobs: with a finished event it closes the dialog, otherwise it opens
// matchmaking. With no event it goes straight to the network check, so the battle can still be
// played.
void BoggleEventInfoDialog::OnPlayClicked() {
  if (IsClosing()) return;
  // LeftTime is asked again because the event can run out while the dialog is open. isActivityDone
  // then still holds its earlier value, while the label already reads "OK".
  if (eventInfo && (eventInfo->LeftTime() < 1 || isActivityDone)) {
    CloseDialog();
    return;
  }
  if (!MiscUtil::CheckNetwork()) {
    NetworkErrorDialog::ShowDialog(false);
    return;
  }
  MoleOnlineMatchDialog::ShowDialog(false, PlayMode::Boggle, nullptr);
  BoggleReport::Event("boggle_info_play", "");
  if (selfContext && selfContext->IsGuide)
    BoggleReport::Event("boggle_auto_popup_click", selfContext->Page);
}

void BoggleEventInfoDialog::CloseDialog() {
  // Ignores further taps while the dialog is closing, so SetClickedFinish and Close aren't run a
  // second time.
  if (IsClosing()) return;
  // The finish is noted on the event itself, and only if RefreshContent found it done.
  if (isActivityDone && eventInfo) eventInfo->SetClickedFinish();
  Close(true, true);
}

void BoggleEventInfoDialog::Dispose() {
  UnbindButton(backButton);
  UnbindButton(playButton);
  UnbindButton(howplayButton);
  IpadAdaptedDialogBaseT<BoggleEventInfoDialogContext>::Dispose();
}

// The builder captures nothing and passes all it makes on through the Refs in d. A widget that
// SetContext, RefreshContent or FixedUpdate should reach must be stored there, because those
// methods skip empty Refs silently.
void BoggleEventInfoDialog::RegisterTemplate() {
  DialogOptions options = DialogOptions::Modal("", true);
  options.width = 960;
  RegisterDialog<
      BoggleEventInfoDialog>(kName, options, [](DialogFrame& frame, BoggleEventInfoDialog& d) {
    SceneObject* title = frame.AddBlock("Title", 300);
    Image* banner =
        UiKit::Picture(title, "Default", "Sprites/rounded", {frame.contentWidth(), 280});
    banner->SetType(Image::Type::kSliced);
    banner->SetColor(Style::kAccent);
    Text* heading =
        UiKit::Label(banner->gameObject(), "Text", "Boggle Battle", TextStyle::kButton, {700, 120});
    heading->SetFontSize(Style::kFontTitle + 24);
    RectTransform::Of(*heading->gameObject())->SetAnchoredPosition({0, 40});
    Text* sub = UiKit::Label(banner->gameObject(), "Sub", "Beat three rivals at word finding",
                             TextStyle::kOnDark, {760, 70});
    RectTransform::Of(*sub->gameObject())->SetAnchoredPosition({0, -60});
    d.titleDefault = Ref<SceneObject>(banner->gameObject());
    SceneObject* web = UiKit::Node("Picture", title, {frame.contentWidth(), 280});
    d.titleImg = Ref<WebRawImage>(web->AddComponent<WebRawImage>());
    // The web picture has the same size and parent as the default banner. It stays off until its
    // image has loaded, when SetContext's callback swaps the two.
    web->SetActive(false);

    SceneObject* content = frame.AddBlock("Content", 330);
    d.content = Ref<SceneObject>(content);
    SceneObject* time = UiKit::Node("TimeContainer", content, {600, 70});
    RectTransform::Of(*time)->SetAnchoredPosition({0, 130});
    d.timeContainer = Ref<SceneObject>(time);
    d.remainTime = Ref<Text>(UiKit::Pill(time, "RemainTime", "", {600, 70}));
    Text* notice = UiKit::PlacedLabel(content, "EndNotice", TextStyle::kBody, {800, 120}, {0, 120});
    d.endNotice = Ref<Text>(notice);
    notice->gameObject()->SetActive(false);
    Text* wins = UiKit::PlacedLabel(content, "Wins", TextStyle::kCaption, {300, 50}, {-330, 40});
    wins->gameObject()->SetActive(false);
    d.taskProgressCount = Ref<Text>(wins);
    SceneObject* task = UiKit::Node("TaskProgress", content, {810, 150});
    RectTransform::Of(*task)->SetAnchoredPosition({0, -70});
    d.taskProgressView = Ref<TaskProgressView>(TaskProgressView::Build(task));

    // The block takes up only 10 in height while its text is 200 high and raised by 200. The text
    // therefore lies over the space above the block and doesn't make the dialog taller.
    SceneObject* guideBlock = frame.AddBlock("Guide", 10);
    Text* guideText =
        UiKit::PlacedLabel(guideBlock, "Text", TextStyle::kBody, {800, 200}, {0, 200});
    guideText->SetText("A word battle is on! Win battles to earn the event's rewards.");
    d.guide = Ref<SceneObject>(guideBlock);
    guideBlock->SetActive(false);

    // The buttons come back in the order of this list, so the indexes below must change with it.
    // Swapping the entries alone would bind "PLAY" to the how-to-play handler.
    std::vector<Button*> b = frame.AddButtonRow(
        {{"How to play", ButtonKind::kSecondary}, {"PLAY", ButtonKind::kPrimary}});
    b[0]->gameObject()->SetName("HowPlay");
    b[1]->gameObject()->SetName("Play");
    d.howplayButton = Ref<Button>(b[0]);
    d.playButton = Ref<Button>(b[1]);
    // Kept separately because the label changes between "PLAY" and "OK" while the button stays the
    // same.
    d.btnText = Ref<Text>(UiKit::ButtonLabel(*b[1]));
    d.backButton = Ref<Button>(frame.closeButton());
  });
}

// ---- BoggleHowPlayDialog ----

void BoggleHowPlayDialog::ShowDialog() {
  // A repeated tap on "How to play" does nothing while the dialog is up, so no second copy is
  // opened.
  if (DialogManager::IsDialogShowing(kName)) return;
  DialogManager::ShowDialog(kName, nullptr, DialogShowMode::kToast);
}

void BoggleHowPlayDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<DialogContextBase>::SetContext(context);
  if (Button* b = _leftBtn.get()) {
    // Old listeners go first, so setting the context again doesn't leave two on one button.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self = Ref<BoggleHowPlayDialog>(this)] {
      // Each arrow acts on one page only: left on page 1, right on page 0. CurIndex therefore
      // never leaves 0 and 1 through taps.
      if (self && self->CurIndex == 1) self->Turn(0);
    });
  }
  if (Button* b = _rightBtn.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self = Ref<BoggleHowPlayDialog>(this)] {
      if (self && self->CurIndex == 0) self->Turn(1);
    });
  }
  // Needed even for a fresh dialog: the template leaves both pages and both arrows on, and Turn
  // reduces them to page 0 and the right arrow.
  Turn(0);
}

// Shows the page whose index matches and hides the others; an index outside pages would hide them
// all. CurIndex is set before RefreshDots, which reads it for the dots and the arrows.
void BoggleHowPlayDialog::Turn(int page) {
  CurIndex = page;
  for (size_t i = 0; i < pages.size(); ++i) SetShown(pages[i], static_cast<int>(i) == page);
  RefreshDots();
}

void BoggleHowPlayDialog::RefreshDots() {
  for (size_t k = 0; k < lightDots.size(); ++k) {
    if (Image* dot = lightDots[k].get())
      dot->SetColor(static_cast<int>(k) == CurIndex ? Style::kPrimary : Style::kSurfaceAlt);
  }
  if (Button* b = _leftBtn.get()) b->gameObject()->SetActive(CurIndex == 1);
  if (Button* b = _rightBtn.get()) b->gameObject()->SetActive(CurIndex == 0);
}

void BoggleHowPlayDialog::Dispose() {
  UnbindButton(_leftBtn);
  UnbindButton(_rightBtn);
  DialogBaseT<DialogContextBase>::Dispose();
}

void BoggleHowPlayDialog::RegisterTemplate() {
  RegisterDialog<BoggleHowPlayDialog>(
      kName, DialogOptions::Modal("How to play"), [](DialogFrame& frame, BoggleHowPlayDialog& d) {
        SceneObject* holder = frame.AddBlock("Pages", 640);
        // Page 0: a small board with a word traced on it.
        SceneObject* page0 = UiKit::Node("Page0", holder, {frame.contentWidth(), 640});
        // Nine tiles in row order: C A T, S O E, Qu I T. The traced indexes 6, 7 and 8 are the
        // bottom row, which reads "QUIT".
        const char* grid = "CATSOEQIT";
        const int traced[] = {6, 7, 8};  // Qu I T
        for (int i = 0; i < 9; ++i) {
          const bool on = std::find(std::begin(traced), std::end(traced), i) != std::end(traced);
          Image* tile =
              UiKit::Picture(page0, "Tile" + std::to_string(i), "Sprites/rounded", {120, 120},
                             {-130.f + 130.f * static_cast<float>(i % 3),
                              200.f - 130.f * static_cast<float>(i / 3)});
          tile->SetType(Image::Type::kSliced);
          tile->SetColor(on ? Color::FromBytes(0xFE, 0xD8, 0x5E) : Style::kSurfaceAlt);
          const std::string letter = grid[i] == 'Q' ? "Qu" : std::string(1, grid[i]);
          UiKit::Label(tile->gameObject(), "Letter", letter, TextStyle::kTitle, {120, 120});
        }
        Text* t0 = UiKit::PlacedLabel(page0, "Text", TextStyle::kBody, {760, 200}, {0, -170});
        t0->SetText(
            "Swipe across touching tiles, any direction, to spell words of 3 letters or "
            "more: C-A-T-S. A tile is used once per word; Qu counts as two letters.");
        // Page 1: the points.
        SceneObject* page1 = UiKit::Node("Page1", holder, {frame.contentWidth(), 640});
        // The points are plain text that nothing here ties to the scoring code, so a change to the
        // scores has to be made in this table as well.
        const char* rows[][2] = {{"3 - 4 letters", "1"},
                                 {"5 letters", "2"},
                                 {"6 letters", "3"},
                                 {"7 letters", "5"},
                                 {"8 or more", "11"}};
        for (int i = 0; i < 5; ++i) {
          // Rows go down in steps of 80: the first is at y = 250, the fifth at 250 - 320 = -70.
          const float y = 250.f - 80.f * static_cast<float>(i);
          Text* l = UiKit::PlacedLabel(page1, "Len" + std::to_string(i), TextStyle::kHeading,
                                       {360, 70}, {-110, y}, 48);
          l->SetText(rows[i][0]);
          Text* p = UiKit::PlacedLabel(page1, "Points" + std::to_string(i), TextStyle::kHeading,
                                       {260, 70}, {220, y}, 48);
          p->SetText(std::string(rows[i][1]) + (i == 0 ? " point" : " points"));
        }
        Text* t1 = UiKit::PlacedLabel(page1, "Text", TextStyle::kBody, {760, 200}, {0, -200});
        t1->SetText(
            "A word counts for whoever finds it first. The most points after 60 seconds "
            "wins; a tie for first goes to you.");
        // The order is the page number that Turn takes. The dots below are matched to pages by the
        // same index, so another page needs another dot and wider limits in the arrow listeners.
        d.pages = {Ref<SceneObject>(page0), Ref<SceneObject>(page1)};
        SceneObject* dots = frame.AddBlock("Dots", 110);
        for (int k = 0; k < 2; ++k) {
          d.lightDots.emplace_back(UiKit::Picture(dots, "Dot" + std::to_string(k), "Sprites/circle",
                                                  {30, 30},
                                                  {-25.f + 50.f * static_cast<float>(k), 0}));
        }
        Button* left =
            UiKit::MakeButton(dots, "LeftButton", "<", ButtonKind::kSecondary, {100, 100});
        RectTransform::Of(*left->gameObject())->SetAnchoredPosition({-200, 0});
        Button* right =
            UiKit::MakeButton(dots, "RightButton", ">", ButtonKind::kSecondary, {100, 100});
        RectTransform::Of(*right->gameObject())->SetAnchoredPosition({200, 0});
        d._leftBtn = Ref<Button>(left);
        d._rightBtn = Ref<Button>(right);
      });
}

// ---- BoggleGoBackDialog ----

void BoggleGoBackDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<DialogContextBase>::SetContext(context);
  BindButton(goHomeButton, this, &BoggleGoBackDialog::OnGoHome);
  if (Button* b = cancelButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self = Ref<BoggleGoBackDialog>(this)] {
      if (self && !self->IsClosing()) self->Close(true, true);
    });
  }
}

// Once the dialog is closing, a further tap neither starts the scene change nor sends the report
// again.
void BoggleGoBackDialog::OnGoHome() {
  if (IsClosing()) return;
  SceneNavigator::GotoHomeScene(true, false, "boggle");
  BoggleReport::Both("back_yes", UserItems::GetHomeClickInfo());
  Close(true, true);
}

void BoggleGoBackDialog::Dispose() {
  UnbindButton(goHomeButton);
  UnbindButton(cancelButton);
  DialogBaseT<DialogContextBase>::Dispose();
}

void BoggleGoBackDialog::RegisterTemplate() {
  RegisterDialog<BoggleGoBackDialog>(
      kName, DialogOptions::Modal("Leave the battle?"),
      [](DialogFrame& frame, BoggleGoBackDialog& d) {
        frame.AddText("Leave now and this battle ends without you.", TextStyle::kBody, 130);
        // "Stay" comes first in the row, so index 0 is the cancel button and index 1 the one that
        // leaves; the bindings in SetContext rely on this match.
        std::vector<Button*> b =
            frame.AddButtonRow({{"Stay", ButtonKind::kSecondary}, {"Leave", ButtonKind::kPrimary}});
        b[0]->gameObject()->SetName("Cancel");
        b[1]->gameObject()->SetName("GoHome");
        d.cancelButton = Ref<Button>(b[0]);
        d.goHomeButton = Ref<Button>(b[1]);
      });
}

// ---- install ----

void BoggleInstall::RegisterAll() {
  BoggleEventInfoDialog::RegisterTemplate();
  BoggleHowPlayDialog::RegisterTemplate();
  BoggleGoBackDialog::RegisterTemplate();
  MoleOnlineResultDialog::RegisterTemplate();
  MoleOnlineQuitDialog::RegisterTemplate();
  MoleOnlineDiedDialog::RegisterTemplate();
  BoggleGame::RegisterScene();
}

}  // namespace qv
