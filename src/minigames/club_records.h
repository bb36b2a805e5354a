#pragma once
// What the club knows outside any one game: its modes with their unlock levels and open windows,
// the entered-once flags behind home's club badge, the one-time mode guide after a main level,
// the session's streak and continue price, the best scores, and the tickets a game costs.
//
//   ClubModeRegistry::OnEnterGame(ClubGame::nail);        // scene change, flag, click event
//   int left = TicketStore::Instance().ConsumeTicket();
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/player/play_mode.h"

namespace qv {

enum class ClubGame { mole = 0, nail = 1, tooth = 2, line = 3, vantor = 4, find = 5 };

std::string_view PlayModeName(PlayMode mode);

// One side mode of the club as an entry: open from its level, for good expired ten levels on.
class PlayModeInfo {
 public:
  static PlayModeInfo Create(std::string keyWord, std::string name, std::string description,
                             PlayMode mode, int requiredLevel, float openTime);

  std::string Name, KeyWord, Description;
  PlayMode Mode = PlayMode::None;
  int RequiredLevel = 0;
  float OpenTime = 0;
  // Start of the open window; none: open from the required level on.
  std::optional<std::chrono::sys_seconds> startTime;

  bool IsExpired() const;
  void SetExpired(bool expired) const;
  bool IsAvailable(int level, std::chrono::sys_seconds now) const;

  static std::string StartKey(PlayMode mode);
  static std::string ExpiredKey(PlayMode mode);
};

class ClubModeRegistry {
 public:
  static constexpr const char* kProgressKey = "word_club_unlock_progress";
  static constexpr const char* kProgressDefault = "0,0,0,0,0,0,0";
  static constexpr const char* kFirstUnlockKey = "first_unlock_games_mode";

  static std::vector<PlayModeInfo>& GetEntries();
  static std::optional<PlayModeInfo> TryGetActiveMode(int level, std::chrono::sys_seconds now);
  static std::optional<PlayModeInfo> TryGetWillActiveMode(int level);
  static int GetUnLockLevelByMode(PlayMode mode);
  static int GetUnLockModeCount(int level);
  static void SetFirstUnlockMode(PlayMode mode);
  static const std::vector<PlayMode>& GetUnlockModeOrder();

  static PlayMode ModeOf(ClubGame game);
  static ClubGame ConvertModeToEGame(PlayMode mode);
  static void OnEnterGame(ClubGame game);
  // Marks the game entered; true when this changed the stored flags.
  static bool MarkEntered(ClubGame game);

  // The guide offered once when the next-level button is pressed; false: go on as usual.
  static bool ShowModeGameGuide(std::function<void()> cancelAction,
                                std::function<void()> matchFailAction);
  // The guide a player at this level would be offered ("mole", "nail", "tooth"), if any.
  static std::optional<std::pair<std::string, PlayMode>> GuideFor(int level);

  // Whether a guide to the car's mini-game was shown in this run.
  static bool IsCarMiniGameGuideShown() { return carGuideShown_; }
  static void SetCarMiniGameGuideShown(bool shown) { carGuideShown_ = shown; }

  // Forgets the cached lists (tests; a new referrer keyword).
  static void ResetCaches();

 private:
  inline static bool carGuideShown_ = false;
};

class ClubModeRecords {
 public:
  static constexpr const char* kCorrectLevelsKey = "crt_lvl";

  static int GetCorrectLevels();
  static void RecordCorrectLevels(int n);
  static void ResetCorrectLevels();
  static int GetFinishRewardStar();
  static int StarsFor(int streak);
  static int GetContinueCostCoins();
  static int GetBestScore(std::string_view key);
};

// The club's tickets: at most 5, one back every 1800 s of wall-clock time (also while the game is
// closed), counted from a stored start time.
class TicketStore {
 public:
  static constexpr int MaxTicketCount = 5;
  static constexpr int DefaultTicketCount = 5;
  static constexpr int RefillTicketCost = 500;
  static constexpr int TicketRefillSeconds = 1800;
  static constexpr const char* kTicketsKey = "wm_tickets";
  static constexpr const char* kStartKey = "wm_tck_cdt";
  static constexpr const char* kCountdownName = "wmtckt";

  static TicketStore& Instance();
  // Drops the store so that the next Instance reads the preferences again (tests, restarts).
  static void ResetInstance();

  int Tickets() const { return tickets_; }
  void SetTickets(int value);
  int64_t StartTicketCountDownTime() const { return start_; }
  void SetStartTicketCountDownTime(int64_t value);

  int ConsumeTicket();
  void AutoFillTickets();
  void AddTickets(int n);
  void RefillTickets();
  bool IsTicketsFull() const { return tickets_ > MaxTicketCount - 1; }
  int GetTicketCountingTimeLeft() const;

  void OnTicketCountdownTick(int secondsLeft);

 private:
  TicketStore() = default;
  void Load();
  void SaveTickets();
  void RestartCountdown();

  int tickets_ = DefaultTicketCount;
  int64_t start_ = 0;
};

}  // namespace qv
