#pragma once
// For runs that are not about the daily bonus: stores it as seen just now in the run's saved
// preferences, so that a later launch's play button goes straight to the game instead of
// offering the eggs (offered at most every six hours, never on the first launch).
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/quorvel_process.h"

namespace qv::test {

inline void MarkDailyBonusSeen(const QuorvelProcess& run) {
  const std::string path = "data/prefs.json";
  nlohmann::json prefs = nlohmann::json::parse(run.dir().ReadFile(path), nullptr, false);
  if (!prefs.is_object()) prefs = nlohmann::json::object();
  // The game's date-time form, in local time as the game writes it.
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[40];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &tm);
  prefs["string"]["landing_show_date_time"] = text;
  run.dir().WriteFile(path, prefs.dump());
}

}  // namespace qv::test
