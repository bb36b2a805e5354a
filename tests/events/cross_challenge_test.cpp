// The daily challenge's rules and parts: the crossword-grid level format and its layout, the
// challenge data (today's level by the won count, the saved board, the new-day test), the streak
// and countdown, the streak dialog (opened from home, closed early), and the board of the real
// scene, whose crossing answers share their cell (hammer and normal hints), whose extra words
// count for the challenge, and whose feedback button asks about the challenge's level.
#include "events/cross_challenge.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/storage/cache_util.h"
#include "core/storage/prefs_store.h"
#include "core/time/time_util.h"
#include "core/util/app_globals.h"
#include "economy/bank_config.h"
#include "engine/scene/build_scope.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/resources.h"
#include "engine/storage/save_queue.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "events/cross_board_layout.h"
#include "events/cross_challenge_dialogs.h"
#include "events/cross_data_manager.h"
#include "game/user_records.h"
#include "game/wiring/wiring.h"
#include "levels/level_controller.h"
#include "levels/level_manager_new.h"
#include "levels/main_board_services.h"
#include "levels/opinion_dialogs.h"
#include "services/server/sync_data.h"
#include "support/temp_folder.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv {
namespace {

std::vector<std::string> gLines;
void Capture() {
  gLines.clear();
  Log::SetSink([](LogLevel, const std::string& line) { gLines.push_back(line); });
}
bool Logged(std::string_view part) {
  Log::SetSink(nullptr);
  for (const auto& l : gLines) {
    if (l.find(part) != std::string::npos) return true;
  }
  return false;
}

// A level node: answers as "WORD x y H|V".
JsonNode Node(int id, const std::string& letters, int numX, int numY,
              const std::vector<std::string>& answers) {
  JsonNode node = JsonNode::Object();
  node.Set("id", id);
  node.Set("is_guide_level", false);
  node.Set("letters", letters);
  node.Set("numX", numX);
  node.Set("numY", numY);
  JsonNode list = JsonNode::Array();
  for (const std::string& a : answers) {
    char word[16], dir[4];
    int x = 0, y = 0;
    std::sscanf(a.c_str(), "%15s %d %d %3s", word, &x, &y, dir);
    JsonNode item = JsonNode::Object();
    item.Set("word", std::string(word));
    item.Set("posX", x);
    item.Set("posY", y);
    item.Set("dir", std::string(dir));
    list.Add(std::move(item));
  }
  node.Set("answers", std::move(list));
  return node;
}

std::vector<std::string> Words(const CrossLevelInfo& level) {
  std::vector<std::string> out;
  for (const auto& e : level.answerInfos()) out.push_back(e.first);
  return out;
}

TEST(CrossLevelInfo, AnswersThatCannotStandOnTheGridAreLeftOutWithALogLine) {
  struct Case {
    const char* what;
    std::vector<std::string> answers;
    std::vector<std::string> kept;
    const char* logged;  // part of the log line, or "" for none
  };
  const Case cases[] = {
      {"two crossing answers", {"art 0 0 H", "tea 2 0 V"}, {"ART", "TEA"}, ""},
      {"a lower-case direction has none", {"ART 0 0 H", "TEA 2 0 v"}, {"ART"}, ""},
      {"a word given twice keeps the first", {"ART 0 0 H", "ART 0 1 H"}, {"ART"}, ""},
      {"off the grid", {"ART 0 0 H", "TEAR 2 0 V"}, {"ART"}, "off the"},
      {"a crossing letter that disagrees", {"ART 0 0 H", "EAT 2 0 V"}, {"ART"}, "disagrees"},
      {"a word the wheel cannot spell", {"ART 0 0 H", "TOE 2 0 V"}, {"ART"}, "cannot spell"},
  };
  for (const Case& c : cases) {
    Capture();
    CrossLevelInfo level;
    level.LazyLoadFromJSON(Node(7, " tear ", 4, 3, c.answers));
    EXPECT_TRUE(level.answerInfos().empty()) << "parsed before PrepareLevel";
    level.PrepareLevel();
    level.PrepareLevel();
    const bool quiet = gLines.empty();
    const bool found = std::string(c.logged).empty() ? (Logged(""), quiet) : Logged(c.logged);
    EXPECT_EQ(Words(level), c.kept) << c.what;
    EXPECT_EQ(level.letters(), "TEAR");
    EXPECT_EQ(level.NumLetters(), 4);
    EXPECT_TRUE(found) << c.what;
  }
}

TEST(CrossBoardLayout, TheGridFitsTheBoardAndIsCentred) {
  struct Case {
    int numX, numY;
    float w, h;
    float cell, x, y;
  };
  const Case cases[] = {
      // Ten columns are narrower than ten rows are tall: the width decides, centred vertically.
      {10, 10, 1000, 1500, 1000 / 11.08f, (1000 - 1.12f * (1000 / 11.08f) * 9) / 2,
       (1.12f * (1000 / 11.08f) * 9 - 1500) / 2},
      // A small grid stops at the largest cell.
      {2, 2, 1000, 1000, 198, (1000 - 1.12f * 198) / 2, (1.12f * 198 - 1000) / 2},
  };
  for (const Case& c : cases) {
    float cell = 0, x = 0, y = 0;
    CrossBoardLayout::Metrics(c.numX, c.numY, c.w, c.h, &cell, &x, &y);
    EXPECT_NEAR(cell, c.cell, 0.01f);
    EXPECT_NEAR(x, c.x, 0.01f);
    EXPECT_NEAR(y, c.y, 0.01f);
  }
  auto level = std::make_shared<CrossLevelInfo>();
  level->LazyLoadFromJSON(Node(1, "TEAR", 3, 3, {"ART 0 0 H", "TEA 2 0 V"}));
  level->PrepareLevel();
  CrossBoardLayout layout(level);
  for (const char* word : {"ART", "TEA"}) EXPECT_EQ(layout.MoveAnim(word), 0);
}

// The engine with real assets, a fresh data folder and the wiring start-up installs.
class CrossFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    InstallTweenHooks();
    DataFolder::Set(data_.path());
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
    PlayerPrefs::DeleteAll();
    CrossDataManager::ResetInstance();
    LevelController::ResetInstance();
    LevelManagerNew::ResetInstance();
    InstallAllPorts();
    MainBoardServices::Install();
    LevelController::Instance().OnInit();
    LevelManagerNew::Instance().OnInit();
  }
  void TearDown() override {
    Engine::Reset();
    CrossDataManager::ResetInstance();
    LevelController::ResetInstance();
    LevelManagerNew::ResetInstance();
    BoardServices::Install(nullptr);
    PlayerPrefs::DeleteAll();
    DataFolder::Set("");
  }

  // A table of n levels with ids 1..n, each "ART" across and "TEA" down.
  static std::string Table(int n) {
    JsonNode table = JsonNode::Array();
    for (int i = 1; i <= n; ++i) table.Add(Node(i, "TEAR", 3, 3, {"ART 0 0 H", "TEA 2 0 V"}));
    return table.ToString();
  }

  // The server's clock at this local time.
  void ServerAt(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    if (!sync_) sync_ = SceneObject::Create("Sync")->AddComponent<SyncData>();
    sync_->serverSeconds = static_cast<int64_t>(std::mktime(&t));
  }
  static void LastFinishedAt(int year, int month, int day, int hour, int minute) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:00", year, month, day, hour, minute);
    PlayerPrefs::SetString(CrossDataManager::kLastTimeKey, text);
  }

  static void Seconds(float s) {
    for (float t = 0; t < s; t += 0.05f) Engine::Get().Step(0.05f);
  }

  // The challenge's scene on a table of one level, entered as the scene loader does.
  static CrossChallengeWordRegion* Enter(const JsonNode& level) {
    Screen::SetSize(1080, 1920);
    JsonNode table = JsonNode::Array();
    table.Add(level);
    CrossDataManager::Instance().LoadTable(table.ToString());
    PlayerPrefs::SetInt("usr_max_passed_lvl", 12);
    LevelController::Instance().MaxPassedLevel = 12;  // a player past the hint's unlock
    LevelController::Instance().CurrentLevel = 13;
    {
      BuildScope scope;
      CrossChallengeController::BuildScene();
    }
    Engine::Get().Step(0.02f);
    CrossChallengeController* controller = CrossChallengeController::Instance();
    if (!controller) return nullptr;
    controller->WillLoad();
    controller->DidLoad();
    Seconds(2);
    return CrossChallengeWordRegion::instance();
  }

  static CrossChallengeRewardDialog* OpenReward(bool isReward, bool isHome) {
    CrossChallengeRewardDialog::RegisterTemplate();
    return dynamic_cast<CrossChallengeRewardDialog*>(DialogManager::ShowDialog(
        DialogNames::CrossChallengeRewardDialog,
        std::make_shared<CrossChallengeRewardDialogContext>(isReward, isHome)));
  }

  test::TempFolder data_;
  SyncData* sync_ = nullptr;
};

TEST_F(CrossFixture, TodaysLevelFollowsTheWonCountAndTheTableRepeats) {
  CrossDataManager& data = CrossDataManager::Instance();
  data.LoadTable(Table(30));
  EXPECT_EQ(data.ChaptersDict().size(), 5u) << "chapters of seven, the last of two";
  const std::pair<int, int> cases[] = {{0, 1},   {6, 7},  {7, 8}, {28, 29},
                                       {29, 30}, {30, 1}, {61, 2}};
  for (auto [count, id] : cases) {
    data.SetChallengeCount(count);
    std::shared_ptr<CrossLevelInfo> level = data.GetAvailableLevelInfo();
    ASSERT_TRUE(level) << count;
    EXPECT_EQ(level->id, id) << "count " << count;
    EXPECT_EQ(level->name, "Daily");
  }
  data.SetChallengeCount(4);
  data.Win(data.GetChallengeCount());
  EXPECT_EQ(PlayerPrefs::GetInt(CrossDataManager::kProgressKey, 0), 5);
}

TEST_F(CrossFixture, TheSavedBoardBelongsToOneLevelAndADamagedFileGivesAFreshOne) {
  {
    CrossDataManager& data = CrossDataManager::Instance();
    data.LoadTable(Table(3));
    data.SetLevelId(1);
    data.ProgressInfo().levelProgress = {{CellRecord{ShowType::Answer}}};
    data.SetLevelId(1);
    EXPECT_EQ(data.ProgressInfo().levelProgress.size(), 1u) << "the same level keeps its rows";
    data.SaveLevelProgress();
    EXPECT_TRUE(data.GetLevelProgress()) << "today's level is 1";
    CrossLevelInfo other;
    other.id = 2;
    EXPECT_EQ(data.GetLevelProgress(&other), nullptr);
  }
  CrossDataManager::ResetInstance();
  {
    CrossDataManager& data = CrossDataManager::Instance();
    data.LoadTable(Table(3));
    EXPECT_EQ(data.ProgressInfo().levelProgress.size(), 1u) << "read back from the file";
    data.SetLevelId(2);
    EXPECT_TRUE(data.ProgressInfo().levelProgress.empty()) << "another level starts empty";
  }
  ASSERT_TRUE(SaveQueue::Flush());  // the damage must land after the game's own last save
  std::ofstream(CacheUtil::GetPath(CrossDataManager::progressFileName)) << "\x01 not a record";
  CrossDataManager::ResetInstance();
  Capture();
  CrossDataManager& data = CrossDataManager::Instance();
  data.LoadTable(Table(3));
  EXPECT_EQ(data.ProgressInfo().levelId, 0);
  EXPECT_TRUE(Logged("starts afresh"));
}

TEST_F(CrossFixture, ANewPuzzleComesWithANewCalendarDayOfTheServersClock) {
  struct Case {
    const char* what;
    int last[5];  // year, month, day, hour, minute; year 0: none stored
    int now[5];
    bool open;
  };
  const Case cases[] = {
      {"23:59 then 00:01", {2026, 3, 10, 23, 59}, {2026, 3, 11, 0, 1}, true},
      {"00:01 then 23:59 the same day", {2026, 3, 10, 0, 1}, {2026, 3, 10, 23, 59}, false},
      {"nothing stored", {0, 0, 0, 0, 0}, {2026, 3, 10, 12, 0}, true},
      {"31 December then 1 January", {2026, 12, 31, 20, 0}, {2027, 1, 1, 8, 0}, true},
      {"a clock turned back", {2026, 3, 10, 12, 0}, {2026, 3, 9, 12, 0}, false},
  };
  for (const Case& c : cases) {
    PlayerPrefs::DeleteKey(CrossDataManager::kLastTimeKey);
    if (c.last[0]) LastFinishedAt(c.last[0], c.last[1], c.last[2], c.last[3], c.last[4]);
    ServerAt(c.now[0], c.now[1], c.now[2], c.now[3], c.now[4]);
    EXPECT_EQ(CrossDataManager::Instance().CountinueToPlay(), c.open) << c.what;
  }
}

TEST(CrossStreak, TheStreakRunsSixDaysAndRestartsAfterAGap) {
  struct Case {
    int64_t days;
    int stored;
    std::optional<int> shown, recorded;
  };
  const Case cases[] = {
      {1000000, 1, 1, 1},                  // first win ever
      {1, 1, 2, 2},                        // the next day
      {2, 4, 1, 1},                        // a gap starts again
      {1, 6, 1, 1},                        // after day six comes day one
      {0, 3, std::nullopt, std::nullopt},  // today is collected already
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CrossStreak::ShownDay(c.days, c.stored), c.shown) << c.days << "/" << c.stored;
    EXPECT_EQ(CrossStreak::RecordedDay(c.days, c.stored), c.recorded) << c.days << "/" << c.stored;
  }
  EXPECT_EQ(CrossStreak::CountdownText(3725), "01:02:05");
  EXPECT_EQ(CrossStreak::CountdownText(0), "00:00:00");
  const DateTime last = DateTime::FromCivil(2026, 3, 10, 21, 0);
  EXPECT_EQ(CrossStreak::SecondsToNextPuzzle(DateTime::FromCivil(2026, 3, 10, 22, 58, 55), last),
            3600 + 65);
  EXPECT_EQ(CrossStreak::SecondsToNextPuzzle(DateTime::FromCivil(2026, 3, 10, 20, 0), last),
            3 * 3600)
      << "a clock behind the last finish counts from the finish";
  EXPECT_EQ(CrossStreak::SecondsToNextPuzzle(DateTime::FromCivil(2026, 3, 11, 0, 0, 1), last), 0);
}

// The real scene's board: crossing answers share one cell, and a letter revealed there shows in
// both answers.
TEST_F(CrossFixture, CrossingAnswersShareTheirCellOnTheScenesBoard) {
  Screen::SetSize(1080, 1920);
  CrossDataManager::Instance().LoadTable(Table(1));
  PlayerPrefs::SetInt("usr_max_passed_lvl", 12);
  {
    BuildScope scope;  // as the scene loader builds it
    CrossChallengeController::BuildScene();
  }
  Engine::Get().Step(0.02f);
  CrossChallengeController* controller = CrossChallengeController::Instance();
  ASSERT_TRUE(controller);
  controller->WillLoad();
  controller->DidLoad();
  for (int i = 0; i < 100; ++i) Engine::Get().Step(0.02f);
  CrossChallengeWordRegion* board = CrossChallengeWordRegion::instance();
  ASSERT_TRUE(board);
  const auto& slots = board->GetWordAnswers();
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0]->word(), "ART");
  LetterCell* shared = slots[0]->BoardCell(2);
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared, slots[1]->BoardCell(0)) << "one cell object in both answers";
  EXPECT_EQ(shared->object().name(), "Cell2_0");
  EXPECT_EQ(shared->GetLetterInfo().letterChar, 'T');

  board->ShowHammerHint('T', nullptr);
  for (int i = 0; i < 100; ++i) Engine::Get().Step(0.02f);
  EXPECT_TRUE(slots[0]->Cell(2)->IsShown());
  EXPECT_TRUE(slots[1]->Cell(0)->IsShown());
  EXPECT_FALSE(slots[0]->Cell(0)->IsShown());
  ASSERT_TRUE(shared->alphabet);
  EXPECT_EQ(shared->alphabet->text(), "T");
  // The revealed letter is in the challenge's own saved board, one row per answer.
  const GameProgressInfo& saved = CrossDataManager::Instance().ProgressInfo();
  ASSERT_EQ(saved.levelProgress.size(), 2u);
  EXPECT_EQ(saved.levelProgress[0][2].type, saved.levelProgress[1][0].type);
  EXPECT_NE(saved.levelProgress[0][2].type, ShowType::None);
}

// The page's feedback button asks about the challenge's own level, not the main one.
TEST_F(CrossFixture, TheFeedbackButtonAsksAboutTheChallengesLevel) {
  Screen::SetSize(1080, 1920);
  JsonNode table = JsonNode::Array();
  table.Add(Node(42, "TEAR", 3, 3, {"ART 0 0 H", "TEA 2 0 V"}));
  CrossDataManager::Instance().LoadTable(table.ToString());
  PlayerPrefs::SetInt("usr_max_passed_lvl", 12);
  PreferDialog::RegisterTemplate();
  {
    BuildScope scope;
    CrossChallengeController::BuildScene();
  }
  Engine::Get().Step(0.02f);
  CrossChallengeController* controller = CrossChallengeController::Instance();
  ASSERT_TRUE(controller);
  controller->WillLoad();
  controller->DidLoad();
  for (int i = 0; i < 50; ++i) Engine::Get().Step(0.02f);
  SceneObject* object = SceneObject::Find("Canvas/CrossPage/PreferButton");
  ASSERT_TRUE(object) << "the page carries the button";
  Button* button = object->GetComponent<Button>();
  ASSERT_TRUE(button);
  button->onClick().Invoke();
  for (int i = 0; i < 20; ++i) Engine::Get().Step(0.02f);
  auto* dialog = dynamic_cast<PreferDialog*>(DialogManager::GetTopDialog());
  ASSERT_TRUE(dialog) << "the feedback dialog opens";
  EXPECT_EQ(dialog->LevelId(), "challenge_42");
}

// Home opens the streak dialog once today's puzzle is done: nothing is paid or recorded again, and
// Continue only closes it while the countdown runs; once a new day begins it heads for the puzzle.
TEST_F(CrossFixture, TheStreakDialogFromHomePaysNothingAgainAndContinueClosesItUntilMidnight) {
  Screen::SetSize(1080, 1920);
  LastFinishedAt(2026, 3, 10, 12, 0);
  PlayerPrefs::SetInt(CrossChallengeRewardDialog::kStreakKey, 3);
  ServerAt(2026, 3, 10, 23, 59);
  const int bank = BankConfig::GetBankCoins();
  const std::string last = PlayerPrefs::GetString(CrossDataManager::kLastTimeKey, "");

  CrossChallengeRewardDialog* dialog = OpenReward(false, true);
  ASSERT_TRUE(dialog);
  Seconds(5);
  EXPECT_EQ(BankConfig::GetBankCoins(), bank) << "today's coins were paid with the win";
  EXPECT_EQ(PlayerPrefs::GetInt(CrossChallengeRewardDialog::kStreakKey, 0), 3);
  EXPECT_EQ(PlayerPrefs::GetString(CrossDataManager::kLastTimeKey, ""), last);
  ASSERT_TRUE(dialog->continueBtn && dialog->timeText);
  EXPECT_EQ(dialog->timeText->text().rfind("Next puzzle in 00:00:", 0), 0u)
      << dialog->timeText->text();
  dialog->continueBtn->onClick().Invoke();
  Seconds(1);
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::CrossChallengeRewardDialog));

  dialog = OpenReward(false, true);
  ASSERT_TRUE(dialog);
  Seconds(62);  // past midnight on the dialog's countdown
  EXPECT_EQ(dialog->timeText->text(), "A new puzzle is ready");
  dialog->continueBtn->onClick().Invoke();
  Seconds(1);
  EXPECT_TRUE(DialogManager::IsDialogShowing(DialogNames::CrossChallengeRewardDialog))
      << "Continue goes for the new puzzle instead of closing";
  EXPECT_EQ(BankConfig::GetBankCoins(), bank);
}

// The win's streak dialog pays the day's coins once, however early it is closed: before the tick,
// during it, while the coins fly into the pig, or left to finish.
TEST_F(CrossFixture, ClosingTheStreakDialogEarlyStillPaysTheDaysCoinsOnce) {
  Screen::SetSize(1080, 1920);
  const float closeAfter[] = {0.2f, 1.5f, 2.8f, 8.f};
  for (float t : closeAfter) {
    LastFinishedAt(2026, 3, 9, 12, 0);
    PlayerPrefs::SetInt(CrossChallengeRewardDialog::kStreakKey, 2);
    ServerAt(2026, 3, 10, 12, 0);
    const int bank = BankConfig::GetBankCoins();
    ASSERT_TRUE(OpenReward(true, false));
    Seconds(t);
    DialogManager::Clear();  // as leaving the scene does
    Seconds(3);
    EXPECT_EQ(BankConfig::GetBankCoins(), bank + BankConfig::GetDailyChallengePigReward(3))
        << "closed after " << t << " s";
    EXPECT_EQ(PlayerPrefs::GetInt(CrossChallengeRewardDialog::kStreakKey, 0), 3);
  }
}

// A normal hint that lands on a crossing cell shows the letter in both answers. The hammer first
// shows the other letters but E, so either answer's hint can only pick the shared A.
TEST_F(CrossFixture, ANormalHintOnACrossingCellShowsItInBothAnswers) {
  CrossChallengeWordRegion* board = Enter(Node(1, "TEAR", 3, 3, {"ART 0 0 H", "ATE 0 0 V"}));
  ASSERT_TRUE(board);
  const auto& slots = board->GetWordAnswers();
  ASSERT_EQ(slots.size(), 2u);
  board->ShowHammerHint('R', nullptr);
  Seconds(2);
  board->ShowHammerHint('T', nullptr);
  Seconds(2);
  LetterCell* shared = slots[0]->BoardCell(0);
  ASSERT_TRUE(shared && shared->alphabet);
  ASSERT_EQ(shared, slots[1]->BoardCell(0));
  EXPECT_EQ(shared->alphabet->text(), "");
  board->ShowHint(0);
  Seconds(3);  // the hint's trail flies to the cell before the letter shows
  for (const auto& slot : slots) EXPECT_EQ(slot->Cell(0)->GetShowType(), ShowType::Hint);
  EXPECT_EQ(shared->alphabet->text(), "A");
  EXPECT_EQ(slots[1]->BoardCell(2)->alphabet->text(), "") << "one letter per hint";
  const GameProgressInfo& saved = CrossDataManager::Instance().ProgressInfo();
  ASSERT_EQ(saved.levelProgress.size(), 2u);
  EXPECT_EQ(saved.levelProgress[0][0].type, ShowType::Hint);
  EXPECT_EQ(saved.levelProgress[1][0].type, ShowType::Hint);
}

// An extra word found in the challenge counts for the challenge, not for the main levels.
TEST_F(CrossFixture, AnExtraWordRaisesTheChallengesCounterOnly) {
  ASSERT_TRUE(Enter(Node(1, "TEAR", 3, 3, {"ART 0 0 H", "TEA 2 0 V"})));
  const int main = UserRecords::GetExtraWordsCount();
  const int daily = UserRecords::GetDailyChallengeExtraWordsCount();
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::CHECK_ANSWER, std::string("RAT"),
                                                  std::vector<int>{3, 2, 0});
  Seconds(2);
  EXPECT_EQ(UserRecords::GetDailyChallengeExtraWordsCount(), daily + 1);
  EXPECT_EQ(UserRecords::GetExtraWordsCount(), main);
}

}  // namespace
}  // namespace qv
