#pragma once
// The daily bonus: nine golden eggs are dealt onto a 3 x 3 grid; the egg the player taps is
// smashed by a hammer and shows its reward, the others then show what they held, and the claim
// button pays the reward (or, opened from the play button, leaves it for the game page).
//
// Each egg is a DailyBounsCardAnim built by the dialog from the same builder as the template card.
// The won card tells the dialog through the two daily-bonus events, so the dialog never reaches
// into a card to learn the draw.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/app_event.h"
#include "economy/daily_bonus.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"
#include "services/ads/video_reward_policy.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_economy.h"

namespace qv {

class Button;
class Canvas;
class CanvasGroup;
class Image;
class SceneObject;
class Text;
class WebRawImage;

class DailyBounsCardAnim : public Component {
 public:
  static constexpr Vector2 kCardSize = {250, 300};
  // Anchored place of the egg inside its card.
  static constexpr Vector2 kEggPlace = {0, 30};

  Ref<Canvas> myCanvas;
  Ref<Button> myButton;
  Ref<Image> goldenEgg;
  Ref<CanvasGroup> cardGroup;
  Ref<Image> rewardImage;
  Ref<SceneObject> subscript;
  Ref<Text> rewardCount;
  Ref<SceneObject> lightParent;
  Ref<CanvasGroup> lightGroup;
  Ref<Image> LightRing;
  Ref<Image> hammer;
  Ref<Image> lightBg;
  Ref<SceneObject> otherRewardContainer;
  Ref<SceneObject> wallPaperContainer;
  Ref<WebRawImage> thumbail;
  Ref<Text> chipCount;
  Ref<SceneObject> progressGroup;
  Ref<Text> progressTxt;
  float minSize = 12;
  float maxSize = 180;
  // Shell pieces that burst out when the egg breaks.
  Ref<SceneObject> goldenEggParticles;
  Ref<Image> proMask;
  Ref<Image> proIcon;
  Ref<Image> chipImg;
  Ref<Image> fullProImg;
  // [0] coins, [1] hints.
  std::vector<std::string> rewardSprites = {"Sprites/shop_coins", "Sprites/egg_hint"};
  std::vector<std::string> eggSprites;

  Sequence idleSeq, showSeq, frameSeq, hammerSeq, rotateSeq;
  Vector2 cardPos;
  Vector2 hammerPos;
  int cardIndex = 0;
  int rewardNum = 0;
  Vector2 eggPos;
  EggReward dailyEggRewardItem;
  EggReward eggRewardItem;
  std::optional<WallpaperProgress> paperInfo;

  // Builds one card under `parent` with every view wired; shared by the template and the deal.
  static DailyBounsCardAnim* Build(SceneObject* parent, std::string name);

  void Init(int index, int eggPicture);
  void OnEggClicked();
  void SetEggSprite(int picture);
  EggReward DrawReward();
  void PlayShowRewardAnim();
  void PlayHammerAnim();
  void PlayLightRotateAnim();
  void WallPaperCollectAnimation();
  void ShowEggReward(int hint, int coin, int chip, EggRewardType type);
  void PlayCardIdleAnim();
  void Dispose();
  // The card's drawing order above the dialog's own canvas.
  void SetOrder(int order);

  std::unique_ptr<Component> Clone() const override { return nullptr; }

 private:
  void ShowChipLayout(const std::optional<WallpaperProgress>& paper, int chips);
  void ShowItemLayout(int spriteIndex, int amount);
  void SetProgress(int value, int maximum);
  void PlayEggParticles(float reach);
  int base_order_ = 0;
  bool listening_ = false;
};

class DailyBounsDialog : public DialogBaseT<DailyBounsDialogContext> {
 public:
  static constexpr float kRowGap = 39;
  static constexpr float kColumnGap = 63;
  static constexpr float kMiddleRowY = -102;
  // The grid's drawing orders above the dialog's canvas: eggs, the mask, the picked egg.
  static constexpr int kCardOrder = 2;
  static constexpr int kMaskOrder = 3;
  static constexpr int kPickedOrder = 4;
  static constexpr int kClaimOrder = 5;

  Ref<SceneObject> viewRect;
  Ref<Button> claimButton;
  Ref<SceneObject> titleBg;
  Ref<SceneObject> presentBg;
  Ref<Image> mask;
  Ref<Text> presentText;
  Ref<Canvas> maskCanvas;
  Ref<DailyBounsCardAnim> cardAnim;
  std::vector<Ref<DailyBounsCardAnim>> cardAnims;
  std::vector<Vector2> cardPoints;
  std::vector<EggReward> eggRewardItems;
  Sequence tweener, dealSeq, maskSeq;
  Vector2 presentPos;
  EggReward dailyEggRewardItem;
  int rewardNum = 0;
  int getRewardIndex = -1;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override { return true; }
  void Dispose() override;
  Sequence GetShowAnimation() override;

  void BuildCardPoints();
  void DealAnim();
  void DailyBonusClicked(AppEvent<int>& event);
  void OnRewardDrawn(AppEvent<EggReward, int>& event);
  void OnClaimClicked();
  // True once an egg was picked; the claim button works only then.
  bool picked() const { return getRewardIndex >= 0; }

  static void RegisterTemplate();

 private:
  void ShowOthers();
  int BaseOrder() const;
  bool listening_ = false;
  bool claimed_ = false;
};

}  // namespace qv
