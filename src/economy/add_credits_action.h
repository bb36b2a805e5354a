#pragma once
// The coin fly-in that ends by adding credits. Minimal form: the template type the registry holds;
// the animation itself comes with the currency grants.
#include "engine/scene/component.h"

namespace qv {

class AddCreditsAction : public Component {
 public:
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class AddLandingRewardAction : public Component {
 public:
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
