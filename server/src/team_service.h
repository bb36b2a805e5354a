#pragma once
// Teams and the hint help between their members. The server holds every rule that spans players:
// a player is in one team at a time, a team never holds more than its member limit, a player
// asks for hints at most once per ask interval, helps at most helps_per_day times a (UTC) day,
// never twice on one ask nor on their own, and each help is claimed once, by the player it went
// to. A team's star requirement is held against the stars the player's uploads report. Each rule
// that reads and then writes runs in one transaction, with the rows it depends on locked (users
// first, then teams, then asks), so concurrent requests cannot both pass it.
//
// Every method acts for `self`, the session's user; what the client sends never names another
// acting user. Refusals are thrown as Refusal with the codes below.
#include <cstdint>
#include <functional>
#include <string>

#include "json_text.h"

namespace qvs {

class Connection;

struct TeamRules {
  int max_members = 30;
  int64_t ask_interval_seconds = 6 * 3600;
  int helps_per_ask = 3;
  int helps_per_day = 10;
  // Unclaimed helps at which a player may not ask again.
  int inbox_limit = 10;
};

class TeamService {
 public:
  static constexpr int kCodeNameTaken = 112;
  static constexpr int kCodeNoSuchTeam = 113;
  static constexpr int kCodeNotMember = 114;
  static constexpr int kCodeTooFewStars = 115;
  static constexpr int kCodeInTeam = 116;
  static constexpr int kCodeTeamFull = 117;
  static constexpr int kCodeTeamClosed = 118;
  static constexpr int kCodeBadTeamText = 119;
  static constexpr int kCodeNotLeader = 121;
  static constexpr int kCodeAskFilled = 125;
  static constexpr int kCodeInboxFull = 126;
  static constexpr int kCodeAskGone = 127;
  static constexpr int kCodeAskTooSoon = 128;
  static constexpr int kCodeHelpedEnough = 129;
  static constexpr int kCodeCannotHelp = 130;
  static constexpr int kCodeHelpGone = 131;

  static constexpr size_t kNameMin = 3, kNameMax = 18;
  static constexpr size_t kCreateDescriptionMax = 120, kUpdateDescriptionMax = 200;
  static constexpr size_t kSearchMin = 3;
  static constexpr int64_t kLevelLimitMax = 100000;
  static constexpr int kBadges = 8;
  static constexpr int kListSize = 20;

  TeamService(TeamRules rules, std::function<int64_t()> clock);

  // "data" of each reply.
  Json Lists(Connection& c);
  Json Search(Connection& c, const std::string& keyword);
  Json Save(Connection& c, int64_t self, const Json& body, bool update);
  Json Join(Connection& c, int64_t self, int64_t team_id);
  Json Out(Connection& c, int64_t self, int64_t team_id);
  Json Members(Connection& c, int64_t team_id);
  Json Ask(Connection& c, int64_t self, int64_t count);
  Json AskList(Connection& c, int64_t self);
  Json Help(Connection& c, int64_t self, int64_t ask_id, int64_t ask_user);
  Json Inbox(Connection& c, int64_t self);
  Json Claim(Connection& c, int64_t self, int64_t help_id);

  // Characters (not bytes) of a UTF-8 text.
  static size_t Length(const std::string& text);
  // The key names are unique by: ASCII letters folded to lower case.
  static std::string NameKey(const std::string& name);

 private:
  int64_t WeekStart(int64_t now) const;
  int64_t LockedTeamOf(Connection& c, int64_t self);

  TeamRules rules_;
  std::function<int64_t()> clock_;
};

}  // namespace qvs
