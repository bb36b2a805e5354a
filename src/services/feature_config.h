#pragma once
// Tunable numbers and experiment switches. Each read takes the platform's A/B test configuration
// (GetTestConfig) when it has one, else the packaged table "Levels/rdcfg"; a missing key gives
// the built-in default.
//
// Only the switches the app core reads so far; the rest of the table joins here.
#include "engine/json_node.h"

namespace qv {

class FeatureConfig {
 public:
  static constexpr const char* kPackagedConfig = "Levels/rdcfg";

  // The configuration in force now (missing when neither source can be read).
  static JsonNode GetConfig();
  // "mlebtl" is 1: whac-a-mole is played as the online battle. Always on for test events.
  static bool ShouldShowMoleOnline();
  // "fhl_func" is 1 and the platform reports the pay-mode hill.
  static bool IsFreeHintLimitFuncEnable();

 private:
  // Present and reading as the integer 1.
  static bool Flag(const char* key);
};

}  // namespace qv
