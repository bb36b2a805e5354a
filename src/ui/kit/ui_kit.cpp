/*
 * Factory functions for the UI pieces that screens and DialogFrame are built from. Nearly all of
 * them start from Node, which makes an object with a RectTransform of a given size, and then add
 * and set up components; Label, Panel and MakeButton are in turn reused by the larger pieces.
 * Nothing is kept between calls: the new objects hang under the parent passed in, and callers get
 * plain pointers to them.
 */
#include "ui/kit/ui_kit.h"

#include <string>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace qv {
namespace {

// The switch has no default, so a compiler can warn when a new kind lacks a case; a value outside
// the enumerators gets the primary sprite.
const char* ButtonSprite(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::kPrimary:
      return "Sprites/btn_primary";
    case ButtonKind::kSecondary:
      return "Sprites/btn_secondary";
    case ButtonKind::kAccent:
      return "Sprites/btn_accent";
  }
  return "Sprites/btn_primary";
}

}  // namespace

// Does nothing when there is no count label, as in a default-made IconCount.
void IconCount::SetCount(int amount) const {
  if (count) count->SetText(std::to_string(amount));
}

SceneObject* UiKit::Node(std::string name, SceneObject* parent, Vector2 size) {
  // The RectTransform is created together with the object, so the size can be set through it
  // straight away.
  SceneObject* object = SceneObject::CreateWith<RectTransform>(std::move(name), parent);
  RectTransform::Of(*object)->SetSizeDelta(size);
  return object;
}

SceneObject* UiKit::CanvasRoot(std::string name, SceneObject* parent, int sortingOrder) {
  SceneObject* root = SceneObject::CreateWith<RectTransform>(std::move(name), parent);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::kScreenSpaceCamera);
  canvas->SetWorldCamera(Camera::main());
  canvas->SetSortingOrder(sortingOrder);
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::kScaleWithScreenSize);
  scaler->SetReferenceResolution(CanvasScaler::kDefaultReference);
  // Match 0 takes the scale from the screen's width alone: layouts keep their share of the width,
  // while the canvas height in units varies with the aspect ratio.
  scaler->SetMatchWidthOrHeight(0);
  root->AddComponent<GraphicRaycaster>();
  return root;
}

Image* UiKit::Picture(SceneObject* parent, std::string name, std::string_view sprite, Vector2 size,
                      Vector2 at) {
  SceneObject* node = Node(std::move(name), parent, size);
  RectTransform::Of(*node)->SetAnchoredPosition(at);
  Image* image = node->AddComponent<Image>();
  image->SetSpritePath(sprite);
  // Pictures are decoration, so taps go through to whatever lies under them.
  image->SetRaycastTarget(false);
  return image;
}

Text* UiKit::PlacedLabel(SceneObject* parent, std::string name, TextStyle style, Vector2 size,
                         Vector2 at, int fontSize) {
  Text* text = Label(parent, std::move(name), "", style, size);
  RectTransform::Of(*text->gameObject())->SetAnchoredPosition(at);
  // A fontSize of 0 or less keeps the size set by the style.
  if (fontSize > 0) text->SetFontSize(fontSize);
  text->SetRaycastTarget(false);
  return text;
}

void UiKit::Stretch(SceneObject* object) {
  if (RectTransform* rt = RectTransform::Of(*object)) rt->StretchToParent();
}

Image* UiKit::Dim(SceneObject* parent, Color color) {
  SceneObject* dim = Node("Dim", parent);
  Stretch(dim);
  auto* image = dim->AddComponent<Image>();
  image->SetColor(color);
  // Unlike pictures and labels, the dim has to be a raycast target: catching taps here is what
  // keeps them from the screen behind.
  image->SetRaycastTarget(true);
  return image;
}

Image* UiKit::Panel(SceneObject* parent, std::string name, Vector2 size, std::string_view sprite) {
  SceneObject* panel = Node(std::move(name), parent, size);
  auto* image = panel->AddComponent<Image>();
  image->SetSpritePath(sprite);
  // Slicing keeps the sprite's corners at their own size while the middle stretches, so one sprite
  // serves panels of different sizes, and DialogFrame can resize its body afterwards.
  image->SetType(Image::Type::kSliced);
  return image;
}

void UiKit::ApplyTextStyle(Text& text, TextStyle style) {
  // The starting values are the body style, and each case changes only what differs. That is why
  // kBody is empty and kOnDark sets just the colour.
  int size = Style::kFontBody;
  Color color = Style::kTextDark;
  bool bold = false;
  switch (style) {
    case TextStyle::kTitle:
      size = Style::kFontTitle;
      bold = true;
      break;
    case TextStyle::kHeading:
      size = Style::kFontHeading;
      bold = true;
      break;
    case TextStyle::kBody:
      break;
    case TextStyle::kCaption:
      size = Style::kFontCaption;
      color = Style::kTextMuted;
      break;
    case TextStyle::kButton:
      size = Style::kFontButton;
      color = Style::kTextLight;
      bold = true;
      break;
    case TextStyle::kOnDark:
      color = Style::kTextLight;
      break;
    case TextStyle::kCount:
      size = Style::kFontHeading;
      bold = true;
      break;
  }
  text.SetFontSize(size);
  text.SetColor(color);
  text.SetFontStyle(bold ? FontStyle::kBold : FontStyle::kNormal);
  // Callers that want another alignment must set it after this call, as MakeIconCount does.
  text.SetAlignment(TextAnchor::kMiddleCenter);
  // Long texts shrink rather than spill out of their box.
  text.SetResizeTextForBestFit(true);
  text.SetResizeTextMinSize(Style::kFontMinBestFit);
  // With the style's own size as the upper limit, best fit can only shrink a text: a title ranges
  // from 72 down to 20.
  text.SetResizeTextMaxSize(size);
}

Text* UiKit::Label(SceneObject* parent, std::string name, std::string content, TextStyle style,
                   Vector2 size) {
  SceneObject* object = Node(std::move(name), parent, size);
  auto* text = object->AddComponent<Text>();
  ApplyTextStyle(*text, style);
  // A tap on a button's label must reach the button's image below it.
  text->SetRaycastTarget(false);
  text->SetText(std::move(content));
  return text;
}

Button* UiKit::MakeButton(SceneObject* parent, std::string name, std::string label, ButtonKind kind,
                          Vector2 size) {
  SceneObject* object = Node(std::move(name), parent, size);
  auto* image = object->AddComponent<Image>();
  image->SetSpritePath(ButtonSprite(kind));
  image->SetType(Image::Type::kSliced);
  auto* button = object->AddComponent<Button>();
  button->SetTargetGraphic(image);
  // Without a label no child is made, and ButtonLabel returns null for such a button. At 400 x 128
  // the label is 352 x 120 and sits 4 higher, so it meets the top edge and leaves 8 free at the
  // bottom.
  if (!label.empty()) {
    // The label sits on the raised part, above the darker lower edge.
    Text* text = Label(object, "Label", std::move(label), TextStyle::kButton,
                       {size.x - 2 * Style::kSpaceM, size.y - Style::kButtonDepth});
    RectTransform::Of(*text->gameObject())->SetAnchoredPosition({0, Style::kButtonDepth / 2});
  }
  return button;
}

Button* UiKit::CloseButton(SceneObject* parent, std::string name) {
  SceneObject* object =
      Node(std::move(name), parent, {Style::kCloseButtonSize, Style::kCloseButtonSize});
  RectTransform* rt = RectTransform::Of(*object);
  // Anchored to the parent's top right corner, so the cross stays there when the body is resized
  // later. Its centre is 24 + 48 = 72 in from both edges, which leaves a gap of 24.
  rt->SetAnchors({1, 1}, {1, 1});
  rt->SetAnchoredPosition({-Style::kSpaceM - Style::kCloseButtonSize / 2,
                           -Style::kSpaceM - Style::kCloseButtonSize / 2});
  auto* image = object->AddComponent<Image>();
  image->SetSpritePath("Sprites/btn_close");
  auto* button = object->AddComponent<Button>();
  button->SetTargetGraphic(image);
  return button;
}

Text* UiKit::ButtonLabel(const Button& button) {
  // Finds the child by the name MakeButton gives it, so the two must change together. The result
  // is null if there is no such child or it has no Text.
  SceneObject* label = button.gameObject()->FindChild("Label");
  return label ? label->GetComponent<Text>() : nullptr;
}

IconCount UiKit::MakeIconCount(SceneObject* parent, std::string name, std::string_view iconSprite,
                               int count, float iconSize) {
  constexpr float kCountWidth = 200;
  IconCount out;
  // For an icon size of 80 the root is 80 + 16 + 200 = 296 wide: the icon fills 0 to 80 from the
  // left, and the count, anchored to the right edge, fills 96 to 296.
  out.root = Node(std::move(name), parent, {iconSize + Style::kSpaceS + kCountWidth, iconSize});
  SceneObject* icon = Node("Icon", out.root, {iconSize, iconSize});
  RectTransform* icon_rt = RectTransform::Of(*icon);
  icon_rt->SetAnchors({0, 0.5f}, {0, 0.5f});
  icon_rt->SetAnchoredPosition({iconSize / 2, 0});
  out.icon = icon->AddComponent<Image>();
  out.icon->SetSpritePath(iconSprite);
  out.icon->SetPreserveAspect(true);
  out.icon->SetRaycastTarget(false);
  out.count =
      Label(out.root, "Count", std::to_string(count), TextStyle::kCount, {kCountWidth, iconSize});
  // Replaces the centring done by the text style, so the number starts next to the icon however
  // many digits it has.
  out.count->SetAlignment(TextAnchor::kMiddleLeft);
  RectTransform* count_rt = RectTransform::Of(*out.count->gameObject());
  count_rt->SetAnchors({1, 0.5f}, {1, 0.5f});
  count_rt->SetAnchoredPosition({-kCountWidth / 2, 0});
  return out;
}

Text* UiKit::Pill(SceneObject* parent, std::string name, std::string text, Vector2 size) {
  // The pill does not grow with its text; a long one shrinks inside the margins. A size of 600 x
  // 96 leaves 504 x 72 for the label.
  Image* pill = Panel(parent, std::move(name), size, "Sprites/toast_bg");
  Text* label = Label(pill->gameObject(), "Text", std::move(text), TextStyle::kOnDark,
                      {size.x - 2 * Style::kSpaceXL, size.y - Style::kSpaceM});
  // Callers get the label, not the panel, which they can reach as the label's parent.
  return label;
}

}  // namespace qv
