/*
 * Keeps track of the current page of a side-scrolling strip and moves the strip to it. Swipes run
 * from Update through DirectionOf and TurnPage, clicks run through the two button handlers, and
 * both end in SlideTo, which starts the tween and refreshes the counter and arrows. ShowDots sets
 * the page count and returns to the first page; with one page or none, swipes are ignored and both
 * arrows stay hidden.
 */
#include "wordplay/page_turning_anim.h"

#include <cmath>
#include <string>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/dialogs/dialog_manager.h"

namespace qv {
namespace {
void ShowButton(const Ref<Button>& b, bool on) {
  if (Button* button = b.get()) {
    if (button->gameObject()->activeSelf() != on) button->gameObject()->SetActive(on);
  }
}
}  // namespace

void PageTurningAnim::Start() {
  const float h = static_cast<float>(Screen::height());
  const float w = static_cast<float>(Screen::width());
  heightUpShifting = h - 1920;
  // On a 1080 x 2400 screen the upper shift is 480 and this gives 480 + 480 * 0.2 * -2 = 288, so
  // Update accepts y between 1288 and 2230. At 1080 x 1920 both shifts are 0.
  heightDownShifting = heightUpShifting + heightUpShifting * (1 - (1920 / h) * w / 1080) * (-2);
  if (Button* l = leftButton.get()) {
    // The handlers are named after the swipe they match: the left arrow steps back a page, as a
    // swipe to the right does.
    l->onClick().AddListener([self = Ref<PageTurningAnim>(this)] {
      if (auto* p = self.get()) p->OnRightButtonClicked();
    });
  }
  if (Button* r = rightButton.get()) {
    r->onClick().AddListener([self = Ref<PageTurningAnim>(this)] {
      if (auto* p = self.get()) p->OnLeftButtonClicked();
    });
  }
  ShowButton(leftButton, false);
  ShowButton(rightButton, false);
  UpdateButtons();
}

float PageTurningAnim::Project(float pixelX) {
  Camera* camera = Camera::main();
  if (!camera) return pixelX;
  // The pixel value goes in as a world x, so the result is scaled up, and kMinSwipe is measured in
  // those units. If an orthographic camera shows a world unit as 100 pixels, a 200 pixel swipe
  // measures 20000, which still turns nothing.
  return camera->WorldToScreenPoint({pixelX, 0, 0}).x;
}

void PageTurningAnim::Update() {
  if (pageCount <= 1) return;
  const Vector2 p = Input::pointerPosition();
  const bool inBand = p.y > heightDownShifting + 1000 && p.y < heightUpShifting + 1750;
  if (!inBand) return;
  if (Input::GetPointerDown()) {
    startPointX = Project(p.x);
    tracking_ = true;
  } else if (Input::GetPointerUp() && tracking_ && !DialogManager::IsHasDialogShowing()) {
    tracking_ = false;
    endPointX = Project(p.x);
    direction = DirectionOf(startPointX, endPointX);
    TurnPage();
  }
}

PageTurnDirection PageTurningAnim::DirectionOf(float startX, float endX) {
  const float d = endX - startX;
  if (std::fabs(d) <= kMinSwipe) return PageTurnDirection::None;
  return d > 0 ? PageTurnDirection::Right : PageTurnDirection::Left;
}

void PageTurningAnim::SlideTo(int index) {
  CurIndex = index;
  if (RectTransform* c = content ? RectTransform::Of(*content) : nullptr) {
    // The third page, index 2, puts the strip at -1840.
    DOAnchorPosX(*c, -kPageStride * static_cast<float>(CurIndex), 0.5f);
  }
  ChangeDots(CurIndex);
}

void PageTurningAnim::TurnPage() {
  int index = CurIndex;
  // A swipe to the left brings in the next page. At either end, or with None, the index stays and
  // SlideTo settles on the same page.
  if (direction == PageTurnDirection::Left && CurIndex < pageCount - 1) ++index;
  if (direction == PageTurnDirection::Right && CurIndex > 0) --index;
  SlideTo(index);
}

void PageTurningAnim::OnRightButtonClicked() { SlideTo(CurIndex > 0 ? CurIndex - 1 : CurIndex); }

void PageTurningAnim::OnLeftButtonClicked() {
  SlideTo(CurIndex < pageCount - 1 ? CurIndex + 1 : CurIndex);
}

void PageTurningAnim::UpdateButtons() {
  if (pageCount <= 1) {
    ShowButton(leftButton, false);
    ShowButton(rightButton, false);
    return;
  }
  ShowButton(leftButton, CurIndex != 0);
  ShowButton(rightButton, CurIndex != pageCount - 1);
}

void PageTurningAnim::ChangeDots(int index) {
  CurIndex = index;
  if (Text* t = pageText.get()) {
    t->SetText(std::to_string(CurIndex + 1) + " / " + std::to_string(pageCount));
  }
  UpdateButtons();
}

void PageTurningAnim::ShowDots(int count) {
  CurIndex = 0;
  pageCount = count;
  if (Text* t = pageText.get()) {
    t->gameObject()->SetActive(count > 1);
    t->SetText("1 / " + std::to_string(count));
  }
  if (RectTransform* c = content ? RectTransform::Of(*content) : nullptr) {
    // Jumps to the first page without a tween and keeps the strip's vertical position.
    c->SetAnchoredPosition({0, c->anchoredPosition().y});
  }
  UpdateButtons();
}

}  // namespace qv
