/*
 * Keeps the player's drift bottle state: stars collected for the event, pick limits and free
 * picks, and received messages with their history. Counters live in PrefsStore and the history in
 * a JSON file that is read on first use, after a file under the old path has been moved over.
 * ParseMessage turns server replies, packaged defaults and saved history into messages, and makes
 * one up from packaged texts when a node has no messageInfo. The manager is rebuilt when the data
 * folder's generation changes, so its in-memory state belongs to one folder.
 */
#include "social/drift_bottle_manager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/player/user_items.h"
#include "core/storage/file_store.h"
#include "core/storage/prefs_store.h"
#include "core/time/time_util.h"
#include "core/util/app_globals.h"
#include "engine/data/codec.h"
#include "engine/data/json_node.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "services/account/user_session.h"
#include "services/server/activity_detail.h"
#include "services/server/sync_data.h"

namespace qv {
namespace {

constexpr const char* kStarsKey = "drift_bottle_stars";
constexpr const char* kEventStartKey = "bottle_event_start_time";
constexpr const char* kEventCountKey = "bottle_event_count";
constexpr const char* kDayTimeKey = "bottle_pick_time_day";
constexpr const char* kDayCountKey = "bottle_pick_count_day";
constexpr const char* kHourTimeKey = "bottle_pick_time_hour";
constexpr const char* kHourCountKey = "bottle_pick_count_hour";
constexpr const char* kLastMessageKey = "last_message_id";
constexpr const char* kUsedContentsKey = "drift_bottle_cache";
constexpr int64_t kHour = 3600;

// Server time, so the pick limits and free picks do not follow the device's own clock.
int Now() { return static_cast<int>(SyncData::GetServerTimestamp()); }
// The local date as yyyymmdd: a day of the month alone would let the 5th of one month share the
// limits and free picks of the 5th of the month before.
int LocalDate(int64_t unix_seconds) {
  const DateTime d = TimeUtil::UnixTimeStampToDateTime(static_cast<double>(unix_seconds));
  // 5 March 2024 becomes 20240305, so dates compare as plain numbers and also serve as the suffix
  // of the free pick keys.
  return d.Year() * 10000 + d.Month() * 100 + d.Day();
}
std::string FreePickKey(int date) { return "free_pick_" + std::to_string(date); }
std::string ReadKey(int id) { return "read_message_" + std::to_string(id); }

std::string HistoryJson(const std::vector<std::shared_ptr<DriftBottleMessage>>& list) {
  JsonNode array = JsonNode::Array();
  for (const auto& m : list) array.Add(m->ConvertToJson());
  return array.ToString();
}

}  // namespace

// --- messages ------------------------------------------------------------------------------

std::shared_ptr<DriftBottleMessage> DriftBottleMessage::Parse(const JsonNode& node) {
  // Goes through Instance(), so the manager's constructor must call ParseMessage directly: the
  // first Instance() call would otherwise start building a second manager from inside the first.
  return DriftBottleManager::Instance().ParseMessage(node);
}

std::vector<std::shared_ptr<DriftBottleMessage>> DriftBottleManager::ParseList(
    const JsonNode& array) {
  std::vector<std::shared_ptr<DriftBottleMessage>> out;
  for (const JsonNode& item : array.Items()) out.push_back(ParseMessage(item));
  return out;
}

// A member, so the packaged defaults can be read while the manager is being made.
std::shared_ptr<DriftBottleMessage> DriftBottleManager::ParseMessage(const JsonNode& node) {
  const JsonNode& info = node["messageInfo"];
  // Without a messageInfo object the message is made on the device: a packaged text, an id derived
  // from it and a time one to five days back (86400 to 432000 seconds). This has a lasting side
  // effect, as GetDriftBottleContent records the text as used.
  if (!info.IsObject()) {
    auto local = std::make_shared<DriftBottleMessage>();
    local->message = GetDriftBottleContent(local->id);
    local->timeStamp = Now() - Random::Global().Range(86400, 432000);
    return local;
  }
  auto m = std::make_shared<DriftBottleMessage>();
  if (info.Has("userId")) {
    m->userInfo = std::make_shared<LoginUserInfo>();
    m->userInfo->Id = info["userId"].Value();
  }
  m->id = info["id"].AsInt();
  m->timeStamp = info["time"].AsInt();
  if (info.Has("message")) m->message = info["message"].Value();
  if (info.Has("country")) m->region = info["country"].Value();
  return m;
}

std::shared_ptr<DriftBottleMessage> DriftBottleMessage::Parse(std::string_view text) {
  std::string error;
  JsonNode doc = JsonNode::Parse(text, &error);
  // Bad JSON is only logged and parsing goes on; when no messageInfo is found under "data", the
  // player gets a message made on the device.
  if (!error.empty()) Log::Warning("Drift bottle reply is not JSON: " + error);
  return Parse(doc["data"]);
}

JsonNode DriftBottleMessage::ConvertToJson() const {
  // The same messageInfo wrapper that ParseMessage expects, so saved history reads back through
  // the same code. A missing region is written as an empty string and therefore comes back set but
  // empty.
  JsonNode info = JsonNode::Object();
  info.Set("id", id);
  info.Set("time", timeStamp);
  info.Set("country", region.value_or(""));
  info.Set("message", message);
  info.Set("userId", userInfo && userInfo->Id ? *userInfo->Id : std::string());
  JsonNode out = JsonNode::Object();
  out.Set("messageInfo", std::move(info));
  return out;
}

// --- bottle pictures -----------------------------------------------------------------------

BottleAssetManager& BottleAssetManager::Instance() {
  static std::unique_ptr<BottleAssetManager> instance;
  if (!instance) {
    instance = std::make_unique<BottleAssetManager>();
    const std::optional<std::string> text = Resources::Text("BottleAssetManager");
    const JsonNode doc = text ? JsonNode::Parse(*text) : JsonNode();
    for (const JsonNode& item : doc["bottleSprites"].Items()) {
      if (item.IsString() && !item.Value().empty()) instance->bottleSprites.push_back(item.Value());
    }
    if (instance->bottleSprites.empty()) {
      Log::Warning("BottleAssetManager lists no bottle pictures; the plain bottle stands in");
    }
  }
  return *instance;
}

std::string BottleAssetManager::GetRandomBottleSprite() const {
  if (bottleSprites.empty()) return {};
  const int n = static_cast<int>(bottleSprites.size());
  return bottleSprites[static_cast<size_t>(Random::Global().Range(0, n))];
}

std::string BottleAssetManager::SpriteForEvent(int64_t startTime) const {
  if (bottleSprites.empty()) return {};
  const int64_t n = static_cast<int64_t>(bottleSprites.size());
  // The same start time picks the same picture as long as the list is unchanged. The second modulo
  // keeps the index from going negative: with 5 pictures, 12 gives 2, and -3 gives -3, then 2.
  return bottleSprites[static_cast<size_t>(((startTime % n) + n) % n)];
}

// --- manager -------------------------------------------------------------------------------

DriftBottleManager& DriftBottleManager::Instance() {
  static std::unique_ptr<DriftBottleManager> instance;
  static uint64_t generation = 0;
  // A new generation replaces the whole manager, along with its event, listeners and loaded
  // history. Fetch the instance for each use rather than keeping the reference, which would dangle
  // after the swap.
  if (!instance || generation != DataFolder::Generation()) {
    generation = DataFolder::Generation();
    instance.reset(new DriftBottleManager());
  }
  return *instance;
}

DriftBottleManager::DriftBottleManager() {
  const std::string folder = DataFolder::Path();
  // The first releases joined the folder and the name without a separator; that file is moved.
  oldHistoryPath_ = folder + Md5Hex("/historyBottleMessage");
  historyPath_ = folder + "/" + Md5Hex("historyBottleMessage");
  if (std::optional<std::string> text = Resources::Text("Config/drift_bottle_message")) {
    JsonNode list = JsonNode::Parse(*text)["list"];
    if (list.IsArray()) {
      // A packaged entry without messageInfo goes through GetDriftBottleContent, so texts may be
      // loaded and marked as used already during construction.
      defaultMessages_ = ParseList(list);
    } else {
      Log::Warning("Config/drift_bottle_message has no message list");
    }
  }
  Stars = PrefsStore::GetInt(kStarsKey, 0);
}

void DriftBottleManager::SetEventDetail(std::shared_ptr<ActivityDetail> activity) {
  if (!activity) return;
  // The start time identifies an event. Another object with the same start is ignored and the
  // first one stays in use.
  if (!eventDetail_ || eventDetail_->startTime != activity->startTime) {
    eventDetail_ = std::move(activity);
    RecordEventStart(*eventDetail_);
  }
}

void DriftBottleManager::RecordEventStart(const ActivityDetail& activity) {
  const int start = static_cast<int>(activity.startTime);
  // The stored start outlives a restart, so an event seen again in a later session is not counted
  // twice.
  if (PrefsStore::GetInt(kEventStartKey, 0) == start) return;
  PrefsStore::SetInt(kEventStartKey, start);
  PrefsStore::AddInt(kEventCountKey, 1);
}

bool DriftBottleManager::IsOnGoing() const {
  if (AppGlobals::isTestEvent) return true;
  return eventDetail_ && eventDetail_->IsOnGoing();
}

bool DriftBottleManager::IsCanToChangWebImage() const {
  // The count includes the current event, so this turns true from the second recorded event on.
  return PrefsStore::GetInt(kEventCountKey, 0) > 1;
}

int DriftBottleManager::maxCapacity() const {
  return eventDetail_ ? eventDetail_->taskTarget() : kCapacityWithoutEvent;
}

bool DriftBottleManager::IsFull() const { return Stars >= maxCapacity(); }

void DriftBottleManager::AddStars(int n) {
  if (!IsOnGoing()) return;
  const int capacity = maxCapacity();
  // Returning here also protects stars above the capacity, which a smaller event can cause: with
  // 120 stars and a capacity of 100, the min below would cut them to 100 and report -20 added.
  if (Stars >= capacity) {
    AddStarsCount = 0;
    return;
  }
  const int before = Stars;
  Stars = std::min(capacity, Stars + std::max(0, n));
  // Holds what really went in, not what was asked for: 95 stars plus 10 with a capacity of 100
  // gives 100 stars and a count of 5.
  AddStarsCount = Stars - before;
  SaveStars();
}

void DriftBottleManager::SaveStars() {
  PrefsStore::SetInt(kStarsKey, Stars);
  PrefsStore::Flush();
}

void DriftBottleManager::ResetStars() {
  Stars = 0;
  // Saved before the listeners run, so they see zero both in memory and in the store.
  SaveStars();
  // A copy: a listener may unsubscribe while it runs.
  auto listeners = resetListeners_;
  // Because the copy is walked, a listener removed during this round may still be called once
  // more.
  for (auto& [id, listener] : listeners) listener();
}

int DriftBottleManager::ConversionStars(int n) {
  if (Stars >= n) {
    Stars -= n;
    SaveStars();
  }
  return 0;
}

int DriftBottleManager::SubscribeReset(std::function<void()> listener) {
  resetListeners_.emplace_back(nextListener_, std::move(listener));
  // The returned number is the handle UnsubscribeReset needs; numbers are not reused within one
  // manager.
  return nextListener_++;
}

void DriftBottleManager::UnsubscribeReset(int id) {
  std::erase_if(resetListeners_, [id](const auto& l) { return l.first == id; });
}

// Tells what the next pick would meet: -1 a new day, 2 the day's limit reached, -2 the hour window
// over, 1 the hour's limit reached, 0 room left. The order matters: the date comes first so
// yesterday's counts cannot block today, and the day limit precedes the hour check so a fresh hour
// cannot lift it. With nothing stored the times are 0, which reads as a new day.
int DriftBottleManager::PickLimitState() const {
  const int now = Now();
  if (LocalDate(now) != LocalDate(LastLimitPickTimeOfDay())) return -1;
  if (pickCountOfDay() >= kDayPickLimit) return 2;
  // The window starts with its first pick rather than on the clock hour: one opened at 10:20 ends
  // at 11:20, however many picks follow.
  if (now - LastLimitPickTimeOfHour() >= kHour) return -2;
  if (pickCountOfHour() >= kHourPickLimit) return 1;
  return 0;
}

// Records one pick and restarts whichever windows have run out. It does not refuse anything:
// states 1 and 2 land in the default branch and are counted too, so callers check PickLimitState
// beforehand.
void DriftBottleManager::PickBottle() {
  const int now = Now();
  switch (PickLimitState()) {
    case -2:
      PrefsStore::SetInt(kHourCountKey, 1);
      PrefsStore::AddInt(kDayCountKey, 1);
      PrefsStore::SetInt(kHourTimeKey, now);
      break;
    case -1:
      PrefsStore::SetInt(kDayTimeKey, now);
      PrefsStore::SetInt(kHourTimeKey, now);
      PrefsStore::SetInt(kDayCountKey, 1);
      PrefsStore::SetInt(kHourCountKey, 1);
      PrefsStore::Flush();
      break;
    default:
      // The start times stay untouched, since moving them would stretch the hour window with each
      // pick.
      PrefsStore::AddInt(kDayCountKey, 1);
      PrefsStore::AddInt(kHourCountKey, 1);
      break;
  }
}

int DriftBottleManager::LastLimitPickTimeOfDay() { return PrefsStore::GetInt(kDayTimeKey, 0); }
int DriftBottleManager::pickCountOfDay() { return PrefsStore::GetInt(kDayCountKey, 0); }
int DriftBottleManager::LastLimitPickTimeOfHour() { return PrefsStore::GetInt(kHourTimeKey, 0); }
int DriftBottleManager::pickCountOfHour() { return PrefsStore::GetInt(kHourCountKey, 0); }

bool DriftBottleManager::IsHasFreePickChance(int date) {
  return PrefsStore::GetInt(FreePickKey(date), 0) < kFreePicksPerDay;
}
int DriftBottleManager::GetFreePickOfDayResidue(int date) {
  // Can fall below zero, because ChargePick counts paid picks under the same key: with 3 free
  // picks a day, a fourth pick leaves -1. Test for a free pick with IsHasFreePickChance rather
  // than comparing this with 0.
  return kFreePicksPerDay - PrefsStore::GetInt(FreePickKey(date), 0);
}
void DriftBottleManager::RecordFreePickChance(int date) {
  PrefsStore::AddInt(FreePickKey(date), 1);
}
int DriftBottleManager::Today() { return LocalDate(Now()); }

bool DriftBottleManager::CanPayPick(bool isFree) {
  return isFree || UserItems::GetCredits() >= kPickPrice;
}

// A forced pick costs nothing and uses up no free pick. Any other is counted for today, and
// credits are taken only when it is not free. The balance is not checked here, so CanPayPick has
// to come first.
void DriftBottleManager::ChargePick(bool isForce, bool isFree) {
  if (isForce) return;
  RecordFreePickChance(Today());
  if (!isFree) UserItems::AddCredits(-kPickPrice, true, true);
}

void DriftBottleManager::ReadMessage(const DriftBottleMessage& message) {
  PrefsStore::SetBool(ReadKey(message.id), true);
}
bool DriftBottleManager::IsReadMessage(const DriftBottleMessage& message) {
  return PrefsStore::GetBool(ReadKey(message.id), false);
}
int DriftBottleManager::LoadLastMessageId() { return PrefsStore::GetInt(kLastMessageKey, -1); }

bool DriftBottleManager::IsNewMessage(const DriftBottleMessage& message) {
  const auto& list = HistoryMessages();
  // Compares ids over the whole history. A text made on the device keeps the same id, so drawing
  // it again does not count as new.
  return std::none_of(list.begin(), list.end(), [&](const auto& m) { return m->id == message.id; });
}

void DriftBottleManager::RecordNewMessage(std::shared_ptr<DriftBottleMessage> message) {
  PrefsStore::SetInt(kLastMessageKey, message->id);
  // Called for its loading effect: history_ must hold a value before the push, and the save below
  // writes the full list, so the earlier messages have to be in it. Duplicates are not filtered
  // here.
  HistoryMessages();
  history_->push_back(std::move(message));
  SaveHistory();
}

void DriftBottleManager::SaveHistory() {
  FileStore::SaveString(historyPath_, HistoryJson(*history_));
}

const std::vector<std::shared_ptr<DriftBottleMessage>>& DriftBottleManager::HistoryMessages() {
  if (!history_) {
    // Runs before loading, so that messages from the old path are already in the file that is read
    // next.
    FixHistoryNameBug();
    LoadHistoryMessages();
  }
  return *history_;
}

std::string DriftBottleManager::DamagedOldHistoryPath() const {
  return oldHistoryPath_ + ".damaged";
}

void DriftBottleManager::FixHistoryNameBug() {
  std::error_code ec;
  if (!std::filesystem::exists(oldHistoryPath_, ec)) return;
  std::string text;
  // Only a file that parses as a list is converted; anything else falls through to be set aside.
  if (FileStore::LoadString(oldHistoryPath_, text) && JsonNode::Parse(text).IsArray()) {
    FileStore::SaveString(historyPath_, HistoryJson(ParseList(JsonNode::Parse(text))));
    std::filesystem::remove(oldHistoryPath_, ec);
    return;
  }
  // Kept aside rather than lost: what cannot be read now may still be recovered by hand.
  Log::Warning("Old drift bottle history cannot be read; it is kept as " + DamagedOldHistoryPath());
  std::filesystem::rename(oldHistoryPath_, DamagedOldHistoryPath(), ec);
  if (ec) std::filesystem::remove(oldHistoryPath_, ec);
}

void DriftBottleManager::LoadHistoryMessages() {
  // Set before reading, so that history_ has a value whatever happens below and HistoryMessages
  // does not load again.
  history_.emplace();
  std::string text;
  // No readable file means the packaged messages stand in as the history. They are not written out
  // here; the next RecordNewMessage saves them together with the new one.
  if (!FileStore::LoadString(historyPath_, text)) {
    *history_ = defaultMessages_;
    return;
  }
  JsonNode doc = JsonNode::Parse(text);
  if (doc.IsArray()) {
    *history_ = ParseList(doc);
  } else {
    Log::Warning("Drift bottle history is not a list: it reads as empty");
  }
}

// --- messages made on the device ------------------------------------------------------------

void DriftBottleManager::LoadContents() {
  // A text's position in this list is its identity: the stored used list holds positions and
  // message ids derive from them. Reordering or removing packaged texts would shift both, while
  // adding at the end keeps them valid.
  contents_.emplace();
  if (std::optional<std::string> text = Resources::Text("Config/drift_bottle_context")) {
    const JsonNode doc = JsonNode::Parse(*text);
    for (const JsonNode& item : doc["content"].Items()) {
      contents_->push_back(item.Value());
    }
  }
  if (contents_->empty()) {
    Log::Error("Config/drift_bottle_context holds no texts");
    // One empty text keeps the list from being empty, so the random draws have a valid range and
    // an element to return.
    contents_->push_back("");
  }
  usedContents_ = PrefsStore::GetIntList(kUsedContentsKey).value_or(std::vector<int>{});
}

// Prefers texts not used yet, and repeats one only when all are used. contents_ must be loaded
// before the call.
std::string DriftBottleManager::ChooseContentText() {
  const std::vector<std::string>& all = *contents_;
  const int count = static_cast<int>(all.size());
  auto used = [&](int i) {
    return std::find(usedContents_.begin(), usedContents_.end(), i) != usedContents_.end();
  };
  Random& random = Random::Global();
  // While fewer than half are used, a random draw hits an unused text more often than not, so few
  // tries are needed. With 10 texts and 4 used, 6 of 10 draws succeed; from 5 used on, the unused
  // ones are listed instead, which avoids long runs of misses.
  while (static_cast<int>(usedContents_.size()) < count / 2) {
    const int i = random.Range(0, count);
    if (!used(i)) return all[i];
  }
  std::vector<int> fresh;
  for (int i = 0; i < count; ++i) {
    if (!used(i)) fresh.push_back(i);
  }
  if (!fresh.empty()) return all[fresh[random.Range(0, static_cast<int>(fresh.size()))]];
  return all[random.Range(0, count)];
}

std::string DriftBottleManager::GetDriftBottleContent(int& id) {
  id = 0;
  if (!contents_) LoadContents();
  std::string text = ChooseContentText();
  const int index =
      static_cast<int>(std::find(contents_->begin(), contents_->end(), text) - contents_->begin());
  usedContents_.push_back(index);
  PrefsStore::SetIntList(kUsedContentsKey, usedContents_);
  // Counts down from kLocalIdBase, so the text at position 3 gets kLocalIdBase - 3 each time it is
  // drawn. IsNewMessage and the read marks rely on that fixed link.
  id = kLocalIdBase - index;
  return text;
}

}  // namespace qv
