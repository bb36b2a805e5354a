#pragma once
// The battle matchmaking screen of online whac-a-mole and the Boggle battle: the player's head in
// the first place, three places searching for opponents, a guest login first when the player has
// no account (given 4 s), three random users from the game server, then the VS letters and the
// battle scene with all four players. Any failure says so in a tip and leaves the match.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/player/play_mode.h"
#include "engine/scene/ref.h"
#include "engine/scene/task.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_battles.h"

namespace qv {

class Button;
class CanvasGroup;
class Image;
class MatchItem;
class MatchPlayerInfo;
class SceneObject;
class Text;

class MoleOnlineMatchDialog : public DialogBaseT<MoleOnlineMatchDialogContext> {
 public:
  static constexpr const char* kName = "MoleOnlineMatchDialog";
  static constexpr float kLoginTimeoutSeconds = 4;
  static constexpr int kOpponents = 3;
  static constexpr const char* kFailedText = "Match failed, please try again!";

  // Stacks "MoleOnlineMatchDialog" for the mode; cancelAction runs if the player backs out, and
  // isBackHome tells the dialog where that leads.
  static void ShowDialog(bool isBackHome, PlayMode mode, std::function<void()> cancelAction);
  static void RegisterTemplate();

  Ref<Image> gameBg;
  std::vector<std::string> bgs;  // 0 whac-a-mole, 1 Boggle
  Ref<SceneObject> moleTitle;
  Ref<SceneObject> boggleTitle;
  Ref<CanvasGroup> cancelBtn;
  Ref<Button> cancelButton;
  std::vector<Ref<MatchItem>> matchItems;  // 0 is the player's place
  Ref<Text> searchTxt;
  Ref<Text> V;
  Ref<Text> S;
  std::vector<std::shared_ptr<MatchPlayerInfo>> matchPlayerInfos;
  bool guestLoginCallBacked = false;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override { return true; }
  Sequence GetShowAnimation() override;
  Sequence GetHideAnimation() override { return Sequence(); }
  void OnDestroy() override;

  void OnClickCancel();
  void AutoGuestLoginCallBack(bool ok);
  void OnOpponentsReceived(const std::string& text);
  void CheckDownLoad();
  bool IsMatched() const { return matched_; }
  bool HasLeft() const { return left_; }
  // Where a place was laid out (its anchored position).
  Vector2 LaidOutPosition(const MatchItem* item) const;

 private:
  void SetModeView();
  void Init();
  void PlayEnterAnimation();
  Task SearchUpdate();
  void SetUserInfo();
  void RequestOpponents();
  void SetRobotInfo();
  void Matched();
  void MatchFailed();
  void LeaveMatch();
  void EnterBattleScene();

  std::map<const MatchItem*, Vector2> matchItemPos;
  TaskHandle searchRoutine;
  TaskHandle loginTimer;
  Sequence matchSequence;
  bool matched_ = false;
  bool left_ = false;
};

}  // namespace qv
