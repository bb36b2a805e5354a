// The map's pages: one cell per constellation of the event with its lock text, the page of the
// constellation being filled slid into view, paging by the arrows and by swipes (a quick last
// step or more than half the screen changes the page, a slow short one returns), and won stars
// flying onto the next unlit nodes (stars with no node left shrink away).
#include "events/constellation/constellation_pages.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/time/count_down_center.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/resources.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "events/constellation/constellation_manager.h"
#include "game/wiring/wiring.h"
#include "services/server/sync_data.h"
#include "support/temp_folder.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// In seconds. SetUp gives the server clock this value and the device clock the same moment times
// 1000, so both agree that an activity begun ten seconds earlier is running.
constexpr int64_t kNow = 1'800'000'000;

// Ids count from 1 while names counts from 0, hence names[i - 1]. A comma goes in front of each
// row but the first, which keeps the JSON valid.
std::string Table() {
  std::string rows;
  const char* names[] = {"Lyra", "Orion", "Leo"};
  for (int i = 1; i <= 3; ++i) {
    if (i > 1) rows += ",";
    rows += R"({"id":)" + std::to_string(i) + R"(,"name":")" + names[i - 1] +
            R"(","nodeCount":10,"message":"m"})";
  }
  return R"({"constellations":[)" + rows +
         R"(],"default":[{"id":-1,"rewardCoins":10,"rewardStars":1},)"
         R"({"id":-1,"rewardCoins":20,"rewardStars":2},{"id":-1,"rewardCoins":40,"rewardStars":4}]})";
}

// Gives each test a running event of three constellations. Build then sets the progress and puts
// the map on a canvas, and Run moves the engine's time so that the slides and flights play.
class PagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    InstallTweenHooks();
    DataFolder::Set(data_.path());
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
    PlayerPrefs::DeleteAll();
    DeviceClock::SetFixed(kNow * 1000);
    SceneObject::Create("Sync")->AddComponent<SyncData>()->serverSeconds = kNow;
    SceneObject::Create("Center")->AddComponent<CountDownCenter>();
    ConstellationManager::ResetInstance();
    // The pages draw no level, but a table with a missing level group would keep the event hidden,
    // so one small group stands in for all four keys.
    const std::string group = R"({"levels":[{"id":1,"letters":"TEAR","numX":3,"numY":3,"answers":[)"
                              R"({"word":"ART","posX":0,"posY":0,"direction":"H"}]}]})";
    ConstellationManager::UsePackagedTexts(Table(),
                                           {{0, group}, {1, group}, {2, group}, {3, group}});
    InstallAllPorts();
    // The width is also the width of a page: page n rests at a content x of -1080 * n, and half
    // the screen is 540 pixels.
    Screen::SetSize(1080, 1920);
    auto activity = std::make_shared<ActivityDetail>();
    activity->name = "Constellation";
    activity->startTime = kNow - 10;
    activity->endTime = kNow + 3600;
    ConstellationManager::Instance().SetEventDetail(activity);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests may index the three
    // infos without checking.
    ASSERT_EQ(ConstellationManager::Instance().ConstellationInfos.size(), 3u);
  }
  // The manager, the clock, the preferences and the data folder are static state that outlives the
  // fixture. Each is put back here so that a later test in the same process doesn't start from
  // this one's event.
  void TearDown() override {
    Engine::Reset();
    ConstellationManager::ResetInstance();
    ConstellationManager::UsePackagedFiles();
    DeviceClock::Set(nullptr);
    PlayerPrefs::DeleteAll();
    DataFolder::Set("");
  }

  // The progress is written straight into the manager, before the panel is built, because the
  // cells and the opening page are made from it. Setup reports the current stage's time limit
  // through the callback, which clock_ keeps.
  ConstellationPanel* Build(int stage, int star) {
    ConstellationManager& m = ConstellationManager::Instance();
    m.UnlockStage = stage;
    m.UnlockStar = star;
    SceneObject* canvas = UiKit::CanvasRoot("Canvas");
    SceneObject* map = UiKit::Node("Map", canvas, {1080, 1000});
    map_ = ConstellationPanel::Build(map, nullptr);
    map_.Setup([this](int seconds) { clock_ = seconds; });
    return map->FindPath("Pages")->GetComponent<ConstellationPanel>();
  }
  // Simulated time in steps of 0.02 s. The sum is a float and may end a step early or late, so
  // checks belong well away from the moment a tween ends.
  static void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) Engine::Get().Step(0.02f);
  }
  static float ContentX(ConstellationPanel* p) {
    return RectTransform::Of(*p->contentRect)->anchoredPosition().x;
  }

  test::TempFolder data_;
  ConstellationMapPanel map_;
  int clock_ = 0;
};

TEST_F(PagesTest, TheCellsLockLaterConstellationsAndTheFilledPageSlidesIntoView) {
  ConstellationPanel* p = Build(1, 2);
  ASSERT_EQ(p->cells.size(), 3u);
  EXPECT_EQ(p->cells[0]->lockTxt->text(), "TO BE UNLOCKED");
  // The text names the constellation before this one, in capitals, and is filled in even though
  // this cell's lock group is hidden.
  EXPECT_EQ(p->cells[1]->lockTxt->text(), "COMPLETE LYRA TO UNLOCK");
  EXPECT_FALSE(p->cells[0]->lockGroup->activeSelf());
  EXPECT_FALSE(p->cells[1]->lockGroup->activeSelf());
  EXPECT_TRUE(p->cells[2]->lockGroup->activeSelf());
  EXPECT_EQ(p->cells[0]->unlockPro, 10) << "a completed constellation shows every node";
  EXPECT_EQ(p->cells[1]->unlockPro, 2);
  EXPECT_EQ(clock_, 45) << "the second constellation's limit";
  EXPECT_EQ(p->currentPage, 1);
  EXPECT_FALSE(p->leftBtn->interactable()) << "no paging during the slide";
  Run(0.25f);
  EXPECT_GT(ContentX(p), -1080);
  Run(0.3f);
  // After 0.55 s in all the slide is over and the second page rests at -1080.
  EXPECT_FLOAT_EQ(ContentX(p), -1080);
  EXPECT_TRUE(p->leftBtn->interactable());
  EXPECT_TRUE(p->rightBtn->interactable());
  EXPECT_EQ(p->dotList.size(), 3u);
}

TEST_F(PagesTest, ASwipeChangesThePageWhenQuickOrLong) {
  struct Case {
    const char* what;
    float offset, lastStep;
    int page;
  };
  // Either test is enough: 20 pixels count because the last step is 16, and 600 because it is more
  // than 540. With 400 pixels and a last step of 2 neither holds. The last case is quick, but no
  // page lies to the left of the first.
  const Case cases[] = {
      {"20 pixels ending in a 16-pixel step", -20, -16, 1},
      {"a slow 400 pixels returns", -400, -2, 0},
      {"a slow 600 pixels", -600, -2, 1},
      {"a quick step to the right on the first page stays", 30, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh scene for each case. The manager is left alone, so the infos made in SetUp still
    // fill the new panel.
    Engine::Reset();
    InstallTweenHooks();
    ConstellationPanel* p = Build(0, 0);
    // Waits out the opening slide, during which paging is off.
    Run(0.6f);
    PointerEventData data;
    data.position = {500, 900};
    p->OnBeginDrag(data);
    data.position = {500 + c.offset, 900};
    // The distance comes from the two positions, while delta holds just the last step, so a case
    // can choose length and speed separately.
    data.delta = {c.lastStep, 0};
    p->OnEndDrag(data);
    Run(0.6f);
    EXPECT_EQ(p->currentPage, c.page);
    EXPECT_FLOAT_EQ(ContentX(p), -1080.f * static_cast<float>(c.page));
  }
}

TEST_F(PagesTest, WonStarsLightTheNextNodesAndTheRestShrinkAway) {
  // Eight of ten nodes are lit, so the three stars find two free nodes, 8 and 9, and the third
  // star has nowhere to land.
  ConstellationPanel* p = Build(0, 8);
  Run(0.6f);
  ConstellationCell* cell = p->cells[0].get();
  ASSERT_EQ(cell->unlockPro, 8);
  SceneObject* canvas = UiKit::CanvasRoot("Stars");
  std::vector<Ref<Image>> stars;
  std::map<const Image*, Vector2> at;
  for (int i = 0; i < 3; ++i) {
    Image* star = UiKit::Picture(canvas, "Star" + std::to_string(i), "Sprites/star", {100, 100});
    stars.emplace_back(star);
    const Vector3 w = star->transform().position();
    // The start positions are taken before AddStar moves anything, keyed by the image they belong
    // to.
    at[star] = {w.x, w.y};
  }
  Sequence s = map_.AddStar(stars, at);
  Run(0.2f);
  EXPECT_FALSE(cell->nodes[8]->lit()) << "still flying";
  // The flight takes an eighth of a second per unit of distance.
  Run(80);
  // At an eighth of a second per unit, the 80 s allow for a flight of 640 units.
  EXPECT_TRUE(cell->nodes[8]->lit());
  EXPECT_TRUE(cell->nodes[9]->lit());
  EXPECT_EQ(cell->unlockPro, 10);
  // Stars that lit a node end at scale zero as well as the one left over.
  for (const auto& star : stars) EXPECT_FLOAT_EQ(star->transform().localScale().x, 0);
}

}  // namespace
}  // namespace qv
