#pragma once
// The daily cross challenge's data. Only the play count and the new-day test so far; the levels,
// rewards and unlock rules join with the cross challenge.
namespace qv {

class CrossDataManager {
 public:
  static constexpr const char* kProgressKey = "daily_challenge_progress_record";
  static constexpr const char* kLastTimeKey = "last_cross_challenge_time";

  static CrossDataManager& Instance();

  int ChallengeLevelCount = 0;

  void SetChallengeCount(int count);
  // A new challenge may be played today: the server time's local day is later than the day of
  // the last finished challenge (none stored: yes).
  bool CountinueToPlay() const;
};

}  // namespace qv
