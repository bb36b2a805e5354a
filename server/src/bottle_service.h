#pragma once
// Drift bottles: a player throws short plain-text messages out and picks other players' messages
// up. A pick hands the picker one message it has not had before and that is not its own, and
// remembers the hand-over; a player's bottle list holds only the messages handed to it. Texts are
// kept as the sender wrote them (the game shows them without markup), limited in length, and a
// player throws at most sends_per_day bottles a (UTC) day.
#include <cstdint>
#include <functional>
#include <string>

#include "json_text.h"

namespace qvs {

class Connection;

struct BottleRules {
  int sends_per_day = 10;
  int list_size = 100;
};

class BottleService {
 public:
  static constexpr int kCodeBadMessage = 140;
  static constexpr int kCodeSentEnough = 141;
  static constexpr size_t kMessageMax = 200;

  BottleService(BottleRules rules, std::function<int64_t()> clock);

  // "data" of each reply; every write runs in its own transaction on `c`.
  Json Send(Connection& c, int64_t self, const Json& body);
  Json Pick(Connection& c, int64_t self);
  Json History(Connection& c, int64_t self);

  // The text as it is stored, or empty when it may not be sent (empty, too long, control
  // characters other than line breaks, not UTF-8).
  static std::string Cleaned(const std::string& text);

 private:
  BottleRules rules_;
  std::function<int64_t()> clock_;
};

}  // namespace qvs
