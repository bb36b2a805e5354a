/*
 * Common frame of the timed round games: it builds the page, runs the round clock, keeps score and
 * hearts, and opens the pause, continue and result dialogs. BuildClubScene returns raw pointers
 * that BindParts stores as references, and HookCommon then needs those to connect the timer and
 * the pause button. StartRoundTimer begins a round, OnTimerTick counts it down, ScoreRound books
 * its result, and FinishRound tells whether the game is over. The controller's countdown is the
 * one that decides; during a round its value is copied into TimeProgress for display. Dialogs
 * pause and resume the clock through events.
 */
#include "minigames/club_game.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/scenes/scene_navigator.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "levels/main_new_scene.h"
#include "minigames/club_records.h"
#include "minigames/mode_dialogs.h"
#include "services/analytics/behavior_log.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/fx/number_anim.h"
#include "ui/kit/button_binding.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {

// The first step that reaches the round wins, so steps must be sorted by rising lastRound. With
// steps {5, 10 s} and {10, 8 s} and a final 6 s, round 5 lasts 10 s, round 6 lasts 8 s and round
// 11 lasts 6 s.
float RoundDurationFrom(const std::vector<RoundStep>& steps, float final_seconds, int round) {
  for (const RoundStep& step : steps) {
    if (round <= step.lastRound) return step.seconds;
  }
  return final_seconds;
}

// ---- TimeProgress ----

void TimeProgress::Init(float total, float remaining) {
  // UpdateBar divides by totalTime, so a zero or negative total is replaced by 1.
  totalTime = total > 0 ? total : 1;
  remainingTime = remaining;
  lastSecond = -1;
  UpdateBar();
  UpdateWarning();
}

void TimeProgress::Reset() {
  totalTime = 1;
  remainingTime = 1;
  lastSecond = -1;
  UpdateBar();
  // The normal colour is set directly. UpdateWarning would judge the placeholder of one second and
  // turn the bar red whenever warningSeconds is 1 or more.
  red = false;
  if (Image* fill = fillImage.get()) fill->SetColor(Style::kPrimary);
}

void TimeProgress::AppendTime(float t) {
  // Written as a negated test so that NaN is refused along with zero and negative values. Accepted
  // time is capped at the total: 8 of 10 seconds plus 5 gives 10.
  if (!(t > 0)) return;
  remainingTime = std::min(totalTime, remainingTime + t);
  UpdateBar();
  UpdateWarning();
}

// Moves the bar only; the colour and the countdown sound follow in OnFrameUpdated.
void TimeProgress::OnTimeUpdated(float elapsed) {
  remainingTime -= elapsed;
  UpdateBar();
}

void TimeProgress::UpdateBar() {
  if (remainingTime <= 0) remainingTime = 0;
  // With more time left than the total, the fill keeps its last amount.
  if (remainingTime <= totalTime) {
    if (Image* fill = fillImage.get()) fill->SetFillAmount(remainingTime / totalTime);
  }
}

void TimeProgress::UpdateWarning() {
  const int whole = static_cast<int>(remainingTime);
  // Compares whole seconds, so the warning covers the entire last second of its range: with
  // warningSeconds 3, a remaining 3.9 is already red and 4.0 is not.
  const bool warn = !(warningSeconds < whole);
  red = warn;
  if (Image* fill = fillImage.get()) fill->SetColor(warn ? Style::kDanger : Style::kPrimary);
}

void TimeProgress::OnFrameUpdated() {
  UpdateWarning();
  const int n = static_cast<int>(remainingTime);
  // Runs every frame but sounds once per whole second. With warningSeconds 3, a remaining 3.9
  // plays 3, 3.2 stays silent because lastSecond is 3, and 2.9 plays 2. Below one second nothing
  // is played.
  if (n > 0 && n <= warningSeconds && n != lastSecond) {
    lastSecond = n;
    SoundHelper::CountDown(std::clamp(n, 0, 5));
  }
}

// ---- scene parts ----

ClubSceneParts BuildClubScene(const std::string& name, const std::string& guide) {
  ClubSceneParts parts;
  SceneObject* canvas = MainNewScene::BuildBackdrop();
  SceneObject* page = UiKit::Node(name, canvas);
  UiKit::Stretch(page);
  parts.page = page;

  SceneObject* hud = UiKit::Node("Hud", page, {1000, 200});
  RectTransform* hudRect = RectTransform::Of(*hud);
  hudRect->SetAnchors({0.5f, 1}, {0.5f, 1});
  hudRect->SetAnchoredPosition({0, -170});
  Image* hudBg = hud->AddComponent<Image>();
  hudBg->SetSpritePath("Sprites/panel");
  hudBg->SetType(Image::Type::kSliced);
  hudBg->SetColor(Color(1, 1, 1, 0.9f));
  UiKit::PlacedLabel(hud, "ScoreLabel", TextStyle::kCaption, {220, 50}, {-330, 50})
      ->SetText("Score");
  parts.scoreText = UiKit::PlacedLabel(hud, "Score", TextStyle::kTitle, {260, 90}, {-330, -20});
  UiKit::PlacedLabel(hud, "BestLabel", TextStyle::kCaption, {220, 50}, {-60, 50})->SetText("Best");
  parts.bestScoreText = UiKit::PlacedLabel(hud, "Best", TextStyle::kHeading, {220, 80}, {-60, -20});
  SceneObject* hearts = UiKit::Node("Hearts", hud, {300, 90});
  RectTransform::Of(*hearts)->SetAnchoredPosition({200, 0});
  for (int i = 0; i < 3; ++i) {
    // The three hearts stand at x -90, 0 and 90. Their order in the list matters, as RefreshHearts
    // hides them from the end.
    Image* heart = UiKit::Picture(hearts, "Heart" + std::to_string(i), "Sprites/circle", {70, 70},
                                  {-90.f + 90.f * static_cast<float>(i), 0});
    heart->SetColor(Style::kDanger);
    parts.hearts.push_back(heart);
  }
  parts.pauseButton =
      UiKit::MakeButton(hud, "PauseButton", "II", ButtonKind::kSecondary, {110, 110});
  RectTransform::Of(*parts.pauseButton->gameObject())->SetAnchoredPosition({420, 0});

  SceneObject* progress = UiKit::Node("Progress", page, {900, 56});
  RectTransform* progressRect = RectTransform::Of(*progress);
  progressRect->SetAnchors({0.5f, 1}, {0.5f, 1});
  progressRect->SetAnchoredPosition({0, -330});
  Image* track = progress->AddComponent<Image>();
  track->SetSpritePath("Sprites/progress_bg");
  track->SetType(Image::Type::kSliced);
  Image* fill = UiKit::Picture(progress, "Fill", "Sprites/rounded", {880, 40});
  fill->SetType(Image::Type::kFilled);
  fill->SetFillMethod(FillMethod::kHorizontal);
  fill->SetColor(Style::kPrimary);
  parts.progress = progress->AddComponent<TimeProgress>();
  parts.progress->fillImage = Ref<Image>(fill);
  // The fill image must be assigned first, since Reset sets its amount and colour.
  parts.progress->Reset();
  parts.heartInProgressBar =
      UiKit::Picture(progress, "Heart", "Sprites/circle", {64, 64}, {-470, 0});
  parts.heartInProgressBar->SetColor(Style::kDanger);

  parts.guideText = UiKit::PlacedLabel(page, "Guide", TextStyle::kOnDark, {960, 120}, {0, 560});
  parts.guideText->SetText(guide);

  parts.board = UiKit::Node("Board", page, {1080, 1200});
  RectTransform::Of(*parts.board)->SetAnchoredPosition({0, -160});

  SceneObject* score = UiKit::Node("NumberAnim", page, {300, 120});
  RectTransform::Of(*score)->SetAnchoredPosition({0, 420});
  NumberAnim* numbers = score->AddComponent<NumberAnim>();
  SceneObject* item = UiKit::Node("ScoreItem", score, {300, 120});
  Text* itemText = item->AddComponent<Text>();
  UiKit::ApplyTextStyle(*itemText, TextStyle::kOnDark);
  itemText->SetFontSize(Style::kFontTitle);
  itemText->SetRaycastTarget(false);
  item->AddComponent<ScoreItem>();
  // The item is only the template handed to NumberAnim, so it stays hidden itself.
  item->SetActive(false);
  numbers->itemPrefab = Ref<SceneObject>(item);

  parts.mask = UiKit::Node("Mask", page);
  UiKit::Stretch(parts.mask);
  parts.mask->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.25f));
  parts.mask->SetActive(false);

  parts.frameTimer = page->AddComponent<FrameTimer>();
  parts.frameTimer->ChangeFrameTime(FrameTimer::MinFrameTime);
  return parts;
}

// ---- ClubRoundController ----

int ClubRoundController::ClubModeRecordsBest(const std::string& key) {
  return ClubModeRecords::GetBestScore(key);
}

void ClubRoundController::HookCommon() {
  // Keeps a second call from registering the listeners again. The parts must be bound before the
  // first call: with no frame timer the tick is never connected, and later calls return here.
  if (hooked_) return;
  hooked_ = true;
  SoundHelper::ChangeBackgroundMusic("Mini_Game_Bg");
  auto& bus = AppGlobals::EventDispatcher();
  bus.AddEventListener(EventNames::DIALOG_OPENED, this, &ClubRoundController::OnDialogOpened);
  bus.AddEventListener(EventNames::DIALOGS_ALL_CLEARED, this,
                       &ClubRoundController::OnDialogsAllCleared);
  if (FrameTimer* timer = frameTimer.get())
    timer->onTimeUpdated.Add(this, &ClubRoundController::OnTimerTick);
  BindButton(pauseButton, this, &ClubRoundController::OnHomeClicked);
}

// Undoes HookCommon step by step, so a listener added there must be removed here as well. Does
// nothing when not hooked.
void ClubRoundController::UnhookCommon() {
  if (!hooked_) return;
  hooked_ = false;
  SoundHelper::ChangeBackgroundMusic(SoundNames::CURRENT_GAME_BGM);
  auto& bus = AppGlobals::EventDispatcher();
  bus.RemoveEventListener(EventNames::DIALOG_OPENED, this, &ClubRoundController::OnDialogOpened);
  bus.RemoveEventListener(EventNames::DIALOGS_ALL_CLEARED, this,
                          &ClubRoundController::OnDialogsAllCleared);
  if (FrameTimer* timer = frameTimer.get()) {
    timer->onTimeUpdated.Remove(this, &ClubRoundController::OnTimerTick);
  }
  UnbindButton(pauseButton);
}

Task ClubRoundController::DoAsyncAction() {
  co_await MiscLevelManager::LoadLevels(NewPool());
  // Read only after the load has finished; ShowLoadError puts this text in the log.
  loadError = MiscLevelManager::LoadError();
}

void ClubRoundController::ShowLoadError() {
  Log::Error("club: " + From() + " cannot start: " + loadError);
  // The local named board is really the mask, shown here to dim the page. The guide text carries
  // the message too, so it remains readable once the dialog is closed.
  if (SceneObject* board = maskImage.get()) board->SetActive(true);
  if (Text* t = guideText.get()) {
    t->gameObject()->SetActive(true);
    t->SetText("This game's word sets are damaged. It stays closed until the game is updated.");
  }
  MessageDialog::ShowDialog("This game's word sets are damaged and it cannot start.");
}

// Puts the game back to its first round but does not start the clock; StartRoundTimer does that.
// The score must be zeroed before RefreshScoreTexts, and remainingRounds restored before
// RefreshHearts, because those two read the fields.
void ClubRoundController::ResetGame() {
  if (FrameTimer* timer = frameTimer.get()) timer->Stop();
  score = 0;
  RefreshScoreTexts();
  totalTime = 0;
  correctCount = 0;
  roundLevel = 1;
  remainingRounds = totalRounds;
  RefreshHearts();
  if (SceneObject* mask = maskImage.get()) mask->SetActive(false);
  RecordModeEvent(Mode(), "_mode_show");
}

void ClubRoundController::RefreshScoreTexts() {
  if (Text* t = scoreText.get()) t->SetText(std::to_string(score));
  if (Text* t = bestScoreText.get()) {
    // Without a stored best score the current score is shown in its place.
    t->SetText(std::to_string(PrefsStore::GetInt(BestScoreKey(), score)));
  }
}

void ClubRoundController::RefreshHearts() {
  for (size_t i = 0; i < hearts.size(); ++i) {
    if (Image* heart = hearts[i].get()) {
      // Hearts fade out through alpha, so their nodes stay active. With 2 rounds left, hearts 0
      // and 1 show and heart 2 does not. The signed cast lets a negative count hide them all; an
      // unsigned comparison would show them all.
      heart->SetAlpha(static_cast<int>(i) < remainingRounds ? 1.f : 0.f);
    }
  }
}

void ClubRoundController::OnHomeClicked() {
  // A click while a dialog is up is dropped, so the replace mode below never pushes out another
  // dialog.
  if (DialogManager::IsHasDialogShowing()) return;
  SoundHelper::Button();
  BehaviorLog::recordUserBehavior("pause_click", std::string_view{}, std::string_view{});
  auto context = std::make_shared<ModePauseDialogContext>(Mode());
  context->IsInTryMode = isInTryMode;
  context->isFromGame = selfContext && selfContext->IsFromGame;
  DialogManager::ShowDialog(DialogNames::ModePause, context, DialogShowMode::kReplaceCurrent);
}

// Differs from OnHomeClicked in that it does not test for an open dialog and stacks the pause
// dialog on top of one.
void ClubRoundController::OnPauseClicked() {
  auto context = std::make_shared<ModePauseDialogContext>(Mode());
  context->isFromGame = selfContext && selfContext->IsFromGame;
  DialogManager::ShowDialog(DialogNames::ModePause, context, DialogShowMode::kStack);
}

void ClubRoundController::OnEscape() {
  // An open dialog gets the escape request first; the pause dialog appears only when none is
  // showing.
  if (DialogManager::IsHasDialogShowing()) {
    DialogManager::ProcessEscapeRequest();
    return;
  }
  auto context = std::make_shared<ModePauseDialogContext>(Mode());
  context->IsInTryMode = isInTryMode;
  context->isFromGame = selfContext && selfContext->IsFromGame;
  DialogManager::ShowDialog(DialogNames::ModePause, context, DialogShowMode::kReplaceCurrent);
}

// The length comes from roundLevel, so the level must already be advanced when the next round
// starts. Stopping before playing restarts a timer that is still running.
void ClubRoundController::StartRoundTimer() {
  duration = GetRoundDuration(roundLevel);
  countDownTime = duration;
  if (TimeProgress* bar = progressBar.get()) bar->Init(duration, countDownTime);
  if (FrameTimer* timer = frameTimer.get()) {
    timer->Stop();
    timer->Play();
  }
}

void ClubRoundController::OnTimerTick(float elapsed, float /*interval*/) {
  countDownTime -= elapsed;
  TimeProgress* bar = progressBar.get();
  // Time is up. The countdown is set to exactly 0, which also keeps OnDialogsAllCleared from
  // resuming the clock. OnRoundTimeUp comes last, and the return follows at once, so nothing here
  // overwrites the state it leaves behind.
  if (countDownTime <= 0) {
    countDownTime = 0;
    if (FrameTimer* timer = frameTimer.get()) timer->Stop();
    if (bar) bar->Init(duration, 0);
    OnRoundTimeUp();
    return;
  }
  // Adds up playing time across rounds. The tick that ends a round is not counted: with 0.1 s
  // left, a tick of 0.2 s adds nothing.
  totalTime += elapsed;
  if (bar) {
    // The bar is given the controller's value rather than subtracting the elapsed time itself, so
    // the two cannot drift apart.
    bar->remainingTime = std::clamp(countDownTime, 0.f, duration);
    bar->UpdateBar();
    bar->OnFrameUpdated();
  }
}

// Books the result of a round: 10 points for a win, one heart for a loss. It leaves roundLevel
// alone, and it must run before FinishRound, which judges the counts changed here.
void ClubRoundController::ScoreRound(bool won) {
  if (FrameTimer* timer = frameTimer.get()) timer->Stop();
  if (won) {
    score += 10;
    if (Text* t = scoreText.get()) t->SetText(std::to_string(score));
    OnCorrectHit();
    if (NumberAnim* numbers = NumberAnim::instance()) numbers->Show(10);
  } else {
    OnWrongHit();
    // Must follow OnWrongHit, which lowers the count that the hearts are drawn from.
    RefreshHearts();
  }
}

void ClubRoundController::BindParts(const ClubSceneParts& parts) {
  scoreText = Ref<Text>(parts.scoreText);
  bestScoreText = Ref<Text>(parts.bestScoreText);
  guideText = Ref<Text>(parts.guideText);
  maskImage = Ref<SceneObject>(parts.mask);
  // Hearts are appended, so this is to be called once per controller.
  for (Image* h : parts.hearts) hearts.emplace_back(h);
  heartInProgressBar = Ref<Image>(parts.heartInProgressBar);
  progressBar = Ref<TimeProgress>(parts.progress);
  frameTimer = Ref<FrameTimer>(parts.frameTimer);
  pauseButton = Ref<Button>(parts.pauseButton);
}

// Returns true when the game is over. In try mode the tenth correct answer ends it as a success.
// In either mode a loss that uses up the last remaining round ends it; with totalRounds 3 that is
// the third miss. The round number advances even when the game ends.
bool ClubRoundController::FinishRound(bool won) {
  roundLevel += 1;
  if (isInTryMode && won && correctCount > 9) {
    isSuccessTry = true;
    return true;
  }
  if (!won && remainingRounds < 1) {
    if (isInTryMode) isSuccessTry = false;
    return true;
  }
  return false;
}

void ClubRoundController::OnCorrectHit() { ++correctCount; }

void ClubRoundController::OnWrongHit() {
  remainingRounds -= 1;
  // This is the single heart beside the time bar; RefreshHearts handles only the row in the HUD.
  if (Image* heart = heartInProgressBar.get()) heart->SetAlpha(0);
}

void ClubRoundController::ShowGameOverDialog() {
  if (SceneObject* mask = maskImage.get()) mask->SetActive(false);
  ShowContinueDialog();
}

void ClubRoundController::ShowContinueDialog() {
  auto context = FillContext(std::make_shared<ModeContinueDialogContext>(Mode()));
  // The context owns the callback, so capturing the context strongly would form a cycle and
  // neither would be freed. The controller is held through a Ref and checked, as it may be gone by
  // the time the dialog answers.
  std::weak_ptr<ModeContinueDialogContext> weak = context;
  context->callback = [self = Ref<ClubRoundController>(this), weak] {
    if (!self) return;
    if (auto c = weak.lock()) self->Continue(c);
  };
  DialogManager::ShowDialog(DialogNames::ModeContinue, context, DialogShowMode::kReplaceCurrent);
}

// A missing context counts as a refusal and leads to the result dialog.
void ClubRoundController::Continue(const std::shared_ptr<ModeContinueDialogContext>& context) {
  if (context && context->isContinue) {
    ContinueLoad();
  } else {
    ShowRestartDialog();
  }
}

// Despite its name this restarts nothing by itself: it opens the TimeLimitedReward dialog with the
// result of the game.
void ClubRoundController::ShowRestartDialog() {
  auto context = FillContext(std::make_shared<ModeResultContext>(Mode()));
  DialogManager::ShowDialog(DialogNames::TimeLimitedReward, context,
                            DialogShowMode::kReplaceCurrent);
}

void ClubRoundController::OnDialogOpened(AppEventBase& /*event*/) {
  if (FrameTimer* timer = frameTimer.get()) timer->Pause();
}

void ClubRoundController::OnDialogsAllCleared(AppEventBase& /*event*/) {
  // A round whose time has run out stays stopped; only one with time left goes on.
  if (countDownTime > 0) {
    if (FrameTimer* timer = frameTimer.get()) timer->Resume();
  }
}

}  // namespace qv
