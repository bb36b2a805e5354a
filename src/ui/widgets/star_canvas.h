#pragma once
// The player's stars counter: counts to every new star amount over 0.3 s.
#include <memory>

#include "ui/fx/animate_text.h"

namespace qv {

class StarCanvas : public AnimateText {
 public:
  void Awake() override;
  void OnDestroy() override;
  void OnStarsChanged(int oldAmount, int newAmount);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  int listener_ = 0;
};

}  // namespace qv
