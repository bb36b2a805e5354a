#pragma once
// The drift bottle event's state: stars collected in the bottle, the pick windows (an hour and a
// local day), free picks counted per local date, read marks, and the history of received messages
// kept in a file of its own. The widgets and dialogs
// only read and call this manager.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class ActivityDetail;
class JsonNode;
class LoginUserInfo;

class DriftBottleMessage {
 public:
  std::shared_ptr<LoginUserInfo> userInfo;  // only Id is set; none for a message made here
  int id = 0;
  int timeStamp = 0;
  std::optional<std::string> region;
  std::string message;

  // A node without a "messageInfo" object gives a message made on the device.
  static std::shared_ptr<DriftBottleMessage> Parse(const JsonNode& node);
  // A server reply: its "data" member.
  static std::shared_ptr<DriftBottleMessage> Parse(std::string_view text);
  JsonNode ConvertToJson() const;
};

// The bottle pictures of the later events, from the packaged "BottleAssetManager".
class BottleAssetManager {
 public:
  std::vector<std::string> bottleSprites;
  static BottleAssetManager& Instance();
  // A picture drawn at random; empty when the list is.
  std::string GetRandomBottleSprite() const;
  // The event's own picture, chosen by its start time; empty when the list is.
  std::string SpriteForEvent(int64_t startTime) const;
};

class DriftBottleManager {
 public:
  static constexpr int kFreePicksPerDay = 3;
  static constexpr int kDayPickLimit = 20;
  static constexpr int kHourPickLimit = 5;
  static constexpr int kCapacityWithoutEvent = 50;
  static constexpr int kPickPrice = 50;
  // Messages made on the device take ids from here down, clear of the server's ids.
  static constexpr int kLocalIdBase = -1001;

  // One per data folder: a new folder (another player's data) starts a new manager.
  static DriftBottleManager& Instance();

  void SetEventDetail(std::shared_ptr<ActivityDetail> activity);
  const std::shared_ptr<ActivityDetail>& eventDetail() const { return eventDetail_; }
  bool IsOnGoing() const;
  bool IsCanToChangWebImage() const;
  int maxCapacity() const;
  bool IsFull() const;

  int Stars = 0;
  int AddStarsCount = 0;
  void AddStars(int n);
  void ResetStars();
  int ConversionStars(int n);

  // Listeners of the reset after a send; the id removes one.
  int SubscribeReset(std::function<void()> listener);
  void UnsubscribeReset(int id);

  // 2 day limit, 1 hour limit, -1 new day, -2 new hour window, 0 within the windows.
  int PickLimitState() const;
  void PickBottle();
  static int LastLimitPickTimeOfDay();
  static int pickCountOfDay();
  static int LastLimitPickTimeOfHour();
  static int pickCountOfHour();

  // `date` is a local date as yyyymmdd (Today()).
  static bool IsHasFreePickChance(int date);
  static int GetFreePickOfDayResidue(int date);
  static void RecordFreePickChance(int date);
  // The local date of the server time, as yyyymmdd.
  static int Today();
  // A pick may go ahead when it is free or the player has the coins for it.
  static bool CanPayPick(bool isFree);
  // A pick's answer has come: a normal pick uses one of today's picks and, when it was not free,
  // costs the price; the pick after a sent bottle costs nothing.
  static void ChargePick(bool isForce, bool isFree);

  static void ReadMessage(const DriftBottleMessage& message);
  static bool IsReadMessage(const DriftBottleMessage& message);
  void RecordNewMessage(std::shared_ptr<DriftBottleMessage> message);
  static int LoadLastMessageId();
  bool IsNewMessage(const DriftBottleMessage& message);
  const std::vector<std::shared_ptr<DriftBottleMessage>>& HistoryMessages();

  // A packaged text for a message made on the device; id = kLocalIdBase - its index.
  std::string GetDriftBottleContent(int& id);
  const std::vector<std::shared_ptr<DriftBottleMessage>>& defaultMessages() const {
    return defaultMessages_;
  }
  std::shared_ptr<DriftBottleMessage> ParseMessage(const JsonNode& node);
  const std::string& historyPath() const { return historyPath_; }
  const std::string& oldHistoryPath() const { return oldHistoryPath_; }
  // Where an old history file that cannot be read is put aside.
  std::string DamagedOldHistoryPath() const;

 private:
  DriftBottleManager();
  std::vector<std::shared_ptr<DriftBottleMessage>> ParseList(const JsonNode& array);
  void RecordEventStart(const ActivityDetail& activity);
  void SaveStars();
  void FixHistoryNameBug();
  void LoadHistoryMessages();
  void SaveHistory();
  void LoadContents();
  std::string ChooseContentText();

  std::shared_ptr<ActivityDetail> eventDetail_;
  std::optional<std::vector<std::string>> contents_;
  std::vector<int> usedContents_;
  std::optional<std::vector<std::shared_ptr<DriftBottleMessage>>> history_;
  std::vector<std::shared_ptr<DriftBottleMessage>> defaultMessages_;
  std::string oldHistoryPath_, historyPath_;
  std::vector<std::pair<int, std::function<void()>>> resetListeners_;
  int nextListener_ = 1;
};

}  // namespace qv
