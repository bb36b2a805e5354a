/*
 * Drives the store of extra words through its single instance and checks both what it answers in
 * memory and what it leaves on disk. One part adds words in mixed case and across levels, then
 * restarts to see that they are read back. The other lays down a missing or unreadable file,
 * forces a fresh instance and reads the saved result through CacheUtil, so that the store's own
 * memory can't hide a failed save.
 */
#include "wordplay/extra_word_store.h"

#include <gtest/gtest.h>

#include "core/storage/cache_util.h"
#include "levels/level_fixture.h"

namespace qv {
namespace {

using testing_levels::LevelsFixture;
using ExtraWordStoreTest = LevelsFixture;

TEST_F(ExtraWordStoreTest, AWordIsNewOnceInAnyCaseAndLevel) {
  ExtraWordStore& store = ExtraWordStore::Instance();
  EXPECT_FALSE(store.Exists("CAT"));
  store.AddExtraWord("CAT", 3);
  EXPECT_TRUE(store.Exists("cat"));
  store.AddExtraWord("cat", 40);
  ASSERT_EQ(store.Info().ExtraWordRecords.size(), 1u);
  const GameExtraWordRecord& r = store.Info().ExtraWordRecords[0];
  EXPECT_EQ(r.Level, 3);
  EXPECT_EQ(r.Word, "CAT");
  // One bit per letter, counted from A: C is 2, A is 0 and T is 19, which gives 4 + 1 + 524288 =
  // 524293.
  EXPECT_EQ(r.Mask, (1 << 2) | (1 << 0) | (1 << 19));
  EXPECT_FALSE(r.Received);
  EXPECT_FALSE(store.Exists("CATS"));

  // Kept across a restart.
  Restart();
  EXPECT_TRUE(ExtraWordStore::Instance().Exists("Cat"));
  // ACT has the letters of CAT and so the same bits, yet it must count as new: a lookup by mask
  // alone would lose it.
  ExtraWordStore::Instance().AddExtraWord("ACT", 41);
  EXPECT_EQ(ExtraWordStore::Instance().Info().ExtraWordRecords.size(), 2u);
  EXPECT_EQ(ExtraWordStore::Instance().Info().ReceivedCount, 0);
}

TEST_F(ExtraWordStoreTest, MissingOrDamagedFileGivesAStoreOfOneNewWord) {
  struct Case {
    const char* name;
    const char* content;  // nullptr: no file
    std::vector<std::string> files;
  } cases[] = {
      {"missing", nullptr, {"exword.dat"}},
      {"not json", "\x01\x02garbage", {"exword.dat", "exword.dat.damaged-1"}},
      {"wrong shape", R"({"ExtraWordRecords": 5})", {"exword.dat", "exword.dat.damaged-1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(root_ / "data");
    std::filesystem::create_directories(root_ / "data");
    if (c.content) WriteData(ExtraWordStore::kFileName, c.content);
    // Comes after the file is in place, so that the next Instance() starts from this case's folder
    // and not from the last case's words.
    ExtraWordStore::ResetInstance();
    ExtraWordStore::Instance().AddExtraWord("DOG", 7);
    auto loaded = CacheUtil::Load<GameExtraWordProgressInfo>(ExtraWordStore::kFileName);
    ASSERT_TRUE(loaded.value);
    ASSERT_EQ(loaded.value->ExtraWordRecords.size(), 1u);
    EXPECT_EQ(loaded.value->ExtraWordRecords[0].Word, "DOG");
    // Unreadable content is kept under a new name beside the fresh file, while a missing file
    // leaves no such copy.
    EXPECT_EQ(DataFiles(), c.files);
  }
}

}  // namespace
}  // namespace qv
