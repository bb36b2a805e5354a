#pragma once
// The praise that pops up between the board and the wheel for a run of correct words, with its
// voice; the next swipe takes it away. One
// Compliment per scene (Compliment::instance()) holds a template per kind; each pop-up runs its
// own animation and then removes itself, so two close together show at once.
#include <memory>
#include <vector>

#include "core/events/app_event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "wordplay/compliment_kind.h"

namespace qv {

class CanvasGroup;
class SceneObject;

class ComplimentItemBase : public Component {
 public:
  ComplimentKind type = ComplimentKind::Yes;
  Ref<SceneObject> container;

  void Awake() override;
  // Being destroyed already: only the animation stops.
  void OnDestroy() override {
    KillTween();
    isDestroyed_ = true;
  }
  virtual void Show();
  virtual void Hide() { DestroySelf(); }
  void DestroySelf();
  void KillTween();
  bool isDestroyed() const { return isDestroyed_; }

 protected:
  Sequence tween_;
  bool isDestroyed_ = false;
};

class ComplimentItem : public ComplimentItemBase {
 public:
  static constexpr float kLife = 1.5f;
  static constexpr float kPopTime = 0.3f;
  Ref<CanvasGroup> canvasGroup;

  void Awake() override;
  void Show() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;
};

class Compliment : public Component {
 public:
  // The band a pop-up takes, and its words' largest size.
  static constexpr float kHeight = 140;
  static constexpr int kFontSize = 96;

  static Compliment* instance() { return instance_.get(); }
  // A Compliment with the word templates of every kind under `parent`.
  static Compliment* Build(SceneObject* parent);

  Ref<SceneObject> container;
  std::vector<Ref<ComplimentItemBase>> compliments;

  void Show(ComplimentKind kind);
  void Hide();
  ComplimentItemBase* currentItem() const { return currentItem_.get(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnSwipeBegan(AppEventBase& event);
  inline static Ref<Compliment> instance_;
  Ref<ComplimentItemBase> currentItem_;
};

}  // namespace qv
