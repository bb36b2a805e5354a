#pragma once
// Insets for screens with a notch (the platform's HasBang): a content rect keeps clear of the
// notch and the home indicator (AppGlobals::IphoneXTop / IphoneXBottom canvas units), a background
// reaches past them. Elsewhere both leave the rect alone.
#include "engine/scene/component.h"

namespace qv {

class AdjustIphoneX : public Component {
 public:
  void Awake() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class AdjustIphoneXExtendBg : public Component {
 public:
  bool isBottom = false;
  bool isFull = false;

  void Awake() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

// Whether the platform reports a screen with a notch (false without a platform layer).
bool ScreenHasNotch();

}  // namespace qv
