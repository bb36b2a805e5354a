#pragma once
// The player's seven item amounts (credits, stars, words, scores, hints, big hints, bombs): get
// an amount, add a signed delta (amounts never go below 0) with notify and save flags, and listen
// to (old, new) changes. Save comes before the listeners, so they always see a stored amount when
// saving was asked for.
//
// Only what start-up and the app core need so far; the rest of the vocabulary (hint reports,
// the title stars, the analytics snapshots) joins with those features.
#include <string_view>

#include "economy/consumable_unit.h"

namespace qv {

class UserItems {
 public:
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
  // Also reports "coin_change" (reason, delta) when a reason is given, and the new amount to the
  // platform in every case.
  static void AddCredits(int delta, std::string_view reason, bool notify, bool save);
  static void AddWords(int delta, bool notify, bool save) {
    AddAmount(word(), delta, notify, save);
  }
  static void AddScores(int delta, bool notify, bool save) {
    AddAmount(score(), delta, notify, save);
  }
  static void AddBombs(int delta, bool notify, bool save) {
    AddAmount(bomb(), delta, notify, save);
  }
  static void AddHints(int delta, bool notify, bool save) {
    AddAmount(hint(), delta, notify, save);
  }
  static void AddBigHints(int delta, bool notify, bool save) {
    AddAmount(bigHint(), delta, notify, save);
  }
  static void AddStars(int delta, bool notify, bool save) {
    AddAmount(star(), delta, notify, save);
  }

  // Nothing for a delta of 0; otherwise SetAmount with the sum.
  static void AddAmount(ConsumableUnit& unit, int delta, bool notify, bool save);
  // Values below 1 become 0; an unchanged amount writes, saves and tells nothing.
  static void SetAmount(ConsumableUnit& unit, int value, bool notify, bool save);

  // The store was replaced underneath (a fresh run in tests): amounts are read again.
  static void ReloadFromStore();
};

}  // namespace qv
