#pragma once
// Plugs the UI layer into the frame loop: the input phase (Input::ProcessFrame, canvas fitting,
// event dispatch), the layout phase (canvas fitting and scalers, layout pass) and, with a render
// target, the render phase. Installed on first use of any UI class and again after Engine::Reset,
// which also clears the input and screen state.
namespace qv {

class UiFrame {
 public:
  static void EnsureInstalled();
};

}  // namespace qv
