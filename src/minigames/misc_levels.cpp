/*
 * Loads word sets for the club's mini-games and deals them out one by one. MiscLevelManager holds
 * a single current pool: LoadLevels swaps it in, lets ParseLevels fill its lists, possibly over
 * several frames, and starts a session if that worked; GetNextLevel then draws from it. The mole,
 * nail and tooth pools differ in how they order a session and in how many sets they ask for.
 * Failures are kept as text in the pool and logged. The functions at the end serve decks that read
 * their levels by path.
 */
#include "minigames/misc_levels.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <set>
#include <utility>

#include "core/util/collection_ext.h"
#include "engine/data/json_node.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"

namespace qv {
namespace {

// Returned by reference so that LoadLevels can replace the pool in place. The static inside the
// function is created on first use.
std::unique_ptr<MiscLevelSource>& Current() {
  static std::unique_ptr<MiscLevelSource> source;
  return source;
}

// One set from a record; empty when the record is not {answers: [...], wrong: [...]} of words.
std::shared_ptr<CandidateWordSet> ReadSet(const JsonNode& item) {
  auto set = std::make_shared<CandidateWordSet>();
  const JsonNode& answers = item["answers"];
  const JsonNode& wrong = item["wrong"];
  if (!answers.IsArray() || !wrong.IsArray()) return nullptr;
  for (size_t i = 0; i < answers.Count(); ++i) {
    // One empty or non-text word rejects the whole set, so no set is dealt with words missing.
    if (!answers[i].IsString() || answers[i].Value().empty()) return nullptr;
    set->Add(CandidateWord(answers[i].Value(), true));
  }
  for (size_t i = 0; i < wrong.Count(); ++i) {
    if (!wrong[i].IsString() || wrong[i].Value().empty()) return nullptr;
    set->Add(CandidateWord(wrong[i].Value(), false));
  }
  return set;
}

}  // namespace

void ShuffleLevels(LevelList& list) { CollectionExt::Shuffle(list); }
void ShuffleWords(std::vector<CandidateWord>& words) { CollectionExt::Shuffle(words); }

// Fills the pool's lists from its JSON text. Failures are reported through error_, which stays
// empty on success; after a failure the lists are empty as well.
Task MiscLevelSource::ParseLevels() {
  error_.clear();
  pauses_ = 0;
  for (auto& [name, list] : Arrays()) list->clear();
  std::optional<std::string> text;
  if (useTextOverride) {
    text = textOverride;
  } else {
    text = Resources::Text(ResourcePath());
  }
  if (!text) {
    error_ = std::string(ResourcePath()) + " is missing";
    Log::Error("club: " + error_);
    co_return;
  }
  std::string parse_error;
  // Lives until the parse ends, across the pauses too, as the items below are read out of it.
  const JsonNode root = JsonNode::Parse(*text, &parse_error);
  if (!parse_error.empty() || !root.IsObject()) {
    error_ = std::string(ResourcePath()) + " is damaged" +
             (parse_error.empty() ? std::string() : ": " + parse_error);
    Log::Error("club: " + error_);
    co_return;
  }
  int counter = 0;
  int skipped = 0;
  for (auto& [name, list] : Arrays()) {
    const JsonNode& items = root[name];
    for (size_t i = 0; i < items.Count(); ++i) {
      if (std::shared_ptr<CandidateWordSet> set = ReadSet(items[i])) {
        list->push_back(std::move(set));
      } else {
        ++skipped;
      }
      // Damaged sets count as well, and the count runs on from one array to the next, so a pause
      // comes after every kItemsPerFrame records whatever their state.
      ++counter;
      if (counter % kItemsPerFrame == 0 && sliced) {
        ++pauses_;
        co_await NextFrame();
      }
    }
    // Runs once an array has been read in full; the nail pool uses it to shuffle its easy sets.
    AfterArray(name);
  }
  if (skipped > 0) {
    Log::Warning("club: " + std::to_string(skipped) + " damaged word sets of " +
                 std::string(ResourcePath()) + " left out");
  }
  if (!Enough()) {
    error_ = std::string(ResourcePath()) + " has too few word sets";
    Log::Error("club: " + error_);
    // Emptied so that GetNextLevel returns null rather than dealing from a pool that was found too
    // small.
    for (auto& [name, list] : Arrays()) list->clear();
  }
}

// ---- MoleLevelPool ----

bool MoleLevelPool::Enough() { return static_cast<int>(levels.size()) >= 5 * kBandSize; }

// Builds a session band by band: band 0 takes random sets from the first kBandSize levels, band 1
// from the next kBandSize, and so on to band 4, with kBandDraws setting how many. Sets in a band
// that aren't drawn sit this session out.
void MoleLevelPool::NewSession() {
  session.clear();
  picked.clear();
  index = 0;
  if (levels.empty()) return;
  std::set<int> seen;
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count() / 100;
  // Seeded from the clock, so the picks change from session to session.
  std::mt19937 rng(static_cast<uint32_t>(ticks & 0xFFFFFFFF));
  const int count = static_cast<int>(levels.size());
  for (int band = 0; band < 5; ++band) {
    const int low = band * kBandSize;
    // In a short pool the last band stops at count. A band wholly past the end gets a high below
    // its low, which the max with 0 turns into no draws.
    const int high = std::min(low + kBandSize, count);
    // A short pool takes what its band holds (never loops for ever on a band with no room).
    const int draws = std::min(kBandDraws[band], std::max(0, high - low));
    for (int d = 0; d < draws; ++d) {
      // Both ends are included, hence high - 1. As draws never exceed the band's size and bands
      // don't overlap, a free index is always left for the redraw to find.
      std::uniform_int_distribution<int> pick(low, high - 1);
      int at = pick(rng);
      while (seen.count(at)) at = pick(rng);
      seen.insert(at);
      picked.push_back(at);
      session.push_back(levels[static_cast<size_t>(at)]);
    }
  }
  // Levels beyond the five bands are all played, shuffled, after the drawn ones; they are not
  // listed in picked.
  if (count > 5 * kBandSize) {
    LevelList rest(levels.begin() + 5 * kBandSize, levels.end());
    ShuffleLevels(rest);
    session.insert(session.end(), rest.begin(), rest.end());
  }
}

std::shared_ptr<CandidateWordSet> MoleLevelPool::GetNextLevel() {
  // A finished session rolls over into a new one, so null comes back only when the pool has no
  // levels.
  if (index >= static_cast<int>(session.size())) NewSession();
  if (session.empty()) return nullptr;
  return session[static_cast<size_t>(index++)];
}

void MoleLevelPool::Dispose() {
  levels.clear();
  session.clear();
}

// ---- NailLevelPool ----

void NailLevelPool::AfterArray(const std::string& name) {
  // The easy sets are shuffled here, once per load, because NewSession touches only the normal
  // ones.
  if (name == "easy_levels") ShuffleLevels(easy);
}

bool NailLevelPool::Enough() {
  return static_cast<int>(easy.size()) >= kEasyDraws && !normal.empty();
}

void NailLevelPool::NewSession() {
  // drawCount is left alone, so a new session doesn't bring the easy sets back.
  ShuffleLevels(normal);
  index = 0;
}

std::shared_ptr<CandidateWordSet> NailLevelPool::GetNextLevel() {
  // Counts draws over the pool's life. Draws 0 to kEasyDraws - 1 come from easy, and draw
  // kEasyDraws is the first from normal.
  const int draw = drawCount++;
  if (draw < kEasyDraws && draw < static_cast<int>(easy.size())) {
    return easy[static_cast<size_t>(draw)];
  }
  // When the normal sets run out they are shuffled and dealt again; the last set of one pass may
  // also open the next.
  if (index >= static_cast<int>(normal.size())) NewSession();
  if (normal.empty()) return nullptr;
  return normal[static_cast<size_t>(index++)];
}

void NailLevelPool::Dispose() {
  easy.clear();
  normal.clear();
}

// ---- ToothLevelPool ----

void ToothLevelPool::NewSession() {
  ShuffleLevels(levels);
  index = 0;
}

std::shared_ptr<CandidateWordSet> ToothLevelPool::GetNextLevel() {
  // Every set is dealt once before the list is shuffled for another pass.
  if (index >= static_cast<int>(levels.size())) NewSession();
  if (levels.empty()) return nullptr;
  return levels[static_cast<size_t>(index++)];
}

void ToothLevelPool::Dispose() { levels.clear(); }

// ---- MiscLevelManager ----

Task MiscLevelManager::LoadLevels(std::unique_ptr<MiscLevelSource> source) {
  std::unique_ptr<MiscLevelSource>& current = Current();
  // The old pool is emptied before it is replaced. A null source therefore just unloads the
  // current pool.
  if (current) current->Dispose();
  current = std::move(source);
  if (!current) co_return;
  MiscLevelSource* pool = current.get();
  co_await pool->ParseLevels();
  if (Current().get() == pool && pool->ok()) pool->NewSession();
}

std::shared_ptr<CandidateWordSet> MiscLevelManager::GetNextLevel() {
  MiscLevelSource* source = Current().get();
  return source ? source->GetNextLevel() : nullptr;
}

MiscLevelSource* MiscLevelManager::Source() { return Current().get(); }

std::string MiscLevelManager::LoadError() {
  MiscLevelSource* source = Current().get();
  if (!source) return "no word sets loaded";
  // Empty means no failure so far, which also holds while a sliced parse is still running.
  return source->error();
}

// Allows levels 6, 26, 46, 66 and 86, and only while passedLevel is still below the level asked
// for.
bool MiscLevelManager::CanTryPlayingLevel(int level, int passedLevel) {
  if (level > 99 || passedLevel >= level) return false;
  return level == 6 || level % 20 == 6;
}

// The next such level strictly above the given one: 5 gives 6, 6 and 25 give 26, 26 gives 46. The
// integer division drops the rest, so (25 - 6) / 20 is 0. No upper limit applies here: 86 gives
// 106.
int MiscLevelManager::GetNextPlayingLevel(int level) {
  if (level < 6) return 6;
  return ((level - 6) / 20 + 1) * 20 + 6;
}

// Parses a pool just to learn its error text. The current pool isn't touched, and the checked one
// is destroyed on return.
std::string MiscLevelManager::CheckPool(std::unique_ptr<MiscLevelSource> source) {
  if (!source) return "no pool";
  // Unsliced, the parse runs to its end inside StartTask.
  source->sliced = false;
  StartTask(nullptr, source->ParseLevels());
  return source->error();
}

std::optional<std::string> ClubLevelText(const char* path,
                                         const std::optional<std::string>& override,
                                         std::string* error) {
  // An override replaces the file entirely, even when it is an empty text. The error pointer is
  // written only when there is no text, and must then be valid.
  std::optional<std::string> text = override ? override : Resources::Text(path);
  if (!text) {
    Log::Error(std::string("club: ") + path + " is missing");
    *error = std::string(path) + " is missing";
  }
  return text;
}

// The cause goes to the log only; the returned text leaves it out.
std::string ClubLevelDamaged(const char* path, const std::string& why) {
  Log::Error(std::string("club: ") + path + " is damaged: " + why);
  return std::string(path) + " is damaged";
}

}  // namespace qv
