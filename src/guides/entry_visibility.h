#pragma once
// Whether home and game-page entries show now.
namespace qv {

class EntryVisibility {
 public:
  // The daily cross challenge can still be played today and its activity gate holds at the
  // highest available level.
  static bool ShouldShowDailyChallenge();
  // The game page's entry: unlocked, open today, for the first levels after the login level or
  // the unlock (five each), and only until the player has used it once this run.
  static bool ShouldShowChallengeEntry();
};

}  // namespace qv
