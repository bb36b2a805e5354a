/*
 * Answers the board by passing its questions on to the singletons that hold dictionaries, level
 * progress, prices and statistics. Everything about the saved board goes through the level
 * controller's current record, which can be null: reads then give nothing, zero or a fallback, and
 * writes are dropped. Changes to the rows are saved at once, while scores and the word lists
 * change in memory until a save follows.
 */
#include "levels/main_board_services.h"

#include "economy/bank_config.h"
#include "economy/purchase_data.h"
#include "levels/dictionary_manager.h"
#include "levels/game_constants.h"
#include "levels/game_progress_info.h"
#include "levels/level_controller.h"
#include "levels/play_stats_recorder.h"
#include "levels/user_stat_tracker.h"
#include "levels/word_dictionary.h"
#include "levels/word_explain_manager.h"
#include "ui/dialogs/dialog_contexts_levels.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv {
namespace {
// Asked for again in each method, so no pointer to the record is kept here from one level to the
// next. Callers have to test for null.
GameProgressInfo* HeldRecord() { return LevelController::Instance().GetLevelProgress(); }
}  // namespace

void MainBoardServices::Install() { BoardServices::Install(std::make_shared<MainBoardServices>()); }

bool MainBoardServices::DictionaryContains(std::string_view word) const {
  return WordDictionary::Instance().Exists(word);
}

// The word is looked up exactly as given, with no change of case here, so the caller does the
// upper-casing.
bool MainBoardServices::IsOnlyExtra(const std::string& upperWord) const {
  return WordDictionary::Instance().OnlyExtra().count(upperWord) > 0;
}

bool MainBoardServices::HasExplain(std::string_view word) const {
  return WordExplainManager::Instance().GetExplainByWord(word).has_value();
}

// Uses the same lookup as HasExplain, so the two agree on which words have an explanation.
std::optional<std::string> MainBoardServices::ExplainText(std::string_view word) const {
  auto entry = WordExplainManager::Instance().GetExplainByWord(word);
  if (!entry) return std::nullopt;
  return entry->explain;
}

bool MainBoardServices::HasDefinition(std::string_view word) const {
  return DictionaryManager::Instance().GetWordDefinition(word).has_value();
}

void MainBoardServices::OpenDictionary(std::string_view word) {
  // The dialog gets its own string, because the view's characters may be gone while the dialog is
  // still open.
  DialogManager::ShowDialog(DialogNames::DictionaryDialog,
                            std::make_shared<DictionaryDialogContext>(std::string(word)),
                            DialogShowMode::kStack);
}

void MainBoardServices::OpenNoCoinsDialog() {
  DialogManager::ShowDialog(DialogNames::NoCoinsClueDialog, nullptr, DialogShowMode::kStack);
}

void MainBoardServices::BeginLevel(int levelNumber, int levelId) {
  LevelController& levels = LevelController::Instance();
  // A replay already has its own record from the game page.
  if (levels.IsTemporaryProgressFor(levelId)) return;
  levels.TryUpdateLevelProgress(levelNumber, levelId);
}

int MainBoardServices::ProgressLevel() const {
  const GameProgressInfo* r = HeldRecord();
  // The same fallback as LevelProgressView::currentLevel in the main controller, so board and
  // wheel see the same number.
  return r ? r->currentLevel : LevelController::Instance().CurrentLevel;
}

std::optional<SavedRows> MainBoardServices::LoadRows() const {
  const GameProgressInfo* r = HeldRecord();
  // An empty board counts as no board. That is the state ClearRows leaves, so a cleared level
  // starts afresh instead of loading zero rows.
  if (!r || r->levelProgress.empty()) return std::nullopt;
  SavedRows rows;
  for (const auto& line : r->levelProgress) {
    std::vector<ShowType>& row = rows.emplace_back();
    for (const CellRecord& cell : line) row.push_back(cell.type);
  }
  return rows;
}

// Replaces the whole board, building each cell from its ShowType alone, and saves after the last
// row is in place so that a half-built board is not written.
void MainBoardServices::SaveRows(SavedRows rows) {
  GameProgressInfo* r = HeldRecord();
  if (!r) return;
  r->levelProgress.clear();
  for (const auto& row : rows) {
    auto& line = r->levelProgress.emplace_back();
    for (ShowType t : row) line.push_back(CellRecord{t});
  }
  LevelController::Instance().SaveLevelProgress();
}

// Empties the rows only; scores and word lists in the record stay.
void MainBoardServices::ClearRows() {
  GameProgressInfo* r = HeldRecord();
  if (!r) return;
  r->levelProgress.clear();
  LevelController::Instance().SaveLevelProgress();
}

// Changes the record in memory; SaveProgress or the next save of the rows writes it out.
void MainBoardServices::SetScores(int scores) {
  if (GameProgressInfo* r = HeldRecord()) r->scores = scores;
}

int MainBoardServices::Scores() const {
  const GameProgressInfo* r = HeldRecord();
  return r ? r->scores : 0;
}

// Gives the record's own list, not a copy: the board edits it in place and calls SaveProgress to
// keep the change. The pointer is good only as long as the record, so fetch it again after a level
// change. The two methods below work the same way.
std::vector<std::string>* MainBoardServices::ExplainedWords() {
  GameProgressInfo* r = HeldRecord();
  return r ? &r->explainedWords : nullptr;
}

std::vector<std::string>* MainBoardServices::ExtraWords() {
  GameProgressInfo* r = HeldRecord();
  return r ? &r->extraWords : nullptr;
}

std::vector<std::string>* MainBoardServices::ExtraAnswers() {
  GameProgressInfo* r = HeldRecord();
  return r ? &r->extraAnswer : nullptr;
}

void MainBoardServices::SaveProgress() {
  if (HeldRecord()) LevelController::Instance().SaveLevelProgress();
}

// The statistics are saved after every event, so a game closed in mid-level keeps the words judged
// so far.
void MainBoardServices::StatsCorrect(std::string_view word) {
  UserStatTracker& stats = UserStatTracker::Instance();
  stats.Correct(word);
  stats.Save();
}

void MainBoardServices::StatsError(int wordLength) {
  UserStatTracker& stats = UserStatTracker::Instance();
  stats.Error(wordLength);
  stats.Save();
}

void MainBoardServices::StatsHint(const std::string& word, bool big) {
  UserStatTracker& stats = UserStatTracker::Instance();
  if (big) {
    stats.UseBigHint({word});
  } else {
    stats.UseHint({word});
  }
  stats.Save();
}

void MainBoardServices::StatsBomb(const std::string& word) {
  UserStatTracker& stats = UserStatTracker::Instance();
  stats.UseBomb({word});
  stats.Save();
}

// Goes to the play recorder under the Main type and, unlike the calls above, without a save here.
void MainBoardServices::StatsFirstHidden(const std::string& word) {
  PlayStatsRecorder::Instance().RecordCurrentStatus(word, PlayStatsGameType::Main);
}

void MainBoardServices::StatsPropLetters(int letters) {
  PlayStatsRecorder::Instance().RecordPropEquivalentErrorCnt(letters, PlayStatsGameType::Main);
}

// The caller names the game type here, while the two methods above always record under Main.
void MainBoardServices::StatsWordJudged(int level, PlayStatsGameType type, bool right) {
  if (right) {
    PlayStatsRecorder::Instance().RecordOkLevel(level, type);
  } else {
    PlayStatsRecorder::Instance().RecordIllegalLevel(level, type);
  }
}

bool MainBoardServices::IsElephantBankFull() const { return BankConfig::IsElephantBankFull(); }

bool MainBoardServices::IsInLastUnlockedLevel(int levelNumber) const {
  return LevelController::Instance().IsInLastUnlockedLevel(levelNumber);
}

int MainBoardServices::HintPrice() const { return GameConstants::hintPrice; }
int MainBoardServices::BigHintPrice() const { return GameConstants::bigHintPrice; }

bool MainBoardServices::IsUnlockedLevelBeforeTwo() const {
  return LevelController::Instance().IsUnlockedLevelBeforeTwo();
}

bool MainBoardServices::ArePropsFree() const { return PurchaseData::IsPropFree(); }

}  // namespace qv
