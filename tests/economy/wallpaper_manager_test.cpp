// The wallpaper themes: the server list (parsed, cached, falling back), the packaged themes granted
// by level, pieces and the entry badge, how a bought box splits its pieces, the chip-pack limit and
// which live background goes with the theme and the level.
#include "economy/wallpaper_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/time/count_down_center.h"
#include "core/util/app_globals.h"
#include "economy/economy_fixture.h"
#include "economy/ports.h"
#include "economy/wall_paper_request.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/atomic_file.h"
#include "engine/util/random.h"
#include "services/images/web_image_cache_store.h"
#include "services/images/web_image_download_manager.h"
#include "services/server/event_content_api.h"
#include "services/server/response_cache.h"
#include "services/server/sync_data.h"
#include "support/stand_in_server.h"

namespace qv::test {
namespace {

// The manager is a single shared instance, so it is reset on both sides of each test; listed
// themes, listeners and the record of themes granted in this run would otherwise leak into the
// next one. Tests set the level and title through plain fields that the ports read back.
class WallpaperManagerTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    WallpaperManager::ResetInstance();
  }
  void TearDown() override {
    WallpaperManager::ResetInstance();
    EconomyFixture::TearDown();
  }
  WallpaperManager& Papers() { return WallpaperManager::Instance(); }
  // Keeps the order of the list, because the tests check the order as well as the contents.
  std::vector<int> Ids() {
    std::vector<int> ids;
    for (const auto& info : Papers().ThemeInfos) ids.push_back(info->id);
    return ids;
  }
  // A server theme of `max` pieces with `have` collected.
  std::shared_ptr<WallPaperInfo> Server(int id, int max, int have) {
    auto info = std::make_shared<WallPaperInfo>();
    info->id = id;
    info->maxProgress = max;
    // Collected pieces live in the preferences under the theme's id, not in the info object, so a
    // theme made here starts with whatever is written under that key. Clearing the preferences
    // resets its progress too.
    PrefsStore::SetInt(WallPaperInfo::kProgressKeyPrefix + std::to_string(id), have);
    Papers().ThemeInfos.push_back(info);
    return info;
  }

  // Assigning these fields in the middle of a test is enough to change what the manager sees,
  // since the port lambdas read them at each call. They are declared before the ports, so they are
  // destroyed after them and the lambdas never outlive what they read.
  int level = 1;
  int title = 0;
  ScopedPort<int()> levelPort_{economy::ports().maxAvailableLevel, [this] { return level; }};
  ScopedPort<int()> titlePort_{economy::ports().currentTitleLevel, [this] { return title; }};
  // The wallpapers open at level 12.
  ScopedPort<bool(int)> enabledPort_{economy::ports().wallpaperEnabled,
                                     [](int l) { return l >= 12; }};
};

// The order in which the packaged themes are listed, which is not the order of their numbers.
// Packaged themes have negative ids here, and the server themes in these tests have positive ones.
const std::vector<int> kLocalIds = {-1, -4, -2, -5, -3};

// Saving needs a path, so the picture goes through a file that is read back and then removed. The
// string holds raw bytes and may contain zeros, so its length must be kept when it is passed on.
std::string PngBytes(const std::string& folder) {
  const std::string path = folder + "/picture.png";
  EXPECT_TRUE(Texture::Create(4, 6)->SavePng(path));
  std::string bytes;
  EXPECT_EQ(AtomicFile::ReadText(path, bytes), AtomicFile::ReadStatus::kOk);
  AtomicFile::Remove(path);
  return bytes;
}

// A server theme's big picture: the pages are told to redraw only once it is in the caches, and
// a failed or unreadable download tells them nothing.
TEST_F(WallpaperManagerTest, AFetchedServerPictureRedrawsThePagesOnceItIsCached) {
  StandInServer server;
  SceneObject::Create("Master")->AddComponent<WebImageDownloadManager>();
  int redraws = 0;
  bool cachedWhenTold = false;
  std::string shown;
  AppGlobals::EventDispatcher().AddEventListener(
      EventNames::CHANGE_WALLPAPER, MakeTokenHandler<AppEventBase>(&redraws, [&](AppEventBase&) {
        // The caches are looked up inside the handler, at the moment the pages are told. Looking
        // after the event would also accept a picture that was stored too late for a page
        // redrawing at once. Both the memory copy and the local file must be there.
        ++redraws;
        WebImageCacheStore& cache = WebImageCacheStore::Instance();
        cachedWhenTold = cache.GetMemoryCacheTexture2D(shown) != nullptr &&
                         cache.GetLocalCacheUrl(shown).has_value();
      }));
  // The last case answers with status 200 and a body that is no picture, so a good status alone
  // must not cause a redraw.
  const struct {
    const char* path;
    StandInReply reply;
    int redraws;
  } cases[] = {
      {"/big.png", {200, PngBytes(data_.path()), "image/png"}, 1},
      {"/missing.png", {404, "gone", "text/plain"}, 0},
      {"/page.png", {200, "<html>not a picture</html>", "text/html"}, 0},
  };
  for (const auto& c : cases) {
    redraws = 0;
    cachedWhenTold = false;
    server.Reply("GET", c.path, c.reply);
    // Set before the load starts, because the handler looks up this address when the event
    // arrives.
    shown = server.base_url() + c.path;
    // Counted first: the request may land before the load call returns.
    const int before = server.RequestCount();
    ASSERT_TRUE(Papers().LoadServerPicture(shown));
    EXPECT_TRUE(RunUntil([&] { return server.RequestCount() > before; }, 10)) << c.path;
    // Only the good picture has an event to wait for. For the other two the frames that follow
    // give a wrong event time to appear, and for the good one they would reveal a second redraw.
    if (c.redraws > 0) RunUntil([&] { return redraws > 0; }, 10);
    Frames(30);
    EXPECT_EQ(redraws, c.redraws) << c.path;
    EXPECT_EQ(cachedWhenTold, c.redraws > 0) << c.path;
  }
}

TEST_F(WallpaperManagerTest, ListRepliesAddTheirReadableElementsAfterThePackagedFive) {
  struct Case {
    const char* name;
    std::string reply;
    std::vector<int> added;
  };
  // A bad element costs only itself. In the last case the text, the object used as id, the array
  // used as count and the element without an id are dropped, while id 8 is kept although its count
  // is the string "6". A reply without a usable array adds nothing, and the packaged five stay
  // listed.
  const Case cases[] = {
      {"no lists", R"({"code":0,"data":{}})", {}},
      {"empty lists", R"({"code":0,"data":{"lists":[]}})", {}},
      {"lists not an array", R"({"code":0,"data":{"lists":{"id":3}}})", {}},
      {"not json", "<html>", {}},
      {"two themes in reply order",
       R"({"data":{"lists":[{"id":9,"tatterCount":10,"thumbnailUrl":"t9","imageUrl":"b9"},
                             {"id":4,"tatterCount":0}]}})",
       {9, 4}},
      {"bad elements dropped, the rest kept",
       R"({"data":{"lists":["junk",{"id":{"x":1},"tatterCount":3},{"id":7,"tatterCount":[1]},
                             {"id":8,"tatterCount":"6"},{"tatterCount":2}]}})",
       {8}},
  };
  for (const Case& c : cases) {
    WallpaperManager::ResetInstance();
    // No owner is passed here, and the reply is handed to the parser directly, so the case does
    // not depend on a server.
    Papers().InitData();
    Papers().ParseJsonData(c.reply);
    std::vector<int> want = kLocalIds;
    want.insert(want.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(Ids(), want) << c.name;
  }
  auto nine = Papers().GetWallPaperInfoById(9);
  ASSERT_EQ(nine, nullptr);  // the last case's list
  // Index 4 is the two-theme reply, so inserting or moving cases above it means changing this
  // number.
  Papers().ParseJsonData(cases[4].reply);
  nine = Papers().GetWallPaperInfoById(9);
  ASSERT_NE(nine, nullptr);
  EXPECT_FALSE(nine->isLocal);
  EXPECT_EQ(nine->maxProgress, 10);
  EXPECT_EQ(nine->thumbnailUrl, "t9");
  EXPECT_EQ(nine->bigPicUrl, "b9");
  // No pieces needed: complete at once.
  EXPECT_TRUE(Papers().GetWallPaperInfoById(4)->IsComplete());
}

TEST_F(WallpaperManagerTest, TheListComesFromTheServerOrElseFromTheLastStoredReply) {
  StandInServer server;
  // The domain is global and would point later tests at a server that is gone, so it is saved here
  // and put back at the end.
  const std::string saved = AppGlobals::Domain;
  AppGlobals::Domain = server.base_url() + "/";
  SceneObject* owner = SceneObject::Create("Master");
  server.Reply("GET", "/event/wallpaperList",
               {200, R"({"code":0,"data":{"lists":[{"id":31,"tatterCount":12}]}})"});
  Papers().InitData(owner);
  // Six is the packaged five plus the one theme in the reply.
  EXPECT_TRUE(RunUntil([&] { return Papers().ThemeInfos.size() == 6; }, 10));
  EXPECT_EQ(Papers().ThemeInfos.back()->id, 31);

  // Two days later the stored reply has expired, and the server fails: the old reply still counts.
  AdvanceHours(49);
  server.Reply("GET", "/event/wallpaperList", {500, "down"});
  WallpaperManager::ResetInstance();
  const int before = server.RequestCount();
  Papers().InitData(owner);
  // Both conditions are needed: the count proves the server was asked again, and the size proves
  // that the stored reply was used after the 500.
  EXPECT_TRUE(RunUntil(
      [&] { return server.RequestCount() > before && Papers().ThemeInfos.size() == 6; }, 10));
  EXPECT_EQ(Papers().ThemeInfos.back()->id, 31);

  // With nothing stored only the packaged themes are listed.
  WallpaperListApi probe(owner);
  ResponseCache::Instance().ClearCache(probe.GetCacheFileName());
  WallpaperManager::ResetInstance();
  const int again = server.RequestCount();
  Papers().InitData(owner);
  EXPECT_TRUE(RunUntil([&] { return server.RequestCount() > again; }, 10));
  // The list is expected to stay at five, which gives no change to wait for, so some frames are
  // run to let the failed reply be handled first.
  Frames(20);
  EXPECT_EQ(Ids(), kLocalIds);
  AppGlobals::Domain = saved;
}

TEST_F(WallpaperManagerTest, PackagedThemesAreOwnedByTheHighestLevelAtStartAndGrantedOnceByWins) {
  struct Case {
    int level;
    std::map<int, bool> owned;
  };
  // The levels pin the thresholds from both sides. Rain, id -4, is not owned at 139 and comes at
  // 140 further down; id -2 is owned by 210; ids -5 and -3 are still locked at 210 and owned by
  // 350.
  const Case cases[] = {
      {1, {{-1, true}, {-4, false}, {-2, false}, {-5, false}, {-3, false}}},
      {139, {{-1, true}, {-4, false}, {-2, false}, {-5, false}, {-3, false}}},
      {210, {{-1, true}, {-4, true}, {-2, true}, {-5, false}, {-3, false}}},
      {350, {{-1, true}, {-4, true}, {-2, true}, {-5, true}, {-3, true}}},
  };
  for (const Case& c : cases) {
    // Ownership is kept in the preferences, so it has to go together with the manager for a case
    // to start with nothing granted.
    PrefsStore::DeleteAll();
    WallpaperManager::ResetInstance();
    // Must be set before InitData, which reads the level to decide which packaged themes are owned
    // from the start.
    level = c.level;
    Papers().InitData();
    for (const auto& [id, owned] : c.owned) {
      EXPECT_EQ(WallpaperManager::CheckIsGot(id), owned) << "level " << c.level << " id " << id;
    }
  }

  PrefsStore::DeleteAll();
  WallpaperManager::ResetInstance();
  level = 100;
  Papers().InitData();
  int refreshes = 0;
  Papers().GotThemeRefreshEvent.AddListener([&refreshes](bool) { ++refreshes; });
  // Going from 100 to 140 reaches exactly one threshold, hence one refresh event.
  level = 140;
  Papers().OnLevelWin();
  EXPECT_TRUE(WallpaperManager::CheckIsGot(-4));
  EXPECT_EQ(refreshes, 1);
  // Granted once per run, even if the flag is lost meanwhile.
  PrefsStore::DeleteKey("key_theme_got_-4");
  // The level is still 140 and the flag is gone, yet nothing is granted: the manager remembers in
  // memory what it has already given, not only in the preferences.
  Papers().OnLevelWin();
  EXPECT_FALSE(WallpaperManager::CheckIsGot(-4));
  // One win may pass several thresholds. From 140 to 280 it grants both -2 and -5, while -3 needs
  // a higher level.
  level = 280;  // Leaf comes with its own level, Night2 with its own
  Papers().OnLevelWin();
  EXPECT_TRUE(WallpaperManager::CheckIsGot(-5));
  EXPECT_TRUE(WallpaperManager::CheckIsGot(-2));
  EXPECT_FALSE(WallpaperManager::CheckIsGot(-3));
}

TEST_F(WallpaperManagerTest, PiecesThatCompleteAThemeSetTheEntryBadge) {
  struct Case {
    int have, add;
    bool badge;
  };
  // The badge depends on the total after adding: 9+1 reaches 10 exactly, 3+5 stops at 8, and 0+12
  // overshoots. A theme that was already complete sets it again with 10+1.
  const Case cases[] = {{9, 1, true}, {10, 1, true}, {3, 5, false}, {0, 12, true}};
  Papers().InitData();
  for (const Case& c : cases) {
    // Cuts the list back to the packaged five, dropping the theme 50 of the previous case so that
    // the id stays unique.
    Papers().ThemeInfos.resize(5);
    Server(50, 10, c.have);
    WallpaperManager::SetShowEntryLabel(false);
    bool refreshed = false;
    // The previous pass's listener holds a reference to a variable of that pass, which no longer
    // exists, so it must be removed before the event can fire again.
    Papers().GotThemeRefreshEvent.RemoveAllListeners();
    Papers().GotThemeRefreshEvent.AddListener([&refreshed](bool) { refreshed = true; });
    Papers().CollectChip(50, c.add);
    // Progress is not capped at the number of pieces needed: 0+12 on a ten-piece theme is stored
    // as 12.
    EXPECT_EQ(WallpaperManager::GetProgress(50), c.have + c.add);
    EXPECT_EQ(WallpaperManager::IsShowEntryLabel(), c.badge) << c.have << "+" << c.add;
    EXPECT_TRUE(refreshed);
    // Complete is not owned: the player still exchanges it.
    EXPECT_FALSE(WallpaperManager::CheckIsGot(50));
  }
}

TEST_F(WallpaperManagerTest, ABoughtBoxSplitsItsTwelvePiecesWithoutPassingAnyTheme) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> themes;  // max, have
    std::vector<int> draws;                   // order draw, first share, second index
    std::vector<std::pair<int, int>> shares;  // id, pieces
  };
  // The second share is what remains of 12 after the pieces really given, not after the draw. In
  // the first case 7 is drawn but the theme misses 3, so it gets 3 and the next one 12-3=9. In the
  // second case that next theme misses only 5, so 8 pieces are given in all. A single theme gets
  // just the first share, and the rest is not given out.
  const Case cases[] = {
      {"first misses 3, draw 7", {{10, 7}, {20, 0}}, {10, 7, 1}, {{100, 3}, {101, 9}}},
      {"second misses fewer", {{10, 7}, {20, 15}}, {10, 7, 1}, {{100, 3}, {101, 5}}},
      {"draw fits", {{20, 0}, {20, 0}, {20, 0}}, {10, 4, 2}, {{100, 4}, {102, 8}}},
      {"one theme keeps the rest", {{30, 0}}, {10, 11}, {{100, 11}}},
      {"complete and packaged are left out", {{10, 10}, {8, 2}}, {10, 7}, {{101, 6}}},
      {"nothing to fill", {{10, 10}}, {10}, {}},
  };
  for (const Case& c : cases) {
    WallpaperManager::ResetInstance();
    Papers().InitData();
    int id = 100;
    // Ids count up from 100 in the order of the case's themes, so 101 in the expected shares is
    // the second theme. A complete theme uses up its id as well.
    for (const auto& [max, have] : c.themes) Server(id++, max, have);
    size_t next = 0;
    // Hands out the scripted values in order, and the lower bound once they run out. Each value is
    // checked against the bounds asked for, so a change in the order or the limits of the draws
    // fails here instead of quietly shifting the shares.
    auto draw = [&](int lo, int hi) {
      const int v = next < c.draws.size() ? c.draws[next++] : lo;
      EXPECT_GE(v, lo) << c.name;
      EXPECT_LE(v, hi) << c.name;
      return v;
    };
    std::vector<std::pair<int, int>> got;
    for (const ChipShare& s : Papers().PickPurchaseBox(12, draw))
      got.emplace_back(s.info->id, s.count);
    EXPECT_EQ(got, c.shares) << c.name;
  }

  // Whatever the draws: at most 12 pieces, no theme past its pieces.
  Random random(7);
  // The seed is fixed, so the 300 runs are the same each time and a failing one can be repeated.
  for (int run = 0; run < 300; ++run) {
    WallpaperManager::ResetInstance();
    Papers().InitData();
    const int count = random.Range(1, 5);
    for (int i = 0; i < count; ++i) {
      const int max = random.Range(1, 15);
      Server(200 + i, max, random.Range(0, max));
    }
    // The box asks for draws with both ends included, as the scripted version above checks, while
    // Range leaves its upper end out, hence the +1.
    auto draw = [&random](int lo, int hi) { return random.Range(lo, hi + 1); };
    int total = 0;
    for (const ChipShare& s : Papers().PickPurchaseBox(12, draw)) {
      total += s.count;
      // Progress is read from the preferences, so this compares the share with what the theme
      // really lacks. With 8 of 10 collected, a share of 3 would fail.
      EXPECT_LE(s.info->currentProgress() + s.count, s.info->maxProgress);
    }
    EXPECT_LE(total, 12);
  }
}

TEST_F(WallpaperManagerTest, FreePiecesGoToAnIncompleteServerTheme) {
  Papers().InitData();
  // The packaged themes are listed and most are still locked at level 1, but they are unlocked by
  // level and take no pieces, so there is nothing to offer.
  EXPECT_EQ(Papers().GetRewardWallPaper(), nullptr);
  Server(60, 10, 10);
  EXPECT_EQ(Papers().GetRewardWallPaper(), nullptr);
  auto open = Server(61, 10, 2);
  // Asked twenty times, so that a choice which sometimes lands on the complete theme 60 would not
  // slip through on one lucky pick.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Papers().GetRewardWallPaper(), open);
}

TEST_F(WallpaperManagerTest, TheFifthChipPackHoldsTheShopUntilTheNextTensOfLevels) {
  // Level 57 leads to the target 60, the next multiple of ten, and the level event announces that
  // same number.
  level = 57;
  int announced = 0;
  Papers().LimitLevelEvent.AddListener([&announced](int l) { announced = l; });
  for (int i = 0; i < 4; ++i) Papers().RecodeBuyChipPack();
  EXPECT_FALSE(WallpaperManager::IsReachPackLimit());
  Papers().RecodeBuyChipPack();
  EXPECT_TRUE(WallpaperManager::IsReachPackLimit());
  EXPECT_EQ(WallpaperManager::GetTargetLevel(), 60);
  EXPECT_EQ(announced, 60);

  struct Step {
    int level;
    bool limited;
  };
  // At 58 and 59 the limit holds and each adjustment announces 60 again. Reaching 60 ends it
  // without an announcement and sets the count of bought packs back to 0.
  for (const Step& s : {Step{58, true}, Step{59, true}, Step{60, false}}) {
    level = s.level;
    // Cleared for each step, or the 60 from the step before would hide a missing or an unwanted
    // announcement.
    announced = 0;
    Papers().AdjustLimitLevel();
    EXPECT_EQ(WallpaperManager::IsReachPackLimit(), s.limited) << s.level;
    EXPECT_EQ(announced, s.limited ? 60 : 0) << s.level;
  }
  EXPECT_EQ(WallpaperManager::GetRecodeBuyPackCount(), 0);
}

// The developer probe logs the article list's reply, or the error with its code.
TEST_F(WallpaperManagerTest, TheArticleProbeLogsTheReplyOrTheError) {
  StandInServer server;
  const std::string saved = AppGlobals::Domain;
  AppGlobals::Domain = server.base_url() + "/";
  auto* probe = SceneObject::Create("Master")->AddComponent<WallPaperRequest>();
  server.Reply("GET", "/event/articleList", {200, R"({"code":0,"data":{"lists":[]}})"});
  probe->Send();
  EXPECT_TRUE(RunUntil([] { return LogHas(R"(article list: {"code":0,"data":{"lists":[]}})"); }));
  // The transport still succeeds with status 200; it is the code in the body that makes this an
  // error. The log line then holds the message, four spaces and the code instead of the raw reply.
  server.Reply("GET", "/event/articleList", {200, R"({"code":7,"msg":"closed"})"});
  probe->Send();
  EXPECT_TRUE(RunUntil([] { return LogHas("article list: closed    7"); }));
  AppGlobals::Domain = saved;
}

// The pack limit's hour runs on the server's clock: moving the device clock neither ends nor
// extends it.
TEST_F(WallpaperManagerTest, ThePackLimitHourRunsOnServerTimeNotTheDeviceClock) {
  SyncData* sync = SceneObject::Create("Master")->AddComponent<SyncData>();
  // Five packs bought and a start time of now put the limit at the beginning of its hour, without
  // going through any purchases.
  PrefsStore::SetInt(WallpaperManager::kBuyCountKey, 5);
  PrefsStore::SetInt(WallpaperManager::kLimitTimeKey, static_cast<int>(kNow));
  // The device runs two hours fast; the server says only ten minutes have passed.
  ASSERT_TRUE(sync->OnTimestampSynced(std::to_string(kNow + 600)));
  AdvanceHours(2);
  // 3600 seconds less the 600 the server reports leaves 3000. Had the two device hours counted,
  // the result would be far below zero. One second of slack allows for time passing during the
  // test.
  EXPECT_NEAR(WallpaperManager::LimitTimeLastTime(), 3000, 1);
  Papers().AdjustLimitTime();
  EXPECT_EQ(WallpaperManager::GetRecodeBuyPackCount(), 5) << "still limited by server time";
  // And the other way: the server is past the hour though the device clock is not.
  ASSERT_TRUE(sync->OnTimestampSynced(std::to_string(kNow + 3700)));
  EXPECT_LT(WallpaperManager::LimitTimeLastTime(), 0);
  Papers().AdjustLimitTime();
  EXPECT_EQ(WallpaperManager::GetRecodeBuyPackCount(), 0);
}

TEST_F(WallpaperManagerTest, ATimedPackLimitCountsDownItsHourThenLetsTheCountGo) {
  // The ticks of the limit come through this component, so it has to exist before the countdown is
  // started.
  SceneObject::Create("Timers")->AddComponent<CountDownCenter>();
  std::vector<int> ticks;
  Papers().LimitTimeEvent.AddListener([&ticks](int s) { ticks.push_back(s); });
  PrefsStore::SetInt(WallpaperManager::kBuyCountKey, 5);
  // Started ten minutes ago, so 3600-600=3000 seconds remain. No server time is synced in this
  // test, and the remaining time follows the clock that AdvanceHours moves.
  PrefsStore::SetInt(WallpaperManager::kLimitTimeKey, static_cast<int>(kNow) - 600);
  EXPECT_EQ(WallpaperManager::LimitTimeLastTime(), 3000);
  Papers().AdjustLimitTime();
  Frames(2);
  AdvanceHours(0.5);
  Frames(2);
  // Half an hour takes 1800 off the 3000. Exactly two entries also shows that a frame in which the
  // remaining seconds did not change adds no tick.
  EXPECT_EQ(ticks, (std::vector<int>{3000, 1200}));
  EXPECT_TRUE(WallpaperManager::IsReachPackLimit());
  // Another 1800 seconds runs past the last 1200. The count goes only with the adjustment that
  // follows.
  AdvanceHours(0.5);
  Papers().AdjustLimitTime();
  EXPECT_EQ(WallpaperManager::GetRecodeBuyPackCount(), 0);
}

TEST_F(WallpaperManagerTest, LiveBackgroundFollowsTheThemeTheTitleAndTheLevelBand) {
  struct Case {
    int theme, title, level;
    LiveWallpaper live;
  };
  // With no theme chosen, a title that has its own background wins (3, 6 and 11 here, not 4), and
  // otherwise the level decides in bands of 70: 70 is still Night1, 71 is Rain, and 351 starts
  // over at Night1. A chosen theme that is listed beats both, so -5 stays Leaf under title 6.
  // Level -70 gives Rain, unlike 70, so the sign is not simply dropped.
  const Case cases[] = {
      {0, 0, 1, LiveWallpaper::Night1},   {0, 0, 70, LiveWallpaper::Night1},
      {0, 0, 71, LiveWallpaper::Rain},    {0, 0, 141, LiveWallpaper::Night2},
      {0, 0, 211, LiveWallpaper::Leaf},   {0, 0, 350, LiveWallpaper::Night3},
      {0, 0, 351, LiveWallpaper::Night1}, {0, 0, -70, LiveWallpaper::Rain},
      {-5, 0, 1, LiveWallpaper::Leaf},    {-5, 6, 500, LiveWallpaper::Leaf},
      {-3, 0, 71, LiveWallpaper::Night3}, {77, 3, 71, LiveWallpaper::OtherStatic},
      {0, 3, 71, LiveWallpaper::Fish},    {0, 6, 71, LiveWallpaper::Snow},
      {0, 11, 71, LiveWallpaper::Desert}, {0, 4, 71, LiveWallpaper::Rain},
      {999, 0, 71, LiveWallpaper::Rain},  // an id no list knows falls back to the level
  };
  Papers().InitData();
  // Puts 77 on the list, which is what sets it apart from 999 in the cases.
  Server(77, 10, 10);
  for (const Case& c : cases) {
    WallpaperManager::SetCurrentTheme(c.theme);
    title = c.title;
    EXPECT_EQ(Papers().GetCurrentLiveWallpaper(c.level), c.live)
        << c.theme << "/" << c.title << "/" << c.level;
  }

  // The page background: a packaged picture for local themes, level bands and title backgrounds
  // (each kind its own), the address of a server theme's big picture.
  struct Look {
    int theme, title, level;
    const char* sprite;
  };
  // The picture follows the same precedence as the live background: the chosen theme first, then
  // the title, then the level. At level 215 title 3 replaces Leaf with Fish, yet -2 keeps Night2
  // under that same title.
  const Look looks[] = {{-4, 0, 1, "Scenes/Game/Rain"},   {0, 0, 215, "Scenes/Game/Leaf"},
                        {0, 3, 215, "Scenes/Game/Fish"},  {0, 6, 1, "Scenes/Game/Snow"},
                        {0, 11, 1, "Scenes/Game/Desert"}, {-2, 3, 1, "Scenes/Game/Night2"}};
  for (const Look& l : looks) {
    WallpaperManager::SetCurrentTheme(l.theme);
    title = l.title;
    EXPECT_EQ(Papers().GetCurrentPaperLook(l.level).sprite, l.sprite) << l.theme << "/" << l.title;
  }
  // The last look left title 3 set, so it is cleared before the server theme is checked.
  title = 0;
  Papers().GetWallPaperInfoById(77)->bigPicUrl = "http://pictures/77.jpg";
  WallpaperManager::SetCurrentTheme(77);
  PaperLook look = Papers().GetCurrentPaperLook(1);
  EXPECT_EQ(look.url, "http://pictures/77.jpg");
  // Only one of the two is filled in: a server theme gives an address and leaves the packaged
  // picture empty.
  EXPECT_TRUE(look.sprite.empty());
}

TEST_F(WallpaperManagerTest, TheShopNoticeIsDueOnceTheFunctionOpens) {
  EXPECT_FALSE(Papers().IsShowNewFuncNotice());  // no themes listed yet
  Papers().InitData();
  EXPECT_FALSE(Papers().IsShowNewFuncNotice());  // level 1
  // Nothing but the level changes between the refusal above and this call, so the level is what
  // held the notice back.
  level = 12;
  EXPECT_TRUE(Papers().IsShowNewFuncNotice());
  // The notice is used up by this call, not by asking whether it is due, so the check can be
  // repeated without side effects.
  Papers().SetThemeShopNoticeShown();
  EXPECT_FALSE(Papers().IsShowNewFuncNotice());
}

}  // namespace
}  // namespace qv::test
