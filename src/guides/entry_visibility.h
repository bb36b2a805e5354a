#pragma once
// Whether home and game-page entries show now.
namespace qv {

class EntryVisibility {
 public:
  // The daily cross challenge can still be played today and its activity gate holds at the
  // highest available level.
  static bool ShouldShowDailyChallenge();
};

}  // namespace qv
