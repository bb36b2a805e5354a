#pragma once
// The "+ 3 pts" label of a guide: on its first frame it writes how many points a word is worth
// into the text on the same object.
#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace qv {

class SecondsGuideTextUtil : public Component {
 public:
  int WordNum = 0;  // set up per label

  // "+ 3 pts", "+ 1 pt" (also for 0 and below).
  static std::string PointsText(int wordNum);

  void Start() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
