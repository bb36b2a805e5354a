#include "events/cross_challenge.h"

#include "core/events/event_names.h"
#include "core/scenes/scene_context.h"
#include "core/scenes/scene_navigator.h"
#include "core/storage/prefs_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "events/cross_board_layout.h"
#include "events/cross_challenge_dialogs.h"
#include "events/cross_data_manager.h"
#include "events/ports.h"
#include "levels/level_controller.h"
#include "levels/main_hud.h"
#include "levels/main_new_scene.h"
#include "levels/user_stat_tracker.h"
#include "services/ads/hint_ad_counter.h"
#include "ui/audio/sound_names.h"
#include "ui/dialogs/dialog_contexts_levels.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"
#include "wordplay/board_feedback.h"
#include "wordplay/main_board_builder.h"
#include "wordplay/mono_util.h"
#include "wordplay/wheel_templates.h"

namespace qv {
namespace {

constexpr const char* kPage = "cross_page";
constexpr float kMusicDelay = 0.7f;
constexpr int kRewardCoinsAdAbove = 50;

GameProgressInfo& Saved() { return CrossDataManager::Instance().ProgressInfo(); }

void ReportEvent(std::string_view action, std::string_view label) {
  if (AppGlobals::PlatformAPI) AppGlobals::PlatformAPI->ReportEvent(kPage, action, label);
}

// The wheel's view of the challenge's record.
class CrossPanProgress : public IPanProgress {
 public:
  int currentLevel() const override { return Saved().currentLevel; }
  std::string removedLetters() const override { return Saved().removedLetters; }
  std::string unfrozenLetters() const override { return Saved().unfrozenLetters; }
};

}  // namespace

// --- board services ---

bool CrossBoardServices::DictionaryContains(std::string_view word) const {
  return main_ && main_->DictionaryContains(word);
}
bool CrossBoardServices::IsOnlyExtra(const std::string& upperWord) const {
  return main_ && main_->IsOnlyExtra(upperWord);
}
bool CrossBoardServices::HasDefinition(std::string_view word) const {
  return main_ && main_->HasDefinition(word);
}
void CrossBoardServices::OpenDictionary(std::string_view word) {
  if (main_) main_->OpenDictionary(word);
}
void CrossBoardServices::OpenNoCoinsDialog() {
  if (main_) main_->OpenNoCoinsDialog();
}
void CrossBoardServices::BeginLevel(int /*levelNumber*/, int levelId) {
  CrossDataManager::Instance().SetLevelId(levelId);
}
int CrossBoardServices::ProgressLevel() const { return Saved().currentLevel; }
std::optional<SavedRows> CrossBoardServices::LoadRows() const {
  const GameProgressInfo& r = Saved();
  if (r.levelProgress.empty()) return std::nullopt;
  SavedRows rows;
  for (const auto& line : r.levelProgress) {
    std::vector<ShowType>& row = rows.emplace_back();
    for (const CellRecord& cell : line) row.push_back(cell.type);
  }
  return rows;
}
void CrossBoardServices::SaveRows(SavedRows rows) {
  GameProgressInfo& r = Saved();
  r.levelProgress.clear();
  for (const auto& row : rows) {
    auto& line = r.levelProgress.emplace_back();
    for (ShowType t : row) line.push_back(CellRecord{t});
  }
  CrossDataManager::Instance().SaveLevelProgress();
}
void CrossBoardServices::ClearRows() {
  Saved().levelProgress.clear();
  CrossDataManager::Instance().SaveLevelProgress();
}
void CrossBoardServices::SetScores(int scores) { Saved().scores = scores; }
int CrossBoardServices::Scores() const { return Saved().scores; }
std::vector<std::string>* CrossBoardServices::ExplainedWords() { return &Saved().explainedWords; }
std::vector<std::string>* CrossBoardServices::ExtraWords() { return &Saved().extraWords; }
std::vector<std::string>* CrossBoardServices::ExtraAnswers() { return &Saved().extraAnswer; }
void CrossBoardServices::SaveProgress() { CrossDataManager::Instance().SaveLevelProgress(); }
bool CrossBoardServices::ArePropsFree() const { return main_ && main_->ArePropsFree(); }
int CrossBoardServices::HintPrice() const {
  return main_ ? main_->HintPrice() : BoardServices::HintPrice();
}
int CrossBoardServices::BigHintPrice() const {
  return main_ ? main_->BigHintPrice() : BoardServices::BigHintPrice();
}
bool CrossBoardServices::IsElephantBankFull() const { return main_ && main_->IsElephantBankFull(); }

// --- board ---

void CrossChallengeWordRegion::OnCreated() {
  instance_ = Ref<CrossChallengeWordRegion>(this);
  gameType = PlayStatsGameType::CrossChallenge;
  DisplayZone<CrossWordAnswer>::OnCreated();
}

void CrossChallengeWordRegion::Deinitialize() {
  DisplayZone<CrossWordAnswer>::Deinitialize();
  if (instance_.get() == this) instance_.reset();
}

void CrossChallengeWordRegion::Setup(std::shared_ptr<CrossLevelInfo> level) {
  if (!level) return;
  Initialize();
  SetLayout(std::make_shared<CrossBoardLayout>(std::move(level)));
}

void CrossChallengeWordRegion::SaveLevelProgress() {
  SavedRows rows;
  for (const auto& slot : wordAnswers_) rows.push_back(slot->GetSaveData());
  BoardServices::Get().SaveRows(std::move(rows));
}

void CrossChallengeWordRegion::ClearLevelProgress() {
  if (IsAllShown()) BoardServices::Get().ClearRows();
}

// --- wheel ---

void CrossChallengePan::Awake() {
  instance_ = Ref<CrossChallengePan>(this);
  OperatingZone<CrossWordAnswer>::Awake();
}

void CrossChallengePan::OnDestroy() {
  if (IsInitialized()) Deinitialize();
  if (instance_.get() == this) instance_.reset();
}

void CrossChallengePan::Deinitialize() {
  OperatingZone<CrossWordAnswer>::Deinitialize();
  if (instance_.get() == this) instance_.reset();
}

std::vector<std::string> CrossChallengePan::HiddenAnswerWords() const {
  CrossChallengeWordRegion* region = CrossChallengeWordRegion::instance();
  if (!region) return OperatingZone<CrossWordAnswer>::HiddenAnswerWords();
  std::vector<std::string> words;
  for (const auto& slot : region->GetWordAnswers()) {
    if (slot && !slot->IsShown()) words.push_back(slot->word());
  }
  return words;
}

// --- controller ---

void CrossChallengeController::Initialize() {
  if (IsInitialized()) return;
  instance_ = Ref<CrossChallengeController>(this);
  GameController::Initialize();
  // The board's words come from here: no tutorial stands between the wheel and the board.
  AppEventDispatcher& bus = AppGlobals::EventDispatcher();
  bus.AddEventListener(EventNames::OPERATION_ENDED, this,
                       &CrossChallengeController::OnOperationEnded);
  bus.AddEventListener(EventNames::CLICK_DICT, this, &CrossChallengeController::OnShowDict);
  if (!servicesInstalled_) {
    mainServices_ = BoardServices::Current();
    BoardServices::Install(std::make_shared<CrossBoardServices>(mainServices_));
    servicesInstalled_ = true;
  }
  CrossDataManager& data = CrossDataManager::Instance();
  ReportEvent("enter", std::to_string(LevelController::Instance().MaxAvailableLevel()) + "_" +
                           std::to_string(data.GetChallengeCount()));
  if (CrossChallengePan* p = pan.get()) p->Initialize();
  if (CrossChallengeWordRegion* b = board.get()) b->Initialize();
  if (MainHud* hud = MainHud::instance()) {
    hud->mode = HudMode::CrossChallenge;
    hud->Initialize();
  }
  if (Button* b = preferButton.get()) {
    b->onClick().AddListener(this, &CrossChallengeController::OnPreferClick);
  }
}

void CrossChallengeController::Deinitialize() {
  if (!IsInitialized()) return;
  AppEventDispatcher& bus = AppGlobals::EventDispatcher();
  bus.RemoveEventListener(EventNames::OPERATION_ENDED, this,
                          &CrossChallengeController::OnOperationEnded);
  bus.RemoveEventListener(EventNames::CLICK_DICT, this, &CrossChallengeController::OnShowDict);
  if (Button* b = preferButton.get()) {
    b->onClick().RemoveListener(this, &CrossChallengeController::OnPreferClick);
  }
  if (CrossChallengePan* p = pan.get()) p->Deinitialize();
  if (CrossChallengeWordRegion* b = board.get()) b->Deinitialize();
  if (MainHud* hud = MainHud::instance()) hud->Deinitialize();
  GameController::Deinitialize();
  if (servicesInstalled_) {
    servicesInstalled_ = false;
    BoardServices::Install(mainServices_);
    mainServices_.reset();
  }
  if (instance_.get() == this) instance_.reset();
}

void CrossChallengeController::OnDestroy() { Deinitialize(); }

void CrossChallengeController::SetContext(const std::shared_ptr<SceneContext>& context) {
  GameController::SetContext(context);
  auto game = std::dynamic_pointer_cast<GameSceneContext>(context);
  FromLevelClearGuide = game && game->fromLevelClearGuide;
}

void CrossChallengeController::OnEscape() {
  if (DialogManager::ProcessEscapeRequest()) return;
  SceneNavigator::GotoHomeScene(true, false);
}

void CrossChallengeController::OnOperationEnded(SwipeEvent& event) {
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::CHECK_ANSWER,
                                                  std::string(event.Value().Item1),
                                                  std::vector<int>(event.Value().Item2));
}

std::shared_ptr<CrossLevelInfo> CrossChallengeController::GetLevelInfo() {
  gameType = PlayStatsGameType::CrossChallenge;
  return CrossDataManager::Instance().GetAvailableLevelInfo();
}

void CrossChallengeController::WillLoad() {
  Initialize();
  canPopQuitDialog = false;
  ShowMask(true);
  gameLevelInfo = GetLevelInfo();
  if (!gameLevelInfo || gameLevelInfo->NumAnswers() == 0) {
    Log::Error("cross challenge: no level to play today (the table is empty or unreadable)");
    gameLevelInfo.reset();
    ShowMask(false);
    return;
  }
  UserStatTracker::Instance().Check(currentLevelOrdinal, nullptr, gameLevelInfo.get());
  CrossDataManager& data = CrossDataManager::Instance();
  data.SetLevelId(gameLevelInfo->id);
  currentProgressInfo = data.GetLevelProgress();
  currentLevelOrdinal = currentProgressInfo ? currentProgressInfo->currentLevel : gameLevelInfo->id;
  std::shared_ptr<LevelInfo<CrossWordAnswer>> level = gameLevelInfo;
  if (CrossChallengePan* p = pan.get())
    p->SetInfo(std::make_shared<CrossPanProgress>(), level, false);
  if (CrossChallengeWordRegion* b = board.get()) b->Setup(gameLevelInfo);
  if (MainHud* hud = MainHud::instance()) {
    hud->SetLevelClearShowStatus(false);
    hud->EnterLevel(LevelController::Instance().MaxAvailableLevel());
    if (Text* t = hud->levelText.get()) t->SetText("Daily Challenge");
  }
  const int top = LevelController::Instance().MaxAvailableLevel();
  AppEventDispatcher& bus = AppGlobals::EventDispatcher();
  if (PurchaseData::GetHillHeight() == 0 && FreeHintRules::ShouldShowFreeHint(top)) {
    bus.DispatchEvent(EventNames::SHOW_FREECOINS_BTN_ANIM);
  }
  if (!GetShowAnswers().empty()) {
    if (MainHud* hud = MainHud::instance()) hud->ActiveDicButton();
  }
  if (FreeHintRules::ShouldShowFreeHint(currentLevelOrdinal))
    AdService::LoadAd(AdPosition::FreeCoins);
  BehaviorLog::recordUserBehavior("Daily_challenge_show", std::string_view{});
}

void CrossChallengeController::DidLoad() {
  KeepTask(DelayScheduler::Schedule(
      kMusicDelay, [] { SoundHelper::ChangeBackgroundMusic(SoundNames::CURRENT_GAME_BGM); },
      Ref<Component>(this)));
  if (!gameLevelInfo) {
    SceneNavigator::GotoHomeScene(true, false);
    return;
  }
  events::ports().triggerGuide();
  if (CrossChallengePan* p = pan.get()) p->AnimBoxes();
  if (CrossChallengeWordRegion* b = board.get()) b->CheckRevealedAnswers();
  if (PrefsStore::GetInt("online_reward_last_time_left_coin", 0) > kRewardCoinsAdAbove) {
    AdService::LoadAd(AdPosition::RewardCoins);
  }
}

void CrossChallengeController::OnGameCompletionAfter() {
  GameController::OnGameCompletionAfter();
  const int level = LevelController::Instance().CurrentLevel;
  const std::string label =
      "L" + std::to_string(level) + "_" + std::to_string(gameLevelInfo ? gameLevelInfo->id : 0);
  PlayStatsRecorder& stats = PlayStatsRecorder::Instance();
  const std::string group = AppGlobals::PlatformAPI ? AppGlobals::PlatformAPI->GetTestGroup() : "";
  const std::string text =
      std::to_string(stats.GetIllegalCount(level, PlayStatsGameType::Main)) + "@" +
      std::to_string(stats.GetUseHintCount(level, PlayStatsGameType::Main)) + "@" +
      std::to_string(UserItems::GetCredits()) + "@" +
      std::to_string(stats.GetShuffleCount(level, PlayStatsGameType::Main)) + "@" + group;
  if (AppGlobals::PlatformAPI) {
    AppGlobals::PlatformAPI->ReportRealTimeEvent("daily_challenge_level_finish", label, text);
  }
  BehaviorLog::recordUserBehavior("daily_challenge_level_finish", std::string_view{});
}

void CrossChallengeController::OnGameDidFinish() {
  GameController::OnGameDidFinish();
  DialogManager::ShowDialog(DialogNames::CrossChallengeWinDialog, nullptr, DialogShowMode::kStack);
}

void CrossChallengeController::OnFindExtraWord(WordObjectEvent& event) {
  AnimateBonus(event.Value().Item1.get());
  if (gameType == PlayStatsGameType::CrossChallenge)
    events::ports().recordDailyChallengeExtraWord();
}

void CrossChallengeController::OnPreferClick() {
  auto context = std::make_shared<PreferDialogContext>();
  context->LevelIdStr = "challenge_" + std::to_string(gameLevelInfo ? gameLevelInfo->id : 0);
  DialogManager::ShowDialog(DialogNames::PreferDialog, context, DialogShowMode::kStack);
}

void CrossChallengeController::OnShowDict(AppEventBase& /*event*/) {
  std::vector<std::string> words = GetShowAnswers();
  if (words.empty()) return;
  DialogManager::ShowDialog(DialogNames::DictionaryDialog,
                            std::make_shared<DictionaryDialogContext>(std::move(words)),
                            DialogShowMode::kStack);
}

std::vector<std::string> CrossChallengeController::GetShowAnswers() const {
  std::vector<std::string> words;
  if (const CrossChallengeWordRegion* b = board.get()) {
    for (const auto& slot : b->GetWordAnswers()) {
      if (slot && slot->IsShown()) words.push_back(slot->word());
    }
  }
  return words;
}

// --- the scene ---

void CrossChallengeController::BuildScene() {
  SceneObject* canvas = MainNewScene::BuildBackdrop();
  SceneObject* page = UiKit::Node("CrossPage", canvas);
  UiKit::Stretch(page);
  CrossChallengeController* controller = page->AddComponent<CrossChallengeController>();
  page->AddComponent<MonoUtil>();

  BoardAreaParts parts = MainBoardBuilder::BuildArea(page);
  auto* board = parts.boardObject->AddComponent<CrossChallengeWordRegion>();
  board->flyLettersContainer = Ref<SceneObject>(parts.flyLetters);
  board->feedback = std::make_shared<PreviewFeedback>();
  board->showCompliment = [](ComplimentKind kind) {
    if (Compliment* c = Compliment::instance()) c->Show(kind);
  };
  controller->board = Ref<CrossChallengeWordRegion>(board);

  GamePageWheel wheel = WheelTemplates::Build(
      page, [controller](SceneObject* disc, SceneObject* centre, PanRecognizer* recognizer) {
        auto* pan = disc->AddComponent<CrossChallengePan>();
        pan->centerPoint = Ref<SceneObject>(centre);
        pan->recognizer = Ref<PanRecognizer>(recognizer);
        controller->pan = Ref<CrossChallengePan>(pan);
      });
  MainHud* hud = MainHud::Build(page);
  hud->mode = HudMode::CrossChallenge;
  if (hud->extraButton && wheel.preview) {
    SceneObject* extra = &hud->extraButton->object();
    controller->bonusBeginPoint = Ref<SceneObject>(&wheel.preview->object());
    controller->bonusEndPoint = Ref<SceneObject>(extra);
    controller->extraWordFlyTarget = Ref<SceneObject>(extra);
    controller->effectLayer = Ref<SceneObject>(page);
  }
  if (Button* prefer = events::ports().buildPreferButton(page)) {
    controller->preferButton = Ref<Button>(prefer);
  }
  SceneObject* mask = UiKit::Node("Mask", page);
  UiKit::Stretch(mask);
  Image* image = mask->AddComponent<Image>();
  image->SetColor({0, 0, 0, 0});
  image->SetRaycastTarget(true);
  mask->SetActive(false);
  controller->maskPanel = Ref<SceneObject>(mask);
}

void CrossChallengeController::Register() {
  SceneManager::RegisterScene(CrossChallengeSceneContext::kBuildName, [] { BuildScene(); });
  CrossChallengeWinDialog::RegisterTemplate();
  CrossChallengeRewardDialog::RegisterTemplate();
}

}  // namespace qv
