/*
 * Builds the object trees of the cover effects and registers each builder under its template path.
 * Small helpers make centred or stretched nodes and tinted images; the Build functions assemble
 * these on a curtain canvas and then wire the parts into the fields of the effect component.
 * Nothing is animated here: the trees give the starting layout, and the effect classes move or
 * fade it.
 */
#include "ui/transitions/transition_templates.h"

#include <string>

#include "core/scenes/transition_base.h"
#include "engine/render/sprite_cache.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/kit/style.h"
#include "ui/transitions/blind_transition.h"
#include "ui/transitions/cloud_transition.h"
#include "ui/transitions/flash_transition.h"

namespace qv {
namespace {

// Both anchors are at the parent's centre, so position is an offset from that centre and size is
// the node's real size, whatever the parent measures.
SceneObject* Ui(std::string name, SceneObject* parent, Vector2 position, Vector2 size) {
  SceneObject* o = SceneObject::CreateWith<RectTransform>(std::move(name), parent);
  RectTransform* rt = RectTransform::Of(*o);
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return o;
}

SceneObject* Stretched(std::string name, SceneObject* parent) {
  SceneObject* o = SceneObject::CreateWith<RectTransform>(std::move(name), parent);
  RectTransform::Of(*o)->StretchToParent();
  return o;
}

// Images ignore taps by default so that decoration never catches them; Blocker and BuildFlash
// switch the raycast target back on for the one image that should. Without a sprite path the
// sprite is left unset.
Image* AddImage(SceneObject* o, Color color, std::string_view sprite = {}) {
  Image* image = o->AddComponent<Image>();
  if (!sprite.empty()) image->SetSpritePath(sprite);
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

// A full-screen canvas on the "Transition" layer that takes every tap while it is shown.
SceneObject* CurtainRoot(std::string name, SceneObject* parent) {
  SceneObject* root = SceneObject::CreateWith<RectTransform>(std::move(name), parent);
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::kScreenSpaceCamera);
  canvas->SetSortingLayerName(TransitionCanvas::kSortingLayer);
  root->AddComponent<CanvasScaler>();
  root->AddComponent<GraphicRaycaster>();
  return root;
}

// CurtainRoot adds a raycaster but nothing for it to hit. This stretched image, fully transparent
// yet a raycast target, is what makes the cloud and blind curtains take taps.
void Blocker(SceneObject* root) {
  SceneObject* blocker = Stretched("Blocker", root);
  AddImage(blocker, Color(0, 0, 0, 0))->SetRaycastTarget(true);
}

// A bank of round puffs along one edge of a layer; `up` puts them on the upper edge.
void Puffs(SceneObject* layer, float layer_height, bool up, Color color) {
  // Sizes and x positions pair up by index, and the loop bound must match their length. Neighbours
  // overlap, and the row runs from -730 to 740, a little past both sides of a layer 1400 wide, so
  // no gap shows at the ends.
  static constexpr float kSizes[] = {420, 520, 460, 560, 440};
  static constexpr float kXs[] = {-520, -260, 0, 260, 520};
  for (int i = 0; i < 5; ++i) {
    const float size = kSizes[i];
    // The centre lies a quarter of the puff's size inside the edge, so a quarter of the puff
    // sticks out. For a layer 1000 high and a size of 420, y is 500 - 105 = 395 and the puff
    // reaches 605, which is 105 past the edge.
    const float y = (up ? 1.f : -1.f) * (layer_height * 0.5f - size * 0.25f);
    SceneObject* puff = Ui("Puff" + std::to_string(i), layer, {kXs[i], y}, {size, size});
    AddImage(puff, color, "Sprites/circle");
  }
}

// Lays the curtain out in its closed position, with the cloud banks meeting in the middle.
SceneObject* BuildCloud(SceneObject* parent) {
  constexpr float kLayerWidth = 1400;
  constexpr float kTopHeight = 1000;
  constexpr float kBottomHeight = 1000;
  const Color cloud = Style::kSurface;
  const Color colored = Style::kSecondaryLight;

  SceneObject* root = CurtainRoot("CloudTransition", parent);
  Blocker(root);
  SceneObject* white = Stretched("White", root);
  Image* white_image = AddImage(white, Style::kSurface);

  // The tinted layer has puffs on both its upper and lower edge, because both are free edges; the
  // top and bottom banks need them just on the edge that faces the middle.
  SceneObject* colored_layer = Ui("Colored", root, {0, 0}, {kLayerWidth, 1920});
  CanvasGroup* colored_group = colored_layer->AddComponent<CanvasGroup>();
  AddImage(colored_layer, colored.WithAlpha(0.85f));
  Puffs(colored_layer, 1920, true, colored);
  Puffs(colored_layer, 1920, false, colored);

  // The body spans y 60 to 1060 and the bottom one mirrors it, which leaves a strip of 120 between
  // them. The puffs close it: the largest, 560, sticks out by 140 and so reaches down to -80,
  // while those of the bottom bank reach up to 80. Changing a height or an offset means checking
  // this overlap again.
  SceneObject* top = Ui("Top", root, {0, 560}, {kLayerWidth, kTopHeight});
  CanvasGroup* top_group = top->AddComponent<CanvasGroup>();
  AddImage(top, Style::kSurfaceAlt);
  Puffs(top, kTopHeight, false, cloud);

  SceneObject* bottom = Ui("Bottom", root, {0, -560}, {kLayerWidth, kBottomHeight});
  CanvasGroup* bottom_group = bottom->AddComponent<CanvasGroup>();
  AddImage(bottom, Style::kSurfaceAlt);
  Puffs(bottom, kBottomHeight, true, cloud);

  // The loading text sits above the centre and the tips below it. Each has its own CanvasGroup, so
  // the two can be faded separately.
  SceneObject* loading = Ui("Loading", root, {0, 120}, {600, 120});
  CanvasGroup* loading_group = loading->AddComponent<CanvasGroup>();
  SceneObject* loading_text = Stretched("Text", loading);
  Text* label = loading_text->AddComponent<Text>();
  label->SetText("Loading...");
  label->SetFontSize(Style::kFontHeading);
  label->SetFontStyle(FontStyle::kBold);
  label->SetColor(Style::kTextDark);
  label->SetAlignment(TextAnchor::kMiddleCenter);
  label->SetRaycastTarget(false);

  SceneObject* tips = Ui("Tips", root, {0, -120}, {900, 200});
  CanvasGroup* tips_group = tips->AddComponent<CanvasGroup>();
  SceneObject* icon = Ui("Icon", tips, {-320, 0}, {120, 120});
  // The icon gets no sprite and the title below no text here; they are placeholders for the tip,
  // whose sprites and lines are kept in the curtain's tools and desc.
  Image* icon_image = AddImage(icon, Color::white());
  SceneObject* title = Ui("Title", tips, {80, 0}, {700, 120});
  Text* title_text = title->AddComponent<Text>();
  title_text->SetFontSize(Style::kFontBody);
  title_text->SetColor(Style::kTextMuted);
  title_text->SetAlignment(TextAnchor::kMiddleLeft);
  title_text->SetRaycastTarget(false);

  CloudTransition* curtain = root->AddComponent<CloudTransition>();
  curtain->myTransform = root;
  curtain->whiteImage = white_image;
  curtain->topPart = top_group;
  curtain->bottomPart = bottom_group;
  curtain->coloredPart = colored_group;
  curtain->Loading = loading_group;
  curtain->tips = tips_group;
  curtain->LoadingTransform = loading;
  curtain->tipsTransform = tips;
  curtain->icon = icon_image;
  curtain->title = title_text;
  // Two sprites, as many as desc has default lines.
  for (std::string_view path : {"Sprites/coin", "Sprites/star"}) {
    curtain->tools.push_back(SpriteCache::GetOrEmpty(path));
  }
  return root;
}

// One strip of a blind. It is a template of its own because the blinds refer to it by path,
// through cellPrefab, and not by pointer.
SceneObject* BuildBlindCell(SceneObject* parent) {
  SceneObject* cell = Ui("Strip", parent, {0, 0}, {200, 2203});
  AddImage(cell, Style::kBackgroundTop);
  return cell;
}

// Shared by both blind classes; it needs a type whose strips member has container and cellPrefab.
// The container is left empty here, with just the path of the cell to fill it with.
template <class Blind>
SceneObject* BuildBlind(std::string name, SceneObject* parent) {
  SceneObject* root = CurtainRoot(std::move(name), parent);
  Blocker(root);
  SceneObject* strips = Stretched("Strips", root);
  Blind* blind = root->AddComponent<Blind>();
  blind->strips.container = strips;
  blind->strips.cellPrefab = std::string(TransitionTemplates::kBlindCell);
  return root;
}

// There is no Blocker here: the black image covers the screen and takes the taps itself, even at
// alpha 0. It starts clear so that the fade-in has the full range to run through.
SceneObject* BuildFlash(SceneObject* parent) {
  SceneObject* root = CurtainRoot("FlashTransition", parent);
  SceneObject* black = Stretched("Black", root);
  Image* image = AddImage(black, Color(0, 0, 0, 0));
  image->SetRaycastTarget(true);
  root->AddComponent<FlashTransition>()->targetImage = image;
  return root;
}

}  // namespace

void TransitionTemplates::Register() {
  SceneManager::RegisterTemplate(std::string(kCloud), BuildCloud);
  SceneManager::RegisterTemplate(std::string(kBlindCell), BuildBlindCell);
  // BuildBlind also takes a name, so a lambda supplies it and leaves the parent as the one
  // argument, the same shape as the other builders.
  SceneManager::RegisterTemplate(std::string(kBlind), [](SceneObject* parent) {
    return BuildBlind<BlindTransition>("BlindTransition", parent);
  });
  SceneManager::RegisterTemplate(std::string(kBlindOld), [](SceneObject* parent) {
    return BuildBlind<BlindTransitionOld>("BlindTransitionOld", parent);
  });
  SceneManager::RegisterTemplate(std::string(kFlash), BuildFlash);
}

}  // namespace qv
