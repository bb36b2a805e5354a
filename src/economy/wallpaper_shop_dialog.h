#pragma once
// The wallpaper shop: boxes of wallpaper pieces for coins (at most five until the next tens of
// levels), the grid of every theme with its progress, and the choice of the one in use; plus its
// entry button on the home page with the "new" badge.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/kit/style.h"
#include "ui/records/wall_paper_info.h"

namespace qv {

class Button;
class CompletePaperLeader;
class Image;
class InProgressPaperLeader;
class LiveWallpaperView;
class ScrollRect;
class Text;

class WallpaperShopDialog : public IpadAdaptedDialogBase {
 public:
  static constexpr const char* kName = "WallPaperShopDialog";
  static constexpr const char* kGiftBoxDialog = "GiftBoxDialog";
  static constexpr const char* kLimitMessage =
      "You've reach the limit. Please come back at Level {0}.";
  static constexpr const char* kInUseCaption = "In use";
  static constexpr const char* kChapterCaption =
      "This chapter's own background. Tap a wallpaper to use it instead.";
  static constexpr const char* kNothingToCollect =
      "Every wallpaper is complete. New ones will come soon!";
  // Where the shop opened for missing coins was opened from.
  static constexpr int kShopActionId = 7;
  static constexpr int kShopPageId = 1;

  int chipPrice = 100;
  std::shared_ptr<WallPaperInfo> initInfo;
  std::shared_ptr<const Sprite> commonSprite;
  std::string limitSprite = "Sprites/btn_disabled";
  Color priceOutlineColor[2] = {Color::white(), Style::kTextMuted};

  Ref<Button> closeButton;
  Ref<Button> buyButton;
  Ref<Text> priceTxt;
  Ref<Text> limitTimeTxt;
  Ref<ScrollRect> scrollRect;
  Ref<ScrollRect> completeScrollRect;
  Ref<InProgressPaperLeader> inProgressPaperLeader;
  Ref<LiveWallpaperView> preview;
  Ref<Text> previewCaption;  // says whether the preview is a theme of the grid

  // False while the shop is already showing.
  static bool ShowDialog();

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  Sequence GetShowAnimation() override { return Sequence(); }
  void Start() override;
  void OnDestroy() override;

  void SetContentModels(bool force);
  void OnBuyClicked();
  void RefreshBuyButton();
  void ShowNextPurchaseLevel(int level);

  static void RegisterTemplate();

 private:
  void OnThemeRefresh(bool force);
  void OnLimitLevel(int level);
  void ShowPreview();
  bool subscribed_ = false;
};

// The home page's way into the shop.
class WallPaperShopEntry : public Component {
 public:
  Ref<Button> button;
  Ref<SceneObject> label;
  Vector3 originScale{1, 1, 1};
  Sequence sequence;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnEntryClick();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  static WallPaperShopEntry* Build(SceneObject* parent, std::string name = "WallpaperButton");
};

}  // namespace qv
