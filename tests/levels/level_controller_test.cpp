/*
 * Drives LevelController through its singleton on a generated set of twenty levels and checks both
 * its public fields and what it leaves in storage. The fixture gives each test empty data and
 * assets folders, and SetUp writes the index and packs before the controller is first asked for a
 * level. A typical test calls OnInit and then OnStart, acts, and compares fields with stored
 * preferences. Persistence is proved with Restart, which saves the preferences, drops the
 * singletons and reloads, so a value seen afterwards has come from storage or been rebuilt from
 * it.
 */
#include "levels/level_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/storage/cache_util.h"
#include "core/storage/prefs_store.h"
#include "engine/data/json_node.h"
#include "engine/data/json_record.h"
#include "levels/level_fixture.h"
#include "levels/level_manager_new.h"
#include "levels/ports.h"
#include "services/account/user_session.h"

namespace qv {
namespace {

using testing_levels::LevelsFixture;

class LevelControllerTest : public LevelsFixture {
 protected:
  void SetUp() override {
    LevelsFixture::SetUp();
    // Twenty levels in two packs; id = 100 + position.
    JsonNode index = JsonNode::Array();
    // Pack 1 gets ids 101 to 110 and pack 2 gets 111 to 120, so deleting one pack file takes away
    // a known block of ten positions.
    JsonNode packs[2] = {JsonNode::Object(), JsonNode::Object()};
    for (int p = 1; p <= 20; ++p) {
      JsonNode entry = JsonNode::Array();
      entry.Add(100 + p);
      // An index entry is the pair of id and pack number: position 12 gives [112, 2], and the 2
      // leads to Travel/2.txt. The order of the two values matters to the reader.
      entry.Add(p <= 10 ? 1 : 2);
      index.Add(std::move(entry));
      JsonNode level = JsonNode::Parse(R"({"letters": "TAC", "answers": ["CAT", "ACT"]})");
      packs[p <= 10 ? 0 : 1].Set(std::to_string(100 + p), std::move(level));
    }
    WriteEncodedAsset("Travel/index.txt", index.ToString());
    WriteEncodedAsset("Travel/1.txt", packs[0].ToString());
    WriteEncodedAsset("Travel/2.txt", packs[1].ToString());
  }
  // Asks for the instance on every call. Tests drop the singletons midway, so a reference kept
  // from before a reset must not be used after it.
  LevelController& lc() { return LevelController::Instance(); }
  void StartUp() {
    lc().OnInit();
    lc().OnStart();
  }
};

TEST_F(LevelControllerTest, FreshInstallStartsAtLevelOne) {
  StartUp();
  EXPECT_EQ(lc().MaxPassedLevel, 0);
  EXPECT_EQ(lc().CurrentLevel, 1);
  EXPECT_EQ(lc().MaxAvailableLevel(), 1);
  EXPECT_EQ(lc().LevelOrderOffset, 0);
  // The total is the class constant, not the size of the index, which holds just twenty entries
  // here.
  EXPECT_EQ(lc().TotalLevels, LevelController::kStandardTotalLevels);
  EXPECT_TRUE(PrefsStore::GetBool(LevelController::kCheckNewUserKey, false));
  EXPECT_TRUE(lc().IsUnlockedLevelBeforeTwo());
  EXPECT_TRUE(lc().IsInLastUnlockedLevel(1));
  auto level = lc().GetCurrentLevelInfo();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->id, 101);
  EXPECT_EQ(LevelController::GetLevelName(12, WordLevelInfo::CreateWithAnswers("A", {}, 345).get()),
            "L00012_000345");
}

TEST_F(LevelControllerTest, FinishLevelMovesOnAndKeepsTheMaximum) {
  struct Case {
    int max_passed;
    int offset;
    int won;
    int expect_max;
    int expect_current;
  } cases[] = {
      {7, 0, 5, 7, 6},               // replaying an old level
      {4, 0, 5, 5, 6},               // the newest level
      {8828, 0, 8829, 8829, 8829},   // the last level keeps the current level
      {8818, 10, 8819, 8819, 8819},  // ... counted with the order offset
  };
  // The end of the game is reached when the won level plus the order offset hits the last
  // position: 8829 + 0 and 8819 + 10 both give 8829, so in those two cases the current level does
  // not move on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.won);
    testing_levels::ResetLevelSingletons();
    // Must be written before OnInit, which takes the highest passed level from this preference.
    // Resetting the singletons leaves preferences alone, so each case overwrites the value of the
    // one before.
    PrefsStore::SetInt(LevelController::kMaxPassedKey, c.max_passed);
    bridge_->max_passed_reports.clear();
    lc().OnInit();
    // Set after OnInit, so the case's own values are in play whatever start-up has read.
    lc().LevelOrderOffset = c.offset;
    lc().CurrentLevel = c.won;
    lc().FinishLevel(c.won, nullptr);
    EXPECT_EQ(lc().MaxPassedLevel, c.expect_max);
    EXPECT_EQ(PrefsStore::GetInt(LevelController::kMaxPassedKey, -1), c.expect_max);
    EXPECT_EQ(lc().CurrentLevel, c.expect_current);
    // The platform hears of a level only when the maximum rises: winning 5 after 7 reports
    // nothing, winning 5 after 4 reports once. The bridge is shared by the cases, hence the clear
    // above.
    EXPECT_EQ(bridge_->max_passed_reports.size(), c.max_passed < c.won ? 1u : 0u);
    // The fallback of -1 tells an absent key from a stored 0. In the last case 10 was assigned
    // after OnInit, so FinishLevel itself must have written it.
    EXPECT_EQ(PrefsStore::GetInt(LevelController::kOrderOffsetKey, -1), c.offset);
  }
}

TEST_F(LevelControllerTest, SkipAndSynchronise) {
  StartUp();
  lc().MaxPassedLevel = 10;
  lc().SkipToLevel(30, false);
  EXPECT_EQ(lc().CurrentLevel, 30);
  EXPECT_EQ(lc().MaxPassedLevel, 10);
  // With true, the levels before the target count as passed, so 30 gives a maximum of 29. With
  // false, just the current level moves.
  lc().SkipToLevel(30, true);
  EXPECT_EQ(lc().MaxPassedLevel, 29);
  EXPECT_EQ(PrefsStore::GetInt(LevelController::kMaxPassedKey, 0), 29);
  lc().SkipToLevel(12, true);  // below the maximum: unchanged
  EXPECT_EQ(lc().MaxPassedLevel, 29);

  // Level 41 becomes current, which makes 40 the highest passed, and 3 is the order offset. All
  // three must outlive a restart.
  lc().SynchronizeLevelFromRemote(41, 3);
  EXPECT_EQ(lc().MaxPassedLevel, 40);
  EXPECT_EQ(lc().CurrentLevel, 41);
  Restart();
  StartUp();
  EXPECT_EQ(lc().MaxPassedLevel, 40);
  EXPECT_EQ(lc().CurrentLevel, 41);
  EXPECT_EQ(lc().LevelOrderOffset, 3);
}

TEST_F(LevelControllerTest, BoardProgressIsDroppedOnceThenKeptForItsLevel) {
  GameProgressInfo old;
  old.levelId = 101;
  old.currentLevel = 1;
  old.scores = 9;
  // The stored board matches level 1 and id 101 exactly, so the lost score below can only come
  // from the unset clear key and not from a level mismatch.
  CacheUtil::Save(old, LevelController::kProgressFile);
  StartUp();

  // The first request after the upgrade key is unset discards any old file.
  lc().TryUpdateLevelProgress(1, 101);
  ASSERT_NE(lc().GetLevelProgress(), nullptr);
  EXPECT_EQ(lc().GetLevelProgress()->scores, 0);
  // The fallback is true, so this passes only if the key was really written as false. From then on
  // stored boards are kept.
  EXPECT_FALSE(PrefsStore::GetBool(LevelController::kClearProgressKey, true));

  // GetLevelProgress hands out the live record: edits through the pointer change it in place, and
  // SaveLevelProgress then writes it out.
  lc().GetLevelProgress()->scores = 5;
  lc().GetLevelProgress()->extraWords = {"TA"};
  lc().GetLevelProgress()->levelProgress = {
      {CellRecord{ShowType::Answer}, CellRecord{ShowType::Hint}}};
  lc().SaveLevelProgress();

  Restart();
  StartUp();
  lc().TryUpdateLevelProgress(1, 101);
  GameProgressInfo* kept = lc().GetLevelProgress();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->scores, 5);
  EXPECT_EQ(kept->extraWords, std::vector<std::string>{"TA"});
  ASSERT_EQ(kept->levelProgress.size(), 1u);
  EXPECT_EQ(kept->levelProgress[0][1].type, ShowType::Hint);

  // A file of another level is replaced by an empty record for the new one.
  Restart();
  StartUp();
  lc().TryUpdateLevelProgress(2, 102);
  GameProgressInfo* fresh = lc().GetLevelProgress();
  EXPECT_EQ(fresh->levelId, 102);
  EXPECT_EQ(fresh->currentLevel, 2);
  EXPECT_EQ(fresh->scores, 0);
  EXPECT_TRUE(fresh->levelProgress.empty());
  // Reads the stored file rather than the controller. TryUpdateLevelProgress must have saved the
  // new record itself, as nothing here calls SaveLevelProgress after the switch to level 2.
  auto stored = CacheUtil::Load<GameProgressInfo>(LevelController::kProgressFile);
  ASSERT_TRUE(stored.value);
  EXPECT_EQ(stored.value->levelId, 102);
}

TEST_F(LevelControllerTest, DamagedProgressStartsANewRecordAndIsKeptAside) {
  // Marks the one-time clearing as done. Otherwise the first request would discard the old file
  // and the damaged content would never be parsed.
  PrefsStore::SetBool(LevelController::kClearProgressKey, false);
  WriteData(LevelController::kProgressFile, "{not json");
  StartUp();
  lc().TryUpdateLevelProgress(3, 103);
  ASSERT_NE(lc().GetLevelProgress(), nullptr);
  EXPECT_EQ(lc().GetLevelProgress()->levelId, 103);
  EXPECT_EQ(DataFiles(),
            (std::vector<std::string>{"lvlpgr.dat", "lvlpgr.dat.damaged-1", "prefs.json"}));
}

TEST_F(LevelControllerTest, ProgressRepairFillsLevelAndDropsBoardlessCompanions) {
  GameProgressInfo record;
  ASSERT_TRUE(GameProgressInfo::FromNode(
      JsonNode::Parse(R"({"levelId": 4, "currentLevel": 0, "extraWords": ["AT"],
          "usedHammerLetters": ["A"], "explainedWords": ["CAT"], "extraAnswer": ["TAC"]})"),
      record, nullptr));
  EXPECT_EQ(record.currentLevel, 1);
  // With no levelProgress in the JSON, extraWords and usedHammerLetters have no board to belong to
  // and are emptied, while explainedWords and extraAnswer stay.
  EXPECT_TRUE(record.extraWords.empty());
  EXPECT_TRUE(record.usedHammerLetters.empty());
  EXPECT_EQ(record.explainedWords, std::vector<std::string>{"CAT"});
  EXPECT_EQ(record.extraAnswer, std::vector<std::string>{"TAC"});
  record.levelProgress = {{CellRecord{}}};
  record.extraWords = {"AT"};
  // Clear goes further than the repair: extraAnswer is emptied too, and only explainedWords is
  // seen to survive both.
  record.Clear();
  EXPECT_TRUE(record.levelProgress.empty() && record.extraWords.empty() &&
              record.extraAnswer.empty());
  EXPECT_EQ(record.explainedWords, std::vector<std::string>{"CAT"});
}

TEST_F(LevelControllerTest, WheelOrderIsOneFileForEveryLevel) {
  StartUp();
  EXPECT_TRUE(lc().TryRestorePanWordIndexes(1).empty());
  lc().SavePanWordIndexes({2, 0, 1}, 1);
  // Saved with level 1 and read with level 5: the level argument does not choose the file, so the
  // last saved order serves them all.
  EXPECT_EQ(lc().TryRestorePanWordIndexes(5), (std::vector<int>{2, 0, 1}));
  WriteData(LevelController::kPanIndexesFile, "]]");
  EXPECT_TRUE(lc().TryRestorePanWordIndexes(1).empty());
}

TEST_F(LevelControllerTest, LevelRecordPersistsAndRepairsDifficulty) {
  StartUp();
  LevelRecordItem item;
  item.levelId = 7;
  item.difficulty = 21.5f;
  item.answers = {"CAT"};
  lc().currentLevelRecord.SkippedLevels.push_back(item);
  lc().SaveLevelRecord();
  Restart();
  StartUp();
  ASSERT_EQ(lc().currentLevelRecord.SkippedLevels.size(), 1u);
  EXPECT_TRUE(lc().currentLevelRecord.Contains(7));
  EXPECT_FALSE(lc().currentLevelRecord.Contains(8));
  // Stored with the construction value -100, read back as the item's own difficulty.
  EXPECT_FLOAT_EQ(lc().currentLevelRecord.SkippedLevels[0].levelDifficulty, 21.5f);

  // Restart saves preferences but not the controller's own record, so the broken text is what the
  // next start reads. It must end in empty lists, not in the record stored earlier.
  PrefsStore::SetString(LevelController::kLevelRecordKey, "{broken");
  Restart();
  StartUp();
  EXPECT_TRUE(lc().currentLevelRecord.PlayedLevels.empty());
  EXPECT_TRUE(lc().currentLevelRecord.SkippedLevels.empty());
}

TEST_F(LevelControllerTest, AMissingCurrentLevelFallsBackToThePlayableOneBefore) {
  StartUp();
  // Position 15 lies in pack 2. With that pack gone, 14 down to 11 fail as well, and 10, the last
  // position of pack 1, is the first that loads. CurrentLevel itself is rewritten to it.
  lc().CurrentLevel = 15;
  std::filesystem::remove(root_ / "assets/Travel/2.txt");
  auto level = lc().GetCurrentLevelInfo();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(lc().CurrentLevel, 10);
  EXPECT_EQ(level->id, 110);

  lc().CurrentLevel = 25;  // beyond the index as well
  EXPECT_EQ(lc().GetCurrentLevelInfo()->id, 110);
  std::filesystem::remove(root_ / "assets/Travel/1.txt");
  // Pack 1 was read a moment ago, so a null result also shows that its levels are not kept between
  // calls.
  EXPECT_EQ(lc().GetCurrentLevelInfo(), nullptr);
}

TEST_F(LevelControllerTest, ChainRecordAppliesToItsLevelIdOnly) {
  StartUp();
  EXPECT_FALSE(lc().GetLevelInfoByOrder(1)->HasFrozen);  // default "0_" matches only id 0
  // The value is a level id, an underscore and the letters. It is consulted at lookup time, so
  // position 3, whose id is 103, is affected without a restart.
  PrefsStore::SetString(LevelController::kLastChainKey, "103_T");
  EXPECT_EQ(lc().GetLevelInfoByOrder(3)->frozenLetters, "T");
  EXPECT_TRUE(lc().GetLevelInfoByOrder(3)->HasFrozen);
  EXPECT_FALSE(lc().GetLevelInfoByOrder(4)->HasFrozen);
}

TEST_F(LevelControllerTest, RemovableLettersChosenByCheckArePinnedForTheNewBoard) {
  StartUp();
  PrefsStore::SetBool(LevelController::kClearProgressKey, false);
  auto level = WordLevelInfo::CreateWithJsonNew(
      JsonNode::Parse(R"({"letters": "TAC", "obstruct_letters": "QZ"})"), 101);
  // Check has to come first: it settles the removable letters, and TryUpdateLevelProgress, which
  // is not given the level, then records them as the level number and the letters.
  level->Check(1);
  lc().TryUpdateLevelProgress(1, 101);
  EXPECT_EQ(PrefsStore::GetString(WordLevelInfo::kRemovableRecordKey, ""), "1,QZ");

  // The next run reads the pinned letters back for that level.
  Restart();
  auto again = WordLevelInfo::CreateWithJsonNew(
      JsonNode::Parse(R"({"letters": "TAC", "random_count": 2})"), 101);
  // This JSON has no obstruct_letters, so QZ can only come from the stored record.
  again->Check(1);
  EXPECT_EQ(again->removableLetters(), "QZ");
}

TEST_F(LevelControllerTest, FacebookAccountOnlyWithAFacebookLogin) {
  struct Case {
    LoginType login;  // None: nobody logged in
    LoginType expected;
  } cases[] = {{LoginType::Facebook, LoginType::Facebook},
               {LoginType::Guest, LoginType::Guest},
               {LoginType::None, LoginType::None}};
  for (const Case& c : cases) {
    testing_levels::ResetLevelSingletons();
    PrefsStore::DeleteKey(UserSession::PREF_KEY);
    // The session keeps a cached user beside the stored one. Both must go, or the login of the
    // previous case would leak into this one.
    UserSession::ForgetCache();
    if (c.login != LoginType::None) {
      auto info = std::make_shared<LoginUserInfo>();
      info->Id = "7";
      info->AuthType = c.login;
      UserSession::SaveUserInfo(info);
    }
    PrefsStore::SetBool(LevelController::kFacebookLoginKey, true);
    lc().OnInit();
    // Dropping the cache forces the next call to read what is stored. The flag alone must neither
    // create an account nor change a guest's.
    UserSession::ForgetCache();
    const auto stored = UserSession::GetLoginUserInfo();
    EXPECT_EQ(stored ? stored->AuthType : LoginType::None, c.expected) << static_cast<int>(c.login);
  }
  PrefsStore::DeleteKey(UserSession::PREF_KEY);
  UserSession::ForgetCache();
}

TEST_F(LevelControllerTest, NewUserCheckRunsOnce) {
  int claimed = 0;
  PrefsStore::SetInt(LevelController::kMaxPassedKey, 3);
  // The counter is declared before the scoped port, so it outlives the lambda that captures it by
  // reference.
  ScopedPort claim(levels::ports().setNewUserRewardsClaimed, [&] { ++claimed; });
  lc().OnInit();
  lc().OnInit();
  EXPECT_EQ(claimed, 1);
}

TEST_F(LevelControllerTest, ChainLettersAreTheWheelLettersSomeAnswersDoWithout) {
  StartUp();
  lc().MaxPassedLevel = 30;
  lc().CurrentLevel = 31;
  lc().chainLevelSwitch = 10;
  // Wheel SLATE: answers TEA, SEAT, SLATE. The shortest single-letter form is AET, so L and S
  // are missing from it; only one answer (TEA) lacks both, so L alone.
  auto level = WordLevelInfo::CreateWithAnswers("SLATE", {"TEA", "SEAT", "SLATE"}, 9);
  std::string chain;
  // An attempt may give no chain, so it is repeated up to 200 times. It must stop at the first
  // success, because further calls in the same group of levels return an empty string.
  for (int attempt = 0; attempt < 200 && chain.empty(); ++attempt) {
    chain = lc().TryGenerateChainLetters(*level);
  }
  EXPECT_EQ(chain, "L");
  EXPECT_EQ(PrefsStore::GetString(LevelController::kLastChainKey, ""), "31_L");
  // Same group of ten levels: no new chain.
  EXPECT_EQ(lc().TryGenerateChainLetters(*level), "");
  lc().chainLevelSwitch = 0;
  // Level 45 is in another group of ten than 31, so the group rule cannot explain the empty
  // result; the switch at 0 does.
  lc().CurrentLevel = 45;
  EXPECT_EQ(lc().TryGenerateChainLetters(*level), "");
}

}  // namespace
}  // namespace qv
