/*
 * Splits the mole game into three layers joined by handles: the controller refers to a zone, the
 * zone owns its layout, and zone and layout both keep refs to moles. A round's CandidateWordSet is
 * held by shared_ptr in the zone and in the layout, while a mole carries one CandidateWord of its
 * own. The inline requests of a mole end in ChangeStateTo, so its animations are driven by a
 * change of MoleState.
 */
#pragma once
// Whac-a-mole ("WhacAMole"): moles pop up holding words; all but one belong together, and the
// player hits the odd one. The board (Mole, MoleDisplayLayout, MoleOperatingZone) reports hits
// through app events to WhacAMoleController, which runs the rounds. The online battle derives
// from all three and replaces their virtual slots.
//
// Paths: Canvas/WhacAMole/Board/Mole<i> (tap it), .../Mole<i>/Word (its word as `text`),
// .../Mole<i>/{Yes,Error,Hammer}; the HUD and bar as in club_game.h.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/app_event.h"
#include "core/objects/mono_pool_object.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/event_handlers.h"
#include "minigames/club_game.h"
#include "minigames/misc_levels.h"

namespace qv {

// Forward declarations are enough because Image and Text are named only inside Ref here; a source
// file that touches their members has to include the real headers.
class Image;
class Text;

// A mole begins in Init. The numbers are written out, so a new state can take a free value such as
// 9 without renumbering the others.
enum class MoleState {
  Init = 0,
  Appear = 1,
  Idle = 2,
  Success = 3,
  Failed = 4,
  Taunt = 5,
  Quit = 6,
  Ready = 7,
  Static = 8
};

class Mole : public MonoPoolObject, public IPointerClickHandler {
 public:
  // The same figure as the height in sourceSize (340); a change to one calls for a look at the
  // other.
  static constexpr float kAppearHeight = 340;
  static constexpr const char* kGuideKey = "done_mole_guide";

  Ref<Image> avatarImage;
  Ref<Image> errorImage;
  Ref<Image> yesImage;
  Ref<Text> wordText;
  Ref<Image> hammerImage;
  Ref<Image> hitImage;
  Ref<SceneObject> guideHammer;
  bool isOnlineMode = false;
  Sequence animTweener;
  Vector2 sourceSize{220, 340};

  // A new mole starts out not interactable and in Init, so it has to be switched on before code
  // that tests this flag accepts it.
  bool IsInteractable = false;
  MoleState State = MoleState::Init;
  CandidateWord AnswerInfo{"", false};

  void OnInit() override;
  void OnDispose() override;
  void OnPointerClick(PointerEventData& data) override;
  virtual void OnDisappear(AppEventBase& event);

  void SetData(const CandidateWord& word);
  void ShowYesMark(bool show);
  void PauseAnimation();
  void ResumeAnimation();
  // Appear, taunt and quit need nothing but the target state and go straight through. Success and
  // failed also take byUser, which ChangeStateTo has no parameter for, so they are methods of
  // their own.
  void PlayAppearAnimation() { ChangeStateTo(MoleState::Appear); }
  void PerformSuccessAction(bool byUser);
  void PerformFailedAction(bool byUser);
  void PerformTauntAction() { ChangeStateTo(MoleState::Taunt); }
  void PerformQuitAction() { ChangeStateTo(MoleState::Quit); }
  void PerformQuitActionImmediately(bool raise);
  void SetHammerAlpha(bool byUser);
  void RaiseDisappear();
  void ShowGuide();
  void ChangeStateTo(MoleState state);

  // CloneByCopy is handed a Mole here whatever the object's real type is, so a derived mole needs
  // its own Clone to keep its type and its extra fields.
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;

 private:
  void HideMarks();
  void SetBodyHeight(float h);
  bool listening_ = false;
};

class MoleDisplayLayout {
 public:
  Ref<SceneObject> itemsParent;
  std::shared_ptr<CandidateWordSet> levelInfo;
  std::vector<Ref<Mole>> moles;

  void Initialize(const std::vector<Ref<Mole>>& all);
  // Taken by value and moved in: the layout becomes one more owner of the level, which then lives
  // as long as any owner holds it.
  void SetLevelInfo(std::shared_ptr<CandidateWordSet> level) { levelInfo = std::move(level); }
  void SetParent(SceneObject* parent) { itemsParent = Ref<SceneObject>(parent); }
  const std::vector<Ref<Mole>>& GetMoles() const { return moles; }
  void BuildAnswers();
  void Dispose();
};

class MoleOperatingZone : public Component {
 public:
  Ref<SceneObject> itemsContainerTransform;
  std::vector<Ref<Mole>> moles;
  // The zone is the only owner of the layout, and the pointer is null until one is created.
  std::unique_ptr<MoleDisplayLayout> displayLayout;
  std::vector<Ref<Mole>> allMoles;
  // The zone's own hold on the level, apart from the one in displayLayout; a new level has to
  // reach both.
  std::shared_ptr<CandidateWordSet> levelInfo;
  bool isHiding = false;
  bool isAnswerMatched = false;

  virtual void Initialize();
  virtual void Deinitialize();
  virtual void OperationWrongMoleLogic(Mole* mole, bool byUser);

  void SetData(std::shared_ptr<CandidateWordSet> level, bool immediate);
  void ShowItems();
  void pauseItems();
  void resumeItems();
  void HideItems();
  void MoleReady();
  // Ending the game is the same step as MoleReady, so a change to MoleReady changes the end of the
  // game too.
  void GameEnd() { MoleReady(); }
  void ShowGuide();
  void RobotOperation(int result);
  void OnMoleClicked(AppEvent<Mole*, bool>& event);
  void OnDestroy() override;

 protected:
  void Later(float seconds, std::function<void()> action);
  std::vector<TaskHandle> pending_;
  bool initialized_ = false;
};

class WhacAMoleController : public ClubRoundController {
 public:
  static constexpr const char* kSceneName = "WhacAMole";
  static constexpr const char* kBestScoreKey = "mole_best_score";
  Ref<MoleOperatingZone> operatingZone;
  bool islocked = false;

  // Both fields belong to a base class, so they are assigned in the body and not in an initializer
  // list. A derived controller runs this first and starts from level 1 of 3 rounds unless its own
  // constructor sets other values.
  WhacAMoleController() {
    roundLevel = 1;
    totalRounds = 3;
  }

  PlayMode Mode() const override { return PlayMode::Mole; }
  std::string From() const override { return "mole_mode"; }
  // Names this class's constant: a derived class that merely declares another kBestScoreKey still
  // gets this one and has to override the method.
  std::string BestScoreKey() const override { return kBestScoreKey; }
  std::unique_ptr<MiscLevelSource> NewPool() const override {
    return std::make_unique<MoleLevelPool>();
  }
  float GetRoundDuration(int round) const override;

  void WillLoad() override;
  void DidLoad() override;
  void OnHomeClicked() override;
  void ContinueLoad() override;
  void RefreshLevel(bool next);
  virtual void OnGameIsReady(AppEventBase& event);
  virtual void OnRoundWillFinish(AppEvent<bool, bool>& event);
  virtual void OnRoundFinished(AppEvent<bool>& event);
  virtual void OnGameOver();
  void OnRoundTimeUp() override;

  static void RegisterScene();
  // Wires the club scene's parts into the controller and builds the five moles, on a zone and
  // of a kind the makers give (the battle brings its own).
  static void AttachScene(WhacAMoleController* c, const ClubSceneParts& parts,
                          const std::function<MoleOperatingZone*(SceneObject*)>& addZone,
                          const std::function<Mole*(SceneObject*)>& addMole);

 protected:
  void Initialize() override;
  void Deinitialize() override;

 private:
  bool listening_ = false;
};

}  // namespace qv
