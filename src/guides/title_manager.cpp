/*
 * Keeps the title ladders and star tables in one process-wide State and derives the player's
 * current title from the star total. Update loads the packaged tables when the main ladder is
 * empty, picks the first title whose threshold lies above the total, and appends a row when the
 * ladder runs out. CurrentTitle returns the result of the last Update, so a change in stars shows
 * only after Update has run again. The hard ladder takes over when it is enabled and not empty.
 */
#include "guides/title_manager.h"

#include <cctype>
#include <optional>

#include "core/player/user_items.h"
#include "core/util/string_util.h"
#include "engine/data/json_node.h"
#include "engine/storage/resources.h"
#include "levels/level_controller.h"
#include "levels/level_manager_new.h"

namespace qv {
namespace {

// The rows are shared pointers, so a caller that holds a TitleInfo keeps it valid after
// LoadTablesFrom or Reset drops the lists.
struct State {
  std::vector<std::shared_ptr<TitleInfo>> titles;
  std::vector<std::shared_ptr<TitleInfo>> hardTitles;
  std::map<std::string, int> starTable;
  std::map<std::string, int> hardStarTable;
  std::shared_ptr<TitleInfo> currentTitle;
};

State& S() {
  static State state;
  return state;
}

std::string Packaged(const char* path) {
  std::optional<std::string> text = LevelManagerNew::LoadPackagedJson(path);
  return text ? *text : std::string();
}

void LoadTables() {
  State& s = S();
  TitleManager::LoadTitleTable(Packaged(TitleManager::kTitlePath), s.titles);
  TitleManager::LoadTitleTable(Packaged(TitleManager::kHardTitlePath), s.hardTitles);
  TitleManager::LoadStarTable(Packaged(TitleManager::kStarPath), s.starTable);
  TitleManager::LoadStarTable(Packaged(TitleManager::kHardStarPath), s.hardStarTable);
}

bool HardEnabled() { return LevelManagerNew::ShouldHDLEnable(); }

// An empty or unresolved picture name falls back to DefaultPictureId in the same folder; that
// fallback path is not checked itself.
std::string PictureOr(const std::string& folder, const std::string& picture) {
  const std::string path = folder + picture;
  if (!picture.empty() && Resources::ResolvePath(path)) return path;
  return folder + std::to_string(TitleManager::DefaultPictureId);
}

// A missing or non-numeric field counts as 0 rather than failing the whole table.
int IntOf(const JsonNode& node) { return node.IsNumeric() ? node.AsInt() : 0; }

}  // namespace

// Turns per-row counts into running positions. Rows with 10 and 20 stars and 5 and 8 levels get
// TotalStar2Next 10 and 30, and StartLevel 1 and 6. The order of the rows in the table therefore
// matters. IsNewTitle marks a row whose name differs, ignoring case, from the row before it.
void TitleManager::LoadTitleTable(std::string_view json,
                                  std::vector<std::shared_ptr<TitleInfo>>& list) {
  list.clear();
  const JsonNode root = JsonNode::Parse(json);
  int sum = 0;
  int start = 1;
  for (const JsonNode& row : root["data"].Items()) {
    if (!row.IsObject()) continue;
    auto title = std::make_shared<TitleInfo>();
    title->id = IntOf(row["id"]);
    title->Name = row["name"].Value();
    title->Level = IntOf(row["level"]);
    title->Star2Next = IntOf(row["star"]);
    title->Picture = row["picture"].Value();
    title->LevelCount = IntOf(row["levelCount"]);
    title->StartLevel = start;
    title->TotalStar2Next = title->Star2Next + sum;
    title->IsNewTitle =
        list.empty() || !StringUtil::IsEqualToIgnoreCase(title->Name, list.back()->Name);
    list.push_back(title);
    sum += title->Star2Next;
    start += title->LevelCount;
  }
}

void TitleManager::LoadStarTable(std::string_view json, std::map<std::string, int>& map) {
  map.clear();
  const JsonNode root = JsonNode::Parse(json);
  if (!root.IsObject()) return;
  for (const auto& member : root.Members()) map[member.first] = IntOf(member.second);
}

void TitleManager::LoadTablesFrom(std::string_view titles, std::string_view hardTitles,
                                  std::string_view stars, std::string_view hardStars) {
  State& s = S();
  LoadTitleTable(titles, s.titles);
  LoadTitleTable(hardTitles, s.hardTitles);
  LoadStarTable(stars, s.starTable);
  LoadStarTable(hardStars, s.hardStarTable);
  // The cached title belongs to the old lists; dropping it makes the next CurrentTitle call run
  // Update on the new ones.
  s.currentTitle.reset();
}

void TitleManager::Reset() { S() = State(); }

void TitleManager::Update() {
  State& s = S();
  if (s.titles.empty()) LoadTables();
  const int total = UserItems::GetStars();
  auto firstAbove = [total](const std::vector<std::shared_ptr<TitleInfo>>& list) {
    for (const auto& title : list) {
      // The comparison is strict, so reaching a threshold exactly already moves the player to the
      // next title: with thresholds 10 and 30, a total of 10 selects the second row.
      if (total < title->TotalStar2Next) return title;
    }
    return std::shared_ptr<TitleInfo>();
  };
  std::vector<std::shared_ptr<TitleInfo>>* ladder = &s.titles;
  s.currentTitle = firstAbove(s.titles);
  if (HardEnabled() && !s.hardTitles.empty()) {
    ladder = &s.hardTitles;
    s.currentTitle = firstAbove(s.hardTitles);
  }
  if (!s.currentTitle) {
    // An empty ladder has nothing to extend: no title.
    if (ladder->empty()) return;
    // Extends the ladder from its last row. With a last threshold of 9000 and a total of 10000,
    // the new row gets TotalStar2Next 13000 and Star2Next 4000. It joins the ladder, so later
    // calls find it until the total reaches 13000.
    const TitleInfo& last = *ladder->back();
    auto extra = std::make_shared<TitleInfo>();
    extra->id = last.id + 1;
    extra->Name = last.Name;
    extra->Level = last.Level + 1;
    extra->Picture = last.Picture;
    extra->TotalStar2Next = total + kExtensionStars;
    extra->Star2Next = extra->TotalStar2Next - last.TotalStar2Next;
    extra->StartLevel = last.StartLevel + last.LevelCount;
    extra->LevelCount = kExtensionLevels;
    extra->IsNewTitle = false;
    ladder->push_back(extra);
    s.currentTitle = extra;
  }
  // This is the total minus the previous row's threshold. With Star2Next 20, TotalStar2Next 30 and
  // a total of 15, it is 20 + 15 - 30 = 5.
  s.currentTitle->CurrentStar = s.currentTitle->Star2Next + total - s.currentTitle->TotalStar2Next;
}

std::shared_ptr<TitleInfo> TitleManager::CurrentTitle() {
  if (!S().currentTitle) Update();
  return S().currentTitle;
}

std::shared_ptr<TitleInfo> TitleManager::NextTitle() {
  std::shared_ptr<TitleInfo> current = CurrentTitle();
  if (!current) return nullptr;
  const auto& titles = S().titles;
  if (current->id < 0 || current->id >= static_cast<int>(titles.size())) return nullptr;
  // The id serves as an index: where ids count from 1, id 3 picks titles[3], the fourth row. The
  // check above returns null for the last row and for ids outside the list.
  return titles[static_cast<size_t>(current->id)];
}

// Returns the live list without loading it, so it is empty until Update has run. Update may append
// to it, which can invalidate iterators a caller holds.
const std::vector<std::shared_ptr<TitleInfo>>& TitleManager::GteAllTitleItems() {
  return HardEnabled() ? S().hardTitles : S().titles;
}

// Looks up the total by the highest passed level, in the hard table first when that ladder
// applies, then in the main one. A level found in neither falls back to the player's own stars.
int TitleManager::GetCurrentTotalStar() {
  State& s = S();
  if (s.titles.empty()) LoadTables();
  const std::string key = std::to_string(LevelController::Instance().MaxPassedLevel);
  if (HardEnabled() && !s.hardTitles.empty()) {
    auto found = s.hardStarTable.find(key);
    if (found != s.hardStarTable.end()) return found->second;
  }
  auto found = s.starTable.find(key);
  if (found != s.starTable.end()) return found->second;
  return UserItems::GetStars();
}

std::string TitleManager::GetCurrentTitlePicture() {
  std::shared_ptr<TitleInfo> title = CurrentTitle();
  return PictureOr("Title/", title ? title->Picture : std::string());
}

std::string TitleManager::GetUpgradeToPicture() {
  std::shared_ptr<TitleInfo> title = CurrentTitle();
  return PictureOr("Title/Upgrade/", title ? title->Picture : std::string());
}

std::string TitleManager::GetUpgradeToPicture(const TitleInfo& title) {
  return PictureOr("Title/Upgrade/", title.Picture);
}

}  // namespace qv
