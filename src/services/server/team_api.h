#pragma once
// Requests of the club ("team") and help endpoints. Every reply is encoded by the platform layer.
#include <string>

#include "services/server/base_api.h"

namespace qv {

// "team/create", or "team/update" when editing.
class TeamSaveApi : public BaseAPI {
 public:
  explicit TeamSaveApi(SceneObject* owner);
  void Request(const std::string& name, const std::string& description, int levelLimit, int type,
               bool isUpdate);
  // data.teamId of the (still encoded) reply; 0 when it cannot be decoded, read or is missing.
  static int ParseResponse(const std::string& reply);
};

class TeamJoinApi : public BaseAPI {
 public:
  explicit TeamJoinApi(SceneObject* owner);
  void Request(int teamId);
};

class TeamQuitApi : public BaseAPI {
 public:
  explicit TeamQuitApi(SceneObject* owner);
  void Request(int teamId);
};

class TeamMemberListApi : public BaseAPI {
 public:
  explicit TeamMemberListApi(SceneObject* owner);
  void Request(int teamId, int listType);
};

class TeamListApi : public BaseAPI {
 public:
  explicit TeamListApi(SceneObject* owner);
  void Request();
};

class TeamSearchApi : public BaseAPI {
 public:
  explicit TeamSearchApi(SceneObject* owner);
  void Request(const std::string& keyword);
};

class HelpSendListApi : public BaseAPI {
 public:
  explicit HelpSendListApi(SceneObject* owner);
  void Request();
};

class HelpReceiveListApi : public BaseAPI {
 public:
  explicit HelpReceiveListApi(SceneObject* owner);
  void Request();
};

class HelpAskApi : public BaseAPI {
 public:
  explicit HelpAskApi(SceneObject* owner);
  // askId and askUserId come from the ask-help record being answered.
  void Request(int askId, const std::string& askUserId);
};

class HelpReceiveApi : public BaseAPI {
 public:
  explicit HelpReceiveApi(SceneObject* owner);
  void Request(int helpId);
};

// Always asks for 3 helps.
class HelpSendApi : public BaseAPI {
 public:
  static constexpr int HELP_COUNT = 3;
  explicit HelpSendApi(SceneObject* owner);
  void Request();
};

}  // namespace qv
