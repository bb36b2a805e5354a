// The team and hint-help endpoints against the real server on both stores (scratch_store.h).
// Requests are made as the game makes them (the same paths, bodies and queries), with the identity
// codec so the replies read as plain JSON.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "database.h"
#include "game_server.h"
#include "json_text.h"
#include "live_server.h"
#include "scratch_store.h"
#include "support/temp_folder.h"

namespace {

using qvs::Json;
using qvs::TeamService;

// This is 20255 whole days of 86400 seconds after the epoch, so adding multiples of 24 * kHour
// lands on a UTC midnight again.
constexpr int64_t kMonday = 1'750'032'000;  // a Monday, 00:00 UTC
constexpr int64_t kHour = 3600;

using Account = qvs::test::Account;

class TeamServerTest : public qvs::test::LiveServerTest {
 protected:
  // Tests begin at 09:00 UTC, which leaves fifteen hours before the day turns and daily counts
  // could start afresh.
  TeamServerTest() : LiveServerTest(kMonday + 9 * kHour) {}
  // StartServer calls this on each start, so the server gets whatever rules_ holds at that moment.
  void Configure(qvs::ServerSettings& settings) override { settings.teams = rules_; }
  // The same server with other limits.
  void Restart(qvs::TeamRules rules) {
    // The rules must be in place before StartServer reads them. The store stays open across the
    // restart, so accounts, sessions and teams carry over; the port may change, and StartServer
    // updates port_.
    rules_ = rules;
    StopServer();
    StartServer();
  }

  // The tests vary totalStars alone; stars and level are fixed filler. A later call for the same
  // player raises the total, as from 299 to 300 in the joining test.
  void GiveStars(const Account& who, int stars) {
    Json r = Post(who, "/level/dataUpload",
                  Json{{"stars", 3}, {"level", 1}, {"totalStars", stars}, {"userId", who.id}});
    ASSERT_EQ(r["code"], 0) << r.dump();
  }

  // The game's bodies, key for key.
  Json Save(const Account& who, const std::string& name, const std::string& description = "",
            int level_limit = 0, int type = 1, bool update = false) {
    return Post(who, update ? "/team/update" : "/team/create",
                Json{{"name", name},
                     {"description", description},
                     {"type", type},
                     {"levelLimit", level_limit},
                     {"userId", who.id}});
  }
  // For teams whose creation must succeed; tests of refusals call Save and look at the code.
  // EXPECT is used because gtest's ASSERT macros need a function that returns void.
  int64_t Create(const Account& who, const std::string& name, int level_limit = 0, int type = 1) {
    Json r = Save(who, name, "", level_limit, type);
    EXPECT_EQ(r["code"], 0) << r.dump();
    return r["data"].value("teamId", int64_t{0});
  }
  Json Join(const Account& who, int64_t team) {
    return Post(who, "/team/join", Json{{"userId", who.id}, {"teamId", team}});
  }
  Json Out(const Account& who, int64_t team) {
    return Post(who, "/team/out", Json{{"userId", who.id}, {"teamId", team}});
  }
  Json Members(const Account& who, int64_t team) {
    return Get(who, "/team/memberlists",
               {{"teamId", std::to_string(team)}, {"userId", who.id}, {"listType", "1"}});
  }
  Json Ask(const Account& who) {
    // Here userId goes out as a number, while the other team and help bodies carry it as a string.
    return Post(who, "/help/send", Json{{"userId", who.number()}, {"count", 3}});
  }
  Json AskList(const Account& who) { return Get(who, "/help/sendLists", {{"userId", who.id}}); }
  Json Help(const Account& who, int64_t ask, const std::string& asker) {
    return Post(who, "/help/helpAsk",
                Json{{"userId", who.id}, {"askId", ask}, {"askUserId", asker}});
  }
  Json Inbox(const Account& who) { return Get(who, "/help/receiveLists", {{"userId", who.id}}); }
  Json Claim(const Account& who, int64_t help) {
    return Post(who, "/help/receive", Json{{"userId", who.id}, {"helpId", help}});
  }
  // Finds the asker's open ask in the list as the viewer sees it, so the viewer has to be in the
  // same team. Gives 0 when there is none, which callers use both to require an ask and to check
  // that one has gone.
  int64_t AskIdOf(const Account& viewer, const Account& asker) {
    const Json lists = AskList(viewer)["data"]["lists"];
    for (const Json& a : lists) {
      if (a["userId"] == asker.id) return a["askId"].get<int64_t>();
    }
    return 0;
  }

  qvs::TeamRules rules_;
};

TEST_P(TeamServerTest, CreationChecksNameDescriptionAndMembership) {
  const std::string n18(18, 'n'), n19(19, 'n');
  // The lengths sit on both sides of each limit: names of 3 and 18 letters pass, 2 and 19 fail; a
  // description of 120 passes, 121 fails. The order counts too: "ABC" is taken because "abc" was
  // created by the first case.
  struct Case {
    std::string name, description;
    int code;
  } cases[] = {
      {"abc", "", 0},
      {n18, std::string(120, 'd'), 0},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", "", 0},  // three letters of two bytes each
      {"ab", "", TeamService::kCodeBadTeamText},
      {n19, "", TeamService::kCodeBadTeamText},
      {"   ", "", TeamService::kCodeBadTeamText},
      {"tab\tname", "", TeamService::kCodeBadTeamText},
      {"Long story", std::string(121, 'd'), TeamService::kCodeBadTeamText},
      {"ABC", "", TeamService::kCodeNameTaken},  // names are unique whatever their case
  };
  for (const Case& c : cases) {
    // Each case needs a new owner: one whose team was accepted is a member from then on and would
    // be refused for that instead.
    Account owner = Guest("owner");
    Json r = Save(owner, c.name, c.description);
    EXPECT_EQ(r["code"], c.code) << c.name << ": " << r.dump();
    if (c.code == 0) {
      EXPECT_GT(r["data"]["teamId"].get<int64_t>(), 0);
    }
  }

  Account leader = Guest("leader");
  const int64_t team = Create(leader, "Owls");
  // The name is valid and free, so membership is the one reason left to refuse.
  EXPECT_EQ(Save(leader, "Second")["code"], TeamService::kCodeInTeam);
  Json members = Members(leader, team)["data"];
  EXPECT_EQ(members["teamInfo"]["name"], "Owls");
  EXPECT_EQ(members["teamInfo"]["members"], 1);
  // The leader's id is a number here, while the ids in the member list below are strings.
  EXPECT_EQ(members["teamInfo"]["leaderId"], leader.number());
  ASSERT_EQ(members["lists"].size(), 1u);
  EXPECT_EQ(members["lists"][0]["id"], leader.id);
  EXPECT_EQ(members["lists"][0]["isLeader"], 1);
}

TEST_P(TeamServerTest, JoiningChecksTheTeamsRulesInOrder) {
  // Two places means the leader and one more, so a single join fills a team.
  Restart({.max_members = 2});
  Account a = Guest("a"), b = Guest("b"), c = Guest("c");
  // The last argument is the type: 0 closes the team to joining, 1 leaves it open.
  const int64_t closed = Create(a, "Closed ones", 0, 0);
  Account d = Guest("d");
  const int64_t starry = Create(d, "Starry", 300);
  Account e = Guest("e");
  const int64_t open = Create(e, "Open door");

  EXPECT_EQ(Join(b, closed)["code"], TeamService::kCodeTeamClosed);
  // One star short of the 300 that Starry asks for.
  GiveStars(b, 299);
  EXPECT_EQ(Join(b, starry)["code"], TeamService::kCodeTooFewStars);
  GiveStars(b, 300);
  EXPECT_EQ(Join(b, starry)["code"], 0) << "exactly the required stars pass";
  // This team is open, has room and asks for no stars, so the refusal can come only from b's place
  // in Starry.
  EXPECT_EQ(Join(b, open)["code"], TeamService::kCodeInTeam) << "one team at a time";
  GiveStars(c, 1000);
  // With 1000 stars c meets the requirement, which leaves the full team as the reason: d and b
  // hold both places.
  EXPECT_EQ(Join(c, starry)["code"], TeamService::kCodeTeamFull);
  EXPECT_EQ(Join(c, 9999)["code"], TeamService::kCodeNoSuchTeam);

  // c belongs to no team, so this also shows that an outsider can read a team's members.
  EXPECT_EQ(Members(c, starry)["data"]["teamInfo"]["members"], 2);
  // The recommended list holds open teams with room only.
  Json lists = Get(c, "/team/lists")["data"]["lists"];
  // Of the three teams one is closed and Starry is full at 2 of 2, which leaves the one where e is
  // alone.
  ASSERT_EQ(lists.size(), 1u) << lists.dump();
  EXPECT_EQ(lists[0]["name"], "Open door");
  EXPECT_EQ(lists[0]["maxMembers"], 2);
  EXPECT_EQ(lists[0]["type"], 1);

  // Leaving frees the place; joining again works.
  EXPECT_EQ(Out(b, starry)["code"], 0);
  // c takes the place b has just left, and b, now without a team, can join the one that refused it
  // before.
  EXPECT_EQ(Join(c, starry)["code"], 0);
  EXPECT_EQ(Join(b, open)["code"], 0);
}

// The larger of the two counts is held against the team's 150 stars: 20 and 400 give 400 and pass,
// 100 and 149 give 149 and fail. A player with neither count is let in, so missing data must not
// be read as zero stars.
TEST_P(TeamServerTest, TheStarRequirementReadsLevelResultsAndTheCloudCopy) {
  struct Case {
    const char* what;
    int level_total;  // -1: no level result uploaded
    int cloud_stars;  // -1: no cloud copy
    int code;
  };
  const Case cases[] = {
      {"nothing uploaded yet: the game's own check stands", -1, -1, 0},
      {"too few in the level results", 149, -1, TeamService::kCodeTooFewStars},
      {"enough in the level results", 150, -1, 0},
      {"too few in the cloud copy", -1, 149, TeamService::kCodeTooFewStars},
      {"enough in the cloud copy", -1, 150, 0},
      {"the cloud copy holds the stars of play before the login", 20, 400, 0},
      {"the larger of the two counts", 400, 20, 0},
      {"both too few", 100, 149, TeamService::kCodeTooFewStars},
  };
  Account leader = Guest("leader");
  const int64_t team = Create(leader, "Stars", 150);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new player for each case, since uploaded counts stay in the store and would leak into the
    // next one.
    Account player = Guest("p");
    if (c.level_total >= 0) GiveStars(player, c.level_total);
    if (c.cloud_stars >= 0) {
      Json copy{{"currentLevel", 10}, {"starCount", c.cloud_stars}};
      // Version 0 marks the first upload of a cloud copy, which holds for every new player.
      Json r = Post(player, "/con/udu?userid=" + player.id, Json{{"data", copy}, {"version", 0}});
      ASSERT_EQ(r["code"], 0) << r.dump();
    }
    EXPECT_EQ(Join(player, team)["code"], c.code);
    // Leaving brings the team back to its leader alone, so the cases cannot fill it up between
    // them.
    if (c.code == 0) {
      EXPECT_EQ(Out(player, team)["code"], 0);
    }
  }
}

TEST_P(TeamServerTest, OnlyMembersLeaveAndOnlyTheLeaderEdits) {
  Account a = Guest("a"), b = Guest("b"), outsider = Guest("o");
  const int64_t team = Create(a, "Herons");
  ASSERT_EQ(Join(b, team)["code"], 0);

  EXPECT_EQ(Out(outsider, team)["code"], TeamService::kCodeNotMember);
  // Someone outside the team is told they are no member, while b, who is one, is told they do not
  // lead. Membership is therefore checked before leadership.
  EXPECT_EQ(Save(outsider, "Herons", "mine now", 0, 1, true)["code"], TeamService::kCodeNotMember);
  EXPECT_EQ(Save(b, "Herons", "mine now", 0, 1, true)["code"], TeamService::kCodeNotLeader);
  // An edit allows a description of 200 characters, more than the 120 allowed at creation; 201 is
  // one too many.
  EXPECT_EQ(Save(a, "Herons", std::string(201, 'x'), 0, 1, true)["code"],
            TeamService::kCodeBadTeamText);
  // The team keeps its own name here, which must not count as taken. The same call raises the star
  // limit to 500 and closes the team.
  Json edited = Save(a, "Herons", std::string(200, 'x'), 500, 0, true);
  EXPECT_EQ(edited["code"], 0) << edited.dump();
  EXPECT_EQ(edited["data"]["teamId"], team);
  // Read back as b, so the edit is seen in the store and by another member, not just in the reply
  // to the leader.
  Json info = Members(b, team)["data"]["teamInfo"];
  EXPECT_EQ(info["description"], std::string(200, 'x'));
  EXPECT_EQ(info["levelLimit"], 500);
  EXPECT_EQ(info["type"], 0);

  // Naming another player is refused before anything is read.
  Json other = Post(b, "/team/out", Json{{"userId", a.id}, {"teamId", team}});
  // The session belongs to b but the body names a, and a is still a member afterwards, as the next
  // step needs.
  EXPECT_EQ(other["code"], 403);

  // The leader leaves: the next member leads; the last one leaves: the team and its name go.
  EXPECT_EQ(Out(a, team)["code"], 0);
  Json after = Members(b, team)["data"];
  EXPECT_EQ(after["teamInfo"]["leaderId"], b.number());
  EXPECT_EQ(after["teamInfo"]["members"], 1);
  EXPECT_EQ(Out(b, team)["code"], 0);
  // With the team gone, asking for its members gives the same code as asking to leave a team one
  // is not in.
  EXPECT_EQ(Members(b, team)["code"], TeamService::kCodeNotMember);
  EXPECT_EQ(Out(b, team)["code"], TeamService::kCodeNotMember);
  // The name differs from "Herons" only in case, so this create would fail if the old name were
  // still held.
  EXPECT_GT(Create(b, "herons"), 0);
}

TEST_P(TeamServerTest, SearchFindsNamesByPartWhateverTheirCase) {
  Account a = Guest("a"), b = Guest("b"), c = Guest("c"), me = Guest("me");
  Create(a, "Night Owls");
  Create(b, "owl pals", 0, 0);
  Create(c, "100% fun");
  // A keyword has to appear as one unbroken piece: "s o" is in none of the names, although its
  // letters are. The space in "0% " counts as well; trimmed, the keyword would be too short. As
  // SQL wildcards, "%%%" and "___" would match all three teams.
  struct Case {
    std::string keyword;
    std::vector<std::string> names;
  } cases[] = {
      {"OWL", {"Night Owls", "owl pals"}},  // closed teams are found too
      {"s o", {}},
      {"0% ", {"100% fun"}},
      {"%%%", {}},  // the wildcard matches itself only
      {"___", {}},
  };
  for (const Case& c : cases) {
    Json r = Get(me, "/team/search", {{"keyword", c.keyword}});
    ASSERT_EQ(r["code"], 0) << r.dump();
    std::vector<std::string> names;
    for (const Json& t : r["data"]["lists"]) names.push_back(t["name"]);
    // The test asks for no particular order from the server. Sorting is by byte, so capitals come
    // first and the expected lists must be written that way.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.names) << c.keyword;
  }
  EXPECT_NE(Get(me, "/team/search", {{"keyword", "ow"}})["code"], 0) << "three characters at least";
}

TEST_P(TeamServerTest, EveryEndpointNeedsTheSessionAndActsOnlyForItsUser) {
  Account a = Guest("a"), b = Guest("b");
  const int64_t team = Create(a, "Larks");
  // An empty token makes Headers leave the session header out altogether.
  const Account anonymous{a.id, ""};
  // A token that no login returned, sent with the id of a real user.
  const Account stale{a.id, "0123456789abcdef"};
  const std::string paths[] = {"/team/lists", "/team/search", "/team/memberlists",
                               "/help/sendLists", "/help/receiveLists"};
  for (const Account& who : {anonymous, stale}) {
    for (const std::string& p : paths) {
      // One query carries the parameters of all five paths, so none of them can refuse for a
      // missing parameter instead of the session.
      EXPECT_EQ(
          Get(who, p,
              {{"keyword", "Larks"}, {"teamId", std::to_string(team)}, {"userId", a.id}})["code"],
          401)
          << p;
    }
    EXPECT_EQ(Save(who, "Another")["code"], 401);
    EXPECT_EQ(Save(who, "Larks", "", 0, 1, true)["code"], 401);
    EXPECT_EQ(Join(who, team)["code"], 401);
    EXPECT_EQ(Out(who, team)["code"], 401);
    EXPECT_EQ(Ask(who)["code"], 401);
    // Neither ask 1 nor help 1 has been made; the session is checked first, so the reply is still
    // 401.
    EXPECT_EQ(Help(who, 1, b.id)["code"], 401);
    EXPECT_EQ(Claim(who, 1)["code"], 401);
  }
  // b's session naming a as the acting user.
  Account b_as_a{a.id, b.token};
  // The session is valid this time, so the code is 403 rather than 401: known, but not the user
  // named in the request.
  EXPECT_EQ(Save(b_as_a, "Edit", "", 0, 1, true)["code"], 403);
  EXPECT_EQ(Out(b_as_a, team)["code"], 403);
  EXPECT_EQ(Ask(b_as_a)["code"], 403);
  EXPECT_EQ(AskList(b_as_a)["code"], 403);
  EXPECT_EQ(Inbox(b_as_a)["code"], 403);
  EXPECT_EQ(Claim(b_as_a, 1)["code"], 403);
  // a is still in the team, so b's attempt to take a out had no effect.
  EXPECT_EQ(Members(a, team)["data"]["teamInfo"]["members"], 1) << "nothing changed";
}

TEST_P(TeamServerTest, AskHelpAndClaimFollowTheLimits) {
  Account asker = Guest("asker"), h1 = Guest("h1"), h2 = Guest("h2"), h3 = Guest("h3"),
          h4 = Guest("h4"), stranger = Guest("stranger");
  // An ask goes to a team, so a player without one cannot make it.
  EXPECT_EQ(Ask(asker)["code"], TeamService::kCodeNotMember);
  const int64_t team = Create(asker, "Helpers");
  for (const Account* h : {&h1, &h2, &h3, &h4}) ASSERT_EQ(Join(*h, team)["code"], 0);
  // The stranger gets a team of their own, so the refusal below is about the wrong team and not
  // about having none.
  Create(stranger, "Elsewhere");

  Json asked = Ask(asker);
  ASSERT_EQ(asked["code"], 0) << asked.dump();
  // The clock has not moved since the first ask.
  EXPECT_EQ(Ask(asker)["code"], TeamService::kCodeAskTooSoon);
  const int64_t ask = AskIdOf(h1, asker);
  ASSERT_GT(ask, 0);
  Json listed = AskList(h1)["data"]["lists"][0];
  EXPECT_EQ(listed["name"], "asker");
  EXPECT_EQ(listed["totalCount"], 3);
  EXPECT_EQ(listed["helpCount"], 0);
  // The status belongs to the viewer: 0 until h1 has helped with this ask, 1 afterwards, as
  // checked below.
  EXPECT_EQ(listed["status"], 0);

  EXPECT_EQ(Help(asker, ask, asker.id)["code"], TeamService::kCodeCannotHelp) << "not one's own";
  EXPECT_EQ(Help(stranger, ask, asker.id)["code"], TeamService::kCodeAskGone) << "another team";
  // The ask id is real but h2 did not make it; a pair that does not match is treated as an ask
  // that is gone.
  EXPECT_EQ(Help(h1, ask, h2.id)["code"], TeamService::kCodeAskGone) << "the ask of another";
  EXPECT_EQ(Help(h1, ask, asker.id)["code"], 0);
  EXPECT_EQ(Help(h1, ask, asker.id)["code"], TeamService::kCodeCannotHelp) << "once per ask";
  EXPECT_EQ(AskList(h1)["data"]["lists"][0]["status"], 1);
  EXPECT_EQ(Help(h2, ask, asker.id)["code"], 0);
  EXPECT_EQ(Help(h3, ask, asker.id)["code"], 0);
  // The ask was for 3 and h1, h2 and h3 have given them, so a fourth member who has not helped yet
  // is turned away too.
  EXPECT_EQ(Help(h4, ask, asker.id)["code"], TeamService::kCodeAskFilled);
  EXPECT_EQ(AskIdOf(h4, asker), 0) << "a filled ask leaves the list";

  Json inbox = Inbox(asker)["data"]["lists"];
  ASSERT_EQ(inbox.size(), 3u);
  // h1 helped first and is expected at the front. In this list userId is a number, while the ask
  // list gives it as a string.
  EXPECT_EQ(inbox[0]["userId"], h1.number());
  EXPECT_EQ(inbox[0]["name"], "h1");
  EXPECT_EQ(inbox[0]["askId"], ask);
  const int64_t help = inbox[0]["helpId"].get<int64_t>();
  // The help exists, but it waits in the asker's inbox, so for h1 it counts as gone.
  EXPECT_EQ(Claim(h1, help)["code"], TeamService::kCodeHelpGone) << "only the asker claims";
  EXPECT_EQ(Claim(asker, help)["code"], 0);
  EXPECT_EQ(Claim(asker, help)["code"], TeamService::kCodeHelpGone) << "claimed once";
  EXPECT_EQ(Inbox(asker)["data"]["lists"].size(), 2u);

  // Six hours on the asker may ask again; a member who leaves takes the open ask along.
  now_ += 6 * kHour;
  ASSERT_EQ(Ask(asker)["code"], 0);
  ASSERT_GT(AskIdOf(h1, asker), 0);
  const int64_t second = AskIdOf(h1, asker);
  EXPECT_EQ(Out(asker, team)["code"], 0);
  // h1 is still in the team and has not helped with this new ask, so only the asker's leaving can
  // have ended it.
  EXPECT_EQ(Help(h1, second, asker.id)["code"], TeamService::kCodeAskGone);
  EXPECT_EQ(Inbox(asker)["data"]["lists"].size(), 2u) << "helps already given stay claimable";
}

TEST_P(TeamServerTest, TenHelpsADayAndAFullInboxStopAsking) {
  // Starting at midnight puts the four rounds at 00:00, 06:00, 12:00 and 18:00 of the same UTC
  // day, so all their helps count towards one daily limit.
  now_ = kMonday;  // the day starts
  Account helper = Guest("helper"), a1 = Guest("a1"), a2 = Guest("a2"), a3 = Guest("a3");
  // They fill each ask, taking turns so that none of them reaches the day's limit.
  Account fillers[] = {Guest("f1"), Guest("f2"), Guest("f3"), Guest("f4")};
  const int64_t team = Create(helper, "Busy bees");
  for (const Account* m : {&a1, &a2, &a3}) ASSERT_EQ(Join(*m, team)["code"], 0);
  for (const Account& m : fillers) ASSERT_EQ(Join(m, team)["code"], 0);
  const Account* askers[] = {&a1, &a2, &a3};
  int helped = 0, filled = 0;
  for (int round = 0; round < 4; ++round) {
    for (const Account* a : askers) {
      // Before the fourth round nine helps wait in each inbox, one below the ten that stop an ask,
      // so all twelve asks go through.
      ASSERT_EQ(Ask(*a)["code"], 0) << "round " << round;
      const int64_t ask = AskIdOf(helper, *a);
      Json r = Help(helper, ask, a->id);
      // Four rounds of three askers give the helper twelve chances. With a limit of ten, the last
      // two, a2 and a3 in the fourth round, take the other branch.
      if (helped < rules_.helps_per_day) {
        EXPECT_EQ(r["code"], 0) << "help " << helped + 1;
        ++helped;
      } else {
        EXPECT_EQ(r["code"], TeamService::kCodeHelpedEnough);
        now_ = kMonday + 24 * kHour;  // the next UTC day
        // The same help on the same ask succeeds once the day has changed, so the refusal came
        // from the daily count alone.
        EXPECT_EQ(Help(helper, ask, a->id)["code"], 0);
        // Back to this round's hour. If the clock stayed on the next day, the helper's count would
        // have started afresh and a3's refusal would not come.
        now_ = kMonday + round * 6 * kHour;
      }
      // Two more helps fill each ask, so the inboxes grow by three each round.
      for (int k = 0; k < 2; ++k) {
        // Each ask takes the next two fillers in turn: f1 and f2, then f3 and f4, then f1 and f2
        // again. The two are always different, as one member may help an ask once, and each filler
        // ends with 24 / 4 = 6 helps.
        EXPECT_EQ(Help(fillers[filled++ % 4], ask, a->id)["code"], 0);
      }
    }
    // Six hours is the wait between two asks by the same player; a shorter step would end the next
    // round with an ask made too soon.
    now_ += 6 * kHour;
  }
  // Twelve helps wait in a1's inbox: at ten or more it cannot ask.
  now_ = kMonday + 48 * kHour;
  // Four asks with three helps each, none of them claimed. The clock is now far past the six
  // hours, so the refusal below can come only from the inbox.
  EXPECT_EQ(Inbox(a1)["data"]["lists"].size(), 12u);
  EXPECT_EQ(Ask(a1)["code"], TeamService::kCodeInboxFull);
  Json inbox = Inbox(a1)["data"]["lists"];
  // Three claims take the inbox from 12 to 9, just under the limit.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Claim(a1, inbox[i]["helpId"].get<int64_t>())["code"], 0);
  EXPECT_EQ(Ask(a1)["code"], 0) << "nine waiting: it may ask";
}

// Two players press join on the last free place at the same moment, over and over.
TEST_P(TeamServerTest, TwoJoinsOfTheLastPlaceLetExactlyOneIn) {
  Restart({.max_members = 2});
  for (int round = 0; round < 12; ++round) {
    Account leader = Guest("l"), x = Guest("x"), y = Guest("y");
    // The store is kept between rounds and names are unique, so each team carries its round
    // number.
    const int64_t team = Create(leader, "Race " + std::to_string(round));
    std::atomic<int> ready{0};
    Json rx, ry;
    // Each thread reports in and then spins until both have, so the two requests leave as close
    // together as possible.
    auto racer = [&](const Account& who, Json& out) {
      ready.fetch_add(1);
      while (ready.load() < 2) std::this_thread::yield();
      out = Join(who, team);
    };
    std::thread tx(racer, std::cref(x), std::ref(rx)), ty(racer, std::cref(y), std::ref(ry));
    // Both joins must finish before rx and ry are read, since the threads write to them.
    tx.join();
    ty.join();
    // Each comparison counts as 0 or 1, so the sum is the number of players let in: 0 means both
    // were refused, 2 that the team was overfilled.
    const int won = (rx["code"] == 0) + (ry["code"] == 0);
    EXPECT_EQ(won, 1) << rx.dump() << " " << ry.dump();
    const Json& lost = rx["code"] == 0 ? ry : rx;
    EXPECT_EQ(lost["code"], TeamService::kCodeTeamFull) << lost.dump();
    Json info = Members(leader, team)["data"];
    // The stored count and the list of members must agree, so a join that updated just one of them
    // would show here.
    EXPECT_EQ(info["teamInfo"]["members"], 2);
    EXPECT_EQ(info["lists"].size(), 2u);
  }
}

// The same help claimed twice at once, and two helps on an ask with one place left.
TEST_P(TeamServerTest, ConcurrentClaimsAndHelpsCountOnce) {
  Account asker = Guest("asker"), h1 = Guest("h1"), h2 = Guest("h2"), h3 = Guest("h3"),
          h4 = Guest("h4");
  const int64_t team = Create(asker, "Crowd");
  for (const Account* h : {&h1, &h2, &h3, &h4}) ASSERT_EQ(Join(*h, team)["code"], 0);
  ASSERT_EQ(Ask(asker)["code"], 0);
  const int64_t ask = AskIdOf(h1, asker);
  // Two of the three helps are given in turn, which leaves one place for the race.
  ASSERT_EQ(Help(h1, ask, asker.id)["code"], 0);
  ASSERT_EQ(Help(h2, ask, asker.id)["code"], 0);

  // Runs both calls at the same moment on two threads and gives back how many were answered with
  // code 0.
  auto race = [](auto first, auto second) {
    std::atomic<int> ready{0};
    Json a, b;
    std::thread t1([&] {
      ready.fetch_add(1);
      while (ready.load() < 2) std::this_thread::yield();
      a = first();
    });
    std::thread t2([&] {
      ready.fetch_add(1);
      while (ready.load() < 2) std::this_thread::yield();
      b = second();
    });
    t1.join();
    t2.join();
    return (a["code"] == 0) + (b["code"] == 0);
  };
  // h3 and h4 are different members and neither has helped yet, so the loser can be refused only
  // because the ask is full.
  EXPECT_EQ(race([&] { return Help(h3, ask, asker.id); }, [&] { return Help(h4, ask, asker.id); }),
            1);
  Json inbox = Inbox(asker)["data"]["lists"];
  ASSERT_EQ(inbox.size(), 3u) << "an ask of three gets three helps";
  const int64_t help = inbox[0]["helpId"].get<int64_t>();
  // Both calls claim the same help for the same player; two successes would pay it out twice.
  EXPECT_EQ(race([&] { return Claim(asker, help); }, [&] { return Claim(asker, help); }), 1);
  EXPECT_EQ(Inbox(asker)["data"]["lists"].size(), 2u);
}

// Every test above runs once per store. The store's name ends the test's name, as in
// Stores/TeamServerTest.SearchFindsNamesByPartWhateverTheirCase/sqlite, so one store can be picked
// with a filter.
INSTANTIATE_TEST_SUITE_P(Stores, TeamServerTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
