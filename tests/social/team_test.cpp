// The team records and store, the team screens' rules and texts, the hint help limits, and the
// creation form against a stand-in game server.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/util/app_globals.h"
#include "engine/data/codec.h"
#include "engine/data/json_node.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/input_field.h"
#include "platform/platform_bridge.h"
#include "services/account/user_session.h"
#include "social/team_records.h"
#include "social/team_rules.h"
#include "social/team_ui.h"
#include "support/frame_pump.h"
#include "support/stand_in_server.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

// Encoded replies arrive as Base64 of their JSON (the stand-in server encodes what it sends).
class PlainBridge : public PlatformBridge {
 public:
  std::optional<std::string> eud(std::string_view payload) override {
    return Base64Decode(payload);
  }
};

// The counterpart of PlainBridge::eud, for tests that hand a reply straight to team_replies
// without the server.
std::string Enc(const std::string& json) { return Base64Encode(json); }

// Unix seconds of a UTC date-time: the help day is the server's.
int64_t UtcTime(int year, unsigned month, unsigned day, int hour, int minute = 0) {
  using namespace std::chrono;
  // sys_days counts whole days from 1 January 1970 in UTC, so the device's zone plays no part. For
  // 2 January 1970 at 01:00 the result is 1 * 86400 + 3600 = 90000.
  const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
  return date.time_since_epoch().count() * 86400 + hour * 3600 + minute * 60;
}

// Puts the device in a zone far from UTC for one scope, so local and UTC days differ.
class DeviceZone {
 public:
  explicit DeviceZone(const char* zone) {
    // Copied into a string before setenv, since the pointer from getenv may not survive a change
    // of the variable.
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    setenv("TZ", zone, 1);
    // The C library takes up the new TZ here. The zone holds for the whole process, not just for
    // this object's scope, hence the destructor.
    tzset();
  }
  ~DeviceZone() {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  // Absent means TZ was not set at all, which the destructor restores with unsetenv rather than
  // with an empty value.
  std::optional<std::string> saved_;
};

// Gives each test a fresh engine, a folder of its own, emptied preferences and a clock fixed at
// noon UTC. Nobody is logged in until a test calls LogIn.
class TeamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    DataFolder::Set(dir_.path());
    PlayerPrefs::DeleteAll();
    UserSession::ForgetCache();
    AppGlobals::PlatformAPI = std::make_shared<PlainBridge>();
    SetNow(UtcTime(2026, 3, 10, 12));
    // The balances live in memory as well as in the preferences.
    UserItems::hint().SetAmount(0);
  }
  void TearDown() override {
    PlayerPrefs::DeleteAll();
    UserSession::ForgetCache();
    AppGlobals::PlatformAPI.reset();
    DeviceClock::Set({});
    DataFolder::Set("");
    Engine::Reset();
  }
  // Takes seconds, as UtcTime returns them, while the device clock is set in milliseconds.
  static void SetNow(int64_t seconds) { DeviceClock::SetFixed(seconds * 1000); }
  static void LogIn(const std::string& id) {
    auto info = std::make_shared<LoginUserInfo>();
    info->Id = id;
    info->AuthType = LoginType::Guest;
    UserSession::SaveUserInfo(info);
  }
  // A member, so it is destroyed after TearDown has run and the folder still exists while the
  // preferences are deleted there.
  test::TempFolder dir_;
};

// --- records
// --------------------------------------------------------------------------------------

TEST_F(TeamTest, TeamListsReadLeniently) {
  const std::string reply = R"({"code":0,"data":{"lists":[
      {"id":4,"name":"Owls","type":0,"members":"12","maxMembers":30.9,"levelLimit":150},
      {"id":5,"name":7,"type":2},
      "not a team", 3,
      {}]}})";
  // Five entries go in and three come out: the text and the number are dropped, while the empty
  // object stays as a team with id 0 and no name.
  std::vector<std::shared_ptr<TeamInfo>> teams = team_replies::Teams(Enc(reply));
  ASSERT_EQ(teams.size(), 3u) << "entries that are not objects are left out";
  EXPECT_FALSE(teams[0]->IsOpen) << "type 0 is a closed team";
  EXPECT_EQ(teams[0]->MemberCount, 12) << "a numeric text reads as its number";
  EXPECT_EQ(teams[0]->MemberLimit, 30) << "a fraction is cut";
  EXPECT_EQ(teams[0]->LevelLimit, 150);
  EXPECT_TRUE(teams[1]->IsOpen) << "any type but 0 is open";
  EXPECT_EQ(teams[1]->Name, "7") << "a number gives its text";
  EXPECT_EQ(teams[2]->Id, 0);
  EXPECT_EQ(teams[2]->Name, "");

  // Text that is not JSON and a "lists" that is not an array both give an empty vector, so a
  // caller cannot tell them from a list without teams.
  EXPECT_TRUE(team_replies::Teams(Enc("not json")).empty());
  EXPECT_TRUE(team_replies::Teams(Enc(R"({"code":0,"data":{"lists":{}}})")).empty());
}

TEST_F(TeamTest, MemberListKeepsMembersOnlyWhenThereAreSome) {
  // Mixes value types on purpose: the stars "40" read as the number 40, and the id 9 reads as the
  // text "9". The challenge's goal and rewardCoins land in MaxValue and Reward.
  auto team = team_replies::MemberList(Enc(R"({"data":{"teamInfo":{"id":3,"name":"Owls"},"lists":[
          {"id":"U7","order":1,"name":"Ann","isLeader":1,"totalStars":"40"},
          {"id":9,"order":2,"isLeader":0}],
          "eventInfo":{"id":2,"goal":50,"rewardCoins":100}}})"));
  ASSERT_TRUE(team);
  ASSERT_TRUE(team->MemberInfos);
  ASSERT_EQ(team->MemberInfos->size(), 2u);
  EXPECT_TRUE((*team->MemberInfos)[0]->IsLeader);
  EXPECT_EQ((*team->MemberInfos)[0]->TotalStars, 40);
  EXPECT_EQ((*team->MemberInfos)[1]->Id, "9");
  ASSERT_TRUE(team->ChallengeInfo);
  EXPECT_EQ(team->ChallengeInfo->MaxValue, 50);
  EXPECT_EQ(team->ChallengeInfo->Reward, 100);

  // Two kinds of absence need separate checks: the team can be null, and a team that was read can
  // still have null MemberInfos.
  auto empty = team_replies::MemberList(Enc(R"({"data":{"teamInfo":{"id":3},"lists":[]}})"));
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->MemberInfos) << "an empty member array leaves the members absent";

  EXPECT_FALSE(team_replies::MemberList(Enc(R"({"data":{"lists":[{"id":"1"}]}})")))
      << "no team record";
  EXPECT_FALSE(
      team_replies::MemberList(Enc(R"({"data":{"teamInfo":{"id":3},"eventInfo":5,"lists":[]}})")))
      << "a challenge that is not an object spoils the reply";
}

// The two records hold the user id in different types, text for an ask and a number for a help.
// The replies here send the opposite type each time, so both conversions are exercised: 42 to "42"
// and "42" to 42.
TEST_F(TeamTest, AskAndHelpRecordsReadTheUserIdTheirOwnWay) {
  auto asks = team_replies::Asks(
      Enc(R"({"data":{"lists":[{"askId":31,"userId":42,"name":"Ann","helpCount":2,"totalCount":3,
          "status":1,"sendAskTime":"2026-03-10 10:00:00"}]}})"));
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0]->UserId, "42");
  EXPECT_EQ(asks[0]->SendAskTime, "2026-03-10 10:00:00");
  EXPECT_EQ(asks[0]->Status, 1);
  auto helps = team_replies::Helps(
      Enc(R"({"data":{"lists":[{"helpId":8,"userId":"42","askId":31,"name":"Bo"}]}})"));
  ASSERT_EQ(helps.size(), 1u);
  EXPECT_EQ(helps[0]->UserId, 42);
  EXPECT_EQ(helps[0]->ReceiveHelpId, 8);
}

// --- store
// ----------------------------------------------------------------------------------------

TEST_F(TeamTest, StoreKeepsTeamAndNextAskTime) {
  EXPECT_FALSE(TeamDataStore::HasTeam());
  // A stored time of 0 stands for "none", not for a moment long past, so comparing it with the
  // clock alone would wrongly allow an ask.
  EXPECT_FALSE(TeamDataStore::IsCanAsk()) << "a player who never asked has no stored time";
  EXPECT_EQ(TeamDataStore::GetNextCanAskTime(), 0);
  TeamDataStore::SaveJoinedTeam(12);
  EXPECT_TRUE(TeamDataStore::HasTeam());
  // Saving id 0 is how a team is cleared; HasTeam treats it as no team.
  TeamDataStore::SaveJoinedTeam(0);
  EXPECT_FALSE(TeamDataStore::HasTeam());

  const int64_t now = UtcTime(2026, 3, 10, 12);
  TeamDataStore::SetNextCanAskTime();
  // The wait is 21600 seconds, six hours. The limit is inclusive: at exactly now + 21600 the ask
  // is allowed.
  EXPECT_EQ(TeamDataStore::GetNextCanAskTime(), now + 21600);
  EXPECT_FALSE(TeamDataStore::IsCanAsk());
  SetNow(now + 21600);
  EXPECT_TRUE(TeamDataStore::IsCanAsk());
  EXPECT_FALSE(TeamDataStore::IsClaimedEventReward());
  EXPECT_FALSE(TeamDataStore::IsHelpGuideShown());
}

// Each case stores a count and the time it was made, moves the clock, then checks the answer and
// the count. A count from an earlier UTC day reads as 0 afterwards, and one from the same day is
// kept, as 9 and 10 show.
TEST_F(TeamTest, HelpLimitCountsPerServerDay) {
  struct Case {
    const char* what;
    int helpedBefore;
    int64_t countedAt;
    int64_t now;
    bool allowed;
    int countAfter;
  };
  const int64_t noon = UtcTime(2026, 3, 10, 12);
  // In UTC+10 the last two cases fall the other way round on the device's own calendar.
  const Case cases[] = {
      {"the first help", 0, 0, noon, true, 0},
      {"the tenth help of the day", 9, noon, noon + 60, true, 9},
      {"the eleventh help of the day", 10, noon, UtcTime(2026, 3, 10, 23, 59), false, 10},
      {"the first help after midnight", 10, noon, UtcTime(2026, 3, 11, 0, 1), true, 0},
      {"after UTC midnight, the same local day", 10, UtcTime(2026, 3, 10, 23, 30),
       UtcTime(2026, 3, 11, 0, 30), true, 0},
      {"one UTC day, two local days", 10, UtcTime(2026, 3, 10, 0, 10), UtcTime(2026, 3, 10, 23, 50),
       false, 10},
  };
  // In POSIX notation -10 means ten hours ahead of UTC. So 23:30 and 00:30 UTC are 09:30 and 10:30
  // on one local day, though the UTC day changed. In the last case 00:10 and 23:50 UTC are 10:10
  // and 09:50 on two local days within one UTC day.
  DeviceZone zone("XST-10");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TeamDataStore::SetHelpCount(c.helpedBefore);
    TeamDataStore::SetHelpOthersTime(static_cast<int>(c.countedAt));
    SetNow(c.now);
    EXPECT_EQ(TeamDataStore::MayHelpNow(), c.allowed);
    EXPECT_EQ(TeamDataStore::GetHelpedCount(), c.countAfter);
  }
}

TEST_F(TeamTest, TheEleventhHelpOfADaySendsNothing) {
  LogIn("5");
  TeamDataStore::SetHelpCount(10);
  // Counted at 09:00 on the day SetUp fixed at noon, so the ten helps still stand for the first
  // press.
  TeamDataStore::SetHelpOthersTime(static_cast<int>(UtcTime(2026, 3, 10, 9)));
  SceneObject* row = SceneObject::Create("AskRow");
  TeamAskHelpItem* item = row->AddComponent<TeamAskHelpItem>();
  int sent = 0;
  auto record = std::make_shared<AskHelpRecord>();
  record->UserId = "9";
  // Room for three helps, so neither the first refusal nor the last one comes from a full ask.
  record->TotalCount = 3;
  // The callback takes the place of the request: it counts presses that got through and leaves
  // isAskClicked as it is, which is what blocks the third press.
  item->SetAskHelpInfo(record, [&](TeamAskHelpItem*) { ++sent; });
  item->OnHelpClick();
  EXPECT_EQ(sent, 0);
  SetNow(UtcTime(2026, 3, 11, 8));
  item->OnHelpClick();
  EXPECT_EQ(sent, 1) << "a new day starts the count again";
  item->OnHelpClick();
  EXPECT_EQ(sent, 1) << "one help at a time per row";
  // Raises the ask's count and the day's count together. The day's count ends at 1, not 11,
  // because the new day had cleared the old ten.
  item->HelpedSuccess();
  EXPECT_EQ(record->HelpCount, 1);
  EXPECT_EQ(TeamDataStore::GetHelpedCount(), 1);
  // Clears the running-request flag by hand, so the refusal that follows can come only from the
  // ask having been helped already.
  item->isAskClicked = false;
  item->OnHelpClick();
  EXPECT_EQ(sent, 1) << "a helped ask cannot be helped again";
}

TEST_F(TeamTest, AClaimIsRefusedWhileTenHintsAreHeld) {
  SceneObject* row = SceneObject::Create("HelpRow");
  TeamReceivedHelpItem* item = row->AddComponent<TeamReceivedHelpItem>();
  int claims = 0;
  // Clears isBtnClick at once, as if the claim had finished, so a later press is judged by the
  // hints held and not by a claim still running.
  item->SetReceivedHelpInfo(std::make_shared<HelpRecord>(), [&](TeamReceivedHelpItem* r) {
    ++claims;
    r->isBtnClick = false;
  });
  UserItems::AddHints(10, false, true);
  item->OnReceiveClicked();
  EXPECT_EQ(claims, 0);
  // SetUp starts the hints at 0, so this goes from 10 to 9, just under the limit.
  UserItems::AddHints(-1, false, true);
  item->OnReceiveClicked();
  EXPECT_EQ(claims, 1) << "with 9 hints the claim goes out";
}

// --- rules and texts
// ------------------------------------------------------------------------------

TEST(TeamRules, CreationFormLimits) {
  struct Case {
    std::string name, description;
    const char* message;  // nullptr: accepted
  };
  // The pairs sit on both sides of each limit: a name needs 3 to 18 characters, and a description
  // may have up to 120. An empty name gets its own message instead of the one for short names.
  const Case cases[] = {
      {"", "", "Please input team name."},
      {"ab", "", "Team name is too short!"},
      {"abc", "", nullptr},
      {std::string(18, 'n'), "", nullptr},
      {std::string(19, 'n'), "", "Team name is too long."},
      {"\u00e9\u00e9\u00e9", "", nullptr},  // counted in characters, not bytes
      {"Owls", std::string(120, 'd'), nullptr},
      {"Owls", std::string(121, 'd'), "Team description is too long."},
  };
  for (const Case& c : cases) {
    // Shows the description by its length, since the long ones are just a repeated letter.
    SCOPED_TRACE(c.name + " / " + std::to_string(c.description.size()));
    auto message = team_rules::CheckCreateTexts(c.name, c.description);
    if (c.message) {
      ASSERT_TRUE(message);
      EXPECT_EQ(*message, c.message);
    } else {
      EXPECT_FALSE(message);
    }
  }
}

TEST(TeamRules, SearchTextKeepsSingleSpaces) {
  EXPECT_EQ(team_rules::CollapseSpaces("o  w"), "o w");
  // A run of any length becomes one space, and the one at the end stays, because a player may
  // still be typing the next word.
  EXPECT_EQ(team_rules::CollapseSpaces("o     w  l "), "o w l ");
  EXPECT_EQ(team_rules::CollapseSpaces(" owl"), " owl") << "not trimmed";
}

// Starts with a team that fails several checks at once, then removes one obstacle at a time so
// that the next check shows. The order is closed, stars, full, already in this team, in another
// team. The last argument is the id of the player's team, with 0 for none.
TEST(TeamRules, JoinChecksInOrder) {
  TeamInfo team;
  team.Id = 7;
  team.IsOpen = false;
  team.LevelLimit = 300;
  team.MemberCount = 30;
  team.MemberLimit = 30;
  // value_or turns a missing message into an empty text, so a check that wrongly passes fails the
  // comparison instead of reading an empty optional.
  EXPECT_EQ(team_rules::CheckJoin(team, 0, 7).value_or(""), "The team is closed!")
      << "closed comes first, even for a full team";
  team.IsOpen = true;
  EXPECT_EQ(team_rules::CheckJoin(team, 299, 0).value_or(""), "The team require 300 stars!");
  EXPECT_EQ(team_rules::CheckJoin(team, 300, 0).value_or(""), "The team is full!")
      << "exactly the stars asked for pass";
  // 29 of 30 leaves one place free, so what remains depends on the joined id: 7 is this very team
  // and 2 is another one.
  team.MemberCount = 29;
  EXPECT_EQ(team_rules::CheckJoin(team, 300, 7).value_or(""), "you have joined the team!");
  EXPECT_EQ(team_rules::CheckJoin(team, 300, 2).value_or(""),
            "you must leave your team before join a new one!");
  EXPECT_FALSE(team_rules::CheckJoin(team, 300, 0));
}

TEST(TeamRules, ChoosersWrapBothWays) {
  const std::vector<int>& stars = team_rules::kCreateStarChoices;
  const int n = static_cast<int>(stars.size());
  std::vector<int> seen;
  // Starts on index 1, the entry for 150. Six steps visit 2, 3, 4, 5, 0 and 1, so the wrap happens
  // once and the walk ends where it began.
  int index = 1;
  for (int i = 0; i < n; ++i) {
    index = team_rules::NextIndex(index, n);
    seen.push_back(stars[static_cast<size_t>(index)]);
  }
  EXPECT_EQ(seen, (std::vector<int>{300, 500, 1000, 2000, 0, 150}));
  EXPECT_EQ(team_rules::PreviousIndex(0, n), n - 1);
  // A team whose requirement the editor does not offer starts on no entry.
  EXPECT_EQ(team_rules::NextIndex(-1, n), 0);
  // Index -1 needs care going back: plain wrapping would give (-1 - 1 + 6) % 6 = 4, while the last
  // entry, 5, is expected.
  EXPECT_EQ(team_rules::PreviousIndex(-1, n), n - 1);
}

TEST(TeamRules, RemainingTimeText) {
  EXPECT_EQ(team_rules::FormatRemainTime(21600), "06:00:00");
  // 3725 is 1 * 3600 + 2 * 60 + 5. Hours are not folded into days, so 360000 seconds show as 100
  // hours with three digits.
  EXPECT_EQ(team_rules::FormatRemainTime(3725), "01:02:05");
  EXPECT_EQ(team_rules::FormatRemainTime(59), "00:00:59");
  EXPECT_EQ(team_rules::FormatRemainTime(360000), "100:00:00");
}

// One code has different meanings for different requests, so each request has its own function:
// 116 is a missing account when quitting but an existing membership when creating. An empty text
// means there is nothing to show, as for quitting with 114, which the page treats as having left.
TEST(TeamRules, ErrorCodeMessages) {
  struct Case {
    std::string (*text)(int);
    int code;
    const char* message;
  };
  const Case cases[] = {
      {team_rules::MemberListError, 114,
       "You have been kicked out of the team, please join another!"},
      {team_rules::MemberListError, 0, "Get team members failed, please retry."},
      {team_rules::QuitError, 114, ""},
      {team_rules::QuitError, 116, "Your account doesn't exist, please re-login."},
      {team_rules::QuitError, 1, "Team quit failed, please retry."},
      {team_rules::CreateError, 112, "Team name repeated, please try another!"},
      {team_rules::CreateError, 116, "You have joined a team!"},
      {team_rules::CreateError, 0, "Team create failed, please retry."},
      {team_rules::AskError, 114, "Please join a team first."},
      {team_rules::AskError, 126, "Your inbox is full!"},
      {team_rules::AskError, 500, "Ask hints failed, please retry later!"},
      {team_rules::HelpError, 127, "This ask no longer exists!"},
      {team_rules::HelpError, 125, "This ask has received enough hints!"},
      {team_rules::HelpError, 114, "Please join a team first!"},
      {team_rules::HelpError, 129, "You have helped others 10 times today."},
      {team_rules::HelpError, 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text(c.code), c.message) << c.code;
  // JoinError also takes the team's star requirement for its message, so it does not fit the
  // table's function type and is checked apart.
  EXPECT_EQ(team_rules::JoinError(115, 300), "This team need 300 stars.");
  EXPECT_EQ(team_rules::JoinError(116, 0), "You have joined team, please re-login to sync data.");
  EXPECT_EQ(team_rules::JoinError(0, 0), "Join team failed, please retry.");
}

// --- the creation form against a stand-in server ----------------------------------------------

class TeamCreateTest : public TeamTest {
 protected:
  // The base runs first because it clears the preferences and the session; logging in or setting
  // balances before it would be undone.
  void SetUp() override {
    TeamTest::SetUp();
    saved_domain_ = AppGlobals::Domain;
    AppGlobals::Domain = server_.base_url() + "/";
    LogIn("42");
    UserItems::star().SetAmount(1000);
    UserItems::credit().SetAmount(2000);
    SceneObject* object = SceneObject::Create("Create");
    panel_ = object->AddComponent<TeamCreatePanel>();
    // The panel sits on a bare object, so the two input fields it works with are attached by hand.
    panel_->nameInputField = SceneObject::Create("Name", object)->AddComponent<InputField>();
    panel_->descInputField = SceneObject::Create("Desc", object)->AddComponent<InputField>();
    panel_->Init();
    // Records the team id that each success event carries. The handler captures this, so it must
    // not stay registered once the test is over.
    AppGlobals::EventDispatcher().AddEventListener(
        EventNames::TEAM_CREATE_SUCCESS,
        MakeTokenHandler<AppEvent<int>>(
            this, [this](AppEvent<int>& e) { created_.push_back(e.data()); }));
  }
  void TearDown() override {
    AppGlobals::EventDispatcher().RemoveEventListener(EventNames::TEAM_CREATE_SUCCESS, nullptr);
    AppGlobals::Domain = saved_domain_;
    TeamTest::TearDown();
  }
  // Fills in the name and presses create, then pumps up to 600 frames until the request flag is
  // down. A form refused on the device sends no request, so the flag does not hold up the wait.
  void Submit(const std::string& name) {
    panel_->nameInputField->SetText(name);
    panel_->OnCreateClicked();
    test::PumpFramesUntil([&] { return !panel_->isCreateClicked; }, 600);
  }
  test::StandInServer server_;
  std::string saved_domain_;
  TeamCreatePanel* panel_ = nullptr;
  // A list rather than a single id, so a second announcement of the same team would show.
  std::vector<int> created_;
};

// Three attempts in a row share one balance. Only the last, with a real team id, takes the price
// of 500, from 2000 to 1500, and empties the name field.
TEST_F(TeamCreateTest, CoinsAreTakenOnlyOnceTheServerHasTheTeam) {
  server_.Reply("POST", "/team/create", {200, R"({"code":112,"msg":"taken"})"});
  Submit("Owls");
  EXPECT_EQ(UserItems::GetCredits(), 2000);
  EXPECT_TRUE(created_.empty());
  EXPECT_EQ(panel_->nameInputField->text(), "Owls") << "the form stays filled";

  // Code 0 alone is not enough: the reply must also name a team, and id 0 counts as none.
  server_.Reply("POST", "/team/create", {200, R"({"code":0,"data":{"teamId":0}})"});
  Submit("Owls");
  EXPECT_EQ(UserItems::GetCredits(), 2000) << "no team id, no team";

  server_.Reply("POST", "/team/create", {200, R"({"code":0,"data":{"teamId":7}})"});
  Submit("Owls");
  EXPECT_EQ(UserItems::GetCredits(), 1500);
  EXPECT_EQ(created_, (std::vector<int>{7}));
  EXPECT_EQ(panel_->nameInputField->text(), "");
  // One request per Submit, which also makes the last one in the list the successful creation
  // whose body is read next.
  ASSERT_EQ(server_.RequestCount(), 3);
  JsonNode body = JsonNode::Parse(server_.Requests().back().body);
  EXPECT_EQ(body["levelLimit"].AsInt(), 150) << "the form starts on 150 stars";
  EXPECT_EQ(body["type"].AsInt(), 1) << "and on an open team";
}

TEST_F(TeamCreateTest, ChecksBeforeAnyRequest) {
  // A success is prepared so that a request slipping past the checks would be answered and
  // counted.
  server_.Reply("POST", "/team/create", {200, R"({"code":0,"data":{"teamId":7}})"});
  Submit("ab");
  // 2000 - 1501 leaves 499, one coin below the price, so the valid name "Owls" is stopped by the
  // balance alone.
  UserItems::AddCredits(-1501, false, true);
  Submit("Owls");
  EXPECT_EQ(server_.RequestCount(), 0) << "a short name and 499 coins send nothing";
  EXPECT_FALSE(panel_->isCreateClicked);
}

TEST_F(TeamCreateTest, APressDuringARequestSendsNothingMore) {
  // The last argument holds the reply back until ReleaseHanging, which keeps the first request
  // open while the second press comes.
  server_.Reply("POST", "/team/create",
                {200, R"({"code":0,"data":{"teamId":7}})", "application/json", true});
  panel_->nameInputField->SetText("Owls");
  panel_->OnCreateClicked();
  panel_->OnCreateClicked();
  // The request must have reached the server before the reply is released.
  test::PumpFramesUntil([&] { return server_.RequestCount() > 0; }, 300);
  server_.ReleaseHanging();
  test::PumpFramesUntil([&] { return !panel_->isCreateClicked; }, 600);
  EXPECT_EQ(server_.RequestCount(), 1);
  // 1500 shows the price was taken once, not twice.
  EXPECT_EQ(UserItems::GetCredits(), 1500);
}

}  // namespace
}  // namespace qv
