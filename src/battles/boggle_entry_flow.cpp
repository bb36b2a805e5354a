/*
 * Gets a player from a play button into a battle by one of two routes. If the match dialog's
 * template exists, the dialog takes over for whatever mode was asked. Otherwise Boggle alone can
 * go on: a login gate runs first, then its callback makes up a player list and EnterBoggle hands
 * that list to the Boggle scene as its context.
 */
#include "battles/boggle_entry_flow.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "battles/mole_online_match_dialog.h"
#include "core/scenes/scene_navigator.h"
#include "core/scenes/scenes_controller.h"
#include "engine/scene/scene_manager.h"
#include "engine/util/random.h"
#include "services/account/user_session.h"
#include "ui/dialogs/dialog_manager.h"

namespace qv {

void BoggleEntryFlow::StartMatch(bool isBackHome, PlayMode mode, SceneObject* owner) {
  if (SceneManager::HasTemplate(DialogManager::TemplatePath(MoleOnlineMatchDialog::kName))) {
    MoleOnlineMatchDialog::ShowDialog(isBackHome, mode, nullptr);
    return;
  }
  if (mode != PlayMode::Boggle) return;
  // The persistent scenes controller outlives a dialog that closes as the match starts.
  if (ScenesController* scenes = ScenesController::Instance()) owner = scenes->gameObject();
  // Both callbacks do the same, so whichever of them the gate runs, the player ends up in a
  // battle. The list is built inside the callback, after the login step, so that it can pick up
  // the name and picture of the account.
  LoginGate gate(nullptr, owner, [] { EnterBoggle(GeneratedPlayers()); },
                 [] { EnterBoggle(GeneratedPlayers()); });
  gate.Login();
}

std::vector<std::shared_ptr<MatchPlayerInfo>> BoggleEntryFlow::GeneratedPlayers() {
  static constexpr const char* kNames[] = {"Maya", "Leo",  "Ava",   "Noah",  "Iris", "Kai",
                                           "Zoe",  "Finn", "Luna",  "Omar",  "Nia",  "Theo",
                                           "Ruby", "Eli",  "Sofia", "Jonas", "Mila", "Hugo"};
  std::vector<std::shared_ptr<MatchPlayerInfo>> players;
  auto user = std::make_shared<MatchPlayerInfo>();
  user->isUser = true;
  user->isReadyState = 1;
  const std::shared_ptr<LoginUserInfo> login = UserSession::GetLoginUserInfo();
  user->playerName = login && login->Name && !login->Name->empty() ? *login->Name : "You";
  user->headUrl = login && login->Picture ? *login->Picture : "";
  players.push_back(std::move(user));
  std::vector<int> picks;
  Random& random = Random::Global();
  const int count = static_cast<int>(std::size(kNames));
  // Draws again on a repeated index, so the three opponents have different names. The loop needs
  // at least three names in the table to end.
  while (picks.size() < 3) {
    const int i = random.Range(0, count);
    if (std::find(picks.begin(), picks.end(), i) != picks.end()) continue;
    picks.push_back(i);
    auto opponent = std::make_shared<MatchPlayerInfo>();
    opponent->playerName = kNames[i];
    opponent->isReadyState = 1;
    players.push_back(std::move(opponent));
  }
  return players;
}

void BoggleEntryFlow::EnterBoggle(std::vector<std::shared_ptr<MatchPlayerInfo>> players) {
  SceneNavigator::GotoBoggleSceneOnline(std::make_shared<BoggleSceneContext>(
      std::make_shared<MatchPlayerList>(std::move(players))));
}

}  // namespace qv
