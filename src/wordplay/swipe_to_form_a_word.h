#pragma once
// The hand that shows how to swipe: it traces a word over the wheel's boxes, trailing the swipe
// line, for a set number of rounds or until told to stop. Tutorials start it; it stops as soon as
// the player swipes or shuffles, since the wheel it points at is no longer what it traced.
// Reachable as SwipeToFormAWord::instance().
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/task.h"
#include "engine/util/math_types.h"
#include "ui/fx/path_walker.h"

namespace qv {

class Image;
class LetterBox;
class SceneObject;

struct SwipeToFormAWordContext {
  std::string word;
  int loops = 2;        // 0 or less: until Done
  float delay = 0.75f;  // only whether it is 0 matters
  std::function<std::vector<Ref<LetterBox>>(const std::string&)> GetLetterBoxesWithWord;
};

class SwipeToFormAWord : public Component {
 public:
  static constexpr float kSpeed = 6;  // world units per second
  static constexpr float kStartDelay = 0.75f;
  static constexpr float kHandDelay = 0.15f;
  static constexpr float kPassGap = 0.1f;
  static constexpr int kSmoothSamples = 8;

  static SwipeToFormAWord* instance() { return instance_.get(); }

  Ref<SceneObject> content;
  Ref<Image> hand;
  Vector3 handStart;
  bool isMoving = false;
  int loops = 2;
  std::vector<Ref<LetterBox>> wordBoxes;
  std::optional<std::string> currentWord;
  PathWalker path;
  float elapsed = 0;
  int passesDone = 0;
  bool pendingCancelled = false;
  std::function<void()> pendingAction;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Show(const SwipeToFormAWordContext& context);
  void Done();

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;

 private:
  void OnShow(const SwipeToFormAWordContext& context);
  void StartWith(const SwipeToFormAWordContext& context);
  void BeginPass();
  void EndPass();
  void ScheduleAfter(float seconds, std::function<void()> step);
  void DropPending();
  void ShowHand(bool on);

  inline static Ref<SwipeToFormAWord> instance_;
  uint64_t pending_generation_ = 0;
};

}  // namespace qv
