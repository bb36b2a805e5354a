/*
 * Parses remote event definitions and tests their rules against named variables. A definition
 * keeps its rules as JSON text, which RuleFunction parses again at each evaluation, fetching a
 * variable's value only when its condition is reached.
 */
#include "services/analytics/conversion_event_rules.h"

#include "engine/data/json_node.h"
#include "services/analytics/conversion_event_variables.h"

namespace qv {

bool RuleCondition::Holds(float variable) const {
  if (Symbol == ">") return variable > Value;
  if (Symbol == ">=") return variable >= Value;
  if (Symbol == "<") return variable < Value;
  if (Symbol == "<=") return variable <= Value;
  if (Symbol == "==" || Symbol == "=") {
    // Equality ignores fractions, so 3.9 equals 3, whereas the comparisons above do not: 3.9 > 3
    // holds as well.
    return static_cast<long long>(variable) == static_cast<long long>(Value);
  }
  return false;
}

bool RuleEvaluator::RuleFunction(std::string_view rules) {
  return RuleFunction(
      rules, [](const std::string& name) { return TriggerVariableTable::GetVariableValue(name); });
}

// For [[a>=3, b>1], [c==1]] with a=5, b=0 and c=1, the first group stops at b and the second one
// passes, giving true.
bool RuleEvaluator::RuleFunction(std::string_view rules,
                                 const std::function<float(const std::string&)>& variable) {
  if (rules.empty()) return false;
  const JsonNode groups = JsonNode::Parse(rules);
  if (!groups.IsArray() || groups.Count() == 0) return false;
  for (const JsonNode& group : groups.Items()) {
    // A group that is not a list of conditions cannot hold.
    if (!group.IsArray()) continue;
    // Starting from true is what lets a group without conditions pass.
    bool all = true;
    for (const JsonNode& c : group.Items()) {
      RuleCondition cond{c["name"].Value(), c["comparison"].Value(), c["value"].AsFloat()};
      // The object test comes first, so a malformed condition fails its group without asking for a
      // variable.
      if (!c.IsObject() || !cond.Holds(variable(cond.Name))) {
        all = false;
        break;
      }
    }
    if (all) return true;
  }
  return false;
}

std::optional<ConversionEventDef> ConversionEventDef::Parse(std::string_view text) {
  const JsonNode node = JsonNode::Parse(text);
  if (!node.IsObject()) return std::nullopt;
  ConversionEventDef def;
  // An empty name is treated like a missing one, so whoever sends the event only has to test
  // whether the optional is set.
  if (const JsonNode* fb = node.Find("fb_name"); fb && fb->IsString() && !fb->Value().empty())
    def.fbName = fb->Value();
  if (const JsonNode* aw = node.Find("aw_name"); aw && aw->IsString() && !aw->Value().empty())
    def.adwName = aw->Value();
  def.repeated = node["repeated"].AsInt() == 1;
  // Stays empty when the key is missing, and RuleFunction answers false to an empty text.
  if (const JsonNode* rules = node.Find("rules")) def.rules = rules->ToString();
  return def;
}

std::string ConversionEventDef::ToString() const {
  return "fbName:" + fbName.value_or("") + " adwName:" + adwName.value_or("") +
         " repeated:" + (repeated ? "True" : "False") + " rules:" + rules;
}

}  // namespace qv
