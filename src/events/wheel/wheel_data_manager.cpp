/*
 * Loads the phrase levels, prices and robot configurations, hands out the next level, and moves
 * the robot's strength with the player's results. Init reads the stored progress first, then the
 * level lists, then the configuration, and asks the server for newer lists at the end; several
 * getters load what they need on demand. A server reply is decoded, checked for shape, written to
 * the level file and read back through LoadThemeLevels, which falls back to the packaged lists.
 * The topic and the level count live in the preferences, and Init reads them from there again.
 */
#include "events/wheel/wheel_data_manager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "core/storage/cache_util.h"
#include "core/storage/file_store.h"
#include "core/storage/packaged_text.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "events/wheel/wheel_missions.h"
#include "platform/platform_bridge.h"
#include "services/server/activity_detail.h"
#include "services/server/level_api.h"

namespace qv {
namespace {

// Holds the one manager, empty until Instance() fills it. ResetInstance destroys the object, so a
// reference from Instance() must not be kept across a reset.
std::unique_ptr<WheelManager>& Live() {
  static std::unique_ptr<WheelManager> live;
  return live;
}

std::string Upper(std::string s) {
  // toupper is undefined for negative values, so each char goes through unsigned char first.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Gives a comma-separated text such as "1,0,1", the form in which the win record is stored; Init
// reads it back with GetIntList.
std::string Join(const std::vector<int>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += ",";
    out += std::to_string(values[i]);
  }
  return out;
}

template <class T>
void ShuffleInPlace(std::vector<T>& list) {
  // Fisher-Yates from the back: each round swaps a random element of the first n into place n - 1,
  // which is then final. Range leaves out its upper bound, so the index stays inside the list;
  // lists of zero or one element are left alone.
  Random& rnd = Random::Global();
  for (int n = static_cast<int>(list.size()); n > 1; --n) {
    std::swap(list[rnd.Range(0, n)], list[n - 1]);
  }
}

// curLevelInfos returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<std::shared_ptr<WheelLevelInfo>>& NoLevels() {
  static const std::vector<std::shared_ptr<WheelLevelInfo>> none;
  return none;
}

}  // namespace

const std::vector<std::string> WheelManager::Alphabet = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
const std::vector<std::string> WheelManager::Vowel = {"A", "E", "I", "O", "U"};

WheelManager::WheelManager() {
  // The stored count, so a new event keeps it even before the first load.
  totalLevel = PrefsStore::GetInt(kTotalLevelKey, 0);
  // Upper case, because ParseThemeLists stores its table keys that way and curLevelInfos looks the
  // topic up by exact match.
  topic = Upper(PrefsStore::GetString(kTopicKey, kDefaultTopic));
}

WheelManager& WheelManager::Instance() {
  auto& live = Live();
  if (!live) live.reset(new WheelManager());
  return *live;
}

void WheelManager::ResetInstance() { Live().reset(); }

void WheelManager::SetRequestHost(SceneObject* host) { host_ = Ref<SceneObject>(host); }

void WheelManager::OverrideAssets(std::optional<std::string> first,
                                  std::optional<std::string> levels,
                                  std::optional<std::string> config) {
  firstOverride_ = std::move(first);
  levelsOverride_ = std::move(levels);
  configOverride_ = std::move(config);
  // The next getter that needs prices or robots reads the new configuration; the level lists
  // change only when Init or LoadThemeLevels runs again.
  configLoaded_ = false;
}

std::optional<std::string> WheelManager::Asset(const std::optional<std::string>& override,
                                               const char* name) const {
  // An override that is set wins even when its text is empty; a missing asset is logged and comes
  // back as nullopt.
  if (override) return override;
  std::optional<std::string> text = packaged_text::Load(name);
  if (!text) Log::Error(std::string("WheelManager: packaged \"") + name + "\" is missing");
  return text;
}

void WheelManager::StoreProgress() {
  PrefsStore::SetInt(kTotalLevelKey, totalLevel);
  PrefsStore::SetString(kTopicKey, topic);
  PrefsStore::Save();
}

void WheelManager::Init() {
  // The results come first so the count below is compared with what was really played.
  winRecords = PrefsStore::GetIntList(kWinRecordKey).value_or(std::vector<int>());
  // Keeps the newest ten results: with twelve stored, the first two are dropped.
  if (winRecords.size() > static_cast<size_t>(kMaxRecords)) {
    winRecords.erase(winRecords.begin(), winRecords.end() - kMaxRecords);
  }
  totalLevel = PrefsStore::GetInt(kTotalLevelKey, 0);
  topic = Upper(PrefsStore::GetString(kTopicKey, kDefaultTopic));
  // Each recorded result means a level was played, so the count may not be lower. With a count of
  // 0 and four results it becomes 4, and the next level handed out is number 5.
  if (totalLevel < static_cast<int>(winRecords.size())) {
    totalLevel = static_cast<int>(winRecords.size());
    StoreProgress();
  }

  FinishFirstWheelLevelIds.clear();
  if (PrefsStore::HasKey(kFinishFirstKey)) {
    FinishFirstWheelLevelIds = PrefsStore::GetIntList(kFinishFirstKey).value_or(std::vector<int>());
  }
  FirstWheelLevelInfos.clear();
  std::string error;
  const std::optional<std::string> firstText = Asset(firstOverride_, kFirstLevelsAsset);
  const JsonNode first = firstText ? JsonNode::Parse(*firstText, &error) : JsonNode();
  if (firstText && !first["levels"].IsArray()) {
    Log::Error(std::string("WheelManager: \"") + kFirstLevelsAsset + "\" has no level list " +
               error);
  }
  for (const JsonNode& node : first["levels"].Items()) {
    std::string why;
    std::shared_ptr<WheelLevelInfo> level = WheelLevelInfo::Parse(node, &why);
    if (!level) {
      Log::Warning("WheelManager: first level " + node["id"].Value() + " left out: " + why);
      continue;
    }
    // First levels already listed as finished are left out, so indexes into FirstWheelLevelInfos
    // count only the remaining ones.
    if (std::find(FinishFirstWheelLevelIds.begin(), FinishFirstWheelLevelIds.end(), level->Id) !=
        FinishFirstWheelLevelIds.end()) {
      continue;
    }
    FirstWheelLevelInfos.push_back(level);
  }

  LoadThemeLevels();
  LoadConfig();

  currentAiLevel = PrefsStore::GetInt(kAiLevelKey, 2);
  // Needs the configuration loaded just above. The lower limit of 1 keeps the range valid for
  // std::clamp when no robot level was read.
  const int levels = std::max(1, static_cast<int>(AiConfigList.size()));
  currentAiLevel = std::clamp(currentAiLevel, 1, levels);

  // Comes last because a reply can replace the level file and rebuild the table that the steps
  // above have filled.
  RequestServerLevels();
}

void WheelManager::LoadConfig() {
  VowelPriceList.clear();
  VowelOrder.clear();
  AiConfigList.clear();
  std::string error;
  const std::optional<std::string> text = Asset(configOverride_, kConfigAsset);
  const JsonNode config = text ? JsonNode::Parse(*text, &error) : JsonNode();
  if (text && !config.IsObject()) {
    Log::Error(std::string("WheelManager: \"") + kConfigAsset + "\" is not an object " + error);
  }
  hintPrice_ = config["hint_price"].AsInt();
  for (const JsonNode& item : config["vowels"].Items()) {
    WheelLetterPrice price = WheelLetterPrice::Parse(item);
    // The first entry for a letter wins, which keeps VowelOrder free of duplicates and in step
    // with VowelPriceList.
    if (VowelPriceList.count(price.Letter)) continue;
    VowelOrder.push_back(price.Letter);
    VowelPriceList[price.Letter] = price;
  }
  for (const JsonNode& item : config["ai_levels"].Items()) {
    WheelAiConfig ai = WheelAiConfig::Parse(item);
    // emplace does not overwrite, so for a repeated Id the first configuration stays.
    AiConfigList.emplace(ai.Id, std::move(ai));
  }
  // Set even when the asset is missing or malformed, so the getters do not parse and log again on
  // each call.
  configLoaded_ = true;
}

void WheelManager::LoadThemeLevels() {
  // Starts from an empty table, which ends the life of the lists that curLevelInfos returned
  // references to.
  themeLevelInfo.emplace();
  const std::string path = LevelFilePath();
  // A stored version below 5, or none at all, makes the file unusable, so it is deleted. The
  // error_code overloads keep a file system failure from throwing.
  if (PrefsStore::GetInt(kVidKey, 0) < kFirstUsableVid) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) std::filesystem::remove(path, ec);
  } else if (std::string text = LoadServerDataFile(); !text.empty()) {
    std::string error;
    const JsonNode lists = JsonNode::Parse(text, &error);
    if (!lists.IsArray()) {
      Log::Warning(
          "WheelManager: \"" + std::string(kLevelFile) +
          "\" is damaged, the packaged lists are used: " + (error.empty() ? "not a list" : error));
    } else {
      ParseThemeLists(lists);
      if (themeLevelInfo->empty()) {
        Log::Warning("WheelManager: \"" + std::string(kLevelFile) +
                     "\" holds no usable list, the packaged lists are used");
      }
    }
  }
  // Reached with an empty table when the file is too old, absent, damaged or without a playable
  // list. Server and packaged lists are never mixed.
  if (themeLevelInfo->empty()) {
    std::string error;
    const std::optional<std::string> text = Asset(levelsOverride_, kLevelsAsset);
    const JsonNode levels = text ? JsonNode::Parse(*text, &error) : JsonNode();
    if (text && !levels["lists"].IsArray()) {
      Log::Error(std::string("WheelManager: \"") + kLevelsAsset + "\" has no lists " + error);
    }
    ParseThemeLists(levels["lists"]);
  }
}

// Adds to themeLevelInfo, which must already hold a table, as LoadThemeLevels ensures with
// emplace().
void WheelManager::ParseThemeLists(const JsonNode& lists) {
  for (const JsonNode& theme : lists.Items()) {
    const std::string name = Upper(theme["topic"].Value());
    // A list without a topic cannot be looked up, and the first list of a topic wins over later
    // ones.
    if (name.empty() || themeLevelInfo->count(name)) continue;
    std::vector<std::shared_ptr<WheelLevelInfo>> levels;
    for (const JsonNode& node : theme["levels"].Items()) {
      std::string why;
      if (auto level = WheelLevelInfo::Parse(node, &why)) {
        levels.push_back(std::move(level));
      } else {
        Log::Warning("WheelManager: level " + node["id"].Value() + " of " + name +
                     " left out: " + why);
      }
    }
    // A list with nothing playable could never give a level.
    if (levels.empty()) continue;
    // Only the current topic is shuffled here; another list gets its shuffle when curLevelInfos
    // picks it.
    if (name == topic) ShuffleInPlace(levels);
    themeLevelInfo->emplace(name, std::move(levels));
  }
}

// Returns the list of the current topic. If the table lacks it, a random topic takes its place, is
// shuffled and stored, so later calls stay with the same list. The reference points into
// themeLevelInfo and must not be held across a reload.
const std::vector<std::shared_ptr<WheelLevelInfo>>& WheelManager::curLevelInfos() {
  if (!themeLevelInfo) Init();
  auto& table = *themeLevelInfo;
  if (table.empty()) return NoLevels();
  auto it = table.find(topic);
  if (it != table.end()) return it->second;
  auto pick = table.begin();
  std::advance(pick, Random::Global().Range(0, static_cast<int>(table.size())));
  topic = pick->first;
  ShuffleInPlace(pick->second);
  StoreProgress();
  return pick->second;
}

std::shared_ptr<WheelLevelInfo> WheelManager::GetWheelLevelInfo() {
  ++totalLevel;
  // Stored before the Init below, which reads totalLevel back from the preferences; otherwise the
  // increment would be lost.
  StoreProgress();
  if (FirstWheelLevelInfos.empty()) Init();
  // With three first levels, counts 1 to 3 give indexes 0 to 2, and count 4 goes on to the topic's
  // list.
  if (totalLevel >= 1 && static_cast<int>(FirstWheelLevelInfos.size()) >= totalLevel) {
    return FirstWheelLevelInfos[totalLevel - 1];
  }
  const auto& list = curLevelInfos();
  if (list.empty()) {
    Log::Error("WheelManager: no wheel level to play");
    return nullptr;
  }
  // Walks the shuffled list in order, so no entry repeats before the end; after that each pick is
  // random and may repeat.
  if (themeLevelIndex < static_cast<int>(list.size())) return list[themeLevelIndex++];
  return list[Random::Global().Range(0, static_cast<int>(list.size()))];
}

int WheelManager::HintPrice() {
  if (!configLoaded_) LoadConfig();
  return hintPrice_;
}

int WheelManager::GetVowelPrice(const std::string& letter) {
  if (!configLoaded_) LoadConfig();
  auto it = VowelPriceList.find(letter);
  // A letter without a configured price costs 0, and the lookup is case-sensitive.
  return it == VowelPriceList.end() ? 0 : it->second.Price;
}

void WheelManager::SetDetail(const ActivityDetail& activity) {
  topic = Upper(activity.topic);
  StoreProgress();
  auto mission = std::make_shared<WheelMission>();
  // Any target type other than "play" counts as a win mission.
  mission->missionType =
      activity.targetType == "play" ? WheelMissionType::play : WheelMissionType::win;
  // The three lists run in parallel: the same index gives a stage's target, its coins and its
  // stars.
  for (const TargetInfo& t : activity.targets) {
    mission->missionStage.push_back(t.target);
    mission->rewardCoins.push_back(t.coin);
    mission->rewardStars.push_back(t.star);
  }
  WheelMissionManager::Instance().SetMission(std::move(mission));
}

// Takes the text as it is, without conversion; the table's keys are upper case, as TopicNames
// returns them.
void WheelManager::SetDetail(const std::string& topicText) {
  topic = topicText;
  StoreProgress();
}

void WheelManager::LevelFinish(int won) {
  WheelMissionManager& missions = WheelMissionManager::Instance();
  // won is 1 or 0, so a lost match adds nothing to a win mission but still counts as one play.
  missions.PushMission(WheelMissionType::win, won);
  missions.PushMission(WheelMissionType::play, 1);
}

void WheelManager::SaveRecordWin(int won) {
  if (winRecords.size() >= static_cast<size_t>(kMaxRecords)) {
    // Leaves the newest nine, so the push below brings the record back to ten.
    winRecords.erase(winRecords.begin(), winRecords.end() - (kMaxRecords - 1));
  }
  winRecords.push_back(won);
  PrefsStore::SetString(kWinRecordKey, Join(winRecords));
  PrefsStore::SetInt(kCountKey, PrefsStore::GetInt(kCountKey, 0) + 1);
  // Must follow the push, since the share of wins includes this match; the Save below then covers
  // the record, the count and the new level.
  CalculateAiLevel(won);
  PrefsStore::Save();
}

void WheelManager::CalculateAiLevel(int won) {
  // With fewer than three results the robot keeps its level.
  if (winRecords.size() < 3) return;
  const double wins = static_cast<double>(std::count(winRecords.begin(), winRecords.end(), 1));
  const double share = wins / static_cast<double>(winRecords.size());
  if (!configLoaded_) LoadConfig();
  const int levels = std::max(1, static_cast<int>(AiConfigList.size()));
  // Moves one step at most, and only when the last result agrees with the share. Two wins in five
  // (0.4) after a win raise the level, one in three (0.33) after a loss lowers it, and a loss at
  // 0.5 changes nothing.
  if (share >= 0.4 && won == 1) {
    currentAiLevel = std::min(currentAiLevel + 1, levels);
  } else if (share < 0.4 && won == 0) {
    currentAiLevel = std::max(currentAiLevel - 1, 1);
  }
  PrefsStore::SetInt(kAiLevelKey, currentAiLevel);
}

const WheelAiConfig& WheelManager::GetLevelAiConfig() {
  if (!configLoaded_) LoadConfig();
  auto it = AiConfigList.find(currentAiLevel);
  if (it != AiConfigList.end()) return it->second;
  // A level the table lacks: the nearest one below, else the first.
  static const WheelAiConfig none;
  if (AiConfigList.empty()) return none;
  // With Ids 1, 3 and 5 and level 4, lower_bound finds 5 and the entry before it is 3.
  auto below = AiConfigList.lower_bound(currentAiLevel);
  return below == AiConfigList.begin() ? below->second : std::prev(below)->second;
}

const WheelAiConfig& WheelManager::GetRandomAiConfig() {
  if (!configLoaded_) LoadConfig();
  std::vector<const WheelAiConfig*> pool;
  // Each configuration enters the pool Weight times: weights 1 and 3 give chances of 1 in 4 and 3
  // in 4. A weight of 0 or less is never drawn, and an empty pool falls back to the level's own
  // configuration.
  for (const auto& [id, config] : AiConfigList) {
    for (int i = 0; i < config.Weight; ++i) pool.push_back(&config);
  }
  if (pool.empty()) return GetLevelAiConfig();
  return *pool[Random::Global().Range(0, static_cast<int>(pool.size()))];
}

std::string WheelManager::LevelFilePath() { return CacheUtil::GetPath(kLevelFile); }

// Returns the last line of the file without trailing line ends, so "a\nb\n" gives "b". A file that
// cannot be read gives an empty text, which LoadThemeLevels treats as no file.
std::string WheelManager::LoadServerDataFile() const {
  std::string text;
  if (!FileStore::LoadString(LevelFilePath(), text)) return std::string();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  const size_t cut = text.find_last_of('\n');
  return cut == std::string::npos ? text : text.substr(cut + 1);
}

std::vector<std::string> WheelManager::TopicNames() {
  if (!themeLevelInfo) Init();
  std::vector<std::string> names;
  for (const auto& [name, levels] : *themeLevelInfo) names.push_back(name);
  return names;
}

void WheelManager::RequestServerLevels() {
  SceneObject* host = host_.get();
  if (!host) return;
  WheelLevelContentApi api(host);
  // Goes through Instance() instead of capturing this, so a reply that arrives after ResetInstance
  // does not touch the destroyed manager.
  api.OnSuccess = [](const std::string& reply) { Instance().HandleServerReply(reply); };
  api.OnError = [](const std::string& message, int code) {
    Log::Info("WheelManager: wheel levels not fetched: " + message + " " + std::to_string(code));
  };
  api.OnOtherParm = [](HttpClient* client, int code) { OnServerOtherCode(client, code); };
  api.Request(PrefsStore::GetInt(kVidKey, 0), true);
}

void WheelManager::Report(const std::string& value, const std::string& extra) {
  if (AppGlobals::PlatformAPI)
    AppGlobals::PlatformAPI->ReportRealTimeEvent("wheel_level", value, extra);
}

void WheelManager::HandleServerReply(const std::string& text) {
  if (text.empty()) return;
  std::optional<std::string> decoded;
  if (AppGlobals::PlatformAPI) decoded = AppGlobals::PlatformAPI->eud(text);
  // Without a platform bridge nothing gets decoded, so that case ends here too.
  if (!decoded || decoded->empty()) {
    Log::Warning("WheelManager: wheel level reply cannot be decoded; stored lists kept");
    Report("decode_error");
    return;
  }
  std::string error;
  const JsonNode root = JsonNode::Parse(*decoded, &error);
  const JsonNode& data = root["data"];
  // Anything but {"data": {"vid": number, "lists": [...]}} keeps what is stored.
  const bool shaped = root.IsObject() && data.IsObject() && data["vid"].IsNumeric() &&
                      (!data.Has("lists") || data["lists"].IsArray());
  // Missing lists are accepted at this point, because a reply such as {"data": {"vid": 0}} is how
  // the stored file gets withdrawn.
  if (!shaped) {
    Log::Warning("WheelManager: wheel level reply has the wrong shape; stored lists kept" +
                 (error.empty() ? std::string() : ": " + error));
    Report("parse_error");
    return;
  }
  ApplyServerLevels(data);
}

void WheelManager::ApplyServerLevels(const JsonNode& data) {
  if (!data.IsObject()) return;
  const int vid = data["vid"].AsInt();
  const std::string path = LevelFilePath();
  // A vid below 1 withdraws the server lists: the file goes and the vid is stored. The table in
  // memory stays as it is until the next LoadThemeLevels.
  if (vid < 1) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
      std::filesystem::remove(path, ec);
      Report("delete_file");
    }
    Report("vid_0");
    PrefsStore::SetInt(kVidKey, vid);
    PrefsStore::Save();
    return;
  }
  const JsonNode& lists = data["lists"];
  if (!lists.IsArray() || lists.Count() == 0) {
    Report("server_null", std::to_string(vid));
    return;
  }
  // The file is written before the vid, so after a failed write the old vid stays and is sent
  // again with the next request.
  if (!FileStore::SaveString(path, lists.ToString())) {
    Report("parse_error");
    return;
  }
  PrefsStore::SetInt(kVidKey, vid);
  PrefsStore::Save();
  LoadThemeLevels();
}

void WheelManager::OnServerOtherCode(const HttpClient* client, int code) {
  // Code 120 is the one handled here; other codes are ignored.
  if (code == 120) WheelLevelContentApi::ReSaveCache(client);
}

}  // namespace qv
