#pragma once
// Keeps the Facebook player's progress on the game server. Lives on the master object.
//
// Uploads the local snapshot on pause, quit and logout; when an account with a saved game logs in
// (or on request) fetches the cloud copy and lets the player pick one of the two progresses. While
// that choice is open nothing is uploaded, so the cloud copy cannot be overwritten before the
// player has seen it.
#include <functional>
#include <memory>
#include <string>

#include "core/events/app_event.h"
#include "core/objects/mono_singleton.h"
#include "core/storage/synced_user_data.h"

namespace qv {

class LoginUserInfo;
class SceneObject;
// "login_success", carrying the stored account.
using LoginSuccessEvent = AppEvent<std::shared_ptr<LoginUserInfo>>;
class SelectProgressDialogContext;

class SynchronizeScr : public MonoSingleton<SynchronizeScr> {
 public:
  static constexpr const char* kChooseSyncDialog = "ChooseSyncDialog";
  static constexpr const char* kSelectProgressDialog = "SelectProgressDialog";
  static constexpr const char* kSyncFailedTip = "Sync cloud data failed.";
  static constexpr const char* kSyncEvent = "syncProgress";

  // Asks whether to fetch the cloud copy, unless that question is already open.
  void ChooseSyncDataDialog();
  // Downloads the cloud copy of the logged-in user (nothing without one).
  void GetServerData();
  // Uploads the local snapshot; skipped while the player is choosing between two progresses.
  void PostLocalData();
  // The same; `done` runs once the upload has been answered either way, or at once when nothing
  // was sent (so a quit can wait for it).
  void PostLocalData(std::function<void()> done);
  // Rebuilds localInfo from the game's current state.
  void GetLastedLocalData();

  void OnGetDataApiSuccess(const std::string& reply);
  void OnGetDataApiError(const std::string& message, int code);
  void OnPostDataSuccess(const std::string& reply);
  void OnPostDataError(const std::string& message, int code);

  // Takes `data` as localInfo, then ApplySyncedDataAndRestart.
  void UseSyncedData(const SyncedUserData& data);
  // ApplySyncedData, then reloads the home scene.
  void ApplySyncedDataAndRestart();
  // Writes localInfo into the game.
  void ApplySyncedData();

  // Logs out; a Facebook login uploads the progress first (while its user id is still known).
  static bool LogoutAfterUpload(SceneObject* owner);

  const SyncedUserData& localInfo() const { return localInfo_; }
  // A cloud copy was found and the player has not chosen yet.
  bool IsAwaitingChoice() const { return pending_ != nullptr; }
  // The context given to the select-progress dialog (its callbacks end the choice).
  std::shared_ptr<SelectProgressDialogContext> PendingChoice() const { return pending_; }
  // Uploads sent in this run.
  int PostedCount() const { return posted_; }

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  // A login to an account that already existed offers its cloud copy (a login made for the sync
  // fetches it at once).
  void OnLoginSucceeded(const std::shared_ptr<LoginUserInfo>& user);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLoginEvent(LoginSuccessEvent& event);
  void ReportFailedDownload();
  void OnChooseCloud(const SyncedUserData& server);
  void OnChooseLocal();

  SyncedUserData localInfo_;
  std::shared_ptr<SelectProgressDialogContext> pending_;
  int posted_ = 0;
};

}  // namespace qv
