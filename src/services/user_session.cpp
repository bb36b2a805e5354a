/*
 * Keeps the login record in one shared cache, backed by a JSON text in the preferences. The first
 * query parses the stored text, and later ones reuse the cached object. SaveUserInfo writes the
 * text and replaces the cache together, so the two agree except for the token, which lives only in
 * memory.
 */
#include "services/user_session.h"

#include <utility>

#include "core/prefs_store.h"
#include "engine/json_node.h"
#include "engine/log.h"

namespace qv {
namespace {

std::shared_ptr<LoginUserInfo>& Cached() {
  static std::shared_ptr<LoginUserInfo> cached;
  return cached;
}

// A missing key and a JSON null both give no value, while an empty text stays an empty text. A
// field that was absent when saved therefore comes back as "", not as absent.
std::optional<std::string> TextOf(const JsonNode& root, std::string_view key) {
  const JsonNode* node = root.Find(key);
  if (!node || node->IsNull()) return std::nullopt;
  return node->Value();
}

}  // namespace

std::string LoginUserInfo::ConvertToJson() const {
  auto text = [](const std::optional<std::string>& s) { return JsonNode(s.value_or("")); };
  JsonNode root = JsonNode::Object();
  root.Set("id", text(Id));
  root.Set("name", text(Name));
  root.Set("first_name", text(FirstName));
  root.Set("last_name", text(LastName));
  root.Set("picture", text(Picture));
  root.Set("token", JsonNode(""));  // the access token stays in memory
  root.Set("auth_type", JsonNode(static_cast<int>(AuthType)));
  root.Set("third_party_user_id", text(ThirdPartyUserId));
  root.Set("email", text(Email));
  root.Set("isFirstLogin", JsonNode(IsFirstLogin));
  return root.ToString();
}

std::shared_ptr<LoginUserInfo> LoginUserInfo::Parse(std::string_view text) {
  // Empty text is the normal case of nobody logged in, so it is not logged as an error.
  if (text.empty()) return nullptr;
  std::string error;
  JsonNode root = JsonNode::Parse(text, &error);
  if (!root.IsObject()) {
    Log::Error("UserSession: the stored login record cannot be read (" + error + ")");
    return nullptr;
  }
  auto info = std::make_shared<LoginUserInfo>();
  info->Id = TextOf(root, "id");
  info->Name = TextOf(root, "name");
  info->FirstName = TextOf(root, "first_name");
  info->LastName = TextOf(root, "last_name");
  info->Picture = TextOf(root, "picture");
  // Records written by ConvertToJson hold an empty token, so after a restart Token is "" until a
  // new login supplies one.
  info->Token = TextOf(root, "token");
  info->AuthType = static_cast<LoginType>(root["auth_type"].AsInt());
  info->ThirdPartyUserId = TextOf(root, "third_party_user_id");
  info->Email = TextOf(root, "email");
  info->IsFirstLogin = root["isFirstLogin"].AsBool();
  return info;
}

std::shared_ptr<LoginUserInfo> UserSession::GetLoginUserInfo() {
  auto& cached = Cached();
  // A null result is not remembered: while nobody is logged in, each call reads the preferences
  // again. The returned object is the shared one, so changes to it are seen at once but stored
  // only by SaveUserInfo.
  if (!cached) cached = LoginUserInfo::Parse(PrefsStore::GetString(PREF_KEY, ""));
  return cached;
}

bool UserSession::IsLoggedIn() { return GetLoginUserInfo() != nullptr; }

bool UserSession::IsLoggedIn(LoginType type) {
  auto info = GetLoginUserInfo();
  return info && info->AuthType == type;
}

bool UserSession::IsFormalLoggedIn() {
  auto info = GetLoginUserInfo();
  return info && info->AuthType != LoginType::Guest;
}

void UserSession::SaveUserInfo(std::shared_ptr<LoginUserInfo> info) {
  // Null is ignored, so this cannot be used to log out.
  if (!info) return;
  PrefsStore::SetString(PREF_KEY, info->ConvertToJson());
  // Comes last because the move empties info, which the line above still reads.
  Cached() = std::move(info);
}

void UserSession::ForgetCache() { Cached().reset(); }

}  // namespace qv
