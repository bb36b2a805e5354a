#pragma once
// Nail it ("NailIt"): a row of nails, each with a word; the player taps the nail whose word is the
// level's answer and the hammer drives it in; a wrong nail bends. Between rounds a live copy of
// the board (the old words, as they were) slides out while the board comes in with the next set.
//
// Paths: Canvas/NailIt/Board/Nails/Nail<i> (tap it), .../Nail<i>/Word (its word as `text`),
// .../Nail<i>/{Yes,Error}; Canvas/NailIt/Board/Hammer. During a slide the copy is a second
// "Board" beside the first.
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

class Image;
class Text;

class Nail : public MonoPoolObject, public IPointerClickHandler {
 public:
  static constexpr Color kNailColors[] = {
      Color(0.55f, 0.57f, 0.66f, 1), Color(0.3f, 0.3f, 0.38f, 1), Color(0.75f, 0.35f, 0.35f, 1)};
  Ref<Image> nailImage;
  Ref<Image> wordBgImage;
  Ref<Text> wordText;
  Ref<Image> shadowImage;
  Ref<Image> hitImage;
  Ref<Image> errorImage;
  Ref<Image> yesImage;
  Sequence animTweener;
  Sequence crossTweener;
  bool IsInteractable = false;
  CandidateWord AnswerInfo{"", false};
  // Which of the three looks the nail and its plate show: upright, driven in, bent.
  int look = 0;

  void OnDispose() override;
  void OnPointerClick(PointerEventData& data) override;
  void SetData(const CandidateWord& word);
  void ShowYesMark(bool show);
  void SetLook(int index);
  void PerformSuccessAction(Image& hammer);
  void PerformFailedAction(Image& hammer);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;
};

class NailItDisplayLayout {
 public:
  std::vector<Ref<Nail>> nails;
  Ref<SceneObject> container;
  std::shared_ptr<CandidateWordSet> level;

  void Initialize(const std::vector<Ref<Nail>>& all);
  void SetLevelInfo(std::shared_ptr<CandidateWordSet> l) { level = std::move(l); }
  void SetParent(SceneObject* parent) { container = Ref<SceneObject>(parent); }
  void BuildAnswers();
  const std::vector<Ref<Nail>>& GetNails() const { return nails; }
  void Dispose();
};

class NailItOperatingZone : public Component {
 public:
  static constexpr const char* kGuideKey = "done_nail_guide";
  Ref<SceneObject> itemsContainerTransform;
  std::vector<Ref<Nail>> nails;
  std::unique_ptr<NailItDisplayLayout> displayLayout;
  Ref<Image> hammerImage;
  Ref<SceneObject> guideHammerImage;
  Tween hammerTweener;
  std::vector<Ref<Nail>> allNails;
  std::shared_ptr<CandidateWordSet> levelInfo;
  bool isHiding = false;
  int tryCount = 0;
  bool success = false;
  Vector2 hammerTargetAnchoredPosition{380, 330};

  virtual void Initialize();
  virtual void Deinitialize();
  void SetData(std::shared_ptr<CandidateWordSet> level, bool immediate);
  void ShowItems();
  void HideItems();
  void HideHammer();
  void ShowGuide();
  void OnNailClicked(AppEvent<Nail*>& event);
  void OnNailDisappear(AppEventBase& event);
  void OnDestroy() override;

  std::unique_ptr<Component> Clone() const override;
  void OnCloned(const CloneMap& map) override;

 private:
  void Later(float seconds, std::function<void()> action);
  std::vector<TaskHandle> pending_;
  bool initialized_ = false;
};

class NailItController : public ClubRoundController {
 public:
  static constexpr const char* kSceneName = "NailIt";
  static constexpr const char* kBestScoreKey = "nail_best_score";
  static constexpr float kSlideOut = 0.4f;
  static constexpr float kSlideIn = 0.35f;
  Ref<NailItOperatingZone> operatingZone;
  // The outgoing copy while a slide runs (tests look at it).
  Ref<SceneObject> slidingCopy;

  PlayMode Mode() const override { return PlayMode::Nail; }
  std::string From() const override { return "nail_mode"; }
  std::string BestScoreKey() const override { return kBestScoreKey; }
  std::unique_ptr<MiscLevelSource> NewPool() const override {
    return std::make_unique<NailLevelPool>();
  }
  float GetRoundDuration(int round) const override;

  void WillLoad() override;
  void DidLoad() override;
  void ContinueLoad() override;
  void RefreshLevel(bool next, bool animate);
  virtual void OnAllReady(AppEventBase& event);
  virtual void OnRoundWillFinish(AppEvent<bool>& event);
  virtual void OnRoundFinished(AppEvent<bool>& event);
  void OnRoundTimeUp() override;

  static void RegisterScene();

 protected:
  void Initialize() override;
  void Deinitialize() override;

 private:
  bool listening_ = false;
  Sequence slide_;
};

}  // namespace qv
