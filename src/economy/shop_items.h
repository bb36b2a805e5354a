#pragma once
// The views of the shop's list: a plain item (coins or no-ads), a bundle (artwork chosen by its
// caption), the membership item, the coins-needed line and the add-more button. Each is built
// from its own template (kBuyTemplate ...) under the list's content; the dialog fills it with
// SetData and removes it by destroying the object.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "services/server/shop_item.h"

namespace qv {

class Button;
class Image;
class SceneObject;
class Text;

using ShopItemAction = std::function<void()>;

class ShopBuyItem : public Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/ShopBuyItem";

  Ref<Button> itemButton;
  Ref<Button> buyButton;
  Ref<SceneObject> bombImage;
  Ref<SceneObject> hintImage;
  Ref<SceneObject> bigHintImage;
  Ref<Text> creditText;
  Ref<Text> bombText;
  Ref<Text> hintText;
  Ref<Text> bigHintText;
  Ref<Text> priceText;
  Ref<SceneObject> banner;
  Ref<Text> bannerText;
  Ref<Text> bounsText;
  Ref<SceneObject> coinIcon;
  Ref<SceneObject> removeAdIcon;
  Ref<SceneObject> coinCountBg;
  Ref<Text> removeAdText;
  Ref<SceneObject> iconImg;
  // The sparkle over the coins (its holder keeps it off while the item is out of the list's
  // view); off unless the dialog turns it on.
  Ref<SceneObject> particles;
  ShopItem payableUnit;

  void SetData(const ShopItem& item, const std::string& price, ShopItemAction action);
  void Refresh();
  // Turns the sparkle on or off; on, it draws just over the canvas the item lies in.
  void SetSparkle(bool on);
  // Unbinds the buttons and stops the sparkle.
  void Dispose();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class ShopPackageItem : public Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/ShopPackageItem";
  static constexpr const char* kFirstTemplate = "Prefabs/ShopFirstItem";
  static constexpr int kBannerSprites = 3;
  static constexpr int kIconSprites = 6;

  Ref<Button> itemButton;
  Ref<Button> buyButton;
  Ref<SceneObject> hammerRect;
  Ref<SceneObject> hintRect;
  Ref<SceneObject> bigHintRect;
  Ref<Text> creditText;
  Ref<Text> hammerText;
  Ref<Text> hintText;
  Ref<Text> bigHintText;
  Ref<Text> priceText;
  Ref<Image> banner;
  Ref<Image> packageIcon;
  Ref<Text> bonusText;
  Ref<Text> bannerLabel;
  ShopItem payableUnit;
  // What Refresh chose; -1 while the template's own look stands.
  int bannerSprite = -1;
  int iconSprite = -1;

  void SetData(const ShopItem& item, const std::string& price, ShopItemAction action);
  void Refresh();
  void Dispose();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  // The artwork of a caption: banner sprite (-1 hidden, -2 shown as it is, -3 unchanged) and
  // icon sprite (-1 unchanged).
  struct Art {
    int banner;
    int icon;
  };
  static Art ArtFor(const std::string& bouns);
};

class ShopVIPItem : public Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/ShopVIPItem";

  Ref<Button> itemButton;
  Ref<Button> buyButton;
  ShopItem payableUnit;

  void SetData(const ShopItem& item, ShopItemAction action);
  void Dispose();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class ShopNeedCoinsItem : public Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/ShopNeedCoinsItem";

  Ref<Text> text;
  void SetCoins(int coins);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class ShopAddMoreItem : public Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/ShopAddMoreItem";

  Ref<Button> button;
  void Start() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

// The shine over the featured item's buy button: a soft band clipped to the button.
void AddButtonShine(SceneObject* button);

// Registers the item templates (the shop dialog's registration does it too).
void RegisterShopItemTemplates();

}  // namespace qv
