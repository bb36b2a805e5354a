/*
 * Joins the wheel, the crossword board and the HUD into one play area run by a controller.
 * BuildPlayArea creates the objects and stores them in the controller, and Initialize then starts
 * them after swapping the main game's board services for the controller's own. A finished swipe
 * arrives as OPERATION_ENDED and goes on as CHECK_ANSWER, while the board saves its rows through
 * whichever services are installed. CrossBoardServices keeps progress in CrossDataManager and
 * passes word lookups and prices to the main services. Deinitialize puts the main services back.
 */
#include "events/cross_play_base.h"

#include "core/events/event_names.h"
#include "core/scenes/scene_context.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "events/cross_board_layout.h"
#include "events/cross_data_manager.h"
#include "events/ports.h"
#include "levels/main_hud.h"
#include "levels/main_new_scene.h"
#include "ui/dialogs/dialog_contexts_levels.h"
#include "ui/kit/ui_kit.h"
#include "wordplay/board_feedback.h"
#include "wordplay/main_board_builder.h"
#include "wordplay/wheel_templates.h"

namespace qv {

// --- board services ---

bool CrossBoardServices::DictionaryContains(std::string_view word) const {
  // The main services may be absent. Lookups then answer false and the calls that open something
  // do nothing.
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
GameProgressInfo& CrossBoardServices::Record() const {
  // Fetched anew on each call, so no reference is held across a reset of the data manager. The
  // record belongs to that manager, which is why a const method can hand it out for writing.
  return CrossDataManager::Instance().ProgressInfo();
}
void CrossBoardServices::Store() { CrossDataManager::Instance().SaveLevelProgress(); }
void CrossBoardServices::BeginLevel(int /*levelNumber*/, int levelId) {
  // Only the id matters here: a new id empties the board's saved state, the same id keeps it.
  CrossDataManager::Instance().SetLevelId(levelId);
}
// SetLevelId stores the level's id in currentLevel, so this returns an id and not a position in
// the table.
int CrossBoardServices::ProgressLevel() const { return Record().currentLevel; }
std::optional<SavedRows> CrossBoardServices::LoadRows() const {
  const GameProgressInfo& r = Record();
  // No rows means that nothing was saved, which the caller can tell apart from a board with rows.
  if (r.levelProgress.empty()) return std::nullopt;
  SavedRows rows;
  for (const auto& line : r.levelProgress) {
    std::vector<ShowType>& row = rows.emplace_back();
    for (const CellRecord& cell : line) row.push_back(cell.type);
  }
  return rows;
}
void CrossBoardServices::SaveRows(SavedRows rows) {
  GameProgressInfo& r = Record();
  // Rows are replaced as a whole, never merged, and written to the file at once.
  r.levelProgress.clear();
  for (const auto& row : rows) {
    auto& line = r.levelProgress.emplace_back();
    for (ShowType t : row) line.push_back(CellRecord{t});
  }
  Store();
}
void CrossBoardServices::ClearRows() {
  Record().levelProgress.clear();
  Store();
}
// Changes memory only; the score reaches the file with the next Store().
void CrossBoardServices::SetScores(int scores) { Record().scores = scores; }
int CrossBoardServices::Scores() const { return Record().scores; }
// This and the next two methods return pointers into the live record, so callers edit it in place
// and need SaveProgress() to keep the change.
std::vector<std::string>* CrossBoardServices::ExplainedWords() { return &Record().explainedWords; }
std::vector<std::string>* CrossBoardServices::ExtraWords() { return &Record().extraWords; }
std::vector<std::string>* CrossBoardServices::ExtraAnswers() { return &Record().extraAnswer; }
void CrossBoardServices::SaveProgress() { Store(); }
bool CrossBoardServices::ArePropsFree() const { return main_ && main_->ArePropsFree(); }
int CrossBoardServices::HintPrice() const {
  // Without main services the base class's own price is used. The qualified name matters: a plain
  // call would come back to this method.
  return main_ ? main_->HintPrice() : BoardServices::HintPrice();
}
int CrossBoardServices::BigHintPrice() const {
  return main_ ? main_->BigHintPrice() : BoardServices::BigHintPrice();
}
bool CrossBoardServices::IsElephantBankFull() const { return main_ && main_->IsElephantBankFull(); }

// --- board ---

void CrossChallengeWordRegion::OnCreated() {
  // Set before the base call, so code that runs inside it already finds this board and its game
  // type.
  instance_ = Ref<CrossChallengeWordRegion>(this);
  gameType = PlayStatsGameType::CrossChallenge;
  DisplayZone<CrossWordAnswer>::OnCreated();
}

void CrossChallengeWordRegion::Deinitialize() {
  DisplayZone<CrossWordAnswer>::Deinitialize();
  // Cleared only if it still points here, so closing an old board does not unregister a newer one.
  if (instance_.get() == this) instance_.reset();
}

void CrossChallengeWordRegion::Setup(std::shared_ptr<CrossLevelInfo> level) {
  if (!level) return;
  // The board is initialized before it gets a layout. A null level returns earlier and leaves the
  // board as it was.
  Initialize();
  SetLayout(std::make_shared<CrossBoardLayout>(std::move(level)));
}

void CrossChallengeWordRegion::SaveLevelProgress() {
  SavedRows rows;
  // One row per slot, in slot order. The saved cells hold no words, so a row's position is all
  // that links it to its answer.
  for (const auto& slot : wordAnswers_) rows.push_back(slot->GetSaveData());
  BoardServices::Get().SaveRows(std::move(rows));
}

void CrossChallengeWordRegion::ClearLevelProgress() {
  // An unfinished board keeps its saved rows, so it can be resumed; they are dropped only once
  // everything is shown.
  if (IsAllShown()) BoardServices::Get().ClearRows();
}

// --- wheel ---

void CrossChallengePan::Awake() {
  instance_ = Ref<CrossChallengePan>(this);
  OperatingZone<CrossWordAnswer>::Awake();
}

void CrossChallengePan::OnDestroy() {
  if (IsInitialized()) Deinitialize();
  // Deinitialize() already does this for an initialized wheel. The check here covers one that is
  // destroyed without ever having been initialized.
  if (instance_.get() == this) instance_.reset();
}

void CrossChallengePan::Deinitialize() {
  OperatingZone<CrossWordAnswer>::Deinitialize();
  if (instance_.get() == this) instance_.reset();
}

std::vector<std::string> CrossChallengePan::HiddenAnswerWords() const {
  // The board decides what is still hidden, so a word leaves the list once its slot reports it
  // shown, however it was opened. Without a board the base class's list is used.
  CrossChallengeWordRegion* region = CrossChallengeWordRegion::instance();
  if (!region) return OperatingZone<CrossWordAnswer>::HiddenAnswerWords();
  std::vector<std::string> words;
  for (const auto& slot : region->GetWordAnswers()) {
    if (slot && !slot->IsShown()) words.push_back(slot->word());
  }
  return words;
}

// --- controller base ---

void CrossGameController::Initialize() {
  if (IsInitialized()) return;
  GameController::Initialize();
  // The board's words come from here: no tutorial stands between the wheel and the board.
  AppEventDispatcher& bus = AppGlobals::EventDispatcher();
  bus.AddEventListener(EventNames::OPERATION_ENDED, this, &CrossGameController::OnOperationEnded);
  bus.AddEventListener(EventNames::CLICK_DICT, this, &CrossGameController::OnShowDict);
  // The current services are kept for Deinitialize and handed to the new ones, which can fall back
  // on them. The swap comes before the wheel, board and HUD start, so these find the controller's
  // services from their first call.
  if (!servicesInstalled_) {
    mainServices_ = BoardServices::Current();
    BoardServices::Install(MakeBoardServices(mainServices_));
    servicesInstalled_ = true;
  }
  if (CrossChallengePan* p = pan.get()) p->Initialize();
  if (CrossChallengeWordRegion* b = board.get()) b->Initialize();
  if (MainHud* hud = MainHud::instance()) {
    // The mode must be in place before the HUD initializes.
    hud->mode = hudMode();
    hud->Initialize();
  }
  if (Button* b = preferButton.get()) {
    b->onClick().AddListener(this, &CrossGameController::OnPreferClick);
  }
}

// Undoes Initialize. The listeners go first, so no swipe or click reaches parts that are closing.
// The main services return last, so a save made by the wheel or board while closing still goes
// through the controller's services. The guard lets OnDestroy call this at any time.
void CrossGameController::Deinitialize() {
  if (!IsInitialized()) return;
  AppEventDispatcher& bus = AppGlobals::EventDispatcher();
  bus.RemoveEventListener(EventNames::OPERATION_ENDED, this,
                          &CrossGameController::OnOperationEnded);
  bus.RemoveEventListener(EventNames::CLICK_DICT, this, &CrossGameController::OnShowDict);
  if (Button* b = preferButton.get()) {
    b->onClick().RemoveListener(this, &CrossGameController::OnPreferClick);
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
}

void CrossGameController::OnDestroy() { Deinitialize(); }

void CrossGameController::SetContext(const std::shared_ptr<SceneContext>& context) {
  GameController::SetContext(context);
  auto game = std::dynamic_pointer_cast<GameSceneContext>(context);
  // A context of another type makes the cast null, and the flag is then false.
  FromLevelClearGuide = game && game->fromLevelClearGuide;
}

void CrossGameController::OnOperationEnded(SwipeEvent& event) {
  // The swipe's text and numbers are copied, so the new event does not depend on the old one
  // staying alive.
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::CHECK_ANSWER,
                                                  std::string(event.Value().Item1),
                                                  std::vector<int>(event.Value().Item2));
}

// The record comes as a function, so the caller chooses which one the wheel uses and it can be
// looked up when needed. gameLevelInfo must be set before this call, since both wheel and board
// are given it.
void CrossGameController::SetUpLevel(std::function<GameProgressInfo&()> record) {
  std::shared_ptr<LevelInfo<CrossWordAnswer>> level = gameLevelInfo;
  if (CrossChallengePan* p = pan.get())
    p->SetInfo(std::make_shared<CrossPanProgress>(std::move(record)), level, false);
  if (CrossChallengeWordRegion* b = board.get()) b->Setup(gameLevelInfo);
}

void CrossGameController::OnShowDict(AppEventBase& /*event*/) {
  std::vector<std::string> words = GetShowAnswers();
  // With no word opened yet there is nothing to look up, so no dialog appears.
  if (words.empty()) return;
  DialogManager::ShowDialog(DialogNames::DictionaryDialog,
                            std::make_shared<DictionaryDialogContext>(std::move(words)),
                            DialogShowMode::kStack);
}

std::vector<std::string> CrossGameController::GetShowAnswers() const {
  std::vector<std::string> words;
  if (const CrossChallengeWordRegion* b = board.get()) {
    for (const auto& slot : b->GetWordAnswers()) {
      // Only opened words are listed, so the dictionary does not give away unsolved answers.
      if (slot && slot->IsShown()) words.push_back(slot->word());
    }
  }
  return words;
}

// Must run before the controller's Initialize, which starts only the wheel, board and button whose
// references are stored here.
void CrossGameController::BuildPlayArea(SceneObject* page, CrossGameController* controller,
                                        const PanFactory& makePan) {
  BoardAreaParts parts = MainBoardBuilder::BuildArea(page);
  auto* board = parts.boardObject->AddComponent<CrossChallengeWordRegion>();
  board->flyLettersContainer = Ref<SceneObject>(parts.flyLetters);
  board->feedback = std::make_shared<PreviewFeedback>();
  board->showCompliment = [](ComplimentKind kind) {
    // Looked up when the praise is due and not while building, so the board works with no
    // Compliment in the scene.
    if (Compliment* c = Compliment::instance()) c->Show(kind);
  };
  controller->board = Ref<CrossChallengeWordRegion>(board);

  GamePageWheel wheel = WheelTemplates::Build(
      page,
      [controller, makePan](SceneObject* disc, SceneObject* centre, PanRecognizer* recognizer) {
        // A controller can supply its own kind of wheel through makePan; an empty factory gives
        // the plain one. The lambda holds a copy of the factory, so it does not rely on the
        // caller's argument.
        CrossChallengePan* pan = makePan ? makePan(disc) : disc->AddComponent<CrossChallengePan>();
        pan->centerPoint = Ref<SceneObject>(centre);
        pan->recognizer = Ref<PanRecognizer>(recognizer);
        controller->pan = Ref<CrossChallengePan>(pan);
      });
  MainHud* hud = MainHud::Build(page);
  hud->mode = controller->hudMode();
  // An extra word flies from the preview to the HUD's button, so both ends must exist; otherwise
  // all four references stay unset.
  if (hud->extraButton && wheel.preview) {
    SceneObject* extra = &hud->extraButton->object();
    controller->bonusBeginPoint = Ref<SceneObject>(&wheel.preview->object());
    controller->bonusEndPoint = Ref<SceneObject>(extra);
    controller->extraWordFlyTarget = Ref<SceneObject>(extra);
    controller->effectLayer = Ref<SceneObject>(page);
  }
  // The port may build no button. preferButton then stays empty, and Initialize and Deinitialize
  // skip it.
  if (Button* prefer = events::ports().buildPreferButton(page)) {
    controller->preferButton = Ref<Button>(prefer);
  }
  SceneObject* mask = UiKit::Node("Mask", page);
  UiKit::Stretch(mask);
  Image* image = mask->AddComponent<Image>();
  // Fully transparent but still a raycast target: activating maskPanel blocks touches without
  // changing the picture. It starts inactive so that play is not blocked.
  image->SetColor({0, 0, 0, 0});
  image->SetRaycastTarget(true);
  mask->SetActive(false);
  controller->maskPanel = Ref<SceneObject>(mask);
}

}  // namespace qv
