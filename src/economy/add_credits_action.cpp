/*
 * Plays a coin-flight animation and pays the credits it stands for. The AddCredits overloads get
 * an action from Make, fill in its fields and then build one timed tween sequence through
 * DoAddAction or DoFixedAction; if Make gives null they settle at once without animation. The
 * fields must be set before the build, because the build reads them. willAddCredits is the debt
 * shared by Pay, OnActionComplete and OnDestroy: whichever pays first sets it to zero, so the
 * amount goes out once. The callback is likewise cleared before it runs.
 */
#include "economy/add_credits_action.h"

#include <algorithm>

#include "core/player/user_items.h"
#include "core/util/app_globals.h"
#include "economy/credit_canvas.h"
#include "economy/grant_action_factory.h"
#include "economy/mono_controller.h"
#include "engine/render/camera.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "platform/platform_bridge.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/kit/ui_kit.h"
#include "ui/widgets/color_alpha_util.h"

namespace qv {
namespace {

constexpr const char* kSortingLayer = "Leave";
constexpr int kSortingOrder = 20;
constexpr float kCoinSize = 90;
// Where the page's coin counter sits (top left, in reference canvas units).
constexpr Vector2 kCounterSpot = {170, -130};

// A nudge of up to half a unit per axis, so that coins leaving one origin do not sit exactly on
// top of each other.
float Jitter() { return Random::Global().Range(-0.5f, 0.5f); }

}  // namespace

// Registers a builder for the whole object tree and wires its parts into the action's reference
// fields. A part added here that the action must reach also needs a line in Clone and in OnCloned.
void AddCreditsAction::RegisterTemplate() {
  SceneManager::RegisterTemplate(kTemplate, [](SceneObject* parentObject) {
    SceneObject* root = UiKit::CanvasRoot("AddCreditsAction", parentObject, kSortingOrder);
    root->GetComponent<Canvas>()->SetSortingLayerName(kSortingLayer);
    auto* action = root->AddComponent<AddCreditsAction>();

    SceneObject* nav = UiKit::Node("NavBar", root, {0, 200});
    RectTransform* navRect = RectTransform::Of(*nav);
    // Stretched between the two top corners with the pivot on the top edge, so the bar hangs down
    // from the top of the canvas.
    navRect->SetAnchors({0, 1}, {1, 1});
    navRect->SetPivot({0.5f, 1});
    navRect->SetAnchoredPosition({0, 0});
    Image* bar = nav->AddComponent<Image>();
    bar->SetColor(Color(0, 0, 0, 0.35f));
    bar->SetRaycastTarget(false);
    action->navBarGroup = Ref<CanvasGroup>(nav->AddComponent<CanvasGroup>());
    // Hidden by default; DoAddAction turns the bar on when isShowCredits is set.
    nav->SetActive(false);

    SceneObject* coins = UiKit::Node("Coins", root, {0, 0});
    action->defaultParent = TransformRef<Transform>(&coins->transform());

    SceneObject* target = UiKit::Node("Target", root, {kCoinSize, kCoinSize});
    RectTransform* targetRect = RectTransform::Of(*target);
    // Both anchors are the top left corner, so kCounterSpot reads as 170 to the right and 130 down
    // from there.
    targetRect->SetAnchors({0, 1}, {0, 1});
    targetRect->SetAnchoredPosition(kCounterSpot);
    action->defaultTarget = TransformRef<Transform>(&target->transform());

    Text* label = UiKit::Label(root, "Label", "", TextStyle::kCount, {400, 120});
    label->SetFontSize(72);
    label->SetColor(Color(1, 0.85f, 0.2f, 1));
    // The grant never keeps a tap from the page under it.
    label->SetRaycastTarget(false);
    action->coinsText = Ref<Text>(label);
    action->coinsTextGroup = Ref<CanvasGroup>(label->gameObject()->AddComponent<CanvasGroup>());

    SceneObject* coin = UiKit::Node("Coin", root, {kCoinSize, kCoinSize});
    Image* image = coin->AddComponent<Image>();
    image->SetSpritePath("Sprites/coin");
    image->SetRaycastTarget(false);
    // The coin is only a pattern and stays inactive; NewCoin copies it and activates the copy.
    coin->SetActive(false);
    action->coinPrefab = Ref<SceneObject>(coin);
    return root;
  });
}

// Can return null, so callers must check. They pass the callback by copy, because they still need
// their own to call when there is no action.
AddCreditsAction* AddCreditsAction::Make(Transform* parentTransform, Action callback, bool force) {
  MonoController* registry = MonoController::Instance();
  // Without an action the coins are owed all the same; the caller pays them.
  return MakeGrantAction<AddCreditsAction>(
      registry ? registry->addCreditsActionPrefab.get() : nullptr, kTemplate, &RegisterTemplate,
      parentTransform, std::move(callback), force);
}

AddCreditsAction* AddCreditsAction::AddCredits(int credits, bool isShowCredits,
                                               Transform* parentTransform, Action callback,
                                               bool force) {
  AddCreditsAction* action = Make(parentTransform, callback, force);
  if (!action) {
    // No animation is possible, so the credits are paid and the callback runs before this returns,
    // whatever force says.
    UserItems::AddCredits(credits, true, true);
    if (callback) callback();
    return nullptr;
  }
  action->willAddCredits = credits;
  action->isShowCredits = isShowCredits;
  action->DoAddAction(0, 1);
  return action;
}

AddCreditsAction* AddCreditsAction::AddCredits(int credits, Vector3 startPos,
                                               Transform* parentTransform, Action callback,
                                               bool force) {
  // Direction 0 scatters the coins up or down at random, and scale 1 skips the extra growing step.
  return AddCredits(credits, startPos, 0, 1, parentTransform, std::move(callback), force);
}

AddCreditsAction* AddCreditsAction::AddCredits(int credits, Vector3 startPos, int direction,
                                               float coinScale, Transform* parentTransform,
                                               Action callback, bool force) {
  AddCreditsAction* action = Make(parentTransform, callback, force);
  if (!action) {
    UserItems::AddCredits(credits, true, true);
    if (callback) callback();
    return nullptr;
  }
  action->willAddCredits = credits;
  action->startPos = startPos;
  // Without this flag startPos is ignored and the coins start where their parent puts them.
  action->isHasStartPos = true;
  action->DoAddAction(direction, coinScale);
  return action;
}

AddCreditsAction* AddCreditsAction::AddCredits(int credits, std::string_view source,
                                               Transform* parentTransform, Action callback,
                                               bool force) {
  AddCreditsAction* action = Make(parentTransform, callback, force);
  if (!action) {
    UserItems::AddCredits(credits, source, true, true);
    if (callback) callback();
    return nullptr;
  }
  action->willAddCredits = credits;
  // Copied into an owned string, because the payment happens later, when the caller's view may no
  // longer be valid.
  action->source = std::string(source);
  action->DoAddAction(0, 1);
  return action;
}

AddCreditsAction* AddCreditsAction::AddCredits(Vector3 target, Vector3 firstStart,
                                               Vector3 secondStart, Transform* parentTransform,
                                               Action callback, bool force, bool appearSound) {
  AddCreditsAction* action = Make(parentTransform, callback, force);
  if (!action) {
    // This overload carries no amount, so the callback is all there is to settle.
    if (callback) callback();
    return nullptr;
  }
  // willAddCredits stays 0 here, which makes Pay return early; the last argument keeps the counter
  // pulsing all the same.
  action->DoFixedAction(target, firstStart, secondStart, appearSound, true);
  return action;
}

AddCreditsAction* AddCreditsAction::AddCredits(int credits, Vector3 target, Vector3 start,
                                               Transform* parentTransform, Action callback,
                                               bool force) {
  AddCreditsAction* action = Make(parentTransform, callback, force);
  if (!action) {
    UserItems::AddCredits(credits, true, true);
    if (callback) callback();
    return nullptr;
  }
  action->willAddCredits = credits;
  // Both start points are the same, so the alternation between them has no effect. The counter
  // pulses only if credits is above 0.
  action->DoFixedAction(target, start, start, true, false);
  return action;
}

Vector3 AddCreditsAction::GetScatterOffset(int direction) {
  Random& rnd = Random::Global();
  float x = static_cast<float>(rnd.Range(50, 150));
  // The integer Range excludes its upper bound, so this draws 1 or 2 and flips the side half of
  // the time.
  if (rnd.Range(1, 3) == 1) x = -x;
  float y = 0;
  if (direction >= 1) {
    y = static_cast<float>(rnd.Range(50, 100));
  } else if (direction < 0) {
    y = static_cast<float>(rnd.Range(-350, -250));
  } else {
    // Direction 0 first picks a side, then a distance: 51 to 100 down or 50 to 99 up.
    y = rnd.Range(1, 3) == 1 ? static_cast<float>(rnd.Range(-100, -50))
                             : static_cast<float>(rnd.Range(50, 100));
  }
  return {x, y, 0};
}

// The last fallback is this object's own transform, so the result is never null and NewCoin can
// dereference it. The const_cast is needed because a const method hands out a mutable transform.
Transform* AddCreditsAction::CoinParent() const {
  if (Transform* p = parent.get()) return p;
  if (Transform* p = defaultParent.get()) return p;
  return const_cast<Transform*>(&transform());
}

// Returns null when there is no template or the copy fails. Both builders then stop adding coins,
// but payment and completion are still scheduled.
SceneObject* AddCreditsAction::NewCoin() {
  SceneObject* tmpl = coinPrefab.get();
  if (!tmpl) {
    Log::Once("AddCreditsAction.coin", "AddCreditsAction: no coin template set up");
    return nullptr;
  }
  SceneObject* coin = SceneObject::Instantiate(*tmpl, CoinParent()->gameObject());
  if (coin) coin->SetActive(true);
  return coin;
}

// Puts the label's tweens into the current sequence, so tweener must already be newly created.
// Without a label it adds nothing, and the rest of the sequence is unaffected.
void AddCreditsAction::PrepareLabel(bool placeAtStart, const std::string& text) {
  Text* label = coinsText.get();
  if (!label) return;
  label->SetText(text);
  Transform& lt = label->transform();
  if (CanvasGroup* group = coinsTextGroup.get()) {
    group->SetAlpha(0);
    tweener.Append(DOFade(*group, 1, 0.5f));
  }
  lt.SetLocalScale({0, 0, 0});
  if (placeAtStart) {
    lt.SetPosition(startPos);
  } else {
    lt.SetLocalPosition({0, 0, 0});
  }
  tweener.Join(DOScale(lt, 1, 0.5f));
  // The end height is worked out now from the current position, so the label must be placed before
  // this line. The rise runs from 0.5 s to 2.5 s, and the fade-out below from 1.5 s to 2.5 s, so
  // both end together.
  tweener.Insert(0.5f, DOLocalMoveY(lt, lt.localPosition().y + 100, 2));
  if (CanvasGroup* group = coinsTextGroup.get()) tweener.Insert(1.5f, DOFade(*group, 0, 1));
}

// Builds the sequence for a grant whose coins fly to the page's counter. Coin k starts at 0.1 * k
// seconds, pops up, scatters from +0.5 s and flies off at +1.25 s (kLandingOffset). With d = 0.7,
// coin 3 starts at 0.3, scatters at 0.8, flies at 1.55 and lands at 2.25.
void AddCreditsAction::DoAddAction(int direction, float coinScale) {
  // Only the number of coins drawn; the full amount is paid in one go whatever n is.
  const int n = UserItems::GetAnimAcountByMoney(willAddCredits);
  tweener.Kill();
  tweener = Sequence::Create();
  CanvasGroup* nav = navBarGroup.get();
  if (nav) {
    const auto& api = AppGlobals::PlatformAPI;
    if (api && api->HasBang()) {
      if (RectTransform* rt = RectTransform::Of(*nav->gameObject())) {
        // The shift is relative to the current position, so running this twice on one action would
        // move the bar down by 188 instead of 94.
        rt->SetAnchoredPosition(rt->anchoredPosition() - Vector2(0, kNavBarBangShift));
      }
    }
    nav->gameObject()->SetActive(isShowCredits);
  }
  PrepareLabel(isHasStartPos, "+" + std::to_string(willAddCredits));
  if (isShowCredits && nav) {
    nav->SetAlpha(0);
    tweener.Append(DOFade(*nav, 1, 0.3f));
  }
  tweener.InsertCallback(0.25f, [] { SoundHelper::PlaySound(SoundNames::COINS_APPEAR, 1); });

  CreditCanvas* counter = CreditCanvas::GetTopCanvas(isShowCredits ? 1 : 2);
  // Falls back step by step: the counter's icon, the counter itself, the template's target and,
  // below, this object's own position.
  Transform* target =
      counter ? (counter->creditIcon ? counter->creditIcon.get() : &counter->transform())
              : defaultTarget.get();
  const Vector3 end = target ? target->position() : transform().position();
  // The counter can disappear while coins are in flight, so the callbacks hold a Ref and test it
  // on landing.
  const Ref<CreditCanvas> counterRef(counter);
  // One flight time is shared by all the coins, which keeps their landings 0.1 s apart and in
  // order.
  const float d = Random::Global().Range(0.6f, 0.9f);

  for (int k = 0; k < n; ++k) {
    SceneObject* coin = NewCoin();
    if (!coin) break;
    const float s = 0.1f * static_cast<float>(k);
    Transform& t = coin->transform();
    const Vector3 origin = isHasStartPos ? startPos : t.position();
    t.SetPosition({origin.x + Jitter(), origin.y + Jitter(), 0});
    t.SetLocalScale({0, 0, 0});
    Image* image = coin->GetComponent<Image>();
    if (image) ColorAlphaUtil::SetAlpha(image, 0);
    tweener.Insert(s, DOScale(t, coinScale, 0.5f));
    // With coinScale 0.6 the coin reaches 0.6 after 0.5 s and full size after 1 s; at 1 or more it
    // keeps coinScale.
    if (coinScale < 1) tweener.Insert(s + 0.5f, DOScale(t, 1, 0.5f));
    if (image) tweener.Insert(s, DOFade(*image, 1, 0.7f));
    // The scatter ends at s + 0.5 + 0.75 = s + 1.25, exactly when the flight begins. Change either
    // duration together with kLandingOffset, or two moves will overlap on the same coin.
    tweener.Insert(s + 0.5f, DOLocalMove(t, t.localPosition() + GetScatterOffset(direction), 0.75f)
                                 .SetEase(Ease::kOutSine));
    tweener.Insert(s + kLandingOffset, DOMove(t, end, d));
    const Ref<SceneObject> coinRef(coin);
    tweener.InsertCallback(s + kLandingOffset + d, [coinRef, counterRef] {
      SoundHelper::PlaySound(SoundNames::COINS_COLLECT, 1);
      if (CreditCanvas* c = counterRef.get()) c->ShowAddAnim();
      if (SceneObject* o = coinRef.get()) SceneObject::Destroy(o);
    });
  }
  if (nav)
    tweener.Insert(0.1f * static_cast<float>(n - 1) + kLandingOffset + d, DOFade(*nav, 0, 0.3f));
  const Ref<AddCreditsAction> self(this);
  // The time is that of coin 0's landing, but the callback is scheduled outside the loop, so the
  // payment does not depend on any coin having been made.
  tweener.InsertCallback(kLandingOffset + d, [self] {
    if (AddCreditsAction* a = self.get()) a->Pay();
  });
  tweener.OnComplete([self] {
    if (AddCreditsAction* a = self.get()) a->OnActionComplete();
  });
}

// Builds the sequence with kFixedCoins coins flying to a target given by the caller. The steps are
// those of DoAddAction with shorter times: the scatter ends at s + 0.5 + 0.45 = s + 0.95, which is
// kFastLandingOffset, and these must change together.
void AddCreditsAction::DoFixedAction(Vector3 target, Vector3 firstStart, Vector3 secondStart,
                                     bool appearSound, bool pulseEveryLanding) {
  tweener.Kill();
  tweener = Sequence::Create();
  if (CanvasGroup* nav = navBarGroup.get(); nav && willAddCredits == 0) {
    nav->gameObject()->SetActive(false);
  }
  PrepareLabel(false, "");
  if (appearSound) {
    tweener.InsertCallback(0.25f, [] { SoundHelper::PlaySound(SoundNames::COINS_APPEAR, 1); });
  }
  const Ref<CreditCanvas> counterRef(CreditCanvas::GetTopCanvas(2));
  // Decided now and captured by value: Pay sets willAddCredits to 0 around the first landing, so
  // testing it inside the callbacks would silence the later coins.
  const bool pulse = pulseEveryLanding || willAddCredits > 0;
  const float d = Random::Global().Range(0.2f, 0.5f);
  for (int k = 0; k < kFixedCoins; ++k) {
    SceneObject* coin = NewCoin();
    if (!coin) break;
    const float s = 0.1f * static_cast<float>(k);
    // Even coins leave from firstStart and odd ones from secondStart, ten from each.
    const Vector3 origin = k % 2 == 0 ? firstStart : secondStart;
    Transform& t = coin->transform();
    t.SetPosition({origin.x + Jitter(), origin.y + Jitter(), 0});
    t.SetLocalScale({0, 0, 0});
    Image* image = coin->GetComponent<Image>();
    if (image) ColorAlphaUtil::SetAlpha(image, 0);
    tweener.Insert(s, DOScale(t, 1, 0.5f));
    if (image) tweener.Insert(s, DOFade(*image, 1, 0.7f));
    tweener.Insert(
        s + 0.5f,
        DOLocalMove(t, t.localPosition() + GetScatterOffset(0), 0.45f).SetEase(Ease::kOutSine));
    tweener.Insert(s + kFastLandingOffset, DOMove(t, target, d));
    const Ref<SceneObject> coinRef(coin);
    tweener.InsertCallback(s + kFastLandingOffset + d, [coinRef, counterRef, pulse] {
      SoundHelper::PlaySound(SoundNames::COINS_COLLECT, 1);
      if (CreditCanvas* c = counterRef.get(); c && pulse) c->ShowAddAnim();
      if (SceneObject* o = coinRef.get()) SceneObject::Destroy(o);
    });
  }
  const Ref<AddCreditsAction> self(this);
  tweener.InsertCallback(kFastLandingOffset + d, [self] {
    if (AddCreditsAction* a = self.get()) a->Pay();
  });
  tweener.OnComplete([self] {
    if (AddCreditsAction* a = self.get()) a->OnActionComplete();
  });
}

void AddCreditsAction::Pay() {
  if (willAddCredits <= 0) return;
  const int amount = willAddCredits;
  // Cleared before the credits are added, so that neither a nested call nor the later
  // OnActionComplete or OnDestroy pays again.
  willAddCredits = 0;
  if (source.empty()) {
    UserItems::AddCredits(amount, true, true);
  } else {
    UserItems::AddCredits(amount, source, true, true);
  }
}

void AddCreditsAction::OnActionComplete() {
  // Normally 0 by now, since Pay is scheduled earlier in the sequence; this covers a debt that is
  // still open.
  if (willAddCredits > 0) {
    const int amount = willAddCredits;
    willAddCredits = 0;
    UserItems::AddCredits(amount, true, true);
  }
  if (callback) {
    // Moved out and cleared before the call, so if the callback gets this object destroyed,
    // OnDestroy finds nothing left to run.
    Action done = std::move(callback);
    callback = nullptr;
    done();
  }
  SceneObject::Destroy(gameObject());
}

void AddCreditsAction::HideNavBarGroup() {
  if (CanvasGroup* nav = navBarGroup.get()) nav->gameObject()->SetActive(false);
}

// Also runs after a normal end, where the debt is 0 and the callback is empty, so nothing happens
// twice. The sequence is killed first because its tweens act on objects that may be going away
// too.
void AddCreditsAction::OnDestroy() {
  tweener.Kill();
  if (willAddCredits > 0) {
    const int amount = willAddCredits;
    willAddCredits = 0;
    UserItems::AddCredits(amount, true, true);
  }
  Action done = std::move(callback);
  callback = nullptr;
  // When cut short, the callback runs only with force; OnActionComplete calls it regardless.
  if (force && done) done();
}

// Copies only the template's wiring. Amount, start point, callback and sequence belong to a single
// grant and start at their defaults.
std::unique_ptr<Component> AddCreditsAction::Clone() const {
  auto copy = std::make_unique<AddCreditsAction>();
  copy->defaultParent = defaultParent;
  copy->defaultTarget = defaultTarget;
  copy->coinPrefab = coinPrefab;
  copy->coinsText = coinsText;
  copy->coinsTextGroup = coinsTextGroup;
  copy->navBarGroup = navBarGroup;
  return copy;
}

// After Clone the references still point into the source tree; this turns them to the copy's own
// parts. Without it a grant would animate the template's label and bar.
void AddCreditsAction::OnCloned(const CloneMap& map) {
  defaultParent.Remap(map);
  defaultTarget.Remap(map);
  coinPrefab = map.Map(coinPrefab);
  coinsText = map.Map(coinsText);
  coinsTextGroup = map.Map(coinsTextGroup);
  navBarGroup = map.Map(navBarGroup);
}

}  // namespace qv
