/*
 * Carries a login from a provider through the server into the saved session. UserLogin adds a
 * provider component to its own object and sets its callbacks; the provider fills userInfo and
 * reports success, ServerLogin sends that record, and OnServerReply merges the answer into it and
 * saves it. Asynchronous callbacks hold a Ref and test it first, because the component may be gone
 * by the time they run. Listeners are called through Guard, so one that throws does not stop the
 * steps after it. Providers schedule their own destruction after reporting.
 */
#include "services/account/login_providers.h"

#include <exception>
#include <utility>

#include "core/events/event_names.h"
#include "core/scenes/scenes_controller.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "engine/data/json_node.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/util/log.h"
#include "platform/platform_bridge.h"
#include "platform/social_login.h"
#include "services/server/user_api.h"

namespace qv {
namespace {

template <class F>
void Guard(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string("Login: ") + what + " threw: " + e.what());
  } catch (...) {
    Log::Error(std::string("Login: ") + what + " threw");
  }
}

void Report(std::string_view category, std::string_view action, std::string_view label) {
  if (auto& bridge = AppGlobals::PlatformAPI) bridge->ReportEvent(category, action, label);
}

bool IsWebAddress(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

std::string ValueOr(const std::map<std::string, std::string>& values, const char* key) {
  auto it = values.find(key);
  return it == values.end() ? std::string() : it->second;
}

}  // namespace

// --- BaseLogin -----------------------------------------------------------------------------------

void BaseLogin::NotifySuccess() {
  if (OnLoginSuccess) Guard("success", [&] { OnLoginSuccess(userInfo); });
  Complete();
}

void BaseLogin::NotifyError(const std::string& message) {
  if (OnLoginFail) Guard("failure", [&] { OnLoginFail(message); });
  Complete();
}

void BaseLogin::Complete() {
  // The one-second delay keeps the component alive while the callback that led here is still
  // running. If Complete runs twice, as when Logout follows a login, the later timer finds the Ref
  // empty and does nothing.
  Ref<Component> self(this);
  DelayScheduler::Schedule(
      1.0f,
      [self] {
        if (Component* c = self.get()) SceneObject::Destroy(c);
      },
      self);
}

// --- FacebookLogin -------------------------------------------------------------------------------

FacebookLogin* FacebookLogin::Instance(SceneObject* owner) {
  return owner ? owner->AddComponent<FacebookLogin>() : nullptr;
}

void FacebookLogin::Login() {
  std::shared_ptr<SocialLoginProvider> sdk = SocialLoginProvider::Installed();
  if (sdk && sdk->IsInitialized()) {
    sdk->ActivateApp();
    AfterInit();
    return;
  }
  // AfterInit checks the SDK again, so without one OnInitialized still fires and the login then
  // fails with kNotInited.
  if (!sdk) {
    AfterInit();
    return;
  }
  Ref<FacebookLogin> self(this);
  sdk->Init(
      [self, sdk] {
        FacebookLogin* login = self.get();
        if (!login) return;
        // The completion callback does not itself mean success, so the state is asked for again.
        if (!sdk->IsInitialized()) {
          login->NotifyError(kNotInited);
          return;
        }
        sdk->ActivateApp();
        login->AfterInit();
      },
      // The SDK's own screens stop the game underneath them.
      [](bool shown) { Time::SetTimeScale(shown ? 1.0f : 0.0f); });
}

void FacebookLogin::AfterInit() {
  // Fires before the SDK check below, so listeners hear it even when the login then fails.
  if (OnInitialized) Guard("initialised", OnInitialized);
  std::shared_ptr<SocialLoginProvider> sdk = SocialLoginProvider::Installed();
  if (!sdk || !sdk->IsInitialized()) {
    Log::Warning(kNotInited);
    NotifyError(kNotInited);
    return;
  }
  Ref<FacebookLogin> self(this);
  sdk->LogInWithReadPermissions({"public_profile", "email", "user_friends"}, [self, sdk](bool ok) {
    FacebookLogin* login = self.get();
    if (!login) return;
    // A false result is reported as kCancelled, whatever the reason was.
    if (!ok) {
      login->NotifyError(kCancelled);
      return;
    }
    sdk->GraphGet(kGraphPath, [self](std::optional<SocialLoginProvider::GraphValues> values) {
      if (FacebookLogin* l = self.get()) l->OnGraphResult(values);
    });
  });
}

void FacebookLogin::OnGraphResult(const std::optional<std::map<std::string, std::string>>& values) {
  std::shared_ptr<SocialLoginProvider> sdk = SocialLoginProvider::Installed();
  std::optional<SocialAccessToken> token = sdk ? sdk->CurrentAccessToken() : std::nullopt;
  // Both parts are needed: the graph values give the name, email and picture, the token gives the
  // user id and the secret.
  if (!values || !token) {
    NotifyError(kNoResult);
    return;
  }
  auto info = std::make_shared<LoginUserInfo>();
  info->Name = ValueOr(*values, "name");
  info->FirstName = ValueOr(*values, "first_name");
  info->LastName = ValueOr(*values, "last_name");
  // The SDK's own picture address when it gives a web one; otherwise the graph's.
  std::string picture = ValueOr(*values, "picture");
  // For user id 42 the fallback is the graph base followed by "/42/picture?type=large".
  info->Picture =
      IsWebAddress(picture) ? picture : GraphBaseUrl + "/" + token->user_id + "/picture?type=large";
  info->Token = token->token;
  info->AuthType = LoginType::Facebook;
  info->ThirdPartyUserId = token->user_id;
  std::string email = ValueOr(*values, "email");
  // Without an email, an address is built from the graph id: id 42 gives "42@" plus the
  // placeholder domain.
  info->Email = !email.empty() ? email : ValueOr(*values, "id") + "@" + PlaceholderMailDomain;
  // Must be set before NotifySuccess, which hands userInfo to the listener.
  userInfo = std::move(info);
  NotifySuccess();
}

void FacebookLogin::Logout() {
  // Schedules the component's removal first, with or without an SDK. The callbacks below capture
  // only sdk, so a logout that waits for Init can finish after the component is gone.
  Complete();
  std::shared_ptr<SocialLoginProvider> sdk = SocialLoginProvider::Installed();
  if (!sdk) return;
  if (sdk->IsInitialized()) {
    sdk->ActivateApp();
    sdk->LogOut();
    return;
  }
  sdk->Init(
      [sdk] {
        if (!sdk->IsInitialized()) return;
        sdk->ActivateApp();
        sdk->LogOut();
      },
      [](bool shown) { Time::SetTimeScale(shown ? 1.0f : 0.0f); });
}

// --- GuestLogin ----------------------------------------------------------------------------------

GuestLogin* GuestLogin::Instance(SceneObject* owner) {
  return owner ? owner->AddComponent<GuestLogin>() : nullptr;
}

void GuestLogin::Login() {
  userInfo = std::make_shared<LoginUserInfo>();
  userInfo->AuthType = LoginType::Guest;
  // The success callback runs inside this call, before Login returns.
  NotifySuccess();
}

// --- UserLogin -----------------------------------------------------------------------------------

UserLogin* UserLogin::Instantiate(SceneObject* parent) {
  return SceneObject::Create(kObjectName, parent)->AddComponent<UserLogin>();
}

void UserLogin::Login(LoginType type, bool showLoading) {
  Report("user", "login", "type_" + std::to_string(static_cast<int>(type)));
  show_loading_ = showLoading;
  Ref<UserLogin> self(this);
  BaseLogin* provider = nullptr;
  if (type == LoginType::Guest) {
    // No failure callback is set, because GuestLogin reports nothing but success.
    provider = GuestLogin::Instance(gameObject());
    provider->OnLoginSuccess = [self](std::shared_ptr<LoginUserInfo> record) {
      if (UserLogin* login = self.get()) login->ServerLogin(std::move(record));
    };
  } else if (type == LoginType::Facebook) {
    Report("user", "fb_login", "start");
    if (show_loading_) {
      if (ScenesController* scenes = ScenesController::Instance()) scenes->ShowLoadingPanel(false);
    }
    provider = FacebookLogin::Instance(gameObject());
    provider->OnLoginSuccess = [self](std::shared_ptr<LoginUserInfo> record) {
      Report("user", "fb_login", "success");
      if (UserLogin* login = self.get()) login->ServerLogin(std::move(record));
    };
    provider->OnLoginFail = [self](const std::string& message) {
      if (UserLogin* login = self.get()) login->Fail(message);
      Report("user", "fb_login", "fail_" + message);
    };
  } else {
    // Other types end here with only the event reported; no provider starts and neither callback
    // runs.
    return;
  }
  // Comes after the callbacks are set, since a guest login, or a Facebook one without an SDK,
  // reports before this returns.
  provider->Login();
}

void UserLogin::ServerLogin(std::shared_ptr<LoginUserInfo> record) {
  if (!gameObject() || !record) return;
  // Kept as a member because OnServerReply merges the server's answer into this same record.
  current_ = std::move(record);
  Ref<UserLogin> self(this);
  UserLoginApi api(gameObject());
  api.OnSuccess = [self](const std::string& reply) {
    if (UserLogin* login = self.get()) login->OnServerReply(reply);
  };
  api.OnError = [self](const std::string& message, int) {
    if (UserLogin* login = self.get()) login->Fail(message);
  };
  api.Request(*current_);
}

void UserLogin::OnServerReply(const std::string& reply) {
  const JsonNode root = JsonNode::Parse(reply);
  const JsonNode& data = root["data"];
  const std::string id = data["userId"].Value();
  // Without an account id the login cannot be used for anything the server keeps.
  if (!data.IsObject() || id.empty()) {
    Log::Warning("UserLogin: login reply has no user id");
    Fail("Login reply has no user id");
    return;
  }
  std::shared_ptr<LoginUserInfo> record = current_;
  // The provider's type stands unless the server sends a numeric one.
  if (data["authType"].IsNumeric()) {
    record->AuthType = static_cast<LoginType>(data["authType"].AsInt());
  }
  record->Id = id;
  const std::string picture = data["profileUrl"].Value();
  // An address that is not a web one leaves the provider's picture in place.
  if (IsWebAddress(picture)) record->Picture = picture;
  // A name that is present replaces the provider's, even when it is empty.
  if (data.Has("name")) record->Name = data["name"].Value();
  record->IsFirstLogin = data["isFirstLogin"].AsBool();
  const int team_id = data["teamId"].AsInt();
  // Stored before the event goes out, so its listeners can already read the team. An id of 0 is
  // stored too, but sends no event.
  LoginGate::StoreJoinedTeam(team_id);
  if (team_id > 0) AppGlobals::EventDispatcher().DispatchEvent(EventNames::LOGIN_HAS_TEAM);
  // The user and session are saved before OnLoginSuccess runs, so the listener can rely on them.
  UserSession::SaveUserInfo(record);
  UserSession::SaveSessionToken(data["session"].Value());
  if (show_loading_) {
    if (ScenesController* scenes = ScenesController::Instance()) scenes->HideLoadingPanel();
  }
  if (OnLoginSuccess) Guard("success", [&] { OnLoginSuccess(record); });
}

void UserLogin::Fail(const std::string& message) {
  if (show_loading_) {
    if (ScenesController* scenes = ScenesController::Instance()) scenes->HideLoadingPanel();
  }
  if (OnLoginFail) Guard("failure", [&] { OnLoginFail(message); });
  // Cleared after the listener, which can therefore still see whether the login came from a sync.
  // Guard makes sure this line is reached even if the listener throws.
  AppGlobals::IsLoginFromSync = false;
}

}  // namespace qv
