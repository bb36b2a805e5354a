#pragma once
// The wheel game's matchmaking: the player's and the opponent's banners slide in, a strip of
// portraits spins while the game server is asked for one random user, then slows onto that
// user's portrait and the wheel game starts with both seats. No login is made here: without one
// the player is "You" and the request names no user.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/task.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_events.h"

namespace qv {

class Button;
class CanvasGroup;
class RawImage;
class SceneObject;
class Text;
class Texture;
class WheelMatchSpin;
class WheelPlayerInfo;

class WheelMatchDialog : public DialogBaseT<WheelMatchDialogContext> {
 public:
  static constexpr const char* kName = "WheelMatchDialog";
  static constexpr float kFoundDelaySeconds = 3;
  static constexpr float kPortraitTimeoutSeconds = 5;
  static constexpr float kSpinStartSeconds = 1.7f;
  static constexpr float kBannerSlide = 700;
  static constexpr const char* kSearchingText = "Searching...";

  static void ShowDialog(bool isBackHome, std::string from);
  static void RegisterTemplate();

  Ref<CanvasGroup> canvasGroup;
  Ref<SceneObject> vsText;
  Ref<SceneObject> playerMessage;
  Ref<SceneObject> robotoMessage;
  Ref<RawImage> playerHead;
  Ref<RawImage> robotoHead;
  Ref<Text> playerName;
  Ref<Text> robotoName;
  Ref<Text> playerCoinText;
  Ref<Text> robotoCoinText;
  Ref<SceneObject> playerIcon;
  Ref<SceneObject> robotoIcon;
  Ref<SceneObject> rewardContainer;
  Ref<CanvasGroup> rewardGroup;
  Ref<Text> coinText;
  Ref<WheelMatchSpin> wheelMatchSpin;
  Ref<Button> cancelButton;
  std::shared_ptr<Texture> defaultTexture;

  std::vector<std::shared_ptr<WheelPlayerInfo>> playerInfos;
  int robotCoins = 0;
  bool onCloseDoHideAnim = true;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override { return true; }
  Sequence GetShowAnimation() override;
  Sequence GetHideAnimation() override;
  void Dispose() override;

  void OnClickCancel();
  void OnOpponentReceived(const std::string& reply);
  void OnMatchError();
  // The opponent's portrait as the game starts with it (none until it is found).
  std::shared_ptr<Texture> OpponentPortrait() const;

 private:
  void RequestOpponent();
  void DoMatchAnim(std::string name, std::string picture);
  void LoadFinish(std::shared_ptr<Texture> picture);
  void PreloadStartAnimation();
  void PrepareShowAnimation();
  // The picture of url for the record: the portrait cache, its file, the web; a failure gives
  // the default picture and no answer within 5 s one of the strip's faces, once either way.
  void DownLoadTexture(const std::string& url, std::shared_ptr<WheelPlayerInfo> record,
                       std::function<void(std::shared_ptr<Texture>)> done);

  Vector2 playerHome_, robotoHome_, playerIconHome_, robotoIconHome_, rewardHome_;
  Sequence dialogSeq;
  Sequence hideSeq;
  Sequence seq;
  TaskHandle spinStart_;
};

}  // namespace qv
