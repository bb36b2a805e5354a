/*
 * Runs the loading screen and registers the builder of its object tree. Ticks of the frame timer
 * advance a counter that decides how many letters are active, or hide all the letters while the
 * circle mode is on. Awake records the background's alpha, which Restart and SetSortingOrder later
 * put back.
 */
#include "ui/transitions/loading_panel.h"

#include <string>

#include "core/time/frame_timer.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

void SetAlpha(Image* image, float alpha) {
  if (!image) return;
  Color c = image->color();
  c.a = alpha;
  image->SetColor(c);
}

}  // namespace

void LoadingPanel::Awake() {
  if (frameTimer) frameTimer->onFrameUpdated.Add(this, &LoadingPanel::OnLetterStep);
  if (container) containerAlpha = container->color().a;
}

void LoadingPanel::OnDestroy() {
  if (frameTimer) frameTimer->onFrameUpdated.Remove({this, &LoadingPanel::OnLetterStep});
}

void LoadingPanel::OnLetterStep(float /*interval*/) {
  const int count = static_cast<int>(letters.size());
  // The circle replaces the letters, so each tick hides them. Returning here leaves currIndex
  // alone, and the letters resume from the same count when the mode is switched off.
  if (isCircleLoading) {
    for (const Ref<Image>& letter : letters) {
      if (letter) letter->gameObject()->SetActive(false);
    }
    return;
  }
  // With seven letters currIndex runs from 0 to 7 and wraps once it reaches 8, so a cycle takes
  // eight ticks: one with no letter, then one to seven letters.
  if (currIndex > count) currIndex = 0;
  for (int i = 0; i < count; ++i) {
    if (letters[i]) letters[i]->gameObject()->SetActive(i < currIndex);
  }
  ++currIndex;
}

void LoadingPanel::Restart() {
  currIndex = 0;
  for (const Ref<Image>& letter : letters) {
    if (letter) letter->gameObject()->SetActive(false);
  }
  if (frameTimer && !frameTimer->IsRunning()) frameTimer->Play();
  SetAlpha(container.get(), containerAlpha);
}

void LoadingPanel::SetCircleLoadingMode(bool on) {
  isCircleLoading = on;
  if (loadingImg && loadingImg->gameObject()->activeSelf() != on) {
    loadingImg->gameObject()->SetActive(on);
  }
}

void LoadingPanel::SetSortingOrder(int order) {
  if (canvas) canvas->SetSortingOrder(order);
  // Order 1 and up gives the dimmed background, 0 and below the recorded alpha. Restart also puts
  // back the recorded alpha, so on a raised panel it must come before this call or the dimming is
  // lost.
  SetAlpha(container.get(), order >= 1 ? kRaisedAlpha : containerAlpha);
}

void LoadingPanel::RegisterTemplate() {
  SceneManager::RegisterTemplate(kTemplatePath, [](SceneObject* parent) {
    SceneObject* root = UiKit::CanvasRoot("LoadingPanel", parent, 0);
    auto* panel = root->AddComponent<LoadingPanel>();
    panel->canvas = Ref<Canvas>(root->GetComponent<Canvas>());

    SceneObject* bg = UiKit::Node("Container", root);
    UiKit::Stretch(bg);
    auto* bg_image = bg->AddComponent<Image>();
    bg_image->SetSpritePath("Sprites/background");
    bg_image->SetRaycastTarget(true);  // nothing below takes taps while loading
    panel->container = Ref<Image>(bg_image);

    constexpr std::string_view kWord = "LOADING";
    constexpr float kChip = 96;
    // The row is centred on its parent: seven chips have six steps between them, so the first sits
    // three steps (chip plus gap) left of the middle and the fourth lands at x 0.
    const float start = -(kChip + Style::kSpaceS) * (kWord.size() - 1) / 2.f;
    SceneObject* row = UiKit::Node("Letters", bg, {1000, kChip});
    for (size_t i = 0; i < kWord.size(); ++i) {
      Image* chip =
          UiKit::Panel(row, std::string("Letter") + kWord[i], {kChip, kChip}, "Sprites/rounded");
      chip->SetColor(Style::kCoinGold);
      chip->SetRaycastTarget(false);
      RectTransform::Of(*chip->gameObject())
          ->SetAnchoredPosition({start + i * (kChip + Style::kSpaceS), 0});
      UiKit::Label(chip->gameObject(), "Char", std::string(1, kWord[i]), TextStyle::kCount,
                   {kChip, kChip});
      // Letters start hidden, which matches currIndex 0; OnLetterStep switches them on.
      chip->gameObject()->SetActive(false);
      panel->letters.emplace_back(chip);
    }

    SceneObject* circle = UiKit::Node("Circle", bg, {120, 120});
    auto* circle_image = circle->AddComponent<Image>();
    circle_image->SetSpritePath("Sprites/ring_highlight");
    circle_image->SetRaycastTarget(false);
    // Hidden to agree with isCircleLoading, which starts false.
    circle->SetActive(false);
    panel->loadingImg = Ref<Image>(circle_image);

    auto* timer = root->AddComponent<FrameTimer>();
    timer->ChangeFrameTime(0.15f);
    panel->frameTimer = Ref<FrameTimer>(timer);
    return root;
  });
}

}  // namespace qv
