/*
 * Builds the badge as stacked pictures under one square node; each part is a fraction of size, so
 * the badge scales as a whole.
 */
#include "events/wheel/wheel_badge.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {

SceneObject* BuildWheelBadge(SceneObject* parent, std::string name, float size) {
  SceneObject* root = UiKit::Node(std::move(name), parent, {size, size});
  Image* rim = UiKit::Picture(root, "Rim", "Sprites/circle", {size, size});
  rim->SetColor(Style::kCoinGoldDark);
  Image* disc = UiKit::Picture(root, "Disc", "Sprites/circle", {size * 0.9f, size * 0.9f});
  disc->SetColor(Style::kSecondaryDark);
  const Color colors[] = {Style::kAccent, Style::kPrimary, Style::kDanger, Style::kSecondaryLight};
  constexpr int kWedges = 12;
  // Twelve wedges stand 30 degrees apart, so wedge 3 is turned by 90; four colours in turn give
  // each colour three wedges.
  for (int i = 0; i < kWedges; ++i) {
    Image* wedge = UiKit::Picture(root, "Wedge" + std::to_string(i), "Sprites/rounded",
                                  {size * 0.16f, size * 0.42f});
    wedge->SetColor(colors[i % 4]);
    RectTransform* rt = RectTransform::Of(*wedge);
    // The pivot at the middle of the lower edge makes the wedge turn about its inner end, not its
    // own centre.
    rt->SetPivot({0.5f, 0});
    rt->SetLocalEulerAngles({0, 0, 360.f / kWedges * static_cast<float>(i)});
  }
  Image* hub = UiKit::Picture(root, "Hub", "Sprites/circle", {size * 0.34f, size * 0.34f});
  hub->SetColor(Style::kCoinGold);
  UiKit::Picture(root, "Star", "Sprites/star", {size * 0.24f, size * 0.24f});
  return root;
}

}  // namespace qv
