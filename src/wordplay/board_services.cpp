/*
 * Holds the one installed set of services and supplies defaults that answer no to word queries and
 * keep the level record in memory. BeginLevel belongs before the row, score and word calls, as it
 * decides which level the record is for.
 */
#include "wordplay/board_services.h"

namespace qv {
namespace {
std::shared_ptr<BoardServices>& Installed() {
  static std::shared_ptr<BoardServices> services;
  return services;
}
}  // namespace

BoardServices& BoardServices::Get() {
  auto& s = Installed();
  // An empty slot, at first use or after a null Install, is filled with the defaults here; Current
  // reports the slot as it is, null included.
  if (!s) s = std::make_shared<BoardServices>();
  return *s;
}

std::shared_ptr<BoardServices> BoardServices::Current() { return Installed(); }

void BoardServices::Install(std::shared_ptr<BoardServices> services) {
  // Releases the slot's share of the old services, so a reference from an earlier Get may no
  // longer be valid.
  Installed() = std::move(services);
}

bool BoardServices::DictionaryContains(std::string_view) const { return false; }
bool BoardServices::IsOnlyExtra(const std::string&) const { return false; }
bool BoardServices::HasExplain(std::string_view) const { return false; }
bool BoardServices::HasDefinition(std::string_view) const { return false; }
void BoardServices::OpenDictionary(std::string_view) {}
void BoardServices::OpenNoCoinsDialog() {}

void BoardServices::BeginLevel(int levelNumber, int levelId) {
  // The same number and id keep the record, so entering a level again finds its rows, scores and
  // words; a change in either starts empty.
  if (record_.level == levelNumber && record_.levelId == levelId) return;
  record_ = Record{};
  record_.level = levelNumber;
  record_.levelId = levelId;
}
int BoardServices::ProgressLevel() const { return record_.level; }
std::optional<SavedRows> BoardServices::LoadRows() const { return record_.rows; }
void BoardServices::SaveRows(SavedRows rows) { record_.rows = std::move(rows); }
void BoardServices::ClearRows() { record_.rows.reset(); }
void BoardServices::SetScores(int scores) { record_.scores = scores; }
int BoardServices::Scores() const { return record_.scores; }
// Points into the record, so callers edit the list in place, and a BeginLevel for another level
// empties it under them.
std::vector<std::string>* BoardServices::ExplainedWords() { return &record_.explained; }
std::vector<std::string>* BoardServices::ExtraWords() { return &record_.extraWords; }
std::vector<std::string>* BoardServices::ExtraAnswers() { return &record_.extraAnswers; }
void BoardServices::SaveProgress() {}

}  // namespace qv
