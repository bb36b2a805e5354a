#pragma once
// For runs that are not about the tutorials: stores the hint-button and word-clue tutorials, the
// feature-entry tutorials (home's daily challenge one too) and the back story as seen in the run's
// saved preferences, so that a player past the first level plays on without their bubbles over the
// page.
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/quorvel_process.h"

namespace qv::test {

inline void MarkLaterTutorialsSeen(const QuorvelProcess& run) {
  const std::string path = "data/prefs.json";
  nlohmann::json prefs = nlohmann::json::parse(run.dir().ReadFile(path), nullptr, false);
  if (!prefs.is_object()) prefs = nlohmann::json::object();
  prefs["string"]["guide_hintGuide"] = R"({"GroupKey":"hintGuide","StepId":2})";
  prefs["string"]["guide_explain_guide"] = R"({"GroupKey":"explain_guide","StepId":3})";
  prefs["int"]["showBackStory"] = 0;
  for (const char* entry : {"elephantGuide", "onlineRewardGuide", "removeAdsGuide", "bigHintGuide",
                            "dailyChallengEntryGuide"}) {
    prefs["int"][entry] = 1;
  }
  run.dir().WriteFile(path, prefs.dump());
}

}  // namespace qv::test
