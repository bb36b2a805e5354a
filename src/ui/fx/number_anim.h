#pragma once
// Short-lived number pops (such as "+15") over a container; the mini-games call
// NumberAnim::instance()->Show(points) each time the player scores.
//
// NumberAnim copies its item template under the container and hands the number to the copy. An
// item (NumberAnimItem) builds its own sequence and destroys itself when that ends. ScoreItem is
// the score pop: it grows in, holds, then shrinks while rising and is gone after 1.05 s.
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/rect_transform.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class Text;

class NumberAnimItem : public Component {
 public:
  // Its own rect and text when not set up.
  TransformRef<RectTransform> container;
  Ref<Text> text;
  Sequence tweener;
  bool isDestroyed = false;

  void Awake() override;
  // Builds the item's sequence; once it ends the item destroys itself.
  void Show(int n);
  // Stops the sequence and destroys the object, once.
  void DestroySelf();
  void KillTween();
  void Hide() { DestroySelf(); }

  void OnDestroy() override { KillTween(); }
  void OnCloned(const CloneMap& map) override;

 protected:
  NumberAnimItem() = default;
  NumberAnimItem(const NumberAnimItem& other);
  // Fills `tweener` for the number `n`.
  virtual void SetupTween(int n) = 0;
};

class ScoreItem : public NumberAnimItem {
 public:
  static constexpr float kRise = 250;

  ScoreItem() = default;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 protected:
  void SetupTween(int n) override;
};

class NumberAnim : public Component {
 public:
  // The live NumberAnim, nullptr when none.
  static NumberAnim* instance() { return instance_.get(); }

  // Where items appear (its own rect when not set up) and the item template (an object with a
  // NumberAnimItem component).
  TransformRef<RectTransform> container;
  Ref<SceneObject> itemPrefab;

  // A new item under the container showing `n`.
  void Show(int n);

  void Awake() override;
  void OnDestroy() override;

 private:
  inline static Ref<NumberAnim> instance_;
};

}  // namespace qv
