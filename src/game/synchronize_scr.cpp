/*
 * Keeps the player's progress in step with a copy on the server. A login leads to a download,
 * whose reply either opens the progress choice or, if the server has nothing usable, uploads this
 * device's progress. Choosing the cloud applies the copy and restarts the home scene; choosing
 * local uploads. Uploads carry the last version seen for the account, and a stale-copy answer
 * leads back to the download. While pending_ holds an open choice, uploads are held back;
 * localInfo_ is the working snapshot for both directions.
 */
#include "game/synchronize_scr.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/scenes/scene_navigator.h"
#include "core/scenes/scenes_controller.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "economy/purchase_data.h"
#include "economy/wallpaper_manager.h"
#include "engine/data/json_node.h"
#include "engine/util/log.h"
#include "events/cross_data_manager.h"
#include "levels/level_controller.h"
#include "levels/level_manager_new.h"
#include "levels/user_tolerance_tracker.h"
#include "platform/platform_bridge.h"
#include "services/account/user_session.h"
#include "services/server/user_api.h"
#include "social/team_records.h"
#include "ui/dialogs/dialog_contexts_levels.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/tip_controller.h"

namespace qv {
namespace {

// A join reward paid on either side counts as paid: it is given once per player.
void KeepJoinRewardClaimed(int cloudFlag) {
  // The flag is only ever raised from 0 to 1 here, so a cloud copy without the reward cannot make
  // it payable again.
  if (cloudFlag != 0 && TeamDataStore::GetClaimJoinReward() == 0) {
    TeamDataStore::SetClaimJoinReward(1);
  }
}

// Used both to collect the local snapshot and to apply a cloud copy, so changing a key loses what
// is stored under the old one.
constexpr const char* kLastCrossChallengeTime = "last_cross_challenge_time";
constexpr const char* kMaxLeagueLevel = "max_league_level";
constexpr const char* kMaxStarsOfWeek = "max_stars_of_week";
constexpr const char* kTeamCreateUnlocked = "team_create_unlocked";
// The version of the cloud copy this device last saw, and whose copy it was.
constexpr const char* kCloudVersion = "cloud_copy_version";
constexpr const char* kCloudVersionUser = "cloud_copy_user";

std::string LoggedInUserId() {
  auto user = UserSession::GetLoginUserInfo();
  return user && user->Id ? *user->Id : std::string();
}

// 0 (no copy seen) for another account than the one whose copy was seen.
int64_t KnownCloudVersion() {
  const std::string user = LoggedInUserId();
  // The version counts only for the account it was stored with. If account A saw version 7 and B
  // logs in, the result is 0; if B stored nothing, A gets 7 again.
  if (user.empty() || PrefsStore::GetString(kCloudVersionUser, "") != user) return 0;
  return std::max(0, PrefsStore::GetInt(kCloudVersion, 0));
}

void RememberCloudVersion(const JsonNode& version) {
  const std::string user = LoggedInUserId();
  if (user.empty()) return;
  // A value that is present but not whole is rejected, and the version stored earlier stays.
  if (version.Exists() && !version.IsInteger()) {
    Log::Warning("SynchronizeScr: the cloud copy's version is not a whole number; not kept");
    return;
  }
  const int64_t v = version.AsLong();
  // The store holds an int, so the value is limited to 0..INT_MAX: 3000000000 is kept as
  // 2147483647 and -4 as 0.
  const int kept = static_cast<int>(std::clamp<int64_t>(v, 0, INT_MAX));
  if (kept != v) {
    Log::Warning("SynchronizeScr: cloud copy version " + std::to_string(v) + " read as " +
                 std::to_string(kept));
  }
  // User and version are written together, because KnownCloudVersion trusts the number only when
  // the user matches.
  PrefsStore::SetString(kCloudVersionUser, user);
  PrefsStore::SetInt(kCloudVersion, kept);
  PrefsStore::Save();
}

void ReportRealTime(std::string_view action, std::string_view label) {
  if (auto& bridge = AppGlobals::PlatformAPI) {
    bridge->ReportRealTimeEvent(SynchronizeScr::kSyncEvent, action, label);
  }
}

// Moves an amount to `target` through its adder (which keeps it at 0 or above).
void MoveTo(int target, int current, void (*add)(int, bool, bool)) {
  // The adder takes a difference: going from 80 to 50 passes -30, and from 20 to 50 passes 30.
  add(target - current, true, true);
}

}  // namespace

void SynchronizeScr::ChooseSyncDataDialog() {
  // Repeated logins do not stack the same question twice.
  if (DialogManager::IsDialogShowing(kChooseSyncDialog)) return;
  DialogManager::ShowDialog(kChooseSyncDialog, nullptr, DialogShowMode::kStack);
}

void SynchronizeScr::GetServerData() {
  auto user = UserSession::GetLoginUserInfo();
  if (!user || !user->Id || user->Id->empty()) {
    Log::Warning("SynchronizeScr: cloud download needs a logged-in user");
    return;
  }
  CloudDataDownloadApi api(gameObject());
  api.OnSuccess = [this](const std::string& reply) { OnGetDataApiSuccess(reply); };
  // A reply restored from the cache takes the same path as a fresh one.
  api.OnCacheRestore = [this](const std::string& reply) { OnGetDataApiSuccess(reply); };
  api.OnError = [this](const std::string& message, int code) { OnGetDataApiError(message, code); };
  // The panel opens before the request goes out, because the reply handlers hide it; the other
  // order could leave it open after an immediate answer.
  if (ScenesController* scenes = ScenesController::Instance()) scenes->ShowLoadingPanel(false);
  api.Request(*user->Id);
}

// Decodes and parses the reply, then uploads, ignores it or opens the choice. The loading panel is
// hidden first, so no early return can leave it up.
void SynchronizeScr::OnGetDataApiSuccess(const std::string& reply) {
  if (ScenesController* scenes = ScenesController::Instance()) scenes->HideLoadingPanel();
  try {
    std::optional<std::string> decoded;
    // decoded also stays empty when there is no platform bridge, which ends as a failed download.
    if (auto& bridge = AppGlobals::PlatformAPI) decoded = bridge->eud(reply);
    if (!decoded) {
      Log::Warning("SynchronizeScr: cloud copy could not be decoded");
      ReportFailedDownload();
      return;
    }
    std::string error;
    JsonNode root = JsonNode::Parse(*decoded, &error);
    if (!root.IsObject()) {
      Log::Warning("SynchronizeScr: cloud reply is not a JSON object " + error);
      ReportFailedDownload();
      return;
    }
    const JsonNode& data = root["data"];
    // Whatever is chosen next, an upload from here on replaces the copy just seen.
    RememberCloudVersion(root["version"]);
    if (!data.IsObject() || !data.Has("currentLevel")) {
      // Nothing usable on the server yet: this device's progress becomes the cloud copy.
      PostLocalData();
      return;
    }
    if (IsAwaitingChoice() || DialogManager::IsDialogShowing(kSelectProgressDialog)) {
      // The player is already choosing; uploading now would replace the copy being shown.
      Log::Info("SynchronizeScr: a progress choice is already open; reply dropped");
      return;
    }
    // Parse receives localInfo_ as its second argument, so the snapshot is refreshed just before.
    GetLastedLocalData();
    std::optional<SyncedUserData> server = SyncedUserData::Parse(data, localInfo_);
    if (!server) {
      ReportFailedDownload();
      return;
    }
    // The callbacks hold their own copy, as the player may answer long after this reply is gone.
    // They also look the instance up again at that point instead of keeping this.
    SyncedUserData copy = *server;
    pending_ = std::make_shared<SelectProgressDialogContext>(
        copy.currentLevel, copy.starCount, copy.coinCount, copy.hintCount, copy.hammerCount,
        copy.bigHintCount,
        [copy] {
          if (SynchronizeScr* sync = SynchronizeScr::Instance()) sync->OnChooseCloud(copy);
        },
        [claimed = copy.claim_jointeam_reward] {
          // The join reward stays paid whichever progress is kept.
          KeepJoinRewardClaimed(claimed);
          if (SynchronizeScr* sync = SynchronizeScr::Instance()) sync->OnChooseLocal();
        });
    if (!DialogManager::ShowDialog(kSelectProgressDialog, pending_, DialogShowMode::kStack)) {
      // Nobody can answer a choice that never opened; holding it would stop every later upload.
      Log::Warning("SynchronizeScr: the progress choice could not be shown");
      pending_.reset();
      ReportFailedDownload();
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("SynchronizeScr: handling the cloud copy failed: ") + e.what());
    ReportFailedDownload();
  } catch (...) {
    Log::Error("SynchronizeScr: handling the cloud copy failed");
    ReportFailedDownload();
  }
}

void SynchronizeScr::OnGetDataApiError(const std::string& message, int code) {
  if (ScenesController* scenes = ScenesController::Instance()) scenes->HideLoadingPanel();
  const std::string line =
      "SynchronizeScr: cloud download failed (" + std::to_string(code) + ") " + message;
  // An unreachable server is an expected condition and is logged as information; other failures
  // are warnings.
  if (BaseAPI::ServerUnreachable()) {
    Log::Info(line);
  } else {
    Log::Warning(line);
  }
  ReportFailedDownload();
}

void SynchronizeScr::ReportFailedDownload() {
  if (TipController* tips = TipController::Instance()) tips->ShowTip(kSyncFailedTip);
  ReportRealTime("get_server", "failed");
}

void SynchronizeScr::OnChooseCloud(const SyncedUserData& server) {
  // The reference points into the callback held by the context. The confirming dialog keeps its
  // own pointer to that context while the callback runs, so server stays valid after this reset.
  pending_.reset();
  UseSyncedData(server);
}

void SynchronizeScr::OnChooseLocal() {
  // Must come before the upload: while pending_ is set, PostLocalData would hold it back.
  pending_.reset();
  PostLocalData();
}

void SynchronizeScr::PostLocalData() { PostLocalData(nullptr); }

// Uploads a fresh snapshot. done also runs when nothing is sent, either because a choice is open
// or nobody is logged in, so a caller can chain a step without checking those cases.
void SynchronizeScr::PostLocalData(std::function<void()> done) {
  auto finish = [done] {
    if (done) done();
  };
  if (IsAwaitingChoice()) {
    Log::Info("SynchronizeScr: upload held back until the player picks a progress");
    finish();
    return;
  }
  if (!UserSession::IsLoggedIn()) {
    finish();
    return;
  }
  GetLastedLocalData();
  JsonNode body = JsonNode::Object();
  body.Set("data", localInfo_.ConvertToJson());
  // Tells the server which copy this device last saw; 0 means none for this account.
  body.Set("version", KnownCloudVersion());
  CloudDataUploadApi api(gameObject());
  // The reply may come after this component is gone. The Ref then yields null and the handling is
  // skipped, but finish still runs.
  const Ref<SynchronizeScr> self(this);
  api.OnSuccess = [self, finish](const std::string& reply) {
    if (SynchronizeScr* sync = self.get()) sync->OnPostDataSuccess(reply);
    finish();
  };
  api.OnCacheRestore = api.OnSuccess;
  api.OnError = [self, finish](const std::string& message, int code) {
    if (SynchronizeScr* sync = self.get()) sync->OnPostDataError(message, code);
    finish();
  };
  // Counts requests about to be sent, not calls that returned early.
  ++posted_;
  api.Request(body.ToString());
}

void SynchronizeScr::Awake() {
  MonoSingleton<SynchronizeScr>::Awake();
  AppGlobals::EventDispatcher().AddEventListener(EventNames::LOGIN_SUCCESS, this,
                                                 &SynchronizeScr::OnLoginEvent);
}

void SynchronizeScr::OnDestroy() {
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::LOGIN_SUCCESS, this,
                                                    &SynchronizeScr::OnLoginEvent);
}

void SynchronizeScr::OnLoginEvent(LoginSuccessEvent& event) { OnLoginSucceeded(event.data()); }

void SynchronizeScr::OnLoginSucceeded(const std::shared_ptr<LoginUserInfo>& user) {
  // A first login is skipped, so a new account is not asked about cloud progress.
  if (!user || user->IsFirstLogin) return;
  // A login started from the sync feature has already expressed the wish to sync, so the question
  // is left out.
  if (AppGlobals::IsLoginFromSync) {
    GetServerData();
  } else {
    ChooseSyncDataDialog();
  }
}

void SynchronizeScr::OnPostDataSuccess(const std::string& reply) {
  std::string error;
  JsonNode root = JsonNode::Parse(reply, &error);
  // An upload's reply carries the version inside "data", unlike the download, where it sits at the
  // top level. Storing it lets the next upload from this device count as up to date.
  if (root["data"].Has("version")) {
    RememberCloudVersion(root["data"]["version"]);
  } else {
    Log::Warning("SynchronizeScr: the upload's reply names no version " + error);
  }
  ReportRealTime("post", "success");
}

void SynchronizeScr::OnPostDataError(const std::string& message, int code) {
  const std::string line =
      "SynchronizeScr: cloud upload failed (" + std::to_string(code) + ") " + message;
  if (BaseAPI::ServerUnreachable()) {
    Log::Info(line);
  } else {
    Log::Warning(line);
  }
  ReportRealTime("post", "fail_" + std::to_string(code));
  // The download that follows stores the newer version, so if the player then keeps the local
  // progress, the next upload is sent with that version.
  if (code == CloudDataUploadApi::kCodeStaleCopy) {
    // Another device moved the cloud copy on: fetch it so the player chooses between the two
    // rather than one silently replacing the other.
    Log::Info("SynchronizeScr: the cloud copy is newer than this device's; offering the choice");
    GetServerData();
  }
}

// Starts from an empty struct and replaces localInfo_ as a whole, so nothing from an earlier cloud
// copy leaks into an upload.
void SynchronizeScr::GetLastedLocalData() {
  SyncedUserData info;
  info.coinCount = UserItems::GetCredits();
  info.hintCount = UserItems::GetHints();
  info.hammerCount = UserItems::GetBombs();
  info.bigHintCount = UserItems::GetBigHints();
  LevelController& levels = LevelController::Instance();
  info.currentLevel = levels.MaxAvailableLevel();
  info.levelOrderOffset = levels.LevelOrderOffset;
  info.starCount = UserItems::GetStars();
  info.curDifficultyBase = UserToleranceTracker().GetCurrentLevelDifficultyBase();
  info.curCachedLevelInfos = LevelManagerNew::Instance().GetCachedRequestedLevelInfoConfig();
  info.crossChallengeLastTime =
      PrefsStore::GetDateTime(kLastCrossChallengeTime, SyncedUserData::kEarliest);
  info.crossChallengeCount = CrossDataManager::Instance().ChallengeLevelCount;
  // -1 marks a league value that was never stored, which keeps it apart from a real 0.
  info.max_league_level = PrefsStore::GetInt(kMaxLeagueLevel, -1);
  info.max_stars_of_week = PrefsStore::GetInt(kMaxStarsOfWeek, -1);
  info.joined_team = TeamDataStore::GetJoinedTeam();
  info.claim_jointeam_reward = TeamDataStore::GetClaimJoinReward();
  localInfo_ = std::move(info);
}

void SynchronizeScr::UseSyncedData(const SyncedUserData& data) {
  localInfo_ = data;
  ApplySyncedDataAndRestart();
}

void SynchronizeScr::ApplySyncedDataAndRestart() {
  // The data is applied before the restart so that the home scene is built from the new values.
  ApplySyncedData();
  SceneNavigator::RetryHomeScene(true);
}

void SynchronizeScr::ApplySyncedData() {
  // A reference, not a copy: calling GetLastedLocalData during this method would replace the very
  // targets being applied.
  const SyncedUserData& info = localInfo_;
  MoveTo(info.coinCount, UserItems::GetCredits(), &UserItems::AddCredits);
  MoveTo(info.hintCount, UserItems::GetHints(), &UserItems::AddHints);
  MoveTo(info.hammerCount, UserItems::GetBombs(), &UserItems::AddBombs);
  MoveTo(info.bigHintCount, UserItems::GetBigHints(), &UserItems::AddBigHints);
  LevelController& levels = LevelController::Instance();
  // The level has to be set before the wallpaper step below, which unlocks themes by it.
  levels.SynchronizeLevelFromRemote(info.currentLevel, info.levelOrderOffset);
  // Themes unlocked by the cloud's level come at once, not at the next win.
  WallpaperManager::Instance().OnLevelWin();
  // The current stars are read only now, so the result matches the cloud's count even if the steps
  // above changed them.
  MoveTo(info.starCount, UserItems::GetStars(), &UserItems::AddStars);
  UserToleranceTracker().RecordCurrentLevelDifficultyBase(info.curDifficultyBase);
  LevelManagerNew::Instance().UpdateLocalCachedLevelInfos(info.curCachedLevelInfos);
  CrossDataManager::Instance().SetChallengeCount(info.crossChallengeCount);
  PrefsStore::SetDateTime(kLastCrossChallengeTime, info.crossChallengeLastTime);
  PrefsStore::SetInt(kMaxLeagueLevel, info.max_league_level);
  PrefsStore::SetInt(kMaxStarsOfWeek, info.max_stars_of_week);
  PurchaseData::UpdateExpireLevelForFbSyncData(info.expiredLevel);
  KeepJoinRewardClaimed(info.claim_jointeam_reward);
  // Level 99 does not unlock team creation, 100 does. The flag is only set, so a copy with a lower
  // level does not take it away.
  if (levels.MaxAvailableLevel() > 99 && !PrefsStore::GetBool(kTeamCreateUnlocked, false)) {
    PrefsStore::SetBool(kTeamCreateUnlocked, true);
  }
  PrefsStore::Save();
}

bool SynchronizeScr::LogoutAfterUpload(SceneObject* owner) {
  // The server ends the session too, once the upload that still needs it has been answered.
  const std::string session = UserSession::SessionToken();
  SynchronizeScr* sync = SynchronizeScr::Instance();
  // Prefers the sync object as host so that the server call does not depend on the page or dialog
  // that asked for the logout; owner is the fallback.
  Ref<SceneObject> host(sync && sync->gameObject() ? sync->gameObject() : owner);
  auto end_session = [host, session] {
    // Nothing is sent without a token, or when the host was destroyed while the upload was under
    // way.
    if (session.empty() || !host.get()) return;
    UserLogoutApi api(host.get());
    api.OnError = [](const std::string& message, int code) {
      Log::Info("SynchronizeScr: the server did not end the session (" + std::to_string(code) +
                ") " + message);
    };
    api.Request(session);
  };
  // Only a Facebook login uploads first. PostLocalData runs end_session even if it sends nothing,
  // so the server session is ended on both branches.
  if (UserSession::IsLoggedIn(LoginType::Facebook) && sync) {
    sync->PostLocalData(end_session);
  } else {
    end_session();
  }
  // Does not wait for the upload. Its body was already built from this account's data, so the
  // local logout can follow at once.
  return UserSession::Logout(owner);
}

}  // namespace qv
