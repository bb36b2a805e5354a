/*
 * Runs the teams of the game and the hints their members ask for and give each other, with all
 * lasting state in the database. The methods that change membership, teams or asks open a
 * Transaction, lock the caller's user row through LockedTeamOf, check the rules, write, and commit
 * last. Rule failures leave as a thrown Refusal, so code after a Refuse call can count on the
 * condition. A help starts with Ask, is given through Help, then waits in the asker's Inbox until
 * Claim.
 */
#include "team_service.h"

#include <algorithm>
#include <optional>

#include "database.h"
#include "refusal.h"

namespace qvs {
namespace {

constexpr int64_t kDay = 24 * 3600;
constexpr int kCodeBadRequest = 400;

// The HTTP status stays 200 because the game reads such refusals from the envelope. Being
// [[noreturn]], it needs no return after it.
[[noreturn]] void Refuse(int code, std::string msg) { throw Refusal{200, code, std::move(msg)}; }

// Guests may have no name: the list shows who they are all the same.
std::string DisplayName(const std::string& name, int64_t id) {
  return name.empty() ? "Player " + std::to_string(id) : name;
}

// The columns a team record is built from (TeamJson); ?1 is the start of the week.
constexpr const char* kTeamColumns =
    "SELECT t.id, t.name, t.is_open, t.badge, t.leader_id, t.members, t.max_members, "
    "t.level_limit, t.description, "
    "(SELECT COALESCE(SUM((SELECT MAX(r.total_stars) FROM level_results r "
    "WHERE r.user_id = m.id)), 0) FROM users m WHERE m.team_id = t.id), "
    "(SELECT COUNT(*) FROM helps h JOIN help_asks a ON a.id = h.ask_id "
    "WHERE a.team_id = t.id AND h.created_at >= ?1) "
    "FROM teams t ";

// Reads columns by position, so the order here must match kTeamColumns: 9 is the sum of each
// member's best star total, 10 the helps given to the team's asks this week. A query built on
// those columns must bind the week's start as ?1 and number its own parameters from ?2.
Json TeamJson(const Rows& r, size_t i) {
  const int64_t weekly = r.Int(i, 10);
  // No rule disbands a team or removes a member yet, so no goal is set.
  return Json{{"id", r.Int(i, 0)},
              {"name", r.Text(i, 1)},
              {"type", r.Int(i, 2)},
              {"badge", r.Int(i, 3)},
              {"leaderId", r.Int(i, 4)},
              {"members", r.Int(i, 5)},
              {"maxMembers", r.Int(i, 6)},
              {"levelLimit", r.Int(i, 7)},
              {"score", r.Int(i, 9)},
              {"weeklyHelps", weekly},
              {"description", r.Text(i, 8)},
              {"progress", weekly},
              {"goal", 0}};
}

Json TeamList(const Rows& r) {
  Json lists = Json::array();
  for (size_t i = 0; i < r.size(); ++i) lists.push_back(TeamJson(r, i));
  return Json{{"lists", std::move(lists)}};
}

// Strips spaces and tabs only; a text of nothing else becomes empty, which Save then refuses as
// too short.
std::string Trimmed(const std::string& text) {
  size_t a = text.find_first_not_of(" \t"), b = text.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : text.substr(a, b - a + 1);
}

bool HasControl(const std::string& text) {
  for (unsigned char ch : text) {
    // Bytes from 0x80 up pass, so UTF-8 letters are not mistaken for control characters.
    if (ch < 0x20 || ch == 0x7f) return true;
  }
  return false;
}

// A missing key and a value of another type both read as empty text, so a description that is not
// a string is saved as an empty one.
std::string TextOf(const Json& body, const char* key) {
  auto it = body.find(key);
  return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<int64_t> IntOf(const Json& body, const char* key) {
  auto it = body.find(key);
  // A fraction or a number written as text gives nullopt instead of being rounded or converted, so
  // the caller can refuse it.
  if (it == body.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int64_t>();
}

// LIKE's own characters in a search text match themselves.
std::string LikePattern(const std::string& keyword) {
  // "5%_a" becomes "%5\%\_a%". The query has to name the backslash in its ESCAPE clause for this
  // to work.
  std::string out = "%";
  for (char ch : keyword) {
    if (ch == '%' || ch == '_' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + "%";
}

// The player's stars as far as the uploads tell: the larger of the last level result's total and
// the cloud copy's count; nullopt when neither was ever uploaded.
std::optional<int64_t> KnownStars(Connection& c, int64_t self) {
  std::optional<int64_t> stars;
  Rows results = c.Run("SELECT MAX(total_stars) FROM level_results WHERE user_id = ?1", {self});
  // MAX without GROUP BY yields one row even when nothing matches, so "no results" shows as a null
  // and not as an empty set.
  if (!results.empty() && !results.IsNull(0, 0)) stars = results.Int(0, 0);
  Rows copy = c.Run("SELECT document FROM cloud_copies WHERE user_id = ?1", {self});
  if (!copy.empty()) {
    std::optional<Json> document = ParseJson(copy.Text(0, 0));
    const std::optional<int64_t> counted =
        document && document->is_object() ? IntOf(*document, "starCount") : std::nullopt;
    // With 40 from the results and 55 in the cloud copy the answer is 55. A copy that does not
    // parse or has no whole starCount leaves the first figure as it is.
    if (counted) stars = std::max(stars.value_or(0), *counted);
  }
  return stars;
}

}  // namespace

TeamService::TeamService(TeamRules rules, std::function<int64_t()> clock)
    : rules_(rules), clock_(std::move(clock)) {}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a two-byte letter such as
// é counts once and the name limits hold for any script.
size_t TeamService::Length(const std::string& text) {
  size_t n = 0;
  for (unsigned char ch : text) {
    if ((ch & 0xC0) != 0x80) ++n;
  }
  return n;
}

// The form in which names are compared and searched. Only A to Z are folded, so names differing in
// the case of other letters, such as É and é, have different keys.
std::string TeamService::NameKey(const std::string& name) {
  std::string key = name;
  for (char& ch : key) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return key;
}

// Weeks start on Monday, 00:00 UTC (the first day of 1970 was a Thursday).
int64_t TeamService::WeekStart(int64_t now) const {
  // Day 0, a Thursday, gives 0 - 3 = -3, the Monday before it. Day 4, a Monday, gives 4 - 7 % 7 =
  // 4, itself, and day 10, the Sunday after, also gives 4.
  const int64_t day = now / kDay;
  return (day - (day + 3) % 7) * kDay;
}

// The caller's team id with the caller's row locked; 0: none.
int64_t TeamService::LockedTeamOf(Connection& c, int64_t self) {
  // The lock makes two requests of one player take turns, so the checks that follow cannot both
  // pass on the same old state. It lasts only as long as a transaction, so the caller must have
  // opened one. Where a team row is locked too, the user row comes first; keeping that order stops
  // such requests from waiting on each other.
  Rows me = c.Run(std::string("SELECT team_id FROM users WHERE id = ?1") + c.ForUpdate(), {self});
  if (me.empty()) Refuse(kCodeInTeam, "Your account does not exist");
  return me.Int(0, 0);
}

// Offers only teams that are open and have room, fullest first. The level limit is not applied
// here but in Join.
Json TeamService::Lists(Connection& c) {
  Rows r = c.Run(std::string(kTeamColumns) +
                     "WHERE t.is_open = 1 AND t.members < t.max_members "
                     "ORDER BY t.members DESC, t.id DESC LIMIT ?2",
                 {WeekStart(clock_()), int64_t{kListSize}});
  return TeamList(r);
}

// Unlike Lists, this also finds closed and full teams. The keyword goes through NameKey because
// name_key holds folded names; without that, capital letters in it might never match.
Json TeamService::Search(Connection& c, const std::string& keyword) {
  if (Length(keyword) < kSearchMin) Refuse(kCodeBadRequest, "At least three characters needed");
  Rows r = c.Run(std::string(kTeamColumns) +
                     "WHERE t.name_key LIKE ?2 ESCAPE '\\' "
                     "ORDER BY t.members DESC, t.id DESC LIMIT ?3",
                 {WeekStart(clock_()), LikePattern(NameKey(keyword)), int64_t{kListSize}});
  return TeamList(r);
}

// Creates a team, or edits the caller's own when update is set. The text and number checks need no
// database and run before the transaction, so a bad request takes no locks.
Json TeamService::Save(Connection& c, int64_t self, const Json& body, bool update) {
  const std::string name = Trimmed(TextOf(body, "name"));
  const std::string description = TextOf(body, "description");
  const std::optional<int64_t> type = IntOf(body, "type");
  const std::optional<int64_t> limit = IntOf(body, "levelLimit");
  if (Length(name) < kNameMin || Length(name) > kNameMax || HasControl(name)) {
    Refuse(kCodeBadTeamText, "A team name has 3 to 18 characters");
  }
  // Creating and editing have separate limits. The description is measured as sent, not trimmed
  // like the name.
  if (Length(description) > (update ? kUpdateDescriptionMax : kCreateDescriptionMax)) {
    Refuse(kCodeBadTeamText, "Team description is too long");
  }
  if (!type || !limit || *limit < 0 || *limit > kLevelLimitMax) {
    Refuse(kCodeBadRequest, "type and levelLimit must be whole numbers in range");
  }
  // Any type other than 0 is stored as open.
  const int64_t open = *type != 0 ? 1 : 0;
  const std::string key = NameKey(name);
  const int64_t now = clock_();

  Transaction tx(c);
  const int64_t team = LockedTeamOf(c, self);
  int64_t id = 0;
  try {
    if (!update) {
      if (team != 0) Refuse(kCodeInTeam, "You have joined a team");
      if (!c.Run("SELECT id FROM teams WHERE name_key = ?1", {key}).empty()) {
        Refuse(kCodeNameTaken, "Team name repeated");
      }
      // The badge follows from the name key, so the same name gives the same badge. Unsigned
      // arithmetic wraps, and 1 + hash % kBadges lies between 1 and kBadges. Editing does not
      // touch the badge, even when the name changes.
      uint32_t hash = 2166136261u;
      for (unsigned char ch : key) hash = (hash ^ ch) * 16777619u;
      // The member count starts at 1 for the creator, whose own row is pointed at the team just
      // below. The insert comes first because that update needs the new id.
      Rows made = c.Run(
          "INSERT INTO teams (name, name_key, description, is_open, level_limit, badge, "
          "leader_id, members, max_members, created_at) "
          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 1, ?8, ?9) RETURNING id",
          {name, key, description, open, *limit, int64_t{1 + hash % kBadges}, self,
           int64_t{rules_.max_members}, now});
      id = made.Int(0, 0);
      c.Run("UPDATE users SET team_id = ?1, team_joined_at = ?2 WHERE id = ?3", {id, now, self});
    } else {
      if (team == 0) Refuse(kCodeNotMember, "You are not in a team");
      Rows t =
          c.Run(std::string("SELECT leader_id FROM teams WHERE id = ?1") + c.ForUpdate(), {team});
      if (t.empty()) Refuse(kCodeNotMember, "Your team no longer exists");
      // The team row is locked by the read above, so the leader cannot change between this check
      // and the write.
      if (t.Int(0, 0) != self) Refuse(kCodeNotLeader, "Only the team's leader edits it");
      // Leaving out the team itself lets a leader keep the name or change only its capitals.
      Rows same = c.Run("SELECT id FROM teams WHERE name_key = ?1 AND id <> ?2", {key, team});
      if (!same.empty()) Refuse(kCodeNameTaken, "Team name repeated");
      c.Run(
          "UPDATE teams SET name = ?1, name_key = ?2, description = ?3, is_open = ?4, "
          "level_limit = ?5 WHERE id = ?6",
          {name, key, description, open, *limit, team});
      id = team;
    }
  } catch (const DatabaseError& e) {
    // Another request took the name between the check and the write.
    if (e.duplicate()) Refuse(kCodeNameTaken, "Team name repeated");
    // A Refusal thrown inside the try is not a DatabaseError and passes this handler by; other
    // database errors go on to the caller.
    throw;
  }
  tx.Commit();
  return Json{{"teamId", id}};
}

Json TeamService::Join(Connection& c, int64_t self, int64_t team_id) {
  Transaction tx(c);
  const int64_t current = LockedTeamOf(c, self);
  if (current != 0) Refuse(kCodeInTeam, "You are in a team already");
  // Locking the team row keeps the member count true until the update. With 49 of 50 places taken
  // and two players joining, the second waits, reads 50 and is refused.
  Rows t = c.Run(std::string("SELECT is_open, level_limit, members, max_members FROM teams "
                             "WHERE id = ?1") +
                     c.ForUpdate(),
                 {team_id});
  if (t.empty()) Refuse(kCodeNoSuchTeam, "No such team");
  if (t.Int(0, 0) == 0) Refuse(kCodeTeamClosed, "The team is closed");
  // A limit of 0 asks for no stars. With a limit of 100, a player known to have 80 is refused, and
  // one with no known total passes.
  const int64_t limit = t.Int(0, 1);
  if (limit > 0) {
    // Stars earned before the first login reach the server with no upload, so a player the
    // server knows nothing of yet is left to the game's own check.
    std::optional<int64_t> stars = KnownStars(c, self);
    if (stars && *stars < limit) {
      Refuse(kCodeTooFewStars, "The team needs " + std::to_string(limit) + " stars");
    }
  }
  if (t.Int(0, 2) >= t.Int(0, 3)) Refuse(kCodeTeamFull, "The team is full");
  c.Run("UPDATE teams SET members = members + 1 WHERE id = ?1", {team_id});
  c.Run("UPDATE users SET team_id = ?1, team_joined_at = ?2 WHERE id = ?3",
        {team_id, clock_(), self});
  tx.Commit();
  return Json{{"teamId", team_id}};
}

// Removes the caller from the team, then either deletes the team or lowers its count and, if the
// leader left, names a successor.
Json TeamService::Out(Connection& c, int64_t self, int64_t team_id) {
  Transaction tx(c);
  const int64_t current = LockedTeamOf(c, self);
  // The test for 0 is needed on its own: a player without a team who sends team_id 0 would
  // otherwise match and pass.
  if (current == 0 || current != team_id) Refuse(kCodeNotMember, "You are not in this team");
  Rows t = c.Run(std::string("SELECT leader_id, members FROM teams WHERE id = ?1") + c.ForUpdate(),
                 {team_id});
  // This must come before a successor is chosen, since that query looks for users still in the
  // team and would otherwise find the leaver. The member who joined earliest follows, the lower id
  // on a tie.
  c.Run("UPDATE users SET team_id = 0, team_joined_at = 0 WHERE id = ?1", {self});
  // Asks of a player who left can no longer be helped; helps already given stay claimable.
  c.Run("UPDATE help_asks SET is_open = 0 WHERE user_id = ?1 AND is_open = 1", {self});
  if (!t.empty()) {
    // The count was read before the leaver was taken off, so 1 means nobody remains. If the team
    // row was not found at all, the player is still released.
    if (t.Int(0, 1) <= 1) {
      // The last member leaving ends the team, and its name is free again.
      c.Run("DELETE FROM teams WHERE id = ?1", {team_id});
    } else {
      c.Run("UPDATE teams SET members = members - 1 WHERE id = ?1", {team_id});
      if (t.Int(0, 0) == self) {
        c.Run(
            "UPDATE teams SET leader_id = (SELECT id FROM users WHERE team_id = ?1 "
            "ORDER BY team_joined_at, id LIMIT 1) WHERE id = ?1",
            {team_id});
      }
    }
  }
  tx.Commit();
  return Json{{"teamId", team_id}};
}

Json TeamService::Members(Connection& c, int64_t team_id) {
  // One week start serves both queries, so the team's figures and the members' cover the same
  // span.
  const int64_t week = WeekStart(clock_());
  Rows t = c.Run(std::string(kTeamColumns) + "WHERE t.id = ?2", {week, team_id});
  if (t.empty()) Refuse(kCodeNotMember, "No such team");
  const int64_t leader = t.Int(0, 4);
  // Progress counts the helps a member gave this week to asks of any team, while the team's
  // weeklyHelps counts helps to its own asks. The two can therefore differ when someone changes
  // teams midweek.
  Rows m = c.Run(
      "SELECT u.id, u.name, "
      "COALESCE((SELECT MAX(r.level) FROM level_results r WHERE r.user_id = u.id), 0) AS lv, "
      "COALESCE((SELECT MAX(r.total_stars) FROM level_results r WHERE r.user_id = u.id), 0) "
      "AS st, "
      "(SELECT COUNT(*) FROM helps h WHERE h.helper_id = u.id AND h.created_at >= ?2) "
      "FROM users u WHERE u.team_id = ?1 ORDER BY st DESC, u.team_joined_at, u.id",
      {team_id, week});
  Json lists = Json::array();
  for (size_t i = 0; i < m.size(); ++i) {
    const int64_t id = m.Int(i, 0);
    // Order is the 1-based place by stars, and equal stars go to whoever joined earlier. The id is
    // sent as text, as AskList does with userId.
    lists.push_back(Json{{"id", std::to_string(id)},
                         {"order", static_cast<int64_t>(i + 1)},
                         {"name", DisplayName(m.Text(i, 1), id)},
                         {"isLeader", id == leader ? 1 : 0},
                         {"level", m.Int(i, 2)},
                         {"totalStars", m.Int(i, 3)},
                         {"progress", m.Int(i, 4)},
                         {"goal", 0}});
  }
  return Json{{"teamInfo", TeamJson(t, 0)}, {"lists", std::move(lists)}};
}

// Opens a request for up to helps_per_ask hints. The caller's locked row keeps two asks sent at
// once from both passing the waiting time.
Json TeamService::Ask(Connection& c, int64_t self, int64_t count) {
  if (count < 1 || count > rules_.helps_per_ask) {
    Refuse(kCodeBadRequest, "count must be 1 to " + std::to_string(rules_.helps_per_ask));
  }
  const int64_t now = clock_();
  Transaction tx(c);
  const int64_t team = LockedTeamOf(c, self);
  if (team == 0) Refuse(kCodeNotMember, "Please join a team first");
  // All asks of the player count, closed ones and those made in an earlier team included, so
  // leaving a team does not shorten the wait. With an interval of 600, an ask at 1000 blocks the
  // next until 1600, when it is allowed. The null check covers a player's first ask.
  Rows last = c.Run("SELECT MAX(created_at) FROM help_asks WHERE user_id = ?1", {self});
  if (!last.IsNull(0, 0) && now < last.Int(0, 0) + rules_.ask_interval_seconds) {
    Refuse(kCodeAskTooSoon, "You have to wait until you can request hints");
  }
  // Once the unclaimed helps reach the limit, some must be claimed before the next ask.
  Rows inbox = c.Run("SELECT COUNT(*) FROM helps WHERE asker_id = ?1 AND claimed = 0", {self});
  if (inbox.Int(0, 0) >= rules_.inbox_limit) Refuse(kCodeInboxFull, "Your inbox is full");
  // One ask of a player is listed at a time: the new one replaces what is left of the last.
  c.Run("UPDATE help_asks SET is_open = 0 WHERE user_id = ?1 AND is_open = 1", {self});
  // help_count and is_open are not given and so take their column defaults.
  Rows made = c.Run(
      "INSERT INTO help_asks (team_id, user_id, total_count, created_at) "
      "VALUES (?1, ?2, ?3, ?4) RETURNING id",
      {team, self, count, now});
  tx.Commit();
  return Json{{"askId", made.Int(0, 0)}, {"nextAskTime", now + rules_.ask_interval_seconds}};
}

// Shows the open, unfilled asks of the caller's team, oldest first, the caller's own among them. A
// caller with no team or no account gets an empty list, not a refusal.
Json TeamService::AskList(Connection& c, int64_t self) {
  Rows me = c.Run("SELECT team_id FROM users WHERE id = ?1", {self});
  Json lists = Json::array();
  const int64_t team = me.empty() ? 0 : me.Int(0, 0);
  if (team == 0) return Json{{"lists", std::move(lists)}};
  Rows r = c.Run(
      "SELECT a.id, a.user_id, u.name, a.created_at, a.help_count, a.total_count, "
      "(SELECT COUNT(*) FROM helps h WHERE h.ask_id = a.id AND h.helper_id = ?2) "
      "FROM help_asks a JOIN users u ON u.id = a.user_id "
      "WHERE a.team_id = ?1 AND a.is_open = 1 AND a.help_count < a.total_count "
      "AND u.team_id = ?1 ORDER BY a.created_at, a.id",
      {team, self});
  for (size_t i = 0; i < r.size(); ++i) {
    const int64_t user = r.Int(i, 1);
    // Status is 1 when the caller has already helped this ask, which Help would refuse a second
    // time.
    lists.push_back(Json{{"askId", r.Int(i, 0)},
                         {"userId", std::to_string(user)},
                         {"name", DisplayName(r.Text(i, 2), user)},
                         {"sendAskTime", r.Text(i, 3)},
                         {"helpCount", r.Int(i, 4)},
                         {"totalCount", r.Int(i, 5)},
                         {"status", r.Int(i, 6) > 0 ? 1 : 0}});
  }
  return Json{{"lists", std::move(lists)}};
}

Json TeamService::Help(Connection& c, int64_t self, int64_t ask_id, int64_t ask_user) {
  const int64_t now = clock_();
  Transaction tx(c);
  const int64_t team = LockedTeamOf(c, self);
  if (team == 0) Refuse(kCodeNotMember, "Please join a team first");
  // Integer division cuts the time down to midnight UTC: 200000 / 86400 * 86400 = 172800. The
  // caller's locked row keeps two helps sent at once from both slipping under the daily limit.
  Rows given = c.Run("SELECT COUNT(*) FROM helps WHERE helper_id = ?1 AND created_at >= ?2",
                     {self, now / kDay * kDay});
  if (given.Int(0, 0) >= rules_.helps_per_day) {
    Refuse(kCodeHelpedEnough,
           "You have helped others " + std::to_string(rules_.helps_per_day) + " times today");
  }
  // The ask's row stays locked until commit, so two helpers cannot both take its last place.
  Rows a = c.Run(std::string("SELECT user_id, team_id, is_open, help_count, total_count "
                             "FROM help_asks WHERE id = ?1") +
                     c.ForUpdate(),
                 {ask_id});
  // A wrong owner, another team's ask and a closed one all get the same answer as a missing one.
  // Matching the owner matters further down, where ask_user is stored as asker_id and decides
  // whose inbox gets the help.
  if (a.empty() || a.Int(0, 0) != ask_user || a.Int(0, 1) != team || a.Int(0, 2) == 0) {
    Refuse(kCodeAskGone, "This ask no longer exists");
  }
  if (ask_user == self) Refuse(kCodeCannotHelp, "You cannot help your own ask");
  if (a.Int(0, 3) >= a.Int(0, 4)) Refuse(kCodeAskFilled, "This ask has received enough hints");
  if (!c.Run("SELECT id FROM helps WHERE ask_id = ?1 AND helper_id = ?2", {ask_id, self}).empty()) {
    Refuse(kCodeCannotHelp, "You have helped this ask already");
  }
  Rows made = c.Run(
      "INSERT INTO helps (ask_id, helper_id, asker_id, created_at) VALUES (?1, ?2, ?3, ?4) "
      "RETURNING id",
      {ask_id, self, ask_user, now});
  c.Run("UPDATE help_asks SET help_count = help_count + 1 WHERE id = ?1", {ask_id});
  tx.Commit();
  // The count comes from the locked read, so adding 1 gives the value just written. A filled ask
  // stays open in its row; AskList hides it by comparing the counts.
  return Json{{"helpId", made.Int(0, 0)}, {"helpCount", a.Int(0, 3) + 1}};
}

// Lists helps not yet claimed in order of id, which is why status is a constant 0. No team is
// checked, so helps received in a former team still show.
Json TeamService::Inbox(Connection& c, int64_t self) {
  Rows r = c.Run(
      "SELECT h.id, h.helper_id, h.ask_id, u.name, h.created_at FROM helps h "
      "JOIN users u ON u.id = h.helper_id WHERE h.asker_id = ?1 AND h.claimed = 0 ORDER BY h.id",
      {self});
  Json lists = Json::array();
  for (size_t i = 0; i < r.size(); ++i) {
    const int64_t helper = r.Int(i, 1);
    lists.push_back(Json{{"helpId", r.Int(i, 0)},
                         {"userId", helper},
                         {"askId", r.Int(i, 2)},
                         {"name", DisplayName(r.Text(i, 3), helper)},
                         {"helpTime", r.Text(i, 4)},
                         {"status", 0}});
  }
  return Json{{"lists", std::move(lists)}};
}

Json TeamService::Claim(Connection& c, int64_t self, int64_t help_id) {
  // One statement: of two claims at once, only one finds the help unclaimed.
  Rows done = c.Run("UPDATE helps SET claimed = 1 WHERE id = ?1 AND asker_id = ?2 AND claimed = 0",
                    {help_id, self});
  // No row changes if the help is unknown, belongs to someone else or was claimed before, and the
  // refusal does not tell these apart. Sending the same claim twice therefore fails the second
  // time.
  if (done.changed() != 1) Refuse(kCodeHelpGone, "This help cannot be claimed");
  return Json{{"helpId", help_id}};
}

}  // namespace qvs
