// The battle match screen against a stand-in game server: a logged-in player goes straight to the
// opponents, a guest login first and its 4 s limit, late and failed head pictures, replies that
// cannot make a match, cancelling, and the VS letters ending centred.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "battles/match_fixture.h"
#include "battles/match_item.h"
#include "battles/match_player_info.h"
#include "battles/mole_online_match_dialog.h"
#include "battles/portraits.h"
#include "core/util/app_globals.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/wiring/wiring.h"
#include "platform/platform_bridge.h"
#include "services/account/user_session.h"
#include "services/images/picture_manager.h"
#include "support/frame_pump.h"
#include "ui/dialogs/tip_controller.h"

namespace qv {
namespace {

// Plays the match dialog against scripted server replies and watches it until it is matched or
// closed. A test usually logs a player in, registers the replies, calls Open and then lets frames
// run with Until or Run. Replies must be registered before Open, since the dialog may send its
// requests at once. Open keeps the dialog in dialog_, and Gone, PlaceName and PlaceHead read its
// state from there, while Tip reads the message on screen. Request counts cover the whole test, so
// loops compare against a count taken beforehand.
class BattleMatchTest : public test::MatchFixture {
 protected:
  void SetUp() override {
    // The base class goes first because the replies below are registered on its server_.
    MatchFixture::SetUp();
    TipController::Create();
    server_.Reply("GET", "/p1.png", {200, ReadAsset("Portraits/1.png"), "image/png"});
    server_.Reply("GET", "/p2.png", {200, ReadAsset("Portraits/2.png"), "image/png"});
  }

  // Stores the user straight in the session without a server request, so the dialog finds a
  // logged-in player when it opens.
  void LogIn(const std::string& name) {
    auto user = std::make_shared<LoginUserInfo>();
    user->Id = "42";
    user->Name = name;
    user->AuthType = LoginType::Guest;
    UserSession::SaveUserInfo(user);
  }
  // Three opponents; `head` is the first one's picture path on the stand-in.
  std::string Opponents(const std::string& head = "/p1.png") const {
    const std::string base = server_.base_url();
    // The literal is cut where the server's address goes in, so Ann's picture becomes base +
    // "/p1.png" by default. Cy has an empty address, which is the case of a player without a
    // picture.
    return R"({"code":0,"data":{"lists":[{"name":"Ann","profileUrl":")" + base + head +
           R"("},{"name":"Bo","profileUrl":")" + base +
           R"(/p2.png"},{"name":"Cy","profileUrl":""}]}})";
  }
  MoleOnlineMatchDialog* Open(std::function<void()> cancel = nullptr, bool isBackHome = false) {
    MoleOnlineMatchDialog::ShowDialog(isBackHome, PlayMode::Mole, std::move(cancel));
    // Taken before any frame: a fast refusal may close the dialog in the first one.
    auto* top = dynamic_cast<MoleOnlineMatchDialog*>(DialogManager::GetTopDialog());
    // The cast gives null when no match dialog is on top, and Open then returns null; callers
    // assert on it before going on.
    dialog_ = Ref<MoleOnlineMatchDialog>(top);
    return top;
  }
  // alive is tested first, so a dialog that was already destroyed is not looked up in the manager.
  bool Gone() const { return !dialog_.alive() || !DialogManager::Contains(dialog_.get()); }
  // A missing controller, tip or text all give "", so an empty result means that no message is
  // showing.
  std::string Tip() const {
    TipController* tips = TipController::Instance();
    SceneObject* tip = tips ? tips->currentTip() : nullptr;
    Text* text = tip ? tip->GetComponentInChildren<Text>() : nullptr;
    return text ? text->text() : "";
  }
  std::string PlaceName(int i) const {
    // A name that is hidden gives "" even if its text is set, which lets tests see whether a place
    // has been revealed yet.
    Text* t = dialog_->matchItems[i]->nameTxt.get();
    return t && t->gameObject()->activeInHierarchy() ? t->text() : "";
  }
  std::shared_ptr<Texture> PlaceHead(int i) const {
    return dialog_->matchItems[i]->headImg->texture();
  }

  Ref<MoleOnlineMatchDialog> dialog_;
};

TEST_F(BattleMatchTest, ALoggedInPlayerIsMatchedAtOnceAndTheVsLettersEndCentred) {
  LogIn("Kim");
  server_.Reply("GET", "/level/randUserList", {200, Opponents()});
  MoleOnlineMatchDialog* d = Open();
  ASSERT_TRUE(d);
  // The letters are laid out away from the middle.
  const Vector2 vLaidOut = RectTransform::Of(*d->V)->anchoredPosition();
  EXPECT_GT(std::abs(vLaidOut.x) + std::abs(vLaidOut.y), 100.f);
  ASSERT_TRUE(Until([&] { return d->IsMatched(); }));
  EXPECT_EQ(Requests("/user/login"), 0) << "no guest login for a logged-in player";
  ASSERT_EQ(Requests("/level/randUserList"), 1);
  // Three opponents are asked for because the player takes the first of the four places.
  for (const auto& r : server_.Requests()) {
    if (r.path == "/level/randUserList") {
      EXPECT_EQ(r.Param("count"), "3");
    }
  }
  ASSERT_EQ(d->matchPlayerInfos.size(), 4u);
  EXPECT_TRUE(d->matchPlayerInfos[0]->isUser);
  const char* names[] = {"Kim", "Ann", "Bo", "Cy"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(PlaceName(i), names[i]) << i;
  EXPECT_EQ(PlaceHead(3), portraits::Default()) << "no picture: the default one";
  EXPECT_NE(PlaceHead(1), portraits::Default());

  // 1.1 s is enough for the letters and the places to come to rest. The letters must end in the
  // middle and fully opaque, the places at their laid-out positions.
  Seconds(1.1f);
  for (const Ref<Text>& letter : {d->V, d->S}) {
    const Vector2 at = RectTransform::Of(*letter)->anchoredPosition();
    EXPECT_NEAR(at.x, 0, 0.01f);
    EXPECT_NEAR(at.y, 0, 0.01f);
    EXPECT_NEAR(letter->color().a, 1, 0.01f);
  }
  for (const Ref<MatchItem>& place : d->matchItems) {
    const Vector2 at = RectTransform::Of(*place)->anchoredPosition();
    const Vector2 home = d->LaidOutPosition(place.get());
    EXPECT_NEAR(at.x, home.x, 0.01f);
    EXPECT_NEAR(at.y, home.y, 0.01f);
  }
  // The battle scenes come with the battles themselves; until then the match is left, and said.
  Seconds(1.2f);
  EXPECT_TRUE(Gone());
  bool logged = false;
  // Any line may hold the scene name, so the result is gathered over the whole log.
  for (const auto& line : log_lines()) logged |= line.find("WhacAMoleOnline") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(BattleMatchTest, ALoggedInPlayerWaitsForASlowServerWithoutATimer) {
  LogIn("Kim");
  // The last field holds the reply back until ReleaseHanging is called.
  server_.Reply("GET", "/level/randUserList", {200, Opponents(), "application/json", true});
  ASSERT_TRUE(Open());
  // Five seconds is past the 4 s limit of the guest login, so a limit wrongly applied here would
  // have closed the dialog.
  Run(5);
  EXPECT_FALSE(Gone()) << "only the guest login has a time limit";
  EXPECT_EQ(Tip(), "");
  server_.ReleaseHanging();
  EXPECT_TRUE(Until([&] { return dialog_->IsMatched(); }));
}

TEST_F(BattleMatchTest, TheGuestLoginDecidesOnceWithinFourSeconds) {
  struct Case {
    const char* what;
    test::StandInReply login;
    bool matched;
  };
  const std::string ok = R"({"code":0,"data":{"userId":"7","name":"Player_AbCdE","authType":3}})";
  const Case cases[] = {
      {"a quick answer", {200, ok}, true},
      {"a refusal", {200, R"({"code":500,"msg":"no"})"}, false},
      {"an answer after the time limit", {200, ok, "application/json", true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has to start without a user. The first one leaves a guest logged in, and with that
    // session the later cases would skip the login.
    UserSession::Logout(nullptr);
    UserSession::ForgetCache();
    server_.Reply("POST", "/user/login", c.login);
    server_.Reply("GET", "/level/randUserList", {200, Opponents()});
    // The count runs on from earlier cases, the first of which does fetch the list, so only a
    // change from this point matters.
    const int lists = Requests("/level/randUserList");
    ASSERT_TRUE(Open());
    if (c.matched) {
      ASSERT_TRUE(Until([&] { return dialog_->IsMatched(); }));
      EXPECT_EQ(PlaceName(0), "Player_AbCdE");
      continue;
    }
    // Six seconds leaves room for the 4 s limit to run out in the held-back case; the refusal
    // closes sooner.
    ASSERT_TRUE(Until([&] { return Gone(); }, 6));
    EXPECT_EQ(Tip(), MoleOnlineMatchDialog::kFailedText);
    // In the last case the good login arrives only now, after the dialog has closed. The half
    // second that follows gives it time to be handled, and it must neither log the user in nor ask
    // for opponents.
    server_.ReleaseHanging();
    Run(0.5f);
    EXPECT_EQ(Requests("/level/randUserList"), lists) << "a late login goes no further";
    EXPECT_FALSE(UserSession::IsLoggedIn());
    DialogManager::Clear();
    Frames(2);
  }
}

TEST_F(BattleMatchTest, AHeadPictureLaterThanSixSecondsShowsTheDefault) {
  LogIn("Kim");
  server_.Reply("GET", "/slow.png", {200, ReadAsset("Portraits/3.png"), "image/png", true});
  server_.Reply("GET", "/level/randUserList", {200, Opponents("/slow.png")});
  MoleOnlineMatchDialog* d = Open();
  // Waits for the opponents to arrive first, so that the following 5 s are measured from about
  // when the slow picture was asked for.
  ASSERT_TRUE(Until([&] { return d->matchPlayerInfos.size() == 4; }));
  Run(5);
  EXPECT_FALSE(d->IsMatched()) << "the slow head holds the match for up to 6 s";
  EXPECT_EQ(PlaceName(1), "");
  // 5 s have passed and up to 2 more are allowed, which takes in the 6 s limit.
  ASSERT_TRUE(Until([&] { return d->IsMatched(); }, 2));
  EXPECT_EQ(PlaceHead(1), portraits::Default());
  EXPECT_EQ(PlaceName(1), "Ann");
  // A picture that ran out of time ends at 1, while one that failed ends at -1 in the next test.
  // Both show the default head.
  EXPECT_EQ(d->matchPlayerInfos[1]->isReadyState, 1);
}

TEST_F(BattleMatchTest, AFailedHeadPictureShowsTheDefaultAndTheMatchGoesOn) {
  LogIn("Kim");
  server_.Reply("GET", "/broken.png", {404, "gone"});
  server_.Reply("GET", "/level/randUserList", {200, Opponents("/broken.png")});
  MoleOnlineMatchDialog* d = Open();
  ASSERT_TRUE(Until([&] { return d->IsMatched(); }));
  EXPECT_EQ(d->matchPlayerInfos[1]->isReadyState, -1);
  EXPECT_EQ(PlaceHead(1), portraits::Default());
}

TEST_F(BattleMatchTest, RepliesThatCannotMakeAMatchLeaveItWithATip) {
  // A user without a picture, so that no download can play a part in how these cases end.
  const std::string one = R"({"name":"Ann","profileUrl":""})";
  struct Case {
    const char* what;
    test::StandInReply reply;
  };
  // Two users and four users are both refused, so a match needs exactly three. The remaining
  // replies fail by their form, their code or their status.
  const Case cases[] = {
      {"not JSON", {200, "<html>busy</html>", "text/html"}},
      {"two users", {200, R"({"code":0,"data":{"lists":[)" + one + "," + one + "]}}"}},
      {"four users",
       {200, R"({"code":0,"data":{"lists":[)" + one + "," + one + "," + one + "," + one + "]}}"}},
      {"no list", {200, R"({"code":0,"data":{}})"}},
      {"a refusal", {200, R"({"code":401,"msg":"Not logged in"})"}},
      {"a server fault", {500, "oops", "text/plain"}},
  };
  LogIn("Kim");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server_.Reply("GET", "/level/randUserList", c.reply);
    int cancelled = 0;
    // The action holds a reference to this round's counter, so the dialog must be gone before the
    // round ends, which the next assertion makes sure of.
    ASSERT_TRUE(Open([&] { ++cancelled; }));
    ASSERT_TRUE(Until([&] { return Gone(); }));
    EXPECT_EQ(Tip(), MoleOnlineMatchDialog::kFailedText);
    EXPECT_EQ(cancelled, 1) << "leaving runs the cancel action";
    Frames(2);
  }
}

TEST_F(BattleMatchTest, CancellingClosesTheDialogAndRunsTheActionWhenThereIsOne) {
  LogIn("Kim");
  server_.Reply("GET", "/level/randUserList", {200, Opponents(), "application/json", true});
  // In the first round the action is an empty std::function. Calling one throws, so the dialog has
  // to check it before running it.
  for (bool withAction : {false, true}) {
    SCOPED_TRACE(withAction ? "with an action" : "without an action");
    int ran = 0;
    std::function<void()> action;
    if (withAction) action = [&] { ++ran; };
    ASSERT_TRUE(Open(action));
    Frames(5);
    // The opponent list is still held back, so the dialog is surely in the middle of its search
    // here.
    dialog_->OnClickCancel();
    Frames(2);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(ran, withAction ? 1 : 0);
    EXPECT_EQ(Tip(), "") << "backing out is no failure";
  }
}

TEST_F(BattleMatchTest, TheBackKeyDoesNotCloseTheSearch) {
  LogIn("Kim");
  server_.Reply("GET", "/level/randUserList", {200, Opponents(), "application/json", true});
  ASSERT_TRUE(Open());
  // The request reports true although the dialog stays open, so that result does not mean that
  // something was closed.
  EXPECT_TRUE(DialogManager::ProcessEscapeRequest());
  Frames(2);
  EXPECT_FALSE(Gone());
}

}  // namespace
}  // namespace qv
