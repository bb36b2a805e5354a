#pragma once
// The player's item balances (credits, stars, words, scores, hints, big hints, bombs) and their
// change listeners. Balances never go negative. When a change asks to be saved, the save happens
// before listeners run, so anything a listener reads back from the store is already current.
// Listeners are called synchronously, in the order they were added.
#include <functional>
#include <string>
#include <string_view>

#include "core/player/consumable_unit.h"

namespace qv {

class UserItems {
 public:
  using Callback = ConsumableUnit::Callback;

  static CreditUnit& credit();
  static StarUnit& star();
  static WordUnit& word();
  static ScoreUnit& score();
  static Hint& hint();
  static BombUnit& bomb();
  static BigHint& bigHint();

  static int GetCredits() { return credit().Amount(); }
  static int GetStars() { return star().Amount(); }
  static int GetWords() { return word().Amount(); }
  static int GetScores() { return score().Amount(); }
  static int GetHints() { return hint().Amount(); }
  static int GetBigHints() { return bigHint().Amount(); }
  static int GetBombs() { return bomb().Amount(); }

  static void AddCredits(int delta, bool notify, bool save);
  // Also reports "coin_change" (reason, delta) when a reason is given, even for a delta of 0,
  // and the new amount to the platform in every case.
  static void AddCredits(int delta, std::string_view reason, bool notify, bool save);
  static void AddWords(int delta, bool notify, bool save);
  static void AddScores(int delta, bool notify, bool save);
  static void AddBombs(int delta, bool notify, bool save);
  // Spending (a negative delta) is counted for the conversion events even when nothing was left.
  static void AddHints(int delta, bool notify, bool save);
  static void AddBigHints(int delta, bool notify, bool save);
  // Then the title manager's total overrides the stars, and the title follows them.
  static void AddStars(int delta, bool notify, bool save);

  static void AddCreditsListener(Callback handler) { AddListener(credit(), std::move(handler)); }
  static void RemoveCreditsListener(const Callback& handler) {
    credit().OnValueChanged.Remove(handler);
  }
  static void AddStarsListener(Callback handler) { AddListener(star(), std::move(handler)); }
  static void RemoveStarsListener(const Callback& handler) {
    star().OnValueChanged.Remove(handler);
  }
  static void AddWordsListener(Callback handler) { AddListener(word(), std::move(handler)); }
  static void RemoveWordsListener(const Callback& handler) {
    word().OnValueChanged.Remove(handler);
  }
  static void AddScoresListener(Callback handler) { AddListener(score(), std::move(handler)); }
  static void RemoveScoresListener(const Callback& handler) {
    score().OnValueChanged.Remove(handler);
  }
  static void AddHintsListener(Callback handler) { AddListener(hint(), std::move(handler)); }
  static void RemoveHintsListener(const Callback& handler) {
    hint().OnValueChanged.Remove(handler);
  }
  static void AddBombsListener(Callback handler) { AddListener(bomb(), std::move(handler)); }
  static void RemoveBombsListener(const Callback& handler) {
    bomb().OnValueChanged.Remove(handler);
  }
  static void AddBigHintsListener(Callback handler) { AddListener(bigHint(), std::move(handler)); }
  static void RemoveBigHintsListener(const Callback& handler) {
    bigHint().OnValueChanged.Remove(handler);
  }
  static void AddListener(ConsumableUnit& unit, Callback handler) {
    unit.OnValueChanged.Add(std::move(handler));
  }

  // Nothing for a delta of 0; otherwise SetAmount with the sum.
  static void AddAmount(ConsumableUnit& unit, int delta, bool notify, bool save);
  // Values below 1 become 0; an unchanged amount writes, saves and tells nothing.
  static void SetAmount(ConsumableUnit& unit, int value, bool notify, bool save);

  // Coin icons a gain of that many coins flies: 3 below 6, else half, at most 15.
  static int GetAnimAcountByMoney(int amount);
  // Analytics snapshots: "maxPassed@stars@credits", and that "@hints@bigHints@bombs".
  static std::string GetBasicInfo();
  static std::string GetHomeClickInfo();

  // The store was replaced underneath (a fresh run in tests): amounts are read again.
  static void ReloadFromStore();
};

}  // namespace qv
