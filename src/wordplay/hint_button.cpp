/*
 * Redraws the hint button from the stock, the lock and the free-boosters switch, and fills a ring
 * for a boost. Look makes the choice from its arguments alone; RefreshView applies it, at Start
 * and then from TickRefresh. A boost arrives by event and counts only with endless hints.
 */
#include "wordplay/hint_button.h"

#include <string>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/util/app_globals.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "wordplay/board_services.h"
#include "wordplay/ports.h"

namespace qv {
namespace {
bool HintLocked() { return wordplay::ports().isHintLocked(); }

void SetShown(SceneObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void HintButton::Start() {
  AppGlobals::EventDispatcher().AddEventListener(
      EventNames::HINT_BUTTON_BOOST,
      MakeTokenHandler<AppEventBase>(this, [this](AppEventBase&) { OnHintButtonBoost(); }));
  listening_ = true;
  RefreshView();
}

void HintButton::OnDestroy() {
  if (listening_) {
    // This lambda is not the one added in Start; the two handlers share only the token made from
    // this.
    AppGlobals::EventDispatcher().RemoveEventListener(
        EventNames::HINT_BUTTON_BOOST, MakeTokenHandler<AppEventBase>(this, [](AppEventBase&) {}));
  }
  boost_.Kill();
}

void HintButton::TickRefresh() {
  // countDownTemp_ starts at 1, so the first tick refreshes at once; after that the deltas must
  // add up to a second again.
  if (countDownTemp_ >= 1) {
    RefreshView();
    countDownTemp_ = 0;
  }
  countDownTemp_ += Time::deltaTime();
}

void HintButton::RefreshView() {
  if (Image* p = hintProgress.get()) SetShown(p->gameObject(), false);
  if (Image* i = infiniteImg.get()) SetShown(i->gameObject(), isInfiniteHint);
  if (Text* c = countDownText.get()) SetShown(c->gameObject(), false);
  if (Text* price = hintCoinText.get())
    price->SetText(std::to_string(BoardServices::Get().HintPrice()));
  // One or the other: the stock while there is one, else what a hint costs ("free" while
  // boosters cost nothing).
  const HintLook look = Look(UserItems::GetHints(), isInfiniteHint, HintLocked(),
                             BoardServices::Get().ArePropsFree());
  SetShown(hintCountBg.get(), look.badge);
  if (look.badge) OnHintChange();
  if (Text* t = hintCountText.get()) {
    // An endless stock keeps the badge but shows no number in it.
    SetShown(t->gameObject(), look.badge && !isInfiniteHint);
    t->SetText(look.badge ? std::to_string(UserItems::GetHints()) : std::string());
  }
  SetShown(hintPriceModeObj.get(), look.price || look.free);
  if (Text* f = hintFreeText.get()) SetShown(f->gameObject(), look.free);
  if (Image* i = hintPriceImg.get()) SetShown(i->gameObject(), look.price);
  if (Text* price = hintCoinText.get()) SetShown(price->gameObject(), look.price);
}

HintButton::HintLook HintButton::Look(int hints, bool infinite, bool locked, bool propsFree) {
  HintLook look;
  // Free beats the badge and the badge beats the price, so exactly one is on. With 3 hints it is
  // the badge, with 0 the price; a lock rules out the first two, so it gives the price even with 3
  // in stock.
  look.free = propsFree && !locked;
  look.badge = !look.free && !locked && (hints >= 1 || infinite);
  look.price = !look.free && !look.badge;
  return look;
}

void HintButton::OnHintChange() {
  SceneObject* bg = hintCountBg.get();
  if (!bg) return;
  RectTransform::Of(*bg)->SetSizeDelta({kBadgeSide, kBadgeSide});
}

void HintButton::OnHintButtonBoost() {
  if (!isInfiniteHint) return;
  // A second boost starts the ring again from 0; with the default cycleTime of 30 s it is half
  // full at 15 s.
  boost_.Kill();
  Image* ring = hintProgress.get();
  if (!ring) return;
  ring->SetFillAmount(0);
  isBoosting_ = true;
  boost_ = DOFillAmount(*ring, 1, cycleTime).SetEase(Ease::kLinear).OnComplete([this] {
    isBoosting_ = false;
  });
  LinkTo(boost_, *this);
}

}  // namespace qv
