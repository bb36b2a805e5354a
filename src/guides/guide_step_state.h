#pragma once
// Which step of a two-step guide is on: the tip that explains, then the hand that shows the tap.
namespace qv {

class GuideStepState {
 public:
  enum State { Tip = 0, Hand = 1 };

  explicit GuideStepState(State state) : CurrentState(state) {}
  State CurrentState;
};

}  // namespace qv
