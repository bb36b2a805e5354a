// The wallpaper shop on its real templates: buying boxes of pieces against the coins and the
// five-box limit, the order of the grid, and what a tap on each kind of cell does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "economy/economy_fixture.h"
#include "economy/ports.h"
#include "economy/shop_dialog.h"
#include "economy/small_economy_dialogs.h"
#include "economy/wallpaper_cell.h"
#include "economy/wallpaper_dialogs.h"
#include "economy/wallpaper_manager.h"
#include "economy/wallpaper_progress_list.h"
#include "economy/wallpaper_shop_dialog.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/atomic_file.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/images/web_image_cache_store.h"
#include "services/images/web_image_download_manager.h"
#include "support/stand_in_server.h"
#include "support/temp_folder.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/dialogs/tip_controller.h"

namespace qv::test {
namespace {

// Runs the shop against the real manager, with server themes put straight into its list. The
// helpers read back what the player would see, such as labels, tips, messages and grid order, and
// the tests compare that with the stored coins, counts and progress.
class WallpaperShopTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    WallpaperManager::ResetInstance();
    WallpaperShopDialog::RegisterTemplate();
    WallPaperIntroduceDialog::RegisterTemplate();
    WallPaperCollectedDialog::RegisterTemplate();
    WallPaperUnlockDialog::RegisterTemplate();
    LackCoinsDialog::RegisterTemplate();
    ShopDialog::RegisterTemplate();
    tips = TipController::Create();
  }
  void TearDown() override {
    WallpaperManager::ResetInstance();
    EconomyFixture::TearDown();
  }
  WallpaperManager& Papers() { return WallpaperManager::Instance(); }
  // The level goes in first because InitData grants the packaged themes according to it.
  void Init(int atLevel) {
    level = atLevel;
    Papers().InitData();
  }
  std::shared_ptr<WallPaperInfo> Server(int id, int max, int have) {
    auto info = std::make_shared<WallPaperInfo>();
    info->id = id;
    info->maxProgress = max;
    PrefsStore::SetInt(WallPaperInfo::kProgressKeyPrefix + std::to_string(id), have);
    Papers().ThemeInfos.push_back(info);
    return info;
  }
  // Adds the difference to the current balance, which is negative when the player has more: going
  // from 500 to 99 adds -401.
  void SetCoins(int coins) { UserItems::AddCredits(coins - UserItems::GetCredits(), false, true); }
  // Null if something other than the shop is on top after the frames, so callers check the result
  // before using it.
  WallpaperShopDialog* Open() {
    EXPECT_TRUE(WallpaperShopDialog::ShowDialog());
    Frames(3);
    return dynamic_cast<WallpaperShopDialog*>(DialogManager::GetTopDialog());
  }
  static std::string Label(WallpaperShopDialog* shop) { return shop->limitTimeTxt->text(); }
  // Empty when there is no tip, which lets cases that expect none compare with an empty string.
  std::string Tip() const {
    SceneObject* tip = tips->currentTip();
    Text* t = tip ? tip->GetComponentInChildren<Text>() : nullptr;
    return t ? t->text() : std::string();
  }
  std::string TopMessage() {
    auto* message = dynamic_cast<MessageDialog*>(DialogManager::GetTopDialog());
    return message && message->messageTxt ? message->messageTxt->text() : std::string();
  }
  // Reads the models behind the grid, so themes count even if no cell has been made for them;
  // CellOf below finds only those that have one.
  std::vector<int> GridIds(WallpaperShopDialog* shop) {
    std::vector<int> ids;
    for (const auto& info : shop->inProgressPaperLeader->models) ids.push_back(info->id);
    return ids;
  }
  // The cell the grid shows for theme `id`.
  WallpaperCell* CellOf(WallpaperShopDialog* shop, int id) {
    for (const auto& c : shop->inProgressPaperLeader->cellContainers) {
      // A container may have no element, or an element with no theme bound yet, so each step is
      // checked before the id is read.
      if (c && c->Element && c->Element->dataSource && c->Element->dataSource->id == id) {
        return c->Element.get();
      }
    }
    return nullptr;
  }

  int level = 1;
  ScopedPort<int()> levelPort_{economy::ports().maxAvailableLevel, [this] { return level; }};
  // The wallpapers open at level 12.
  ScopedPort<bool(int)> enabledPort_{economy::ports().wallpaperEnabled,
                                     [](int l) { return l >= 12; }};
  TipController* tips = nullptr;
};

TEST_F(WallpaperShopTest, BoxesAreSoldForCoinsUntilTheFifthAndNeverWithNothingToFill) {
  struct Case {
    const char* name;
    int bought, coins;
    bool incomplete;
    std::string message;  // empty: a box is sold
    bool lackOfCoins;
    std::string label;  // after the click
    int recorded;
  };
  const std::string limit = "You've reach the limit. Please come back at Level 60.";
  // From level 57 the limit runs to 60. The fifth box is still sold and switches the label at
  // once, while the third only moves the counter to 3/5. A click one coin short of the price of
  // 100 sells nothing but is still recorded, whereas the limit and the nothing-to-fill message
  // stop the click before it is recorded.
  const Case cases[] = {
      {"limit holds", 5, 500, true, limit, false, "Next Purchase: Level 60 Unlock", 0},
      {"fifth box", 4, 500, true, "", false, "Next Purchase: Level 60 Unlock", 1},
      {"third box", 2, 500, true, "", false, "Limited: 3/5", 1},
      {"nothing to fill", 0, 500, false, WallpaperShopDialog::kNothingToCollect, false,
       "Limited: 0/5", 0},
      {"short of coins", 0, 99, true, "", true, "Limited: 0/5", 1},
  };
  for (const Case& c : cases) {
    DialogManager::Clear();
    // The bought count, the limit and the pieces all live in the preferences, so without this a
    // case would inherit the purchases of the one before.
    PrefsStore::DeleteAll();
    WallpaperManager::ResetInstance();
    bridge->firebase.clear();
    Init(57);
    // The limit needs the level at which it began as well as the count: 57 here gives the 60 in
    // the message and the label.
    if (c.bought == 5) PrefsStore::SetInt(WallpaperManager::kLimitLevelKey, 57);
    PrefsStore::SetInt(WallpaperManager::kBuyCountKey, c.bought);
    auto theme = Server(90, 30, c.incomplete ? 0 : 30);
    SetCoins(c.coins);
    WallpaperShopDialog* shop = Open();
    ASSERT_NE(shop, nullptr) << c.name;
    // At the limit the button only looks disabled. It still takes the click below, which is how
    // the player gets to see the message.
    EXPECT_EQ(shop->buyButton->gameObject()->GetComponent<Image>()->sprite()->name,
              c.bought == 5 ? "Sprites/btn_disabled" : "Sprites/btn_accent")
        << c.name;

    shop->buyButton->onClick().Invoke();
    Frames(2);
    const bool sold = c.message.empty() && !c.lackOfCoins;
    EXPECT_EQ(UserItems::GetCredits(), c.coins - (sold ? 100 : 0)) << c.name;
    EXPECT_EQ(WallpaperManager::GetRecodeBuyPackCount(), c.bought + (sold ? 1 : 0)) << c.name;
    // A theme with nothing left to fill starts at 30, so its starting pieces are taken off and the
    // result is only what this click added.
    const int pieces = theme->currentProgress() - (c.incomplete ? 0 : 30);
    if (sold) {
      EXPECT_GE(pieces, 1) << c.name;
      EXPECT_LE(pieces, 11) << c.name;  // one theme to fill: the second share is not given
    } else {
      EXPECT_EQ(pieces, 0) << c.name;
    }
    if (!c.message.empty()) {
      EXPECT_EQ(TopMessage(), c.message) << c.name;
    }
    EXPECT_EQ(DialogManager::IsDialogShowing(LackCoinsDialog::kName), c.lackOfCoins) << c.name;
    EXPECT_EQ(Label(shop), c.label) << c.name;
    EXPECT_EQ(bridge->FirebaseCount("wallpaper_chip_buy"), c.recorded) << c.name;
  }
}

TEST_F(WallpaperShopTest, TheGridListsOwnedThenPackagedThenCollectingThemes) {
  // Level 151 is past the 140 that Rain needs and short of the level for -2, which is why -2 is
  // listed with the locked themes.
  Init(151);  // owns Night1 and Rain
  Server(70, 10, 4);
  Server(71, 10, 10);
  auto special = Server(72, 5, 1);
  special->isSpecialSource = true;
  // Set before opening, because the grid takes its leading theme at that moment.
  WallpaperManager::SetCurrentTheme(-4);
  WallpaperShopDialog* shop = Open();
  ASSERT_NE(shop, nullptr);
  // The special theme shows only once complete; the theme in use at opening leads.
  EXPECT_EQ(GridIds(shop), (std::vector<int>{-4, -1, -2, -5, -3, 70, 71}));

  CellOf(shop, -1)->OnClickEvent();
  Frames(2);
  EXPECT_EQ(WallpaperManager::GetCurrentTheme(), -1);
  // Writes the fifth of five pieces directly, which tells nobody, so the list is refreshed by hand
  // afterwards to bring the special theme in.
  PrefsStore::SetInt(WallPaperInfo::kProgressKeyPrefix + std::string("72"), 5);
  Papers().RefreshThemeList(false);
  Frames(2);
  // -4 still leads although -1 is now in use: applying a theme moves the mark but does not reorder
  // an open grid, so cells do not jump under the player's finger.
  EXPECT_EQ(GridIds(shop), (std::vector<int>{-4, -1, -2, -5, -3, 70, 71, 72}));
  // The in-use mark moved to the theme just applied.
  EXPECT_TRUE(CellOf(shop, -1)->useImg->activeSelf());
  EXPECT_FALSE(CellOf(shop, -4)->useImg->activeSelf());
  EXPECT_EQ(CellOf(shop, -5)->unlockTxt->text(), "Level 280 unlock");
  EXPECT_EQ(CellOf(shop, 70)->progressTxt->text(), "4/10");
  EXPECT_TRUE(CellOf(shop, 71)->redeemBtn->gameObject()->activeSelf());
  EXPECT_FALSE(CellOf(shop, 70)->redeemBtn->gameObject()->activeSelf());
}

TEST_F(WallpaperShopTest, ATapAppliesExplainsExchangesOrCountsTheMissingPieces) {
  struct Case {
    const char* name;
    int id;
    std::string tip;
    const char* dialog;
    std::string dialogText;
    int current;
  };
  // One case for each kind of cell. Only the owned theme -4 changes the current one; the others
  // leave -1 in place, and tapping the theme already in use still reports success. For theme 80
  // the dialog's number is what is lacking, 10-7=3.
  const Case cases[] = {
      {"owned", -4, "Change wallpaper success!", nullptr, "", -4},
      {"owned and in use", -1, "Change wallpaper success!", nullptr, "", -1},
      {"packaged, locked", -5, "Unlock at level 280", nullptr, "", -1},
      {"collecting", 80, "", WallPaperIntroduceDialog::kName,
       "YOU HAVE TO COLLECT <color=#21f1fe>3 PIECES</color> TO UNLOCK THIS WALLPAPER", -1},
      {"complete", 81, "", WallPaperCollectedDialog::kName, "", -1},
  };
  for (const Case& c : cases) {
    DialogManager::Clear();
    Seconds(2);  // the last case's tip fades out
    PrefsStore::DeleteAll();
    WallpaperManager::ResetInstance();
    bridge->firebase.clear();
    Init(151);
    Server(80, 10, 7);
    Server(81, 10, 10);
    WallpaperManager::SetCurrentTheme(-1);
    WallpaperShopDialog* shop = Open();
    ASSERT_NE(shop, nullptr);
    WallpaperCell* cell = CellOf(shop, c.id);
    ASSERT_NE(cell, nullptr) << c.name;
    // Goes through the cell's own button instead of calling the handler, so the wiring between the
    // two is tested as well.
    cell->gameObject()->GetComponent<Button>()->onClick().Invoke();
    Frames(3);
    EXPECT_EQ(Tip(), c.tip) << c.name;
    EXPECT_EQ(WallpaperManager::GetCurrentTheme(), c.current) << c.name;
    if (c.dialog) {
      EXPECT_TRUE(DialogManager::IsDialogShowing(c.dialog)) << c.name;
    }
    if (!c.dialogText.empty()) {
      auto* intro = dynamic_cast<WallPaperIntroduceDialog*>(DialogManager::GetTopDialog());
      ASSERT_NE(intro, nullptr) << c.name;
      EXPECT_EQ(intro->messageTxt->text(), c.dialogText);
    }
    // Only the complete theme counts as exchanged; the taps on the other cells must leave this
    // event out.
    EXPECT_EQ(bridge->FirebaseCount("wallpaper_exchanged_81"), c.id == 81 ? 1 : 0) << c.name;
  }
}

TEST_F(WallpaperShopTest, TheShopNoticeOpensOnceAndLeadsToTheShop) {
  Init(5);
  // The refusal at level 5 must not use up the notice, since after the reset it still has to open
  // at level 12.
  EXPECT_FALSE(WallPaperUnlockDialog::ShowDialog());  // not open yet at level 5
  WallpaperManager::ResetInstance();
  Init(12);
  ASSERT_TRUE(WallPaperUnlockDialog::ShowDialog());
  Frames(3);
  // Asked again while the first one is up, the notice refuses, so it cannot be stacked on itself.
  EXPECT_FALSE(WallPaperUnlockDialog::ShowDialog());
  auto* notice = dynamic_cast<WallPaperUnlockDialog*>(DialogManager::GetTopDialog());
  ASSERT_NE(notice, nullptr);
  notice->openButton->onClick().Invoke();
  Seconds(1);
  EXPECT_FALSE(DialogManager::IsDialogShowing(WallPaperUnlockDialog::kName));
  EXPECT_TRUE(DialogManager::IsDialogShowing(WallpaperShopDialog::kName));
  // The shop is already showing, and it too refuses a second copy of itself.
  EXPECT_FALSE(WallpaperShopDialog::ShowDialog());
}

// Pictures of the server's themes come from their addresses: thumbnails retry three times, and a
// finished theme is handed over only once its big picture has arrived.
class WallpaperPictureTest : public WallpaperShopTest {
 protected:
  void SetUp() override {
    WallpaperShopTest::SetUp();
    // The picture cache is shared by the whole process. A picture left in memory could be shown
    // without a request, and the request counts below would be wrong.
    WebImageCacheStore::Instance().ClearMemory();
    // Downloads run through this component, so it must exist before a dialog asks for a picture.
    SceneObject::Create("master")->AddComponent<WebImageDownloadManager>();
    auto texture = Texture::Create(4, 6);
    const std::string path = dir.Join("p.png");
    EXPECT_TRUE(texture->SavePng(path));
    EXPECT_EQ(AtomicFile::ReadText(path, png), AtomicFile::ReadStatus::kOk);
  }
  void TearDown() override {
    WebImageCacheStore::Instance().ClearMemory();
    WallpaperShopTest::TearDown();
  }
  // Answers `path` with the picture after `failures` refusals.
  std::string Serve(const std::string& path, int failures) {
    // Shared ownership keeps the counter alive after this function returns, as the handler runs
    // later and must remember earlier requests. With 2 failures the requests get 404, 404 and then
    // the picture.
    auto left = std::make_shared<int>(failures);
    server.Handle("GET", path, [this, left](const StandInRequest&) {
      if ((*left)-- > 0) return StandInReply{404, "gone"};
      return StandInReply{200, png, "image/png"};
    });
    return server.base_url() + path;
  }
  int Asked(const std::string& path) const {
    int n = 0;
    // The comparison adds 1 for each request to this path, so requests for other pictures do not
    // count.
    for (const auto& r : server.Requests()) n += r.path == path;
    return n;
  }

  test::TempFolder dir;
  StandInServer server;
  std::string png;
};

TEST_F(WallpaperPictureTest, ThumbnailsRetryThreeTimesThenKeepTheLoadingMark) {
  struct Case {
    int failures;
    int asked;
    bool loading;
  };
  // The first try plus at most three retries makes four requests. Three failures still succeed on
  // the fourth request, whereas nine stop after four and leave the loading mark on.
  const Case cases[] = {{0, 1, false}, {2, 3, false}, {3, 4, false}, {9, 4, true}};
  int id = 300;
  for (const Case& c : cases) {
    DialogManager::Clear();
    WallpaperManager::ResetInstance();
    Init(20);
    // Each case has its own id and path, so its request count starts at zero and no picture cached
    // by an earlier case can answer for it.
    const std::string path = "/thumb" + std::to_string(id) + ".png";
    auto theme = Server(id++, 10, 2);
    theme->thumbnailUrl = Serve(path, c.failures);
    WallpaperShopDialog* shop = Open();
    ASSERT_NE(shop, nullptr);
    WallpaperCell* cell = CellOf(shop, theme->id);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(RunUntil([&] {
      return Asked(path) >= c.asked && cell->loadingImg->activeSelf() == c.loading;
    })) << c.failures;
    // The wait above ends as soon as the expected count is reached; the extra second gives one
    // request too many the chance to show up.
    Seconds(1);
    EXPECT_EQ(Asked(path), c.asked) << c.failures;
    EXPECT_EQ(cell->loadingImg->activeSelf(), c.loading) << c.failures;
    // Binding the same theme again downloads nothing more.
    cell->SetData(theme);
    Seconds(1);
    EXPECT_EQ(Asked(path), c.asked) << c.failures;
  }
}

TEST_F(WallpaperPictureTest, AFinishedThemeIsOwnedOnlyOnceItsBigPictureArrives) {
  for (const bool arrives : {true, false}) {
    DialogManager::Clear();
    // Lets an earlier tip fade, because the wait below takes any tip as the sign of failure.
    Seconds(2);
    WallpaperManager::ResetInstance();
    Init(20);
    // The second pass uses another id and address, so neither the ownership nor the picture cached
    // in the first pass can make it succeed.
    const int id = arrives ? 400 : 401;
    auto theme = Server(id, 10, 10);
    // 99 refusals are more than the download will try, so in that pass the picture never arrives.
    theme->bigPicUrl = Serve("/big" + std::to_string(id) + ".png", arrives ? 0 : 99);
    int selected = 0;
    WallPaperCollectedDialog::ShowDialog(
        std::make_shared<WallPaperCollectedDialogContext>(theme, [&selected] { ++selected; }));
    // Ends on either outcome, ownership or the failure tip, so both passes share one wait and the
    // checks after it tell them apart.
    EXPECT_TRUE(RunUntil([&] { return WallpaperManager::CheckIsGot(id) || !Tip().empty(); }));
    Frames(3);
    EXPECT_EQ(WallpaperManager::CheckIsGot(id), arrives);
    if (arrives) {
      auto* d = dynamic_cast<WallPaperCollectedDialog*>(DialogManager::GetTopDialog());
      ASSERT_NE(d, nullptr);
      EXPECT_TRUE(d->viewTransform->activeSelf());
      // The selection callback belongs to this button: owning the theme is not enough to put it to
      // use.
      d->useButton->onClick().Invoke();
      Seconds(1);
      EXPECT_EQ(selected, 1);
      EXPECT_EQ(bridge->FirebaseCount("wallpaper_exchanged_400"), 1);
    } else {
      EXPECT_EQ(Tip(), WallPaperCollectedDialog::kFailedTip);
      Seconds(1);
      // After a failed download the dialog closes by itself without running the callback, and the
      // theme stays complete but not owned.
      EXPECT_FALSE(DialogManager::IsDialogShowing(WallPaperCollectedDialog::kName));
      EXPECT_EQ(selected, 0);
    }
  }
}

}  // namespace
}  // namespace qv::test
