#pragma once
// A box of wallpaper pieces: WallPaperGiftBox picks the wallpapers that get pieces
// (WallpaperManager's split of a bought box), opens the box
// and counts their progress up; the pieces are credited when the player taps after the opening,
// or when the dialog goes away before that tap, so a bought box is never lost.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "economy/daily_bonus.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"
#include "ui/dialogs/dialog_base.h"

namespace qv {

class Button;
class CanvasGroup;
class Image;
class SceneObject;
class Text;
class WebRawImage;

// The pieces a box gives: up to two wallpapers.
struct GiftBoxChoice {
  std::optional<WallpaperProgress> first;
  int firstPieces = 0;
  std::optional<WallpaperProgress> second;
  int secondPieces = 0;
};

class WallPaperGiftBox : public Component {
 public:
  // A uniform whole number in [lo, hiExclusive).
  using Draw = std::function<int(int lo, int hiExclusive)>;

  struct Card {
    Ref<SceneObject> root;
    Ref<CanvasGroup> group;
    Ref<WebRawImage> thumbail;
    Ref<Text> chipCountText;
    Ref<Text> progressText;
    Ref<Image> progressMask;
    Ref<Image> fullProImg;
    Vector3 origin;
  };

  Ref<SceneObject> boxRectTransform;
  Ref<Image> boxImage;
  std::string openedBox = "Sprites/gift_box_open";
  Ref<Image> backgroundImage;
  Ref<SceneObject> chipGroup;
  Card wallPaperContainer, wallPaperContainer2, coinsContainer;
  Ref<Text> coinCountText;
  Ref<Text> chipCountTxt;
  Ref<SceneObject> openParticleSystem;
  Ref<SceneObject> startPosition;
  Ref<SceneObject> boxEndPosition;
  Ref<SceneObject> cardCenterPosition;
  Ref<SceneObject> leftCardIconPosition;
  Ref<SceneObject> rightCardIconPosition;
  float minSize = 18;
  float maxSize = 343.5f;
  int buyBoxChipsCount = 12;
  std::optional<WallpaperProgress> wallPaperReward;
  int wallPaperRewardNum = 0;
  std::optional<WallpaperProgress> wallPaperReward2;
  int wallPaperReward2Num = 0;
  Sequence sequence;

  // The choice of a box among the wallpaper manager's incomplete themes; `draw` decides every
  // random step of a bought box (a free box asks the manager for its wallpaper).
  static GiftBoxChoice ChooseRewards(bool fromPurchase, int buyBoxChipsCount, const Draw& draw);

  void Init();
  // Picks the box's wallpapers and pieces (once; OpenBox does it when nobody has).
  void ChooseRewardsNow(bool fromPurchase);
  bool chosen() const { return chosen_; }
  void OpenBox(int coins, bool fromPurchase, std::function<void()> done);
  // Credits the chosen pieces; only the first call does.
  void OnClaimClick();
  void SpeedUpAnim();
  void Dispose();
  bool claimed() const { return claimed_; }

  std::unique_ptr<Component> Clone() const override { return nullptr; }

 private:
  void ShowCard(Card& card, const WallpaperProgress& paper, int pieces);
  void CountCard(Card& card, const WallpaperProgress& paper, float value);
  void SetBar(Card& card, const WallpaperProgress& paper, float value);
  bool claimed_ = false;
  bool chosen_ = false;
  float total_shown_ = 0;
};

class GiftBoxDialog : public DialogBase {
 public:
  static constexpr float kOpenDelay = 0.2f;

  Ref<Button> fullButton;
  Ref<Button> okButtonContent;
  Ref<WallPaperGiftBox> clearBox;
  bool isAnimCompleted = false;
  bool isOpen = false;

  static DialogBase* ShowDialog();

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override { return true; }
  Sequence GetShowAnimation() override { return Sequence(); }
  void Dispose() override;
  void OnDestroy() override;
  void OnTapClick();

  static void RegisterTemplate();

 private:
  Vector3 ok_scale_ = Vector3::one();
};

}  // namespace qv
