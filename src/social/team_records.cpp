/*
 * Turns encoded server replies into team records and keeps the device's own team state in the
 * preferences. The readers in team_replies pass a reply through Decode, step down to the nodes
 * below "data" and build records with the CreateWithJson factories. TeamDataStore holds nothing in
 * memory: its getters read the preferences and its setters write through SetAndSave. The daily
 * help limit rests on two values that belong together, a time and a count, so MayHelpNow has to
 * run before the count says anything about today.
 */
#include "social/team_records.h"

#include <chrono>

#include "core/ports.h"
#include "core/util/app_globals.h"
#include "engine/data/json_node.h"
#include "engine/storage/player_prefs.h"
#include "engine/util/log.h"
#include "platform/platform_bridge.h"

namespace qv {
namespace {

int Int(const JsonNode& node, const char* key) { return node[key].AsInt(); }
std::string Text(const JsonNode& node, const char* key) { return node[key].Value(); }
bool Flag(const JsonNode& node, const char* key) { return node[key].AsInt() != 0; }

void SetAndSave(const char* key, int value) {
  PlayerPrefs::SetInt(key, value);
  PlayerPrefs::Save();
}

// Items for which T::CreateWithJson returns null are left out, so the result can be shorter than
// the array and holds no null pointers. A node that is not an array gives an empty list.
template <class T>
std::vector<std::shared_ptr<T>> ListOf(const JsonNode& array) {
  std::vector<std::shared_ptr<T>> out;
  if (!array.IsArray()) return out;
  for (const JsonNode& item : array.Items()) {
    if (auto record = T::CreateWithJson(item)) out.push_back(std::move(record));
  }
  return out;
}

}  // namespace

// This factory has no object check and never returns null, unlike the others here, so the caller
// has to test the node first, as MemberList does.
std::shared_ptr<TeamChallengeInfo> TeamChallengeInfo::CreateWithJson(const JsonNode& node) {
  auto c = std::make_shared<TeamChallengeInfo>();
  c->Id = Int(node, "id");
  c->Progress = Int(node, "progress");
  c->MaxValue = Int(node, "goal");
  c->StartTime = Int(node, "startTime");
  c->EndTime = Int(node, "endTime");
  c->Reward = Int(node, "rewardCoins");
  return c;
}

std::shared_ptr<TeamMemberInfo> TeamMemberInfo::CreateWithJson(const JsonNode& node) {
  if (!node.IsObject()) return nullptr;
  auto m = std::make_shared<TeamMemberInfo>();
  m->Id = Text(node, "id");
  m->Order = Int(node, "order");
  m->Name = Text(node, "name");
  m->IsLeader = Flag(node, "isLeader");
  m->Level = Int(node, "level");
  m->TotalStars = Int(node, "totalStars");
  m->Progress = Int(node, "progress");
  m->Goal = Int(node, "goal");
  return m;
}

std::shared_ptr<TeamInfo> TeamInfo::CreateWithJson(const JsonNode& node) {
  if (!node.IsObject()) return nullptr;
  auto t = std::make_shared<TeamInfo>();
  t->Id = Int(node, "id");
  t->Name = Text(node, "name");
  // Any non-zero "type" makes the team open; zero makes it closed, and CheckJoin then refuses it.
  t->IsOpen = Flag(node, "type");
  t->Badge = Int(node, "badge");
  t->LeaderId = Int(node, "leaderId");
  t->MemberCount = Int(node, "members");
  t->MemberLimit = Int(node, "maxMembers");
  t->LevelLimit = Int(node, "levelLimit");
  t->Score = Int(node, "score");
  t->WeeklyHelps = Int(node, "weeklyHelps");
  t->Description = Text(node, "description");
  t->Progress = Int(node, "progress");
  t->Goal = Int(node, "goal");
  return t;
}

std::shared_ptr<AskHelpRecord> AskHelpRecord::CreateWithJson(const JsonNode& node) {
  if (!node.IsObject()) return nullptr;
  auto a = std::make_shared<AskHelpRecord>();
  a->AskId = Int(node, "askId");
  a->UserId = Text(node, "userId");
  a->Name = Text(node, "name");
  a->SendAskTime = Text(node, "sendAskTime");
  a->HelpCount = Int(node, "helpCount");
  a->TotalCount = Int(node, "totalCount");
  a->Status = Int(node, "status");
  return a;
}

std::shared_ptr<HelpRecord> HelpRecord::CreateWithJson(const JsonNode& node) {
  if (!node.IsObject()) return nullptr;
  auto h = std::make_shared<HelpRecord>();
  h->ReceiveHelpId = Int(node, "helpId");
  h->UserId = Int(node, "userId");
  h->AskId = Int(node, "askId");
  h->Name = Text(node, "name");
  h->HelpTime = Text(node, "helpTime");
  h->Status = Int(node, "status");
  return h;
}

namespace team_replies {

JsonNode Decode(const std::string& reply) {
  std::optional<std::string> decoded;
  // With no bridge set, decoded stays unset, and the reply ends in the same warning and empty node
  // as a failed decoding.
  if (auto& bridge = AppGlobals::PlatformAPI) decoded = bridge->eud(reply);
  if (!decoded || decoded->empty()) {
    Log::Warning("team reply cannot be decoded");
    return JsonNode();
  }
  std::string error;
  JsonNode root = JsonNode::Parse(*decoded, &error);
  // A reply that parses as an array or a plain value is refused here too, because the readers look
  // up "data" by key in the root.
  if (!root.IsObject()) {
    Log::Warning("team reply is not a JSON object (" + error + ")");
    return JsonNode();
  }
  return root;
}

std::vector<std::shared_ptr<TeamInfo>> Teams(const std::string& reply) {
  return ListOf<TeamInfo>(Decode(reply)["data"]["lists"]);
}

std::shared_ptr<TeamInfo> MemberList(const std::string& reply) {
  // The decoded root stays in a local so that event, which points into it, remains valid until the
  // function returns.
  const JsonNode root = Decode(reply);
  const JsonNode& data = root["data"];
  std::shared_ptr<TeamInfo> team = TeamInfo::CreateWithJson(data["teamInfo"]);
  if (!team) return nullptr;
  // A reply without "eventInfo" is accepted and leaves ChallengeInfo null, so users of the team
  // must check it.
  if (const JsonNode* event = data.Find("eventInfo")) {
    // A challenge that is not an object spoils the whole reply.
    if (!event->IsObject()) {
      Log::Warning("team member list: eventInfo is not an object");
      return nullptr;
    }
    team->ChallengeInfo = TeamChallengeInfo::CreateWithJson(*event);
  }
  std::vector<std::shared_ptr<TeamMemberInfo>> members = ListOf<TeamMemberInfo>(data["lists"]);
  // The test looks at the raw array, not at the records built from it. An array holding a single
  // string therefore gives a present but empty MemberInfos, while an empty array leaves it absent.
  if (data["lists"].IsArray() && data["lists"].Count() > 0) team->MemberInfos = std::move(members);
  return team;
}

std::vector<std::shared_ptr<AskHelpRecord>> Asks(const std::string& reply) {
  return ListOf<AskHelpRecord>(Decode(reply)["data"]["lists"]);
}

std::vector<std::shared_ptr<HelpRecord>> Helps(const std::string& reply) {
  return ListOf<HelpRecord>(Decode(reply)["data"]["lists"]);
}

}  // namespace team_replies

int TeamDataStore::Now() {
  // count() gives ticks of the time point's own duration, so the result is in seconds only as long
  // as serverNow() counts in seconds.
  return static_cast<int>(core::ports().serverNow().time_since_epoch().count());
}

int TeamDataStore::GetJoinedTeam() { return PlayerPrefs::GetInt(kJoinedTeam, 0); }
void TeamDataStore::SaveJoinedTeam(int id) { SetAndSave(kJoinedTeam, id); }
int TeamDataStore::GetClaimJoinReward() { return PlayerPrefs::GetInt(kJoinRewardClaimed, 0); }
void TeamDataStore::SetClaimJoinReward(int flag) { SetAndSave(kJoinRewardClaimed, flag ? 1 : 0); }
bool TeamDataStore::IsClaimedEventReward() {
  return PlayerPrefs::HasKey(kChallengeClaimed) && PlayerPrefs::GetInt(kChallengeClaimed) == 1;
}
void TeamDataStore::SetIsEventClaimed(bool flag) { SetAndSave(kChallengeClaimed, flag ? 1 : 0); }
int TeamDataStore::GetNextCanAskTime() { return PlayerPrefs::GetInt(kNextAskTime, 0); }
// Stores an absolute server time, not a duration: an ask at 1000000 allows the next one from
// 1021600.
void TeamDataStore::SetNextCanAskTime() { SetAndSave(kNextAskTime, Now() + kAskIntervalSeconds); }
// A key that was never written reads as 0 and gives false, so false alone does not mean that a
// wait is running.
bool TeamDataStore::IsCanAsk() {
  const int t = GetNextCanAskTime();
  return t >= 1 && Now() >= t;
}
int TeamDataStore::GetHelpedCount() { return PlayerPrefs::GetInt(kHelpOthersCount, 0); }
void TeamDataStore::SetHelpCount(int count) { SetAndSave(kHelpOthersCount, count); }
int TeamDataStore::GetHelpOthersTime() { return PlayerPrefs::GetInt(kHelpOthersDay, 0); }
// The value is a full time in seconds, not a day number; SameHelpDay does the division.
void TeamDataStore::SetHelpOthersTime(int time) { SetAndSave(kHelpOthersDay, time); }
bool TeamDataStore::IsHelpGuideShown() {
  return PlayerPrefs::HasKey(kHelpGuideShown) && PlayerPrefs::GetInt(kHelpGuideShown) == 1;
}
void TeamDataStore::SetHelpGuideShown(bool flag) { SetAndSave(kHelpGuideShown, flag ? 1 : 0); }

// Integer division numbers the days from the unix epoch: 86399 falls on day 0 and 86400 on day 1.
bool TeamDataStore::SameHelpDay(int64_t a, int64_t b) {
  return a / kHelpDaySeconds == b / kHelpDaySeconds;
}

// More than a query: the first call on another day stores the new time and a zero count before it
// returns true. It does not count the help itself, which is left to AddHelpCount. On the same day
// a count of 9 still passes and 10 does not.
bool TeamDataStore::MayHelpNow() {
  const int now = Now();
  if (!SameHelpDay(now, GetHelpOthersTime())) {
    SetHelpOthersTime(now);
    SetHelpCount(0);
    return true;
  }
  return GetHelpedCount() < kHelpsPerDay;
}

void TeamDataStore::FillTodaysHelps() {
  // The time is written along with the count, because a full count beside an older day would be
  // reset by the next MayHelpNow.
  SetHelpOthersTime(Now());
  SetHelpCount(kHelpsPerDay);
}

}  // namespace qv
