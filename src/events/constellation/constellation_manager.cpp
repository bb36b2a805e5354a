/*
 * Loads the event's tables and the player's stored progress, and moves that progress on as levels
 * are won. Instance() builds the manager and Load fills it, but the event's constellations are
 * chosen later, when SetEventDetail brings an ongoing activity. From then on GetRandomLevel picks
 * a level by the progress and AddStar advances and stores it. The ConstellationInfo objects are
 * shared between the table and the event's list and ask the live manager for their state, so new
 * progress shows in them without an update.
 */
#include "events/constellation/constellation_manager.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "core/storage/packaged_text.h"
#include "core/storage/prefs_store.h"
#include "core/time/count_down_center.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "services/analytics/behavior_log.h"
#include "services/server/sync_data.h"

namespace qv {
namespace {

// `set` is kept apart from the two values so that an override without a config stands for a
// missing table instead of falling back to the packaged file.
struct PackagedTexts {
  bool set = false;
  std::optional<std::string> config;
  std::map<int, std::string> groups;
};

// Lives outside the manager, so an override outlasts ResetInstance and is there when the next Load
// reads it.
PackagedTexts& Texts() {
  static PackagedTexts texts;
  return texts;
}

std::unique_ptr<ConstellationManager>& Live() {
  static std::unique_ptr<ConstellationManager> instance;
  return instance;
}

std::function<int(int)>& RandomSource() {
  static std::function<int(int)> random;
  return random;
}

int Draw(int n) {
  // A single choice uses up no random number, so it does not shift the draws that follow.
  if (n <= 1) return 0;
  // A source that answers outside the range cannot lead past the end of a list: with n 3, a 7
  // becomes 2.
  if (const auto& r = RandomSource()) return std::clamp(r(n), 0, n - 1);
  // The game's own generator, so a run with --seed draws the same levels.
  return Random::Global().Range(0, n);
}

// The counterpart of ParseIntList: {4, 7} becomes "4,7" and reads back as the same list.
std::string Join(const std::vector<int>& list) {
  std::string text;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) text += ',';
    text += std::to_string(list[i]);
  }
  return text;
}

bool Contains(const std::vector<int>& list, int id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

std::vector<int> StoredList(const char* key) {
  return ConstellationManager::ParseIntList(PrefsStore::GetString(key, ""));
}

void StoreList(const char* key, const std::vector<int>& list) {
  // An empty list is stored as an absent key, so nothing of an earlier list remains to be read
  // back.
  if (list.empty()) {
    PrefsStore::DeleteKey(key);
  } else {
    PrefsStore::SetString(key, Join(list));
  }
}

}  // namespace

// --- rewards and infos ---

ConstellationReward ConstellationReward::Parse(const JsonNode& node) {
  // The id read here is a placeholder in practice: CreateConstellationList overwrites it with the
  // constellation chosen for that position. The coins and stars stay unless the activity brings
  // its own targets.
  ConstellationReward reward;
  reward.id = node["id"].AsInt();
  reward.rewardCoins = node["rewardCoins"].AsInt();
  reward.rewardStars = node["rewardStars"].AsInt();
  return reward;
}

std::shared_ptr<ConstellationInfo> ConstellationInfo::Parse(const JsonNode& node) {
  auto info = std::make_shared<ConstellationInfo>();
  info->id = node["id"].AsInt();
  info->name = node["name"].Value();
  info->nodeCount = node["nodeCount"].AsInt();
  info->message = node["message"].Value();
  for (const JsonNode& point : node["nodes"].Items()) {
    // The explicit size_t makes these plain index lookups; a bare 0 is also a null pointer
    // constant and could be taken for a text key.
    info->nodes.push_back({point[size_t{0}].AsFloat(), point[size_t{1}].AsFloat()});
  }
  return info;
}

// Depends on the stage that BuildConstellationInfos assigns. An info outside the running event
// still has stage 0 and so gets 60.
int ConstellationInfo::timeLimit() const {
  switch (stage) {
    case 1:
      return 45;
    case 2:
      return 30;
    default:
      return 60;
  }
}

bool ConstellationInfo::IsUnlock() const {
  // With UnlockStage 1, stages 0 and 1 are unlocked, stage 0 alone is collected and stage 2 is
  // locked. At UnlockStage 3 all three are collected.
  return stage <= ConstellationManager::Instance().UnlockStage;
}

bool ConstellationInfo::IsCollected() const {
  return stage < ConstellationManager::Instance().UnlockStage;
}

// UnlockStar counts for the constellation being filled alone. With UnlockStage 1 and UnlockStar 3,
// stage 0 answers its full nodeCount, stage 1 answers 3 and stage 2 answers 0.
int ConstellationInfo::CurrentNode() const {
  const ConstellationManager& m = ConstellationManager::Instance();
  if (IsCollected()) return nodeCount;
  if (stage == m.UnlockStage) return m.UnlockStar;
  return 0;
}

// --- the manager ---

ConstellationManager& ConstellationManager::Instance() {
  auto& live = Live();
  if (!live) {
    // The object is in place before Load runs, so a call to Instance() during loading finds it
    // instead of building a second one. The constructor is private, which is why std::make_unique
    // is not used.
    live.reset(new ConstellationManager());
    live->Load();
  }
  return *live;
}

// References taken from Instance() dangle after this, so callers must fetch the manager again.
// What is in the preferences stays.
void ConstellationManager::ResetInstance() { Live().reset(); }

void ConstellationManager::UsePackagedTexts(std::optional<std::string> config,
                                            std::map<int, std::string> groups) {
  PackagedTexts& t = Texts();
  t.set = true;
  t.config = std::move(config);
  t.groups = std::move(groups);
}

void ConstellationManager::UsePackagedFiles() { Texts() = PackagedTexts{}; }

void ConstellationManager::SetRandom(std::function<int(int n)> random) {
  RandomSource() = std::move(random);
}

// Cuts at each comma and keeps the pieces that are whole numbers once the spaces around them are
// gone: "4, 7,x,-1" gives {4, 7}. The last piece ends at the end of the text, which puts start
// past the size and ends the loop.
std::vector<int> ConstellationManager::ParseIntList(std::string_view text) {
  std::vector<int> list;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = text.substr(start, end - start);
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The number must use up the whole piece, so "12a" is dropped rather than read as 12. A value
    // too large for an int comes back with an error code and is dropped too.
    if (!piece.empty() && ec == std::errc() && ptr == piece.data() + piece.size() && value != -1) {
      list.push_back(value);
    }
    start = end + 1;
  }
  return list;
}

// The table comes before the level groups because LoadConstellationConfig sets configValid_
// afresh, while the loop over the groups can only lower it. In the other order a good table would
// hide a missing group.
void ConstellationManager::Load() {
  currentConstellationList = StoredList(CONSTELLATION_CURRENT_CONSTELLATION);
  finishedConstellationList = StoredList(CONSTELLATION_FINISHED_CONSTELLATION);
  isFinishedFirst = PrefsStore::GetBool(CONSTELLATION_FINISHED_FIRST, false);
  finishedIdList = StoredList(CONSTELLATION_FINISHED_IDS);
  LoadProgress();

  const PackagedTexts& t = Texts();
  std::optional<std::string> config = t.set ? t.config : Resources::Text(kConfigAsset);
  if (!config) {
    Log::Warning(std::string("constellation: no table \"") + kConfigAsset +
                 "\"; the event stays hidden");
    configValid_ = false;
  } else {
    LoadConstellationConfig(*config);
  }
  for (int key = 0; key < LevelGroupCount; ++key) {
    std::optional<std::string> text;
    if (t.set) {
      auto it = t.groups.find(key);
      if (it != t.groups.end()) text = it->second;
    } else {
      // Level groups are stored in the packaged tables' encoding, like the challenge's levels.
      text = packaged_text::Load(kLevelGroupPrefix + std::to_string(key));
    }
    // Also creates the entry, so a missing group is found as an empty list.
    levelDict[key].clear();
    if (!text) {
      Log::Warning(std::string("constellation: no level group \"") + kLevelGroupPrefix +
                   std::to_string(key) + "\"; the event stays hidden");
      configValid_ = false;
      continue;
    }
    LoadLevelGroup(key, *text);
    // LoadLevelGroup returns nothing; an empty group is how damage shows here. One bad group is
    // enough to hide the event.
    if (levelDict[key].empty()) configValid_ = false;
  }
}

// The numbers are taken as stored. ClampProgress checks them later, since the highest allowed star
// depends on the nodeCount of a constellation not yet chosen.
void ConstellationManager::LoadProgress() {
  UnlockStage = PrefsStore::GetInt(kStageKey, 0);
  UnlockStar = PrefsStore::GetInt(kStarKey, 0);
}

// configValid_ goes false at the start and true at the very end, so each early return leaves the
// event hidden. Success alone does not show the event either: the infos were cleared, and HasEvent
// waits for SetEventDetail to build them again.
bool ConstellationManager::LoadConstellationConfig(const std::string& text) {
  ConstellationDict.clear();
  ConstellationRewards.clear();
  ConstellationInfos.clear();
  configValid_ = false;
  std::string error;
  const JsonNode root = JsonNode::Parse(text, &error);
  // Returns false so that each check can log its reason and leave in one statement.
  auto damaged = [](const std::string& why) {
    Log::Warning(std::string("constellation: the table \"") + kConfigAsset + "\" is damaged (" +
                 why + "); the event stays hidden");
    return false;
  };
  if (!error.empty() || !root.IsObject()) return damaged(error.empty() ? "not an object" : error);
  std::set<int> ids;
  for (const JsonNode& node : root["constellations"].Items()) {
    if (!node.IsObject() || !node["id"].IsInteger()) return damaged("a constellation without id");
    std::shared_ptr<ConstellationInfo> info = ConstellationInfo::Parse(node);
    // insert reports false for an id already seen. FindInfo stops at the first match, so a second
    // entry with the same id could never be reached.
    if (!ids.insert(info->id).second) {
      return damaged("id " + std::to_string(info->id) + " twice");
    }
    if (info->nodeCount < 1 || info->name.empty()) {
      return damaged("constellation " + std::to_string(info->id) + " has no name or nodes");
    }
    // Leaving the places out altogether is allowed, and the page then spreads the nodes on a ring.
    // A partial list is refused: 5 places for 7 nodes count as damage.
    if (!info->nodes.empty() && info->nodes.size() != static_cast<size_t>(info->nodeCount)) {
      return damaged("constellation " + std::to_string(info->id) + " places " +
                     std::to_string(info->nodes.size()) + " of its " +
                     std::to_string(info->nodeCount) + " nodes");
    }
    ConstellationDict.push_back(std::move(info));
  }
  if (ConstellationDict.size() < static_cast<size_t>(singleEventCount)) {
    ConstellationDict.clear();
    return damaged("fewer than three constellations");
  }
  for (const JsonNode& node : root["default"].Items()) {
    ConstellationRewards.push_back(ConstellationReward::Parse(node));
  }
  // Rewards go by position, the first for stage 0 and the last for stage 2, so their number has to
  // match the event's constellations exactly.
  if (ConstellationRewards.size() != static_cast<size_t>(singleEventCount)) {
    ConstellationDict.clear();
    ConstellationRewards.clear();
    return damaged("\"default\" does not hold three rewards");
  }
  configValid_ = true;
  return true;
}

// The old group is cleared before parsing, so damaged text leaves it empty rather than with its
// former levels. configValid_ is not touched here; Load draws that conclusion.
void ConstellationManager::LoadLevelGroup(int key, const std::string& text) {
  auto& group = levelDict[key];
  group.clear();
  std::string error;
  const JsonNode root = JsonNode::Parse(text, &error);
  const std::string name = kLevelGroupPrefix + std::to_string(key);
  if (!error.empty() || !root["levels"].IsArray()) {
    Log::Warning("constellation: the level group \"" + name + "\" is damaged (" +
                 (error.empty() ? std::string("no \"levels\"") : error) +
                 "); the event stays hidden");
    return;
  }
  for (const JsonNode& node : root["levels"].Items()) {
    auto level = std::make_shared<CrossLevelInfo>();
    level->LazyLoadFromJSON(node);
    level->name = "Constellation";
    level->PrepareLevel();
    group.push_back(std::move(level));
  }
  if (group.empty()) Log::Warning("constellation: the level group \"" + name + "\" is empty");
}

bool ConstellationManager::HasEvent() const {
  // The infos are filled by SetEventDetail, so this is false right after loading even with a sound
  // table. Time left plays no part in it.
  return configValid_ && ConstellationInfos.size() == static_cast<size_t>(singleEventCount);
}

// Hands out the table's own object, not a copy: the stage and reward that BuildConstellationInfos
// writes are seen by each holder.
std::shared_ptr<ConstellationInfo> ConstellationManager::FindInfo(int id) const {
  for (const auto& info : ConstellationDict) {
    if (info->id == id) return info;
  }
  return nullptr;
}

// The steps depend on one another: rewards first, because choosing the constellations writes ids
// into them, then the infos, which look those ids up, then the clamp, which needs the infos' node
// counts.
void ConstellationManager::SetEventDetail(std::shared_ptr<ActivityDetail> activity) {
  eventDetail = std::move(activity);
  if (!eventDetail || !configValid_) return;
  std::vector<ConstellationReward> fromTargets;
  // With any other number of targets the rewards already held stay in force.
  if (eventDetail->targets.size() == static_cast<size_t>(singleEventCount)) {
    for (const TargetInfo& target : eventDetail->targets) {
      ConstellationReward reward;
      reward.id = target.target;
      reward.rewardCoins = target.coin;
      reward.rewardStars = target.star;
      fromTargets.push_back(reward);
    }
  }
  // An activity that is not running is remembered in eventDetail but leaves progress, rewards and
  // countdown as they were.
  if (!eventDetail->IsOnGoing()) return;
  if (!fromTargets.empty()) ConstellationRewards = std::move(fromTargets);
  // Reset makes the choice of constellations itself, so the two branches both end with a filled
  // list.
  if (IsNewEvent()) {
    Reset();
  } else {
    CreateConstellationList();
  }
  BuildConstellationInfos();
  ClampProgress();
  if (CountDownCenter* center = CountDownCenter::DefaultCenter()) {
    center->StopCountDown(countDownKey);
    // The server's time is 64-bit and the countdown takes an int; an activity already past its end
    // counts as 0.
    const int64_t left = std::clamp<int64_t>(eventDetail->LeftTime(), 0, INT32_MAX);
    // Through the instance, not this object: a reset manager leaves no dangling listener.
    center->StartCountDown(static_cast<int>(left), countDownKey, CountdownCallback(&DurationTick));
  }
}

void ConstellationManager::OnDurationTick(int seconds) {
  // Ticks with a second or more left are ignored; just the end of the event is recorded.
  if (seconds < 1) BehaviorLog::recordUserBehavior("constellation_eventOver", std::string_view{});
}

void ConstellationManager::DurationTick(int seconds) { Instance().OnDurationTick(seconds); }

bool ConstellationManager::IsNewEvent() const {
  // Any different start time counts, earlier ones included. With nothing stored the comparison is
  // with 0, so the first activity with a non-zero start is new.
  return eventDetail && eventDetail->startTime != static_cast<int64_t>(PrefsStore::GetInt(
                                                      CONSTELLATION_EVENT_START_TIME, 0));
}

// Archiving has to come before CreateConstellationList, which keeps a complete current list as it
// is and skips the constellations in the finished list. Saving the start time makes the next
// SetEventDetail with this activity continue the event instead of resetting again.
void ConstellationManager::Reset() {
  SaveEventStartTime();
  ArchiveCurrentConstellations();
  DeleteFinishedIds();
  UnlockStage = 0;
  UnlockStar = 0;
  SaveProgress();
  CreateConstellationList();
}

void ConstellationManager::SaveEventStartTime() {
  if (!eventDetail) return;
  PrefsStore::SetInt(CONSTELLATION_EVENT_START_TIME, static_cast<int>(eventDetail->startTime));
  PrefsStore::Save();
}

void ConstellationManager::ArchiveCurrentConstellations() {
  // The same id can enter more than once over many events; the list is only searched, so repeats
  // change nothing.
  finishedConstellationList.insert(finishedConstellationList.end(),
                                   currentConstellationList.begin(),
                                   currentConstellationList.end());
  currentConstellationList.clear();
  StoreList(CONSTELLATION_FINISHED_CONSTELLATION, finishedConstellationList);
  PrefsStore::DeleteKey(CONSTELLATION_CURRENT_CONSTELLATION);
  PrefsStore::Save();
}

void ConstellationManager::DeleteFinishedIds() {
  finishedIdList.clear();
  // Goes together with the ids: the new event opens with group 0 again until a level is won.
  isFinishedFirst = false;
  PrefsStore::DeleteKey(CONSTELLATION_FINISHED_FIRST);
  PrefsStore::DeleteKey(CONSTELLATION_FINISHED_IDS);
  PrefsStore::Save();
}

void ConstellationManager::SaveProgress() {
  PrefsStore::SetInt(kStageKey, UnlockStage);
  PrefsStore::SetInt(kStarKey, UnlockStar);
  PrefsStore::Save();
}

// Keeps a stored choice of three known constellations, else chooses anew: first those no earlier
// event used, in table order, then random ones. Table 1 to 5 with 1, 2 and 3 finished gives 4, 5
// and a draw from 1, 2 and 3. The choice is held in memory until SaveCurrentConstellation stores
// it.
void ConstellationManager::CreateConstellationList() {
  if (currentConstellationList.size() == static_cast<size_t>(singleEventCount)) {
    bool known = true;
    for (int id : currentConstellationList) known = known && FindInfo(id) != nullptr;
    if (known) {
      for (size_t i = 0; i < ConstellationRewards.size() && i < currentConstellationList.size();
           ++i) {
        // The rewards may just have come from the table or the activity with other ids, so they
        // are matched to the stored choice again.
        ConstellationRewards[i].id = currentConstellationList[i];
      }
      return;
    }
    Log::Warning("constellation: the stored constellations " + Join(currentConstellationList) +
                 " are not all in the table; choosing again");
  }
  currentConstellationList.clear();
  std::vector<int> all;
  for (const auto& info : ConstellationDict) all.push_back(info->id);
  std::vector<int> candidates;
  for (int id : all) {
    if (!Contains(finishedConstellationList, id)) candidates.push_back(id);
  }
  for (ConstellationReward& reward : ConstellationRewards) {
    if (!candidates.empty()) {
      reward.id = candidates.front();
      candidates.erase(candidates.begin());
    } else {
      reward.id = PickRandomConstellation(all);
    }
    // Added inside the loop because PickRandomConstellation leaves out what this list already
    // holds.
    currentConstellationList.push_back(reward.id);
  }
}

int ConstellationManager::PickRandomConstellation(const std::vector<int>& all) const {
  std::vector<int> free;
  for (int id : all) {
    if (!Contains(currentConstellationList, id)) free.push_back(id);
  }
  // Drawing from the ids still free ends at once, where drawing again on a repeat may not.
  if (free.empty())
    return all.empty() ? -1 : all[static_cast<size_t>(Draw(static_cast<int>(all.size())))];
  return free[static_cast<size_t>(Draw(static_cast<int>(free.size())))];
}

// Collects into a local list and swaps it in at the end, so an unknown id leaves the former
// ConstellationInfos in place.
void ConstellationManager::BuildConstellationInfos() {
  std::vector<std::shared_ptr<ConstellationInfo>> infos;
  for (size_t i = 0; i < ConstellationRewards.size(); ++i) {
    std::shared_ptr<ConstellationInfo> info = FindInfo(ConstellationRewards[i].id);
    if (!info) return;
    info->reward = ConstellationRewards[i];
    // The position in the event is the stage, which decides time limit, lock and lit nodes.
    info->stage = static_cast<int>(i);
    infos.push_back(std::move(info));
  }
  ConstellationInfos = std::move(infos);
}

void ConstellationManager::ClampProgress() {
  if (ConstellationInfos.size() != static_cast<size_t>(singleEventCount)) return;
  const int stage = std::clamp(UnlockStage, 0, singleEventCount);
  int star = UnlockStar;
  if (stage >= singleEventCount) {
    star = 0;
  } else {
    // The highest star is one below nodeCount, since a full constellation would already have moved
    // the stage on. With 7 nodes a stored 9 becomes 6.
    star = std::clamp(star, 0, ConstellationInfos[static_cast<size_t>(stage)]->nodeCount - 1);
  }
  if (stage == UnlockStage && star == UnlockStar) return;
  Log::Warning("constellation: stored progress stage " + std::to_string(UnlockStage) + ", star " +
               std::to_string(UnlockStar) + " lies beyond the table; kept as stage " +
               std::to_string(stage) + ", star " + std::to_string(star));
  UnlockStage = stage;
  UnlockStar = star;
  SaveProgress();
}

void ConstellationManager::SaveFinishedIds() {
  StoreList(CONSTELLATION_FINISHED_IDS, finishedIdList);
  PrefsStore::Save();
}

// Before the first win of the event the level comes from group 0, afterwards from the group after
// the stage: stage 0 uses group 1, stage 2 uses group 3, and a finished event stays at group 3.
// The group is shuffled in place and its front is taken.
std::shared_ptr<CrossLevelInfo> ConstellationManager::GetRandomLevel() {
  int group = UnlockStage + 1;
  if (group >= LevelGroupCount) group = LevelGroupCount - 1;
  if (!isFinishedFirst) group = 0;
  auto it = levelDict.find(group);
  if (it == levelDict.end() || it->second.empty()) return nullptr;
  auto& list = it->second;
  // The check for an empty group above keeps size() - 1 from wrapping around. Each place swaps
  // with itself or an earlier one, which gives an even shuffle when the draws are even.
  for (size_t i = list.size() - 1; i > 0; --i) {
    std::swap(list[i], list[static_cast<size_t>(Draw(static_cast<int>(i + 1)))]);
  }
  std::shared_ptr<CrossLevelInfo> level = list.front();
  // A level already given out is replaced by one more draw from the whole group, so repeats are
  // possible and the call still ends at once when each level has been used.
  if (Contains(finishedIdList, level->id)) {
    return list[static_cast<size_t>(Draw(static_cast<int>(list.size())))];
  }
  finishedIdList.push_back(level->id);
  SaveFinishedIds();
  return level;
}

// Stars beyond the last node carry over: 6 of 7 nodes lit plus 3 stars completes the constellation
// and leaves 2 for the next. Nothing happens before SetEventDetail has built the infos or after
// the event is finished.
void ConstellationManager::AddStar(int stars) {
  if (IsFinished() || ConstellationInfos.size() != static_cast<size_t>(singleEventCount)) return;
  const size_t stage = static_cast<size_t>(UnlockStage);
  if (UnlockStage == singleEventCount - 1 && UnlockStar >= ConstellationInfos[stage]->nodeCount) {
    return;
  }
  UnlockStar += stars;
  // Taken with the stage from before the increment, so the name and node count below are those of
  // the constellation just filled.
  const ConstellationInfo& info = *ConstellationInfos[stage];
  if (UnlockStar >= info.nodeCount) {
    BehaviorLog::recordUserBehavior("constellation_success", info.name);
    UnlockStage += 1;
    UnlockStar -= info.nodeCount;
  }
  SaveProgress();
}

void ConstellationManager::SaveFinishedFirst() {
  // The flag switches GetRandomLevel away from group 0. Later wins leave here without writing the
  // preferences again.
  if (isFinishedFirst) return;
  isFinishedFirst = true;
  PrefsStore::SetBool(CONSTELLATION_FINISHED_FIRST, true);
  PrefsStore::Save();
}

void ConstellationManager::SaveCurrentConstellation() {
  StoreList(CONSTELLATION_CURRENT_CONSTELLATION, currentConstellationList);
  PrefsStore::Save();
}

// Collected constellations count in full: with 5, 7 and 6 nodes, stage 1 and star 3 make 5 + 3 =
// 8. After the last one, surplus stars may push the sum above the total.
int ConstellationManager::GetCurrentCollectStar() const {
  int total = 0;
  for (int i = 0; i < UnlockStage && i < static_cast<int>(ConstellationInfos.size()); ++i) {
    total += ConstellationInfos[static_cast<size_t>(i)]->nodeCount;
  }
  return total + UnlockStar;
}

std::shared_ptr<ConstellationInfo> ConstellationManager::CurrentInfo() const {
  if (UnlockStage < 0 || UnlockStage >= static_cast<int>(ConstellationInfos.size())) return nullptr;
  return ConstellationInfos[static_cast<size_t>(UnlockStage)];
}

int64_t ConstellationManager::LeftTime() const {
  if (!eventDetail) return 0;
  return std::max<int64_t>(0, eventDetail->LeftTime());
}

}  // namespace qv
