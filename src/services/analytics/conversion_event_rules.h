#pragma once
// How a remotely defined conversion event decides to fire. Its rules are an OR of AND-groups of
// comparisons on stored counters. An empty group passes; an empty or broken rule set never does,
// so a bad remote config cannot flood the ad networks with events.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct RuleCondition {
  std::string Name;
  std::string Symbol;
  float Value = 0;

  // ">", ">=", "<", "<=" on the numbers; "==" and "=" on both truncated to integers; any other
  // symbol is false.
  bool Holds(float variable) const;
};

class RuleEvaluator {
 public:
  // Variables read through TriggerVariableTable::GetVariableValue.
  static bool RuleFunction(std::string_view rules);
  // The same with another variable source.
  static bool RuleFunction(std::string_view rules,
                           const std::function<float(const std::string&)>& variable);
};

struct ConversionEventDef {
  std::optional<std::string> fbName;   // Facebook app event name
  std::optional<std::string> adwName;  // Firebase event name
  bool repeated = false;
  std::string rules;  // JSON text of "rules"; empty when missing

  // Nothing when the text is not a JSON object.
  static std::optional<ConversionEventDef> Parse(std::string_view text);
  std::string ToString() const;
};

}  // namespace qv
