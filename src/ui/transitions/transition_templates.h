#pragma once
// The cover effects' templates: the cloud and blind curtains of the scenes controller and the
// blind and flash effects of TransController, each a full-screen canvas of its own that swallows
// taps while it is up.
#include <string_view>

namespace qv {

class TransitionTemplates {
 public:
  static constexpr std::string_view kCloud = "Transitions/CloudTransition";
  static constexpr std::string_view kBlind = "Transitions/BlindTransition";
  static constexpr std::string_view kBlindOld = "Transitions/BlindTransitionOld";
  static constexpr std::string_view kFlash = "Transitions/FlashTransition";
  static constexpr std::string_view kBlindCell = "Transitions/BlindCell";

  // Registers all of them (again after an engine reset).
  static void Register();
};

}  // namespace qv
