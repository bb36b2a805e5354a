// The wheel match against a stand-in game server: the player without a login, the strip slowing
// onto the found user's portrait, portraits from memory, from the data folder and too late from
// the web, replies that name nobody, a failed request and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "battles/match_fixture.h"
#include "battles/match_spin_cell.h"
#include "battles/portraits.h"
#include "battles/wheel_match_dialog.h"
#include "battles/wheel_match_spin.h"
#include "core/player/user_items.h"
#include "core/util/app_globals.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/save_queue.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "events/wheel_player_info.h"
#include "game/wiring/wiring.h"
#include "platform/platform_bridge.h"
#include "services/account/user_session.h"
#include "services/images/picture_manager.h"
#include "support/frame_pump.h"
#include "ui/dialogs/message_dialog.h"

namespace qv {
namespace {

// Holds the dialog through a Ref and not a raw pointer, since several tests go on asking about it
// after it may have closed. The helpers build on one another: Open fills dialog_, UntilFound waits
// on it, and ResultFace may be used only once UntilFound has returned true.
class WheelMatchTest : public test::MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    MessageDialog::RegisterTemplate();
    // A known balance, which the first test expects to read back as "700".
    UserItems::credit().SetAmount(700);
    // Registered for every test, so a test only has to choose the reply that names the opponent.
    server_.Reply("GET", "/p1.png", {200, ReadAsset("Portraits/1.png"), "image/png"});
  }

  std::string Url(const std::string& path) const { return server_.base_url() + path; }
  // The name is padded with two spaces on each side, so a test that reads "Ann" on screen also
  // proves that the shown name is trimmed. An empty picture gives an empty profileUrl.
  std::string Found(const std::string& picture) const {
    return R"({"code":0,"data":{"userId":"5","name":"  Ann  ","profileUrl":")" + picture + R"("}})";
  }
  // Returns null when the top dialog is of another type, so callers assert the result before they
  // use it.
  WheelMatchDialog* Open() {
    WheelMatchDialog::ShowDialog(false, "Main_New");
    // Taken before any frame: a fast refusal may close the dialog in the first one.
    auto* d = dynamic_cast<WheelMatchDialog*>(DialogManager::GetTopDialog());
    dialog_ = Ref<WheelMatchDialog>(d);
    return d;
  }
  // The alive test comes first, so the dialog manager is asked only about a dialog that still
  // exists.
  bool Gone() const { return !dialog_.alive() || !DialogManager::Contains(dialog_.get()); }
  std::string Name(const Ref<Text>& t) const { return t ? t->text() : "<none>"; }
  // Runs until the strip has stopped on its result.
  bool UntilFound() {
    // dialog_ is tested on every pass, because the dialog can close while the wait is running.
    return Until([&] { return dialog_ && dialog_->wheelMatchSpin->ResultCell() != nullptr; });
  }
  std::shared_ptr<Texture> ResultFace() const {
    return dialog_->wheelMatchSpin->ResultCell()->headImage->texture();
  }
  // Compares texture pointers, not pixels: a downloaded picture is never a strip face, even if it
  // looks the same as one.
  bool IsSpinFace(const std::shared_ptr<Texture>& t) const {
    const auto& faces = portraits::Spin();
    return std::find(faces.begin(), faces.end(), t) != faces.end();
  }

  Ref<WheelMatchDialog> dialog_;
};

TEST_F(WheelMatchTest, TheStripSlowsOntoTheFoundPlayersPortrait) {
  server_.Reply("GET", "/level/randUser", {200, Found(Url("/p1.png"))});
  WheelMatchDialog* d = Open();
  ASSERT_TRUE(d);
  EXPECT_EQ(Name(d->playerName), "You") << "nobody is logged in";
  EXPECT_EQ(Name(d->playerCoinText), "700");
  ASSERT_TRUE(Until([&] { return Requests("/level/randUser") == 1; }));
  for (const auto& r : server_.Requests()) {
    if (r.path == "/level/randUser") {
      EXPECT_NE(r.target.find("userId="), std::string::npos);
      EXPECT_EQ(r.Param("userId"), "") << "no user: an empty id";
    }
  }
  EXPECT_EQ(Name(d->robotoName), WheelMatchDialog::kSearchingText);
  WheelMatchSpin* spin = d->wheelMatchSpin.get();
  // Read before the strip slows down, because the same field holds the reduced speed later.
  const float speed = spin->spinSpeed;
  // 2.5 s lies between the start of the spin at 1.7 s and the find at 3 s, so the strip must be
  // moving while the label still says searching.
  Seconds(2.5f);
  EXPECT_TRUE(spin->isRunning) << "the strip spins from 1.7 s";
  EXPECT_GT(spin->recycledRows, 2) << "cells leave at the bottom and come back on top";
  EXPECT_EQ(Name(d->robotoName), WheelMatchDialog::kSearchingText) << "the find shows after 3 s";

  ASSERT_TRUE(UntilFound());
  EXPECT_EQ(Name(d->robotoName), "Ann");
  EXPECT_NEAR(spin->spinSpeed, speed / 5, 0.01f) << "slowed to a fifth";
  EXPECT_TRUE(spin->isComplete);
  EXPECT_FALSE(spin->isRunning);
  const auto portrait =
      PictureManager::GetRankingHeadProtrait(PictureManager::KeyOf(Url("/p1.png")));
  ASSERT_TRUE(portrait) << "the downloaded portrait is kept";
  EXPECT_EQ(ResultFace(), portrait);
  const Vector2 at = spin->ResultCell()->rectTransform()->anchoredPosition();
  EXPECT_NEAR(at.x, 0, 0.01f);
  EXPECT_NEAR(at.y, 0, 0.01f);
  ASSERT_EQ(d->playerInfos.size(), 2u);
  EXPECT_EQ(d->playerInfos[1]->userName, "Ann");
  // The coins on screen are 100 more than the stored ones: a text of "850" goes with a stored 750.
  EXPECT_EQ(d->playerInfos[1]->coins, std::stoi(Name(d->robotoCoinText)) - 100);
  EXPECT_EQ(d->OpponentPortrait(), portrait);
  Seconds(0.3f);
  EXPECT_FALSE(d->cancelButton->gameObject()->activeSelf()) << "too late to cancel";
}

TEST_F(WheelMatchTest, APortraitComesFromMemoryThenFromTheDataFolderBeforeTheWeb) {
  const std::string url = Url("/p1.png");
  // Where the portrait lies before the dialog opens, and how many web requests that should cost.
  struct Case {
    const char* what;
    bool inMemory;
    bool onDisk;
    int downloads;
  };
  const Case cases[] = {{"seen before in this run", true, false, 0},
                        {"saved by an earlier run", false, true, 0},
                        {"new", false, false, 1}};
  server_.Reply("GET", "/level/randUser", {200, Found(url)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both stores are emptied in every round. Otherwise the file written for the second case would
    // still be there in the third, which expects one download.
    PictureManager::ClearMemory();
    std::filesystem::remove(PictureManager::LocalPath(url));
    // A strip face serves as the remembered portrait, so the result can be recognised by its
    // pointer.
    auto known = portraits::Spin()[3];
    if (c.inMemory) PictureManager::AddRankingHeadProtrait(PictureManager::KeyOf(url), known);
    const std::string bytes = ReadAsset("Portraits/2.png");
    if (c.onDisk) {
      // The stream is a temporary that closes at the end of this statement, so the file is
      // complete before the dialog looks for it.
      std::ofstream(PictureManager::LocalPath(url), std::ios::binary) << bytes;
    }
    // Requests add up over the rounds, so only the difference belongs to this case.
    const int before = Requests("/p1.png");
    ASSERT_TRUE(Open());
    ASSERT_TRUE(UntilFound());
    EXPECT_EQ(Requests("/p1.png") - before, c.downloads);
    if (c.inMemory) {
      EXPECT_EQ(ResultFace(), known);
    } else {
      EXPECT_FALSE(IsSpinFace(ResultFace())) << "the player's own portrait";
      // Flushed first, so that a save still in the queue has reached the disk when the file is
      // looked for.
      SaveQueue::Flush();
      EXPECT_TRUE(std::filesystem::exists(PictureManager::LocalPath(url)))
          << "a portrait from the web is kept for the next run";
    }
    DialogManager::Clear();
    Frames(2);
  }
}

TEST_F(WheelMatchTest, APortraitLaterThanFiveSecondsGivesOneStripFace) {
  // The last argument holds the reply back until ReleaseHanging is called.
  server_.Reply("GET", "/slow.png", {200, ReadAsset("Portraits/3.png"), "image/png", true});
  server_.Reply("GET", "/level/randUser", {200, Found(Url("/slow.png"))});
  WheelMatchDialog* d = Open();
  ASSERT_TRUE(d);
  ASSERT_TRUE(Until([&] { return Requests("/slow.png") == 1; }));
  Run(4);
  EXPECT_EQ(d->wheelMatchSpin->ResultCell(), nullptr) << "still waiting for the portrait";
  ASSERT_TRUE(UntilFound());
  // Remembered before the release, so the late picture has something to be compared with.
  const auto face = ResultFace();
  EXPECT_TRUE(IsSpinFace(face));
  server_.ReleaseHanging();
  Run(0.5f);
  EXPECT_EQ(ResultFace(), face) << "the late picture changes nothing";
  EXPECT_EQ(d->OpponentPortrait(), face);
}

TEST_F(WheelMatchTest, AReplyThatNamesNobodyKeepsSearchingAndAnErrorCloses) {
  // The reply succeeds and carries a name but no userId, and that alone counts as naming nobody.
  server_.Reply("GET", "/level/randUser", {200, R"({"code":0,"data":{"name":"Ann"}})"});
  WheelMatchDialog* d = Open();
  ASSERT_TRUE(d);
  Run(6);
  EXPECT_FALSE(Gone());
  EXPECT_EQ(Name(d->robotoName), WheelMatchDialog::kSearchingText);
  EXPECT_TRUE(d->wheelMatchSpin->isRunning);
  EXPECT_TRUE(d->cancelButton->gameObject()->activeSelf()) << "the player may still cancel";
  d->OnClickCancel();
  // The first dialog must be gone before the next Open points dialog_ at a new one.
  ASSERT_TRUE(Until([&] { return Gone(); }));

  server_.Reply("GET", "/level/randUser", {500, "down", "text/plain"});
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Until([&] { return Gone(); }));
  EXPECT_TRUE(DialogManager::IsDialogShowing("MessageDialog"));
}

TEST_F(WheelMatchTest, TheBackKeyDoesNothingAndALoggedInPlayerIsNamed) {
  auto user = std::make_shared<LoginUserInfo>();
  user->Id = "42";
  user->Name = "  Kim ";
  user->AuthType = LoginType::Guest;
  UserSession::SaveUserInfo(user);
  // The reply is held back, so the search is still open when the back key arrives.
  server_.Reply("GET", "/level/randUser", {200, Found(""), "application/json", true});
  WheelMatchDialog* d = Open();
  ASSERT_TRUE(d);
  EXPECT_EQ(Name(d->playerName), "Kim");
  // Only the label is trimmed; the player record keeps the name as it was saved.
  EXPECT_EQ(d->playerInfos[0]->userName, "  Kim ");
  // The key press is reported as handled, yet the dialog stays.
  EXPECT_TRUE(DialogManager::ProcessEscapeRequest());
  Frames(3);
  EXPECT_FALSE(Gone());
  ASSERT_TRUE(Until([&] { return Requests("/level/randUser") == 1; }));
  EXPECT_EQ(server_.Requests().back().Param("userId"), "42");
}

}  // namespace
}  // namespace qv
