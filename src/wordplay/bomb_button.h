#pragma once
// The bomb booster's button. The last one made is reachable as BombButton::Instance(); it is never
// cleared, so it may name a button whose scene is gone (check with alive()).
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class Button;

class BombButton : public Component {
 public:
  static BombButton* Instance() { return instance_.get(); }
  static const Ref<BombButton>& InstanceRef() { return instance_; }

  Ref<Button> bombButton;

  void Awake() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;

 private:
  inline static Ref<BombButton> instance_;
};

}  // namespace qv
