#pragma once
// Reply of the avatar list service: {"code":..,"msg":..,"data":{"lists":[{"id":..,"avatar":..}]}}.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct ResponseModel {
  int code = 0;
  std::string msg;
};

struct Avatar {
  std::string id;
  std::string avatar;  // picture address; only http/https entries are kept
};

struct AvatarData {
  std::vector<Avatar> lists;
};

struct AvatarModel : ResponseModel {
  AvatarData data;

  // Nothing when the text is not a JSON object. Avatars whose address is not a web address are
  // dropped with a log line: a reply must never point our loaders at local files.
  static std::optional<AvatarModel> Parse(std::string_view text);
};

}  // namespace qv
