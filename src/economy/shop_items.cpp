/*
 * Builds the rows of the shop list in code and fills them with products. Each builder in the
 * unnamed namespace lays out one row, adds the row's component and stores Refs to the parts in its
 * fields; RegisterShopItemTemplates publishes the builders under their template names. Later,
 * SetData on a buy, package or VIP row stores the product and binds one action to both the card
 * and its button, and Dispose unbinds them. Show and SetText skip a null Ref, so Refresh also
 * works on a row that lacks some parts. The button for more offers takes no data and speaks
 * through the event dispatcher.
 */
#include "economy/shop_items.h"

#include <array>

#include "core/events/event_names.h"
#include "core/util/app_globals.h"
#include "economy/shop_item_fx.h"
#include "economy/watch_ad_item.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/platform_bridge.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

constexpr float kRowWidth = 880;
constexpr float kBuyHeight = 180;
constexpr float kPackHeight = 300;
constexpr float kFirstHeight = 340;
constexpr float kVipHeight = 200;
// The shine band and the VIP button take their height from here, so a change reaches them too.
constexpr Vector2 kPriceButton = {264, 112};
// The shine's band and the clip that keeps it on the button's face (inside the rounded corners
// and above the darker lower edge).
constexpr Vector2 kShineSize = {120, kPriceButton.y};
constexpr float kShineInsetX = 20;
constexpr float kShineInsetY = 4;

// What ShopPackageItem::Refresh puts on the ribbon. The position in the array below is the banner
// number ArtFor returns, so the order of the entries matters: 1 is POPULAR.
struct BannerLook {
  const char* text;
  Color color;
};
// Ribbon captions of the bundle banners, by banner sprite.
constexpr std::array<BannerLook, ShopPackageItem::kBannerSprites> kBannerLooks = {{
    {"STARTER", Style::kSuccess},
    {"POPULAR", Style::kAccent},
    {"BEST VALUE", Style::kDanger},
}};

// Picked by the icon number from ArtFor. The size is kept beside the sprite because entries share
// artwork: 1 and 2 are the same chest at 170 x 145 and 190 x 162.
struct IconLook {
  const char* sprite;
  Vector2 size;
};
// Bundle artwork by icon sprite: the bigger the bundle, the bigger its chest.
constexpr std::array<IconLook, ShopPackageItem::kIconSprites> kIconLooks = {{
    {"Sprites/shop_pouch", {150, 160}},
    {"Sprites/shop_chest", {170, 145}},
    {"Sprites/shop_chest", {190, 162}},
    {"Sprites/shop_chest_big", {205, 175}},
    {"Sprites/shop_chest_big", {225, 190}},
    {"Sprites/shop_crown", {215, 185}},
}};

void Place(SceneObject* object, Vector2 position) {
  RectTransform::Of(*object)->SetAnchoredPosition(position);
}

Text* Caption(SceneObject* parent, std::string name, std::string text, TextStyle style,
              Vector2 size, Vector2 position, TextAnchor anchor = TextAnchor::kMiddleLeft) {
  Text* label = UiKit::Label(parent, std::move(name), std::move(text), style, size);
  label->SetAlignment(anchor);
  // Keeps the label from taking taps meant for the card or button beneath it.
  label->SetRaycastTarget(false);
  Place(label->gameObject(), position);
  return label;
}

// An icon with "x N" beside it; returns the group, the count text through `text`.
SceneObject* CountGroup(SceneObject* parent, std::string name, std::string_view sprite,
                        Vector2 position, Ref<Text>* text) {
  SceneObject* group = UiKit::Node(std::move(name), parent, {150, 64});
  Place(group, position);
  UiKit::Picture(group, "Icon", sprite, {60, 60}, {-45, 0});
  *text = Ref<Text>(Caption(group, "Count", "x 0", TextStyle::kCount, {96, 56}, {35, 0}));
  // The Ref is written and read back without a check, so callers must pass the address of a real
  // field.
  text->get()->SetFontSize(Style::kFontCaption + 4);
  return group;
}

// The whole card answers a tap as well as its price button.
Button* Card(SceneObject* root, std::string_view sprite, Color tint) {
  Image* card = root->AddComponent<Image>();
  card->SetSpritePath(sprite);
  card->SetType(Image::Type::kSliced);
  card->SetColor(tint);
  Button* button = root->AddComponent<Button>();
  button->SetTargetGraphic(card);
  return button;
}

Button* PriceButton(SceneObject* parent, Vector2 position, ButtonKind kind, Ref<Text>* price) {
  // The "$0.00" stands only until SetData writes the price text into the label returned through
  // `price`.
  Button* buy = UiKit::MakeButton(parent, "BuyButton", "$0.00", kind, kPriceButton);
  Place(buy->gameObject(), position);
  if (price) *price = Ref<Text>(UiKit::ButtonLabel(*buy));
  return buy;
}

void BindBoth(const Ref<Button>& a, const Ref<Button>& b, const ShopItemAction& action) {
  for (const Ref<Button>& ref : {a, b}) {
    Button* button = ref.get();
    if (!button) continue;
    // Old handlers go first: a row can be given data again, and a leftover handler would start the
    // previous product's action as well.
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([action] {
      if (action) action();
    });
  }
}

// Counterpart of BindBoth, used by the Dispose methods; afterwards neither the card nor its button
// runs an action until data is set again.
void Unbind(const Ref<Button>& a, const Ref<Button>& b) {
  for (const Ref<Button>& ref : {a, b}) {
    if (Button* button = ref.get()) button->onClick().RemoveAllListeners();
  }
}

void Show(const Ref<SceneObject>& object, bool on) {
  if (SceneObject* o = object.get()) o->SetActive(on);
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->SetText(value);
}

std::string Times(int n) { return "x " + std::to_string(n); }

// Gold and white stars twinkling over the coin pile; world units (100 canvas units each).
SceneObject* BuildSparkle(SceneObject* parent) {
  // There are two nodes because there are two switches: SetSparkle turns the holder on or off for
  // the row, while ShopParticleUtils on the holder turns the inner effect on or off with the
  // scroll position.
  SceneObject* holder = UiKit::Node("Sparkle", parent, {0, 0});
  holder->AddComponent<ShopParticleUtils>();
  // ShopParticleUtils::Start looks the effect up by this name, and its Init counts ancestors from
  // the holder: the icon is the first, the row the second. An extra node in between would make it
  // track the wrong object.
  SceneObject* effect = UiKit::Node(ShopParticleUtils::kEffectName, holder, {0, 0});
  ParticleSystem* stars = effect->AddComponent<ParticleSystem>();
  stars->SetSpritePath("Sprites/star");
  stars->SetShape(ParticleShape::kCircle);
  // 0.6 world units are 60 canvas units, so the circle is 120 across and fits the icon, which is
  // 130 wide.
  stars->SetShapeRadius(0.6f);
  stars->SetRateOverTime(5);
  stars->SetStartLifetime({0.8f, 1.3f});
  stars->SetStartSpeed({0.05f, 0.2f});
  stars->SetStartSize({0.14f, 0.3f});
  stars->SetStartRotation({0, 72});
  stars->SetStartColor(Color::white(), Style::kCoinGoldLight);
  stars->SetColorOverLifetime(Color::white(), Color::white().WithAlpha(0));
  stars->SetGravityModifier(-0.02f);
  // A ceiling that is not reached: 5 stars a second, living at most 1.3 seconds, make about 7 at
  // once.
  stars->SetMaxParticles(24);
  effect->SetActive(false);
  holder->SetActive(false);
  return holder;
}

SceneObject* Row(SceneObject* parent, std::string name, float height) {
  return UiKit::Node(std::move(name), parent, {kRowWidth, height});
}

SceneObject* BuildBuyItem(SceneObject* parent) {
  SceneObject* root = Row(parent, "ShopBuyItem", kBuyHeight);
  auto* item = root->AddComponent<ShopBuyItem>();
  item->itemButton = Ref<Button>(Card(root, "Sprites/card", Style::kSurfaceAlt));

  // Positions count from the row's middle, so the left edge is at -440 and left + 100 puts the
  // icon's centre at -340.
  const float left = -kRowWidth / 2;
  item->iconImg = Ref<SceneObject>(UiKit::Node("Icon", root, {130, 130}));
  Place(item->iconImg.get(), {left + 100, 0});
  // The coin and no-ads pictures lie on the same spot; Refresh turns on one and turns off the
  // other.
  item->coinIcon = Ref<SceneObject>(
      UiKit::Picture(item->iconImg.get(), "Coin", "Sprites/shop_coins", {130, 120}, {0, 0})
          ->gameObject());
  item->removeAdIcon = Ref<SceneObject>(
      UiKit::Picture(item->iconImg.get(), "NoAds", "Sprites/icon_no_ads", {112, 112}, {0, 0})
          ->gameObject());
  item->particles = Ref<SceneObject>(BuildSparkle(item->iconImg.get()));

  SceneObject* countBg = UiKit::Node("CountBg", root, {300, 84});
  Place(countBg, {left + 340, 22});
  item->coinCountBg = Ref<SceneObject>(countBg);
  item->creditText =
      Ref<Text>(Caption(countBg, "Credits", "0", TextStyle::kCount, {300, 84}, {0, 0}));
  item->creditText->SetFontSize(Style::kFontHeading + 4);
  // Sits on the same line as the credit count. Refresh shows this text for a no-ads product and
  // the count for a product with credits.
  item->removeAdText = Ref<Text>(Caption(root, "RemoveAdText", "Remove Ads", TextStyle::kHeading,
                                         {360, 84}, {left + 370, 22}));
  item->bounsText =
      Ref<Text>(Caption(root, "Bonus", "", TextStyle::kCaption, {300, 50}, {left + 340, -40}));
  item->bounsText->SetColor(Style::kAccentDark);
  item->bounsText->SetFontStyle(FontStyle::kBold);

  item->bombImage = Ref<SceneObject>(
      CountGroup(root, "Bombs", "Sprites/icon_bomb", {left + 270, -45}, &item->bombText));
  item->hintImage = Ref<SceneObject>(
      CountGroup(root, "Hints", "Sprites/icon_hint", {left + 420, -45}, &item->hintText));
  item->bigHintImage = Ref<SceneObject>(
      CountGroup(root, "BigHints", "Sprites/icon_big_hint", {left + 570, -45}, &item->bigHintText));

  SceneObject* banner = UiKit::Node("Banner", root, {220, 52});
  // The centre is at 80 and the ribbon is 52 high, so it reaches 106 and sticks out 16 above the
  // card's top edge at 90.
  Place(banner, {left + 130, kBuyHeight / 2 - 10});
  Image* ribbon = banner->AddComponent<Image>();
  ribbon->SetSpritePath("Sprites/rounded");
  ribbon->SetType(Image::Type::kSliced);
  ribbon->SetColor(Style::kDanger);
  ribbon->SetRaycastTarget(false);
  item->banner = Ref<SceneObject>(banner);
  item->bannerText = Ref<Text>(Caption(banner, "Text", "", TextStyle::kButton, {200, 44}, {0, 0},
                                       TextAnchor::kMiddleCenter));
  item->bannerText->SetFontSize(Style::kFontCaption - 4);

  // The centre is at 440 - 132 - 32 = 276, which leaves 32 between the button and the row's right
  // edge.
  item->buyButton = Ref<Button>(PriceButton(root, {kRowWidth / 2 - kPriceButton.x / 2 - 32, 0},
                                            ButtonKind::kPrimary, &item->priceText));
  return root;
}

// Both bundle layouts share this builder and one component, so SetData treats them alike. With
// `first` the row is taller and gets the sale card, a ribbon that reads SALE and is visible from
// the start, an accent button and the shine.
SceneObject* BuildPackageItem(SceneObject* parent, bool first) {
  const float height = first ? kFirstHeight : kPackHeight;
  SceneObject* root = Row(parent, first ? "ShopFirstItem" : "ShopPackageItem", height);
  auto* item = root->AddComponent<ShopPackageItem>();
  item->itemButton = Ref<Button>(first ? Card(root, "Sprites/shop_sale_card", Style::kSurface)
                                       : Card(root, "Sprites/card", Style::kSurfaceAlt));
  const float left = -kRowWidth / 2;

  // Entry 2 is only the starting artwork. A fresh row keeps it when ArtFor does not know the
  // title, since Refresh then leaves the icon alone.
  SceneObject* iconRoot = UiKit::Node("PackageIcon", root, kIconLooks[2].size);
  Place(iconRoot, {left + 150, -10});
  Image* icon = iconRoot->AddComponent<Image>();
  icon->SetSpritePath(kIconLooks[2].sprite);
  icon->SetRaycastTarget(false);
  item->packageIcon = Ref<Image>(icon);

  const float textX = left + 290;
  // The texts are set from the row's top edge, so both heights keep the same spacing: the title's
  // centre is 62 below the top, at 88 for height 300 and at 108 for 340.
  item->bonusText = Ref<Text>(
      Caption(root, "Title", "", TextStyle::kHeading, {560, 72}, {textX + 280, height / 2 - 62}));
  if (first) item->bonusText->SetColor(Style::kDangerDark);

  SceneObject* credits = UiKit::Node("Credits", root, {420, 80});
  Place(credits, {textX + 210, height / 2 - 140});
  UiKit::Picture(credits, "Coin", "Sprites/coin", {72, 72}, {-174, 0});
  item->creditText =
      Ref<Text>(Caption(credits, "Text", "0", TextStyle::kCount, {330, 80}, {35, 0}));
  item->creditText->SetFontSize(Style::kFontHeading);

  const float groupsY = height / 2 - 226;
  item->hintRect = Ref<SceneObject>(
      CountGroup(root, "Hints", "Sprites/icon_hint", {textX + 75, groupsY}, &item->hintText));
  item->hammerRect = Ref<SceneObject>(
      CountGroup(root, "Bombs", "Sprites/icon_bomb", {textX + 225, groupsY}, &item->hammerText));
  item->bigHintRect = Ref<SceneObject>(CountGroup(root, "BigHints", "Sprites/icon_big_hint",
                                                  {textX + 375, groupsY}, &item->bigHintText));

  SceneObject* banner = UiKit::Node("Banner", root, {230, 56});
  Place(banner, {left + 140, height / 2 - 8});
  Image* ribbon = banner->AddComponent<Image>();
  ribbon->SetSpritePath("Sprites/rounded");
  ribbon->SetType(Image::Type::kSliced);
  ribbon->SetColor(first ? Style::kDanger : kBannerLooks[1].color);
  ribbon->SetRaycastTarget(false);
  item->banner = Ref<Image>(ribbon);
  item->bannerLabel =
      Ref<Text>(Caption(banner, "Text", first ? "SALE" : kBannerLooks[1].text, TextStyle::kButton,
                        {210, 48}, {0, 0}, TextAnchor::kMiddleCenter));
  item->bannerLabel->SetFontSize(Style::kFontCaption - 2);
  // Starts hidden, because a title unknown to ArtFor changes nothing and a plain row should then
  // show no ribbon.
  if (!first) banner->SetActive(false);

  // Measured from the bottom edge, unlike the texts: at height 300 the centre is at -150 + 56 + 32
  // = -62.
  item->buyButton = Ref<Button>(PriceButton(
      root, {kRowWidth / 2 - kPriceButton.x / 2 - 32, -height / 2 + kPriceButton.y / 2 + 32},
      first ? ButtonKind::kAccent : ButtonKind::kPrimary, &item->priceText));
  // The button must already have its final size, because AddButtonShine derives the clip from it.
  if (first) AddButtonShine(item->buyButton->gameObject());
  return root;
}

SceneObject* BuildVipItem(SceneObject* parent) {
  SceneObject* root = Row(parent, "ShopVIPItem", kVipHeight);
  auto* item = root->AddComponent<ShopVIPItem>();
  item->itemButton = Ref<Button>(Card(root, "Sprites/shop_vip_card", Style::kSurface));
  const float left = -kRowWidth / 2;
  UiKit::Picture(root, "Crown", "Sprites/shop_crown", {150, 130}, {left + 110, 0});
  Caption(root, "Title", "VIP Membership", TextStyle::kHeading, {400, 70}, {left + 405, 36})
      ->SetColor(Style::kTextLight);
  Caption(root, "Perks", "Daily coins and hints, no ads", TextStyle::kCaption, {400, 50},
          {left + 405, -30})
      ->SetColor(Style::kTextLight);
  Button* join =
      UiKit::MakeButton(root, "BuyButton", "Join", ButtonKind::kAccent, {220, kPriceButton.y});
  // 110 is half of the 220 given as the button's width; the two must change together to keep the
  // margin of 32.
  Place(join->gameObject(), {kRowWidth / 2 - 110 - 32, 0});
  item->buyButton = Ref<Button>(join);
  return root;
}

SceneObject* BuildNeedCoins(SceneObject* parent) {
  SceneObject* root = Row(parent, "ShopNeedCoinsItem", 90);
  auto* item = root->AddComponent<ShopNeedCoinsItem>();
  Image* pill = root->AddComponent<Image>();
  pill->SetSpritePath("Sprites/rounded");
  pill->SetType(Image::Type::kSliced);
  pill->SetColor(Style::kCoinGoldLight);
  // The text takes no raycasts either, so this row has nothing to tap.
  pill->SetRaycastTarget(false);
  item->text = Ref<Text>(Caption(root, "Text", "", TextStyle::kHeading, {kRowWidth - 40, 80},
                                 {0, 0}, TextAnchor::kMiddleCenter));
  item->text->SetFontSize(Style::kFontBody + 4);
  return root;
}

SceneObject* BuildAddMore(SceneObject* parent) {
  SceneObject* root = Row(parent, "ShopAddMoreItem", Style::kButtonHeightMedium);
  auto* item = root->AddComponent<ShopAddMoreItem>();
  Button* more = UiKit::MakeButton(root, "Button", "More Offers", ButtonKind::kSecondary,
                                   {Style::kButtonWidthLarge, Style::kButtonHeightMedium});
  // The component wires this button itself in Start, so the row needs no SetData call.
  item->button = Ref<Button>(more);
  return root;
}

}  // namespace

void ShopBuyItem::SetData(const ShopItem& item, const std::string& price, ShopItemAction action) {
  // Stored first, since Refresh reads the product only from payableUnit. The price is shown as the
  // text passed in and is not formatted from the product.
  payableUnit = item;
  SetText(priceText, price);
  Refresh();
  BindBoth(itemButton, buyButton, action);
}

// Writes the texts of parts it then hides as well, so a row given another product keeps no old
// counts. With 2 bombs and no hints, "x 2" stands beside the bomb and the hint group is off.
void ShopBuyItem::Refresh() {
  const ShopItem& p = payableUnit;
  SetText(creditText, std::to_string(p.Credits));
  SetText(bombText, Times(p.Bombs));
  SetText(hintText, Times(p.Hints));
  SetText(bigHintText, Times(p.BigHints));
  Show(bombImage, p.Bombs > 0);
  Show(hintImage, p.Hints > 0);
  Show(bigHintImage, p.BigHints > 0);
  Show(banner, !p.Banner.empty());
  SetText(bannerText, p.Banner);
  SetText(bounsText, p.Bouns);
  Show(coinCountBg, p.Credits > 0);
  const bool noAds = p.IsNoAdUnit();
  Show(coinIcon, !noAds);
  Show(removeAdIcon, noAds);
  if (Text* t = removeAdText.get()) t->gameObject()->SetActive(noAds);
  Show(iconImg, true);
}

// The row must already hang under its canvas when this is called with true. The sorting is copied
// once, so a later change of the canvas's order is not followed until the next call. Without a
// canvas the particles keep their own sorting and the holder is turned on all the same.
void ShopBuyItem::SetSparkle(bool on) {
  SceneObject* holder = particles.get();
  if (!holder) return;
  if (on) {
    // Same layer and order as the canvas: drawn right after it, under any dialog opened later.
    Canvas* canvas = holder->GetComponentInParent<Canvas>(true);
    if (canvas) canvas = canvas->sortingCanvas();
    for (ParticleSystem* p : holder->GetComponentsInChildren<ParticleSystem>(true)) {
      if (!canvas) break;
      p->SetSortingLayerName(canvas->sortingLayerName());
      p->SetSortingOrder(canvas->sortingOrder());
    }
  }
  holder->SetActive(on);
}

void ShopBuyItem::Dispose() {
  Unbind(itemButton, buyButton);
  // Only the emitters are stopped; the holder's active state stays as it is.
  if (SceneObject* holder = particles.get()) {
    for (ParticleSystem* p : holder->GetComponentsInChildren<ParticleSystem>(true)) p->Stop();
  }
}

// Turns a bundle title into a banner and an icon number by exact, case-sensitive match. Numbers
// from 0 up index kBannerLooks and kIconLooks and must stay inside them. Negative banners are
// orders to Refresh: -1 hides the ribbon, -2 shows it with the text and colour it already has, -3
// leaves it untouched. "Super Bundle" gives {1, 2}, the POPULAR ribbon and the 190 x 162 chest.
ShopPackageItem::Art ShopPackageItem::ArtFor(const std::string& bouns) {
  if (bouns == "Beginner's Bundle") return {0, 0};
  if (bouns == "Big Bundle") return {-1, 1};
  if (bouns == "Super Bundle") return {1, 2};
  if (bouns == "Mega Bundle") return {-1, 3};
  if (bouns == "Giant Bundle") return {-1, 4};
  if (bouns == "VIP Bundle") return {2, 5};
  if (bouns == "Special Sale" || bouns == "Lucky Sale" || bouns == "Big Sale" ||
      bouns == "Super Large Sale") {
    return {-2, 2};
  }
  // Any other title, an empty one included, leaves both ribbon and icon as they are.
  return {-3, -1};
}

void ShopPackageItem::SetData(const ShopItem& item, const std::string& price,
                              ShopItemAction action) {
  payableUnit = item;
  SetText(priceText, price);
  Refresh();
  BindBoth(itemButton, buyButton, action);
}

void ShopPackageItem::Refresh() {
  const ShopItem& p = payableUnit;
  SetText(creditText, std::to_string(p.Credits));
  SetText(hammerText, Times(p.Bombs));
  SetText(hintText, Times(p.Hints));
  SetText(bigHintText, Times(p.BigHints));
  Show(hammerRect, p.Bombs > 0);
  Show(hintRect, p.Hints > 0);
  Show(bigHintRect, p.BigHints > 0);
  SetText(bonusText, p.Bouns);

  // The displayed title is also the key to the artwork, so rewording a title means changing ArtFor
  // with it, or the row loses its ribbon and icon.
  const Art art = ArtFor(p.Bouns);
  if (Image* b = banner.get()) {
    if (art.banner == -1) {
      b->gameObject()->SetActive(false);
    } else if (art.banner == -2) {
      // Text and colour are left alone, so a freshly built sale row shows its own SALE ribbon
      // here.
      b->gameObject()->SetActive(true);
    } else if (art.banner >= 0) {
      b->gameObject()->SetActive(true);
      const BannerLook& look = kBannerLooks[static_cast<size_t>(art.banner)];
      b->SetColor(look.color);
      SetText(bannerLabel, look.text);
    }
  }
  // Keeps the last banner number other than -3. The orders -1 and -2 are stored too, so it is not
  // always an index into kBannerLooks.
  if (art.banner != -3) bannerSprite = art.banner;
  if (art.icon >= 0) {
    iconSprite = art.icon;
    if (Image* icon = packageIcon.get()) {
      const IconLook& look = kIconLooks[static_cast<size_t>(art.icon)];
      icon->SetSpritePath(look.sprite);
      // The size has to follow the sprite; changing the sprite alone would stretch the new picture
      // to the previous entry's proportions.
      RectTransform::Of(*icon->gameObject())->SetSizeDelta(look.size);
    }
  }
}

void ShopPackageItem::Dispose() { Unbind(itemButton, buyButton); }

// There is no Refresh and no price: the row's captions are fixed by its builder, and the product
// is only kept.
void ShopVIPItem::SetData(const ShopItem& item, ShopItemAction action) {
  payableUnit = item;
  BindBoth(itemButton, buyButton, action);
}

void ShopVIPItem::Dispose() { Unbind(itemButton, buyButton); }

// The caller works out the shortfall; it is printed as given, so 120 reads "You need 120 more
// coins".
void ShopNeedCoinsItem::SetCoins(int coins) {
  SetText(text, "You need " + std::to_string(coins) + " more coins");
}

void ShopAddMoreItem::Start() {
  Button* b = button.get();
  if (!b) return;
  b->onClick().RemoveAllListeners();
  b->onClick().AddListener([] {
    // The row does not know the dialog that holds it; showing the remaining items is up to the
    // listeners of this event. The handler captures nothing, so it does not depend on this
    // component.
    AppGlobals::EventDispatcher().DispatchEvent(EventNames::SHOW_ALL_BUY_ITEM);
    // The platform interface may be absent. The report is then dropped, but the event has already
    // gone out.
    if (const auto& api = AppGlobals::PlatformAPI) {
      api->ReportRealTimeEvent("shop", "add_more_clk", "");
    }
  });
}

void ShopAddMoreItem::OnDestroy() {
  if (Button* b = button.get()) b->onClick().RemoveAllListeners();
}

void AddButtonShine(SceneObject* button) {
  if (!button) return;
  const Vector2 size = RectTransform::Of(*button)->sizeDelta();
  // On the 264 wide button the clip is 224 wide. Together with the shift by half of kButtonDepth,
  // it ends 4 below the button's top and kButtonDepth + 4 above its bottom.
  SceneObject* mask =
      UiKit::Node("MaskImage", button,
                  {size.x - 2 * kShineInsetX, size.y - Style::kButtonDepth - 2 * kShineInsetY});
  Place(mask, {0, Style::kButtonDepth / 2});
  mask->AddComponent<RectMask2D>();
  // Under the price text, so the price stays crisp while the band passes.
  mask->SetAsFirstSibling();
  // The start at -200 mirrors kEndX. The band is 120 wide, so it covers -260 to -140 at first and
  // 140 to 260 at the end, both outside a clip that reaches from -112 to 112; the jump back on
  // each restart is therefore not seen.
  UiKit::Picture(mask, "SaoImage", "Sprites/shop_shine", kShineSize, {-ShopButtonSao::kEndX, 0});
  // ShopButtonSao finds the band by kShinePath, so the two node names above must match that path.
  button->AddComponent<ShopButtonSao>();
}

// The two package names lead to one builder with a different flag, while WatchAdItem brings its
// own builder.
void RegisterShopItemTemplates() {
  SceneManager::RegisterTemplate(ShopBuyItem::kTemplate, BuildBuyItem);
  SceneManager::RegisterTemplate(ShopPackageItem::kTemplate,
                                 [](SceneObject* p) { return BuildPackageItem(p, false); });
  SceneManager::RegisterTemplate(ShopPackageItem::kFirstTemplate,
                                 [](SceneObject* p) { return BuildPackageItem(p, true); });
  SceneManager::RegisterTemplate(ShopVIPItem::kTemplate, BuildVipItem);
  SceneManager::RegisterTemplate(ShopNeedCoinsItem::kTemplate, BuildNeedCoins);
  SceneManager::RegisterTemplate(ShopAddMoreItem::kTemplate, BuildAddMore);
  SceneManager::RegisterTemplate(WatchAdItem::kTemplate, WatchAdItem::Build);
}

}  // namespace qv
