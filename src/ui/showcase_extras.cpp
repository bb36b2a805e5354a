/*
 * Builds a small corner of buttons, counters and text effects, and connects them through one
 * controller component. The controller sits on the corner object, and the builders hand it
 * references to the counter, the pops and the digit row. A tap on a button then reaches the
 * controller, which passes it on to those pieces. The corner is built inside a BuildScope so that
 * nothing wakes half wired, and the counter gets its first amount only after that scope has
 * closed.
 */
#include "ui/showcase_extras.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/build_scope.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/scene_object.h"
#include "engine/shadow.h"
#include "engine/sprite_cache.h"
#include "engine/style.h"
#include "engine/text.h"
#include "ui/adjust_button_content.h"
#include "ui/animate_text.h"
#include "ui/button_down_effect.h"
#include "ui/create_num_image_utils.h"
#include "ui/fade_and_scan_anim.h"
#include "ui/hover_scale.h"
#include "ui/m_button.h"
#include "ui/number_anim.h"
#include "ui/scale_on_pressed_effect.h"
#include "ui/ui_custom_text_gradient.h"

namespace qv {
namespace {

constexpr int kCoinsStep = 25000;
constexpr int kStartCoins = 95000;
// Measured in the digit row's own units; the row is scaled by 0.8, which makes this 44.8 on the
// corner.
constexpr float kDigitSpacing = 56;

// Wires the corner's buttons to the counter, the pops and the digit row.
class UiEffectsShowcase : public Component {
 public:
  Ref<MButton> addCoins;
  Ref<AnimateText> coins;
  Ref<NumberAnim> pops;
  Ref<CreateNumImageUtils> taps;

  void OnAddCoins() {
    AnimateText* counter = coins.get();
    // Without a counter the whole tap is dropped: no click punch, and taps_ does not grow.
    if (!counter) return;
    // Starts again from 0 well before int could overflow. 1,999,970,000 still grows to
    // 1,999,995,000, which is above the limit of 1,999,975,000, so the next tap gives 0.
    const int next = counter->amount > 2000000000 - kCoinsStep ? 0 : counter->amount + kCoinsStep;
    counter->SetAmount(next, 0.6f, true);
    if (MButton* b = addCoins.get()) b->PlayClickAnimation();
    // The count goes up before it is drawn, so the first tap shows 1.
    if (CreateNumImageUtils* row = taps.get()) row->NumImageInit(kDigitSpacing, ++taps_);
  }
  void OnPop() {
    if (NumberAnim* n = pops.get()) n->Show(15);
  }

 private:
  int taps_ = 0;
};

// Positions are relative to the parent, so moving the corner moves everything built in it.
SceneObject* MakeUi(std::string name, SceneObject* parent, Vector2 position, Vector2 size) {
  SceneObject* o = SceneObject::CreateWith<RectTransform>(std::move(name), parent);
  RectTransform* rt = RectTransform::Of(*o);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return o;
}

Text* AddLabel(SceneObject* o, std::string text, int size, Color color) {
  Text* t = o->AddComponent<Text>();
  t->SetText(std::move(text));
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetFontStyle(FontStyle::kBold);
  t->SetAlignment(TextAnchor::kMiddleCenter);
  // Labels lie on top of button sprites; as raycast targets they would take the tap in the
  // sprite's place.
  t->SetRaycastTarget(false);
  return t;
}

// The raycast setting is left alone here. Callers turn it off for decoration and keep it for
// buttons, whose sprite is what receives the tap.
Image* AddSprite(SceneObject* o, std::string_view sprite, ImageType type = ImageType::kSimple) {
  Image* image = o->AddComponent<Image>();
  image->SetSpritePath(sprite);
  image->SetType(type);
  return image;
}

// The title runs by itself, so nothing is handed to the controller.
void BuildTitle(SceneObject* corner, UiEffectsShowcase&) {
  SceneObject* title = MakeUi("Title", corner, {-150, 80}, {620, 110});
  AddLabel(title, "Well done!", Style::kFontTitle, Color::white());
  auto* gradient = title->AddComponent<UICustomTextGradient>();
  gradient->topColor = Color32::From(Style::kCoinGoldLight);
  gradient->bottomColor = Color32::From(Style::kAccent);
  Shadow* shadow = title->AddComponent<Shadow>();
  shadow->SetEffectColor(Style::kShadow);
  shadow->SetEffectDistance({0, -5});
  title->AddComponent<FadeAndScanAnim>();
}

void BuildTaps(SceneObject* corner, UiEffectsShowcase& c) {
  SceneObject* row = MakeUi("Taps", corner, {190, 80}, {260, 110});
  RectTransform::Of(*row)->SetLocalScale({0.8f, 0.8f, 1});
  SceneObject* digit = MakeUi("DigitTemplate", corner, {0, 0}, {64, 96});
  AddSprite(digit, "Sprites/num_0")->SetRaycastTarget(false);
  // The template stays switched off, so it is not seen as a stray digit in the corner.
  digit->SetActive(false);
  auto* utils = row->AddComponent<CreateNumImageUtils>();
  utils->numImageParent = &row->transform();
  utils->numImagePrefab = digit;
  // Digits must go in first and in order, so that each picture's index equals its value; the plus
  // sign follows at index 10. An entry is added whatever the lookup gives, so the indexes do not
  // shift.
  for (int i = 0; i < 10; ++i) {
    utils->numSpriteList.push_back(SpriteCache::GetOrEmpty("Sprites/num_" + std::to_string(i)));
  }
  utils->numSpriteList.push_back(SpriteCache::GetOrEmpty("Sprites/num_plus"));
  c.taps = utils;
}

void BuildCoins(SceneObject* corner, UiEffectsShowcase& c) {
  SceneObject* coins = MakeUi("Coins", corner, {-300, -60}, {360, 100});
  AddSprite(coins, "Sprites/counter_bg", ImageType::kSliced)->SetRaycastTarget(false);
  SceneObject* icon = MakeUi("Icon", coins, {-130, 0}, {80, 80});
  AddSprite(icon, "Sprites/coin")->SetRaycastTarget(false);
  SceneObject* amount = MakeUi("Amount", coins, {40, 0}, {240, 90});
  auto* counter = amount->AddComponent<AnimateText>();
  // The text stays empty until Init sets the first amount, after the build scope has closed.
  counter->amountLabel = AddLabel(amount, "", Style::kFontHeading, Style::kTextLight);
  c.coins = counter;
}

void BuildAddCoins(SceneObject* corner, UiEffectsShowcase& c) {
  SceneObject* o = MakeUi("AddCoins", corner, {80, -60}, {260, Style::kButtonHeightMedium});
  AddSprite(o, "Sprites/btn_accent", ImageType::kSliced);
  auto* button = o->AddComponent<MButton>();
  auto* press = o->AddComponent<ButtonDownEffect>();
  press->isPlayPressSound = true;
  // Raised by half the button's depth, so that the text is centred on the face and not on face and
  // edge together.
  SceneObject* label = MakeUi("Label", o, {0, Style::kButtonDepth / 2}, {260, 100});
  AddLabel(label, "+25K", Style::kFontButton, Style::kTextLight);
  o->AddComponent<AdjustButtonContent>()->content = label;
  // The listener holds the controller's plain address. The controller belongs to the corner, the
  // parent of this button.
  button->onClick().AddListener(&c, &UiEffectsShowcase::OnAddCoins);
  c.addCoins = button;
}

void BuildPop(SceneObject* corner, UiEffectsShowcase& c) {
  SceneObject* o = MakeUi("PopButton", corner, {340, -60}, {120, 120});
  AddSprite(o, "Sprites/btn_round");
  auto* button = o->AddComponent<MButton>();
  o->AddComponent<ScaleOnPressedEffect>();
  o->AddComponent<HoverScale>();
  SceneObject* label = MakeUi("Label", o, {0, Style::kButtonDepth / 2}, {120, 100});
  AddLabel(label, "+15", Style::kFontBody, Style::kTextLight);
  button->onClick().AddListener(&c, &UiEffectsShowcase::OnPop);

  // The pop template: a box holding the text, kept switched off.
  SceneObject* layer = MakeUi("Pops", corner, {340, 20}, {200, 100});
  SceneObject* pop = MakeUi("PopTemplate", corner, {0, 0}, {200, 100});
  SceneObject* text = MakeUi("Text", pop, {0, 0}, {200, 100});
  auto* item = pop->AddComponent<ScoreItem>();
  item->text = AddLabel(text, "", Style::kFontHeading, Style::kCoinGold);
  pop->SetActive(false);
  auto* pops = layer->AddComponent<NumberAnim>();
  // The template has its text wired and is switched off before NumberAnim is given it to copy.
  pops->itemPrefab = pop;
  c.pops = pops;
}

}  // namespace

void AddUiEffectsToShowcase(SceneObject* canvas) {
  if (!canvas) return;
  SceneObject* corner = nullptr;
  UiEffectsShowcase* controller = nullptr;
  {
    BuildScope scope;  // the pieces wake once they are all wired
    corner = SceneObject::CreateWith<RectTransform>("Effects", canvas);
    RectTransform* rt = RectTransform::Of(*corner);
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetAnchoredPosition({0, 150});
    rt->SetSizeDelta({1000, 300});
    // Comes before the builders because they store their references in it.
    controller = corner->AddComponent<UiEffectsShowcase>();
    BuildTitle(corner, *controller);
    BuildTaps(corner, *controller);
    BuildCoins(corner, *controller);
    BuildAddCoins(corner, *controller);
    BuildPop(corner, *controller);
  }
  // Has to wait for the scope to close, as the counter is not awake before then.
  if (AnimateText* coins = controller->coins.get()) coins->Init(kStartCoins);
}

}  // namespace qv
