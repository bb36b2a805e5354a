#pragma once
// Requests of the game server's "level", "cont" and "content" endpoints: opponents, weekly rank,
// level packs, progress and event uploads, reward claims and drift-bottle messages.
#include <string>

#include "services/server/base_api.h"

namespace qv {

class HttpClient;
class LoginUserInfo;

class EventDetailApi : public BaseAPI {
 public:
  explicit EventDetailApi(SceneObject* owner);
  void Request(int eventId);
};

// One opponent for the wheel match.
class RandomUserApi : public BaseAPI {
 public:
  using BaseAPI::BaseAPI;
  // userId is the record's id, or `userId` when there is no record.
  void Request(const LoginUserInfo* user, const std::string& userId);
};

class WeeklyRankApi : public BaseAPI {
 public:
  explicit WeeklyRankApi(SceneObject* owner);
  void Request(bool force);
};

// A level pack; replies are kept 600 s and shared by every "vid".
class LevelContentApi : public BaseAPI {
 public:
  static constexpr int CACHE_SECONDS = 600;
  explicit LevelContentApi(SceneObject* owner);
  void Request(int vid, float score, bool force);
  // Renews the stored pack of the client's request for another 600 s (after a "code" 120).
  static void ReSaveCache(const HttpClient* client);
};

class WheelLevelContentApi : public BaseAPI {
 public:
  static constexpr int CACHE_SECONDS = 600;
  explicit WheelLevelContentApi(SceneObject* owner);
  void Request(int vid, bool force);
  static void ReSaveCache(const HttpClient* client);
};

class RandomUserListApi : public BaseAPI {
 public:
  using BaseAPI::BaseAPI;
  void Request(const LoginUserInfo* user, int count);
};

class LevelDataUploadApi : public BaseAPI {
 public:
  using BaseAPI::BaseAPI;
  void Request(int stars, int level, int totalStars);
};

// League reward claim.
class RewardReceiveApi : public BaseAPI {
 public:
  using BaseAPI::BaseAPI;
  void Request(const LoginUserInfo* user);
};

class EventDataUploadApi : public BaseAPI {
 public:
  using BaseAPI::BaseAPI;
  void Request(int stars);
};

// The bottle replies come in the server's codec.
class BottleMessageGetApi : public BaseAPI {
 public:
  explicit BottleMessageGetApi(SceneObject* owner) : BaseAPI(owner) { isEncode = true; }
  // lastMessageId: the last received message id, -1 for none (then no "id" is sent).
  void Request(const LoginUserInfo* user, int lastMessageId = -1);
};

class BottleMessageSendApi : public BaseAPI {
 public:
  explicit BottleMessageSendApi(SceneObject* owner) : BaseAPI(owner) { isEncode = true; }
  void Request(const LoginUserInfo* user, const std::string& message);
};

}  // namespace qv
