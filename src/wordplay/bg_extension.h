#pragma once
// The board's animated background decoration: idles, and cheers once for every word found.
// Without its skeletal animation it does nothing.
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class SkeletonGraphic;

class BgExtensionBase : public Component {
 public:
  static constexpr const char* kIdle = "idle";
  static constexpr const char* kRight = "right";

  Ref<SkeletonGraphic> skeletonGraphic;

  virtual void EnterLevel();
  virtual void OnRightWord();

  void Start() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;

 private:
  bool listening_ = false;
};

// Receives the end event of a tools animation; there is nothing to do on it.
class ToolsGuideCallback : public Component {
 public:
  void OnToolsAnimEnd() {}
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
