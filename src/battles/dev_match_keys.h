#pragma once
// Developer shortcuts to the match screens (--dev-keys only), for screens whose entries are still
// to come: key "w" opens the wheel match, "m" the whac-a-mole battle match and "b" the Boggle one,
// each while no dialog is open.
#include "engine/scene/component.h"

namespace qv {

class DevMatchKeys : public Component {
 public:
  void Update() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
