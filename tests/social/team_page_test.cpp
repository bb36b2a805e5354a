// The team page against a stand-in game server: joining (the reward once), leaving (a "not a
// member" answer counts as left), being kicked, and member lists that no longer hold the player.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/data/codec.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "platform/platform_bridge.h"
#include "services/account/user_session.h"
#include "social/social_fixture.h"
#include "social/team_records.h"
#include "social/team_ui.h"
#include "support/frame_pump.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv {
namespace {

constexpr const char* kTeams =
    R"({"code":0,"data":{"lists":[{"id":7,"name":"Owls","type":1,"members":1,"maxMembers":30}]}})";
// Holds id "42", the user id the fixture logs in with, so the player counts as a member. Join
// relies on there being exactly two entries.
constexpr const char* kMembersWithMe =
    R"({"code":0,"data":{"teamInfo":{"id":7,"name":"Owls","members":2,"maxMembers":30},
        "lists":[{"id":"3","order":1,"name":"Ann","isLeader":1},{"id":"42","order":2}]}})";
constexpr const char* kEmpty = R"({"code":0,"data":{"lists":[]}})";

// SetUp prepares answers for an ordinary visit to the page. A test that needs another outcome
// calls Reply again for the same method and path before the request goes out.
class TeamPageTest : public test::SocialDialogFixture {
 protected:
  TeamPageTest() : SocialDialogFixture(1'770'000'000'000, "42", 1000) {}
  void SetUp() override {
    SocialDialogFixture::SetUp();
    RegisterTeamDialogs();
    server_.Reply("GET", "/team/lists", {200, kTeams});
    server_.Reply("GET", "/team/memberlists", {200, kMembersWithMe});
    server_.Reply("GET", "/help/sendLists", {200, kEmpty});
    server_.Reply("GET", "/help/receiveLists", {200, kEmpty});
    server_.Reply("POST", "/team/join", {200, R"({"code":0,"data":{}})"});
  }
  // Returns a pointer the dialog owns, so it is valid only while the dialog lives. The result is
  // null if the dialog shown is not a TeamDialog, which is why callers assert on it.
  TeamController* Open() {
    DialogBase* dialog = DialogManager::ShowDialog(DialogNames::TeamDialog, nullptr);
    Frames(3);
    auto* team = dynamic_cast<TeamDialog*>(dialog);
    return team ? team->teamController.get() : nullptr;
  }
  // Dispatches the join event directly instead of pressing a row, with a record that carries just
  // an id and a name. It then waits for the two rows of kMembersWithMe, the sign that the member
  // list was loaded after the join.
  void Join(TeamController& page) {
    auto team = std::make_shared<TeamInfo>();
    team->Id = 7;
    team->Name = "Owls";
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::TEAM_JOIN, team);
    ASSERT_TRUE(test::PumpFramesUntil([&] { return page.MemberListItems.size() == 2; }));
  }
  // Sends the page's own joinedTeamInfo, so a join must have come first. The wait ends when the
  // stored team is cleared.
  void Leave(TeamController& page) {
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::TEAM_QUIT, page.joinedTeamInfo);
    ASSERT_TRUE(test::PumpFramesUntil([] { return !TeamDataStore::HasTeam(); }));
  }
  // Lets the coin grant's animation land.
  void Settle() { test::PumpFrames(400, 0.02f); }
};

TEST_F(TeamPageTest, TheFirstJoinPaysOnceAndALeaveAnsweredNotAMemberCountsAsLeft) {
  TeamController* page = Open();
  ASSERT_TRUE(page);
  ASSERT_TRUE(test::PumpFramesUntil([&] { return page->TeamsListItems.size() == 1; }));

  Join(*page);
  // The reward reaches the balance with an animation, so frames must run before the coins are
  // read: 1000 from the fixture plus 100 gives 1100.
  Settle();
  EXPECT_EQ(TeamDataStore::GetJoinedTeam(), 7);
  EXPECT_EQ(UserItems::GetCredits(), 1100) << "the first team brings 100 coins";
  EXPECT_TRUE(page->joinedPages[0]->activeSelf()) << "a first join shows the team";

  // Set before Leave, whose wait passes only if code 114 clears the stored team just as a success
  // would.
  server_.Reply("POST", "/team/out", {200, R"({"code":114,"msg":"not a member"})"});
  Leave(*page);
  EXPECT_TRUE(page->UnJoinTeamContainer->activeSelf());
  EXPECT_FALSE(page->JoinedTeamContainer->activeSelf());

  Join(*page);
  Settle();
  EXPECT_EQ(UserItems::GetCredits(), 1100) << "the reward is paid once";
  EXPECT_TRUE(page->joinedPages[1]->activeSelf()) << "a later join opens the hint help";
}

TEST_F(TeamPageTest, AKickedPlayerLeavesTheStoredTeam) {
  // Stored before the page opens, so the page starts as a member's page and asks for the member
  // list, which answers 114.
  TeamDataStore::SaveJoinedTeam(7);
  server_.Reply("GET", "/team/memberlists", {200, R"({"code":114,"msg":"kicked"})"});
  server_.Reply("POST", "/team/out", {200, R"({"code":0,"data":{}})"});
  TeamController* page = Open();
  ASSERT_TRUE(page);
  ASSERT_TRUE(test::PumpFramesUntil([] { return !TeamDataStore::HasTeam(); }));
  // Clearing the store is not enough: the page must also load the list of teams again, which holds
  // one row.
  EXPECT_TRUE(test::PumpFramesUntil([&] { return page->TeamsListItems.size() == 1; }))
      << "the page goes back to the teams to join";
}

TEST_F(TeamPageTest, AMemberListThatDoesNotHoldThePlayerLeavesTheTeam) {
  // The leaves flag drives three checks that must agree: the request to the server, the stored
  // team and the container on show.
  struct Case {
    const char* what;
    const char* members;
    bool loggedIn;
    bool leaves;
  };
  const Case cases[] = {
      {"the player is listed", kMembersWithMe, true, false},
      {"an empty member list",
       R"({"code":0,"data":{"teamInfo":{"id":7,"name":"Owls"},"lists":[]}})", true, true},
      {"a list without the player",
       R"({"code":0,"data":{"teamInfo":{"id":7,"name":"Owls"},"lists":[{"id":"3"}]}})", true, true},
      {"nobody logged in", kMembersWithMe, false, true},
  };
  // Read before the loop, because the last case deletes the stored user and the end of each round
  // saves this one again.
  const auto user = UserSession::GetLoginUserInfo();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server_.Reply("GET", "/team/memberlists", {200, c.members});
    server_.Reply("POST", "/team/out", {200, R"({"code":0,"data":{}})"});
    if (!c.loggedIn) {
      // The user is held both in the preferences and in a cache, so both are dropped for the
      // player to count as logged out.
      PrefsStore::DeleteKey(UserSession::PREF_KEY);
      UserSession::ForgetCache();
    }
    TeamDataStore::SaveJoinedTeam(7);
    // The server keeps requests from earlier cases, so only those from this index on belong to the
    // current one.
    const size_t before = server_.Requests().size();
    auto sent = [&](const char* path) {
      // Works on one copy, so the size and the entries agree even if another request arrives
      // during the loop.
      const auto requests = server_.Requests();
      for (size_t i = before; i < requests.size(); ++i) {
        if (requests[i].path == path) return true;
      }
      return false;
    };
    TeamController* page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(test::PumpFramesUntil([&] { return sent("/team/memberlists"); }));
    // The case that stays in the team has no event to wait for, so a fixed run of frames gives an
    // unwanted /team/out time to show up.
    test::PumpFrames(60);
    const bool sentOut = sent("/team/out");
    EXPECT_EQ(sentOut, c.leaves) << "the server is told the player left";
    EXPECT_EQ(TeamDataStore::HasTeam(), !c.leaves);
    EXPECT_EQ(page->UnJoinTeamContainer->activeSelf(), c.leaves);
    // Closed and pumped so that the next case opens the page anew with its own replies.
    DialogManager::ForceClose(DialogNames::TeamDialog);
    Frames(3);
    UserSession::SaveUserInfo(user);
  }
}

TEST_F(TeamPageTest, TheServersDailyHelpLimitStopsTheNextHelpOnTheDevice) {
  // Helps given on another device used up the day the server counts.
  TeamDataStore::SaveJoinedTeam(7);
  // The ask has 0 of 3 helps, so the row itself allows a press and only the daily limit can refuse
  // one.
  server_.Reply("GET", "/help/sendLists",
                {200, R"({"code":0,"data":{"lists":[{"askId":5,"userId":"3","name":"Ann",
                         "helpCount":0,"totalCount":3,"status":0}]}})"});
  server_.Reply("POST", "/help/helpAsk", {200, R"({"code":129,"msg":"helped enough"})"});
  TeamController* page = Open();
  ASSERT_TRUE(page);
  TeamAskHelpPanel* panel = page->teamHelpPanel.get();
  ASSERT_TRUE(panel);
  ASSERT_TRUE(test::PumpFramesUntil([&] { return !panel->askItemList.empty(); }));
  TeamAskHelpItem* row = panel->askItemList[0].get();
  ASSERT_TRUE(row);
  auto helps = [&] {
    int n = 0;
    for (const auto& r : server_.Requests()) n += r.path == "/help/helpAsk" ? 1 : 0;
    return n;
  };
  row->OnHelpClick();
  // Waits for the request and for the row's flag to clear. With the flag down, the refusal of the
  // second press below cannot come from a request still running.
  ASSERT_TRUE(test::PumpFramesUntil([&] { return helps() == 1 && !row->isAskClicked; }));
  // Code 129 raises the local count straight to the limit, although no help from this device
  // succeeded.
  EXPECT_EQ(TeamDataStore::GetHelpedCount(), TeamDataStore::kHelpsPerDay);
  row->OnHelpClick();
  test::PumpFrames(10);
  EXPECT_EQ(helps(), 1) << "the rest of the day is refused on the device, with its message";
}

}  // namespace
}  // namespace qv
