// The picture games' round lengths, their packaged levels (the content tool's check and the
// game's own reading, which skips a level naming a missing picture), and session orders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "core/storage/prefs_store.h"
#include "engine/scene/engine.h"
#include "engine/storage/resources.h"
#include "minigames/find_words.h"
#include "minigames/pic2word.h"
#include "minigames/vantor.h"

namespace qv {
namespace {

class ClubPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
  }
};

TEST_F(ClubPicturesTest, RoundLengthsFollowEachModesTable) {
  struct Case {
    int round;
    float line, imagine, find;
  };
  const Case cases[] = {{2, 6.5f, 11.5f, 14}, {4, 6.5f, 11.5f, 14}, {5, 5.8f, 10.8f, 12},
                        {14, 4.8f, 9.8f, 10}, {19, 4.0f, 9.0f, 8},  {29, 3.2f, 8.2f, 7},
                        {49, 2.9f, 7.9f, 6},  {50, 2.7f, 7.7f, 5},  {99, 2.5f, 7.5f, 5},
                        {149, 2.3f, 7.3f, 5}, {150, 2.0f, 7.0f, 5}, {5000, 2.0f, 7.0f, 5}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(PictureRoundDuration(PlayMode::Line, c.round), c.line) << c.round;
    EXPECT_FLOAT_EQ(PictureRoundDuration(PlayMode::Imagine, c.round), c.imagine) << c.round;
    EXPECT_FLOAT_EQ(PictureRoundDuration(PlayMode::Find, c.round), c.find) << c.round;
  }
}

TEST_F(ClubPicturesTest, PackagedLevelsPassTheContentCheckAndAllLoad) {
  const std::string command =
      std::string("python3 ") + QUORVEL_SOURCE_DIR + "/tools/content/gen_pictures.py --check 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  Pic2WordLevelSource pic;
  EXPECT_EQ(pic.LoadLevels(), "");
  EXPECT_GE(pic.levels.size(), 200u);
  VantorLevelSource vantor;
  EXPECT_EQ(vantor.LoadLevels(), "");
  EXPECT_GE(vantor.levels.size(), 100u);
  FindWordsLevelSet find;
  EXPECT_EQ(find.LoadLevels(), "");
  EXPECT_GE(find.levels.size(), 150u);
}

TEST_F(ClubPicturesTest, ALevelNamingAMissingPictureIsSkipped) {
  Pic2WordLevelSource pic;
  pic.textOverride =
      R"({"levels":[{"items":[{"images":["apple"],"word":"apple"}]},{"items":[{"images":["no_such"],"word":"x"}]}]})";
  EXPECT_EQ(pic.LoadLevels(), "");
  ASSERT_EQ(pic.levels.size(), 1u);
  EXPECT_EQ(pic.levels[0]->items[0].word, "apple");
  pic.textOverride = "{not json";
  EXPECT_NE(pic.LoadLevels(), "");
  EXPECT_TRUE(pic.levels.empty());
}

TEST_F(ClubPicturesTest, SessionOrders) {
  // Find words: the very first play deals level 15 second, once per installation.
  PrefsStore::SetBool(FindWordsLevelSet::kFirstPlayKey, false);
  PrefsStore::SetBool(VantorLevelSource::kGuideKey, false);
  FindWordsLevelSet find;
  ASSERT_EQ(find.LoadLevels(), "");
  EXPECT_EQ(find.levels[1]->id, 15);
  EXPECT_TRUE(PrefsStore::GetBool(FindWordsLevelSet::kFirstPlayKey, false));
  // Association: the file's first level first until the guide has run.
  VantorLevelSource vantor;
  ASSERT_EQ(vantor.LoadLevels(), "");
  const std::string first = vantor.levels[0]->word;
  for (int i = 0; i < 3; ++i) {
    vantor.NewSession();
    EXPECT_EQ(vantor.GetNextLevel()->word, first);
  }
  // Picture-to-word: every level is dealt once before the order starts again.
  Pic2WordLevelSource pic;
  ASSERT_EQ(pic.LoadLevels(), "");
  std::set<const PicLevelConfig*> seen;
  for (size_t i = 0; i < pic.levels.size(); ++i) seen.insert(pic.GetNextLevel().get());
  EXPECT_EQ(seen.size(), pic.levels.size());
}

}  // namespace
}  // namespace qv
