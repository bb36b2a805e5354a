// Job titles from star rows: totals, the current row and its stars, the rows added past the last
// one, new-title flags and the star table's say over the star count.
#include "guides/title_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/player/user_items.h"
#include "core/ports.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/util/port.h"
#include "levels/level_controller.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

// Rows 1 and 2 differ in the case of the name alone, so the new-title flag of row 2 shows whether
// names are compared without regard to case.
constexpr const char* kRows = R"({"data":[
  {"id":1,"name":"Clerk","level":1,"star":10,"picture":"1","levelCount":5},
  {"id":2,"name":"clerk","level":2,"star":20,"picture":"1","levelCount":5},
  {"id":3,"name":"Manager","level":1,"star":30,"picture":"2","levelCount":5}]})";

class TitleManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is set before the preferences are loaded, and the items are read again after
    // that, so the player starts from the temporary folder's data.
    DataFolder::Set(tmp_.path());
    PlayerPrefs::Load();
    UserItems::ReloadFromStore();
    LevelController::ResetInstance();
    // The third table lists a star total by passed level: 33 stars at level 4. The override test
    // relies on it.
    TitleManager::LoadTablesFrom(kRows, "", R"({"4":33})", "");
  }
  void TearDown() override {
    TitleManager::Reset();
    LevelController::ResetInstance();
    DataFolder::Set("");
  }
  void SetStars(int stars) {
    UserItems::SetAmount(UserItems::star(), stars, false, false);
    // The titles are worked out again by hand, since no port links the star count to them in most
    // of these tests.
    TitleManager::Update();
  }
  test::TempFolder tmp_;
};

TEST_F(TitleManagerTest, CurrentRowFollowsTheStars) {
  const auto& rows = TitleManager::GteAllTitleItems();
  ASSERT_EQ(rows.size(), 3u);
  // Totals add up the rows' stars: 10, 10 + 20 = 30, 30 + 30 = 60. Start levels add up the level
  // counts in the same way: 1, 6, 11.
  const int totals[] = {10, 30, 60};
  const bool newTitle[] = {true, false, true};
  const int starts[] = {1, 6, 11};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[i]->TotalStar2Next, totals[i]);
    EXPECT_EQ(rows[i]->IsNewTitle, newTitle[i]) << rows[i]->Name;
    EXPECT_EQ(rows[i]->StartLevel, starts[i]);
  }
  struct Case {
    int stars;
    int id;
    int currentStar;
  };
  // A total that is reached exactly belongs to the next row, so 10 stars give row 2 with none of
  // its own. With 59 stars, 30 went to the earlier rows and 29 count in row 3.
  const Case cases[] = {{0, 1, 0}, {10, 2, 0}, {59, 3, 29}};
  for (const Case& c : cases) {
    SetStars(c.stars);
    EXPECT_EQ(TitleManager::CurrentTitle()->id, c.id) << c.stars;
    EXPECT_EQ(TitleManager::CurrentTitle()->CurrentStar, c.currentStar) << c.stars;
  }
}

TEST_F(TitleManagerTest, PastTheLastRowARowIsAdded) {
  // The rows end at 60 stars, so 75 makes the manager add a fourth that continues the last: same
  // name, level 1 + 1, starting at level 11 + 5 = 16. Its total counts from the present stars, not
  // from 60.
  SetStars(75);
  auto extra = TitleManager::CurrentTitle();
  EXPECT_EQ(extra->id, 4);
  EXPECT_EQ(extra->Name, "Manager");
  EXPECT_EQ(extra->Level, 2);
  EXPECT_EQ(extra->LevelCount, 250);
  EXPECT_EQ(extra->TotalStar2Next, 75 + 3000);
  EXPECT_EQ(extra->StartLevel, 16);
  EXPECT_FALSE(extra->IsNewTitle);
  EXPECT_EQ(TitleManager::GteAllTitleItems().size(), 4u);
  EXPECT_EQ(TitleManager::NextTitle(), nullptr);
}

TEST_F(TitleManagerTest, StarTableOverridesTheStarCount) {
  // The two ports join the star count to the titles for this test: one offers the table's total,
  // the other refreshes the titles after a change.
  ScopedPort total(core::ports().titleTotalStars,
                   [] { return std::optional<int>(TitleManager::GetCurrentTotalStar()); });
  ScopedPort update(core::ports().updateTitles, [] { TitleManager::Update(); });
  LevelController::Instance().MaxPassedLevel = 4;
  // Three stars are added to none, yet the result is the table's 33, which lies between 30 and 60
  // and so in row 3.
  UserItems::AddStars(3, false, false);
  EXPECT_EQ(UserItems::GetStars(), 33);
  EXPECT_EQ(TitleManager::CurrentTitle()->id, 3);
  // A level the table does not list keeps the count.
  LevelController::Instance().MaxPassedLevel = 9;
  // Level 9 is not in the table, so the sum is plain: 33 + 2 = 35.
  UserItems::AddStars(2, false, false);
  EXPECT_EQ(UserItems::GetStars(), 35);
}

// Without rows of its own the manager reads the packaged ladder.
TEST_F(TitleManagerTest, PackagedLadderLoads) {
  // Drops the rows loaded by SetUp, so the next update has to load the packaged ones.
  TitleManager::Reset();
  SetStars(18);
  std::shared_ptr<TitleInfo> title = TitleManager::CurrentTitle();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->Name, "Letter Sorter");
  EXPECT_EQ(title->Level, 2);
  EXPECT_EQ(TitleManager::GetCurrentTitlePicture(), "Title/1");  // its own picture is packaged
  EXPECT_EQ(TitleManager::GetUpgradeToPicture(), "Title/Upgrade/1");
}

}  // namespace
}  // namespace qv
