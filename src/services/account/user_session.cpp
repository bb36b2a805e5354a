/*
 * Reads, writes and clears the record of the logged-in player, and makes a guest login on demand.
 * One shared pointer holds the record: GetLoginUserInfo fills it from the preferences when needed,
 * while SaveUserInfo and Logout change store and pointer together. LoginGate::Login either runs
 * the success action at once or sends a guest record to the server; a good reply completes that
 * record, which is then saved along with the session token. The caller's actions run through
 * Guard, so an exception in one is logged and goes no further.
 */
#include "services/account/user_session.h"

#include <exception>
#include <utility>

#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/data/json_node.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "services/account/login_providers.h"
#include "services/analytics/strategy_event_logger.h"
#include "services/ports.h"
#include "services/server/user_api.h"

namespace qv {
namespace {

// Returned by reference so that callers can replace or reset the pointer. Null means either not
// loaded yet or nobody logged in, so while nobody is logged in each GetLoginUserInfo reads the
// preference again.
std::shared_ptr<LoginUserInfo>& Cached() {
  static std::shared_ptr<LoginUserInfo> cached;
  return cached;
}

// A missing or null member gives nullopt, but an empty string stays a present, empty text. As
// ConvertToJson writes absent fields as "", an Email that was nullopt when saved comes back as "".
std::optional<std::string> TextOf(const JsonNode& root, std::string_view key) {
  const JsonNode* node = root.Find(key);
  if (!node || node->IsNull()) return std::nullopt;
  return node->Value();
}

Random& NameRandom() {
  static Random random;
  return random;
}

// Logs whatever f throws and returns normally, so the steps after the guarded one still run. The
// second handler catches exceptions that do not derive from std::exception.
template <class F>
void Guard(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string("LoginGate: ") + what + " threw: " + e.what());
  } catch (...) {
    Log::Error(std::string("LoginGate: ") + what + " threw");
  }
}

// The reply handlers call this some time after the request was sent; if the Ref yields null by
// then, nothing is done.
void SetButtonInteractable(const Ref<Button>& button, bool on) {
  if (Button* b = button.get()) b->SetInteractable(on);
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
  // Stored as the enumerator's number, for instance 3 for a guest, so renumbering LoginType would
  // change the meaning of records already saved.
  root.Set("auth_type", JsonNode(static_cast<int>(AuthType)));
  root.Set("third_party_user_id", text(ThirdPartyUserId));
  root.Set("email", text(Email));
  root.Set("isFirstLogin", JsonNode(IsFirstLogin));
  return root.ToString();
}

std::shared_ptr<LoginUserInfo> LoginUserInfo::Parse(std::string_view text) {
  if (text.empty()) return nullptr;
  std::string error;
  JsonNode root = JsonNode::Parse(text, &error);
  // Null here makes an unreadable record look like no login at all; the stored text itself is left
  // in place.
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
  info->Token = TextOf(root, "token");
  info->AuthType = static_cast<LoginType>(root["auth_type"].AsInt());
  info->ThirdPartyUserId = TextOf(root, "third_party_user_id");
  info->Email = TextOf(root, "email");
  info->IsFirstLogin = root["isFirstLogin"].AsBool();
  return info;
}

std::shared_ptr<LoginUserInfo> UserSession::GetLoginUserInfo() {
  auto& cached = Cached();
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
  // Whatever is not Guest counts as formal, including None.
  return info && info->AuthType != LoginType::Guest;
}

void UserSession::SaveUserInfo(std::shared_ptr<LoginUserInfo> info) {
  if (!info) return;
  // The text is made before the pointer is moved into the cache, since info is empty after the
  // move. The cached record still holds its token, while the stored copy does not.
  PrefsStore::SetString(PREF_KEY, info->ConvertToJson());
  Cached() = std::move(info);
}

bool UserSession::Logout(SceneObject* owner) {
  auto info = GetLoginUserInfo();
  if (!info) return false;
  if (info->AuthType == LoginType::Facebook) {
    // The social SDK logs out too.
    if (FacebookLogin* facebook = FacebookLogin::Instance(owner)) {
      // Guarded so that a provider that throws cannot keep the local record and session from being
      // deleted below.
      Guard("Facebook logout", [&] { facebook->Logout(); });
    }
  }
  PrefsStore::DeleteKey(PREF_KEY);
  PrefsStore::DeleteKey(SESSION_PREF_KEY);
  Cached().reset();
  return true;
}

void UserSession::ForgetCache() { Cached().reset(); }

std::string UserSession::SessionToken() { return PrefsStore::GetString(SESSION_PREF_KEY, ""); }

void UserSession::SaveSessionToken(const std::string& token) {
  // An empty token deletes the key instead of leaving the old value, so a login reply without a
  // session cannot leave an earlier account's session in use.
  if (token.empty()) {
    PrefsStore::DeleteKey(SESSION_PREF_KEY);
  } else {
    PrefsStore::SetString(SESSION_PREF_KEY, token);
  }
}

LoginGate::LoginGate(Button* button, SceneObject* owner, std::function<void()> onSuccess,
                     std::function<void()> onFail)
    : button_(button),
      owner_(owner),
      on_success_(std::move(onSuccess)),
      on_fail_(std::move(onFail)) {}

// Gives a name of 12 characters. The 62^5, about 916 million, combinations are not checked for
// repeats; accounts are told apart by the id in the server's reply.
std::string LoginGate::MakeGuestName() {
  std::string name(kNamePrefix);
  for (int i = 0; i < kNameRandomChars; ++i) {
    name += kNameChars[NameRandom().Range(0, static_cast<int>(kNameChars.size()))];
  }
  return name;
}

// Guarded so that a team store that throws does not stop the login flow that called it.
void LoginGate::StoreJoinedTeam(int teamId) {
  Guard("team store", [&] { services::ports().joinedTeamStore(teamId); });
}

void LoginGate::Login() {
  // An account of any type will do, guest or formal. The success action then runs before Login
  // returns, and neither the button nor the server is touched.
  if (UserSession::IsLoggedIn()) {
    if (on_success_) Guard("success action", on_success_);
    return;
  }
  // Stays disabled while the request is under way, so a second tap cannot ask for a second guest
  // account. Both the success and the failure path enable it again.
  SetButtonInteractable(button_, false);

  auto guest = std::make_shared<LoginUserInfo>();
  guest->Name = MakeGuestName();
  guest->AuthType = LoginType::Guest;

  // The handlers capture copies of the button and the actions, never this, because the gate may be
  // gone when the reply comes.
  Ref<Button> button = button_;
  auto fail = [button, on_fail = on_fail_] {
    SetButtonInteractable(button, true);
    StrategyEventLogger::LogGusetLogin("fail");
    if (on_fail) Guard("failure action", on_fail);
  };

  UserLoginApi api(owner_.get());
  api.OnSuccess = [button, guest, fail, on_success = on_success_](const std::string& reply) {
    const JsonNode root = JsonNode::Parse(reply);
    const JsonNode& data = root["data"];
    std::string id = data["userId"].Value();
    // An account without an id is no account: logging in with it would only fail later.
    if (!data.IsObject() || id.empty()) {
      Log::Warning("LoginGate: guest login reply has no user id");
      fail();
      return;
    }
    SetButtonInteractable(button, true);
    // The server's name wins; without one the generated name stays.
    if (data.Has("name")) guest->Name = data["name"].Value();
    guest->Id = id;
    // A reply without a type stays a guest rather than passing for a formal login.
    if (data["authType"].IsNumeric()) {
      guest->AuthType = static_cast<LoginType>(data["authType"].AsInt());
    }
    // The team id is handed to the store even when it is 0, but the event goes out only for an id
    // above 0.
    int team_id = data["teamId"].AsInt();
    StoreJoinedTeam(team_id);
    if (team_id > 0) AppGlobals::EventDispatcher().DispatchEvent(EventNames::LOGIN_HAS_TEAM);
    // Record and session are both saved before the ranking refresh and the success action, since
    // either may start requests that depend on the new account.
    UserSession::SaveUserInfo(guest);
    UserSession::SaveSessionToken(data["session"].Value());
    StrategyEventLogger::LogGusetLogin("success");
    AppGlobals::EventDispatcher().DispatchEvent(EventNames::REFRESH_RANK_LIST);
    if (on_success) Guard("success action", on_success);
  };
  // The error text and code are dropped: a failed request ends exactly like a reply without a user
  // id.
  api.OnError = [fail](const std::string&, int) { fail(); };
  api.Request(*guest);
}

}  // namespace qv
