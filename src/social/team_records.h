#pragma once
// The team records read from the game server's replies, and the local team state the client
// keeps in the preferences (TeamDataStore). Everything else about a team lives on the server and
// is fetched again whenever a page needs it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class JsonNode;

class TeamChallengeInfo {
 public:
  int Id = 0;
  int Progress = 0;
  int MaxValue = 0;
  int StartTime = 0;
  int EndTime = 0;
  int Reward = 0;
  static std::shared_ptr<TeamChallengeInfo> CreateWithJson(const JsonNode& node);
};

class TeamMemberInfo {
 public:
  std::string Id;
  int Order = 0;
  std::string Name;
  bool IsLeader = false;
  int Level = 0;
  int TotalStars = 0;
  int Progress = 0;
  int Goal = 0;
  void SetOrder(int order) { Order = order; }
  void SetLevel(int level) { Level = level; }
  // No record for a node that is not an object.
  static std::shared_ptr<TeamMemberInfo> CreateWithJson(const JsonNode& node);
};

class TeamInfo {
 public:
  int Id = 0;
  std::string Name;
  bool IsOpen = false;
  int Badge = 0;
  int LeaderId = 0;
  int MemberCount = 0;
  int MemberLimit = 0;
  int LevelLimit = 0;
  int Score = 0;
  int WeeklyHelps = 0;
  std::string Description;
  int Progress = 0;
  int Goal = 0;
  std::shared_ptr<TeamChallengeInfo> ChallengeInfo;
  // Absent (not empty) when the member list had no entries.
  std::optional<std::vector<std::shared_ptr<TeamMemberInfo>>> MemberInfos;
  static std::shared_ptr<TeamInfo> CreateWithJson(const JsonNode& node);
};

class AskHelpRecord {
 public:
  int AskId = 0;
  std::string UserId;
  std::string Name;
  std::string SendAskTime;
  int HelpCount = 0;
  int TotalCount = 0;
  int Status = 0;  // 1: this player has already helped
  static std::shared_ptr<AskHelpRecord> CreateWithJson(const JsonNode& node);
};

class HelpRecord {
 public:
  int ReceiveHelpId = 0;
  int UserId = 0;
  int AskId = 0;
  std::string Name;
  std::string HelpTime;
  int Status = 0;
  static std::shared_ptr<HelpRecord> CreateWithJson(const JsonNode& node);
};

// Readers of whole replies, as the request classes deliver them (still encoded). An unreadable
// reply gives nothing (or an empty list) and a log line.
namespace team_replies {
std::vector<std::shared_ptr<TeamInfo>> Teams(const std::string& reply);
// The team of a member-list reply with its members and challenge; none when there is no team
// record or the challenge is not an object.
std::shared_ptr<TeamInfo> MemberList(const std::string& reply);
std::vector<std::shared_ptr<AskHelpRecord>> Asks(const std::string& reply);
std::vector<std::shared_ptr<HelpRecord>> Helps(const std::string& reply);
// The decoded JSON of an encoded reply; a missing node when it cannot be read.
JsonNode Decode(const std::string& reply);
}  // namespace team_replies

// The team state kept on the device, one preference key per value, saved at every write.
class TeamDataStore {
 public:
  static constexpr const char* kJoinedTeam = "joined_team";
  static constexpr const char* kJoinRewardClaimed = "team_join_reward_claimed";
  static constexpr const char* kChallengeClaimed = "team_challenge_claimed";
  static constexpr const char* kNextAskTime = "TEAM_ASK_HELP_TIME";
  static constexpr const char* kHelpOthersCount = "help_others_count";
  static constexpr const char* kHelpOthersDay = "help_others_day";
  static constexpr const char* kHelpGuideShown = "help_guide_shown";
  static constexpr int kAskIntervalSeconds = 6 * 3600;
  static constexpr int kHelpsPerDay = 10;

  static int GetJoinedTeam();
  static bool HasTeam() { return GetJoinedTeam() > 0; }
  static void SaveJoinedTeam(int id);
  static int GetClaimJoinReward();
  static void SetClaimJoinReward(int flag);
  static bool IsClaimedEventReward();
  static void SetIsEventClaimed(bool flag);
  static int GetNextCanAskTime();
  static void SetNextCanAskTime();
  static bool IsCanAsk();
  static int GetHelpedCount();
  static void SetHelpCount(int count);
  static void AddHelpCount() { SetHelpCount(GetHelpedCount() + 1); }
  static int GetHelpOthersTime();
  static void SetHelpOthersTime(int time);
  static bool IsHelpGuideShown();
  static void SetHelpGuideShown(bool flag);

  // The server counts helps per UTC day; counting the same days here means the limit is met
  // before a request rather than refused by the server.
  static constexpr int64_t kHelpDaySeconds = 24 * 3600;
  static bool SameHelpDay(int64_t a, int64_t b);
  // Before a help: a new UTC day (of the server clock) starts the count again; then whether the
  // day's limit still allows one more.
  static bool MayHelpNow();
  // The server refused a help for today's limit (helps given on another device count there too).
  static void FillTodaysHelps();
  // The server clock in unix seconds.
  static int Now();
};

}  // namespace qv
