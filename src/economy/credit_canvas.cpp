/*
 * Ties each coin counter to the player's credits. Awake registers the counter and subscribes it to
 * two app events and the credit listener; OnDestroy undoes those steps. A credit change goes
 * through SetAmount with a count time, while an update event writes the current number directly.
 * GetTopCanvas picks from the shared registry, so the order of registration matters. Build makes
 * the scene objects in code and fills in the counter's references after adding it.
 */
#include "economy/credit_canvas.h"

#include <algorithm>
#include <cctype>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/util/app_globals.h"
#include "economy/ports.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "platform/platform_bridge.h"
#include "services/analytics/behavior_log.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

std::vector<Ref<CreditCanvas>>& Registry() {
  static std::vector<Ref<CreditCanvas>> list;
  return list;
}

void Prune(std::vector<Ref<CreditCanvas>>& list) {
  // Counters whose objects are gone without a release are skipped.
  list.erase(
      std::remove_if(list.begin(), list.end(), [](const Ref<CreditCanvas>& c) { return !c; }),
      list.end());
}

bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

const std::vector<Ref<CreditCanvas>>& CreditCanvas::canvases() {
  // Pruned first, so the caller gets no empty entries. The result is the live list itself, and
  // counters waking or being destroyed change it, so don't hold an iterator across such a change.
  Prune(Registry());
  return Registry();
}

CreditCanvas* CreditCanvas::GetTopCanvas(int index) {
  auto& list = Registry();
  Prune(list);
  const auto& api = AppGlobals::PlatformAPI;
  // This replaces the caller's index, so on such a device two counters must be registered before
  // one is returned.
  if (api && api->HasBang()) index = 2;
  // Must come before the cast below: 0 would count as enough and then index one past the end, and
  // a negative number would turn into a huge size.
  if (index < 1) return nullptr;
  const bool enough = static_cast<size_t>(index) <= list.size();

  const int page = economy::ports().mainScenePage();
  if (SameNoCase(SceneManager::ActiveSceneName(), kMainSceneName) &&
      !DialogManager::IsDialogShowing(DialogNames::Shop) &&
      !DialogManager::IsDialogShowing(DialogNames::LevelClear) && page != 0) {
    const EntryScene wanted = page == 1 ? EntryScene::HomeNew : EntryScene::Game;
    if (page == 1 || page == 2) {
      if (!enough) return nullptr;
      // The oldest counter made for this page wins. Without a match the answer is none; it does
      // not fall back to the pick by index.
      for (const auto& c : list) {
        if (c->scence == wanted) return c.get();
      }
      return nullptr;
    }
  }
  if (!enough) return nullptr;
  // Counts back from the newest: with three counters, index 1 gives list[2] and index 2 gives
  // list[1].
  return list[list.size() - static_cast<size_t>(index)].get();
}

float CreditCanvas::CountDuration(int old_amount, int new_amount) {
  return static_cast<float>(UserItems::GetAnimAcountByMoney(new_amount - old_amount)) * 0.1f;
}

void CreditCanvas::ShowAddAnim() {
  if (ParticleSystem* p = particleSystem.get()) p->Play();
  // Coins can land faster than one pulse lasts (0.25 s up and 0.25 s down). Killing the running
  // pulse and resetting the scale makes each pulse start from 1.
  pulse.Kill();
  Transform& t = transform();
  t.SetLocalScale({1, 1, 1});
  pulse = Sequence::Create();
  pulse.Append(DOScale(t, kPulseScale, kPulseHalf));
  pulse.Append(DOScale(t, 1.f, kPulseHalf));
  LinkTo(pulse, *this);
}

void CreditCanvas::OnCreditsChanged(int old_amount, int new_amount) {
  SetAmount(new_amount, CountDuration(old_amount, new_amount), true);
}

void CreditCanvas::OnShakeEvent(AppEventBase&) { ShowAddAnim(); }

void CreditCanvas::OnUpdateCoins(AppEvent<int>& event) {
  curAmount = event.data();
  RefreshLabel();
}

void CreditCanvas::OpenShop() {
  auto context =
      std::make_shared<ShopDialogContext>(BehaviorLog::GetPageId(scence), 1, eventLogName);
  if (!DialogManager::ShowDialog(DialogNames::Shop, context, DialogShowMode::kToast)) {
    Log::Once("credit-canvas-no-shop", "coin counter: the shop dialog is not available yet");
  }
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::PAUSE_TIMER_COUNTDOWN);
}

Button* CreditCanvas::TapTarget() const {
  if (Button* b = triggerButton.get()) return b;
  return GetComponent<Button>();
}

void CreditCanvas::Awake() {
  // Appending at the end is what keeps the registry oldest first.
  Registry().push_back(Ref<CreditCanvas>(this));
  AnimateText::Awake();
  if (Button* b = TapTarget()) b->onClick().AddListener(this, &CreditCanvas::OpenShop);
  AppEventDispatcher& d = AppGlobals::EventDispatcher();
  d.AddEventListener(EventNames::CREDIT_CANVAS_SHAKE, this, &CreditCanvas::OnShakeEvent);
  d.AddEventListener(EventNames::UPDATE_COINS, this, &CreditCanvas::OnUpdateCoins);
  listening_ = true;
  Init(UserItems::GetCredits());
  UserItems::AddCreditsListener({this, &CreditCanvas::OnCreditsChanged});
}

void CreditCanvas::OnDestroy() {
  if (listening_) {
    AppEventDispatcher& d = AppGlobals::EventDispatcher();
    d.RemoveEventListener(EventNames::CREDIT_CANVAS_SHAKE, this, &CreditCanvas::OnShakeEvent);
    d.RemoveEventListener(EventNames::UPDATE_COINS, this, &CreditCanvas::OnUpdateCoins);
    UserItems::RemoveCreditsListener({this, &CreditCanvas::OnCreditsChanged});
    if (Button* b = TapTarget()) b->onClick().RemoveAllListeners();
    listening_ = false;
  }
  // Outside the listening_ check because ShowAddAnim can start a pulse on a counter that never
  // woke.
  pulse.Kill();
  auto& list = Registry();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const Ref<CreditCanvas>& c) { return !c || c.get() == this; }),
             list.end());
  AnimateText::OnDestroy();
}

std::unique_ptr<Component> CreditCanvas::Clone() const {
  auto copy = std::make_unique<CreditCanvas>();
  // These references still point into the original's objects until OnCloned remaps them. The pulse
  // and listening_ are left at their defaults, so the copy subscribes in its own Awake.
  copy->myTransform = myTransform;
  copy->amountLabel = amountLabel;
  copy->particleSystem = particleSystem;
  copy->triggerButton = triggerButton;
  copy->scence = scence;
  copy->creditIcon = creditIcon;
  copy->logName = logName;
  copy->eventLogName = eventLogName;
  return copy;
}

void CreditCanvas::OnCloned(const CloneMap& map) {
  myTransform.Remap(map);
  amountLabel = map.Map(amountLabel);
  particleSystem = map.Map(particleSystem);
  triggerButton = map.Map(triggerButton);
  creditIcon.Remap(map);
}

CreditCanvas* CreditCanvas::Build(SceneObject* parent, EntryScene scene) {
  SceneObject* root = UiKit::Node("CoinCounter", parent, {300, 96});
  Image* bg = root->AddComponent<Image>();
  bg->SetSpritePath("Sprites/counter_bg");
  Button* tap = root->AddComponent<Button>();
  tap->SetTargetGraphic(bg);

  SceneObject* icon = UiKit::Node("Icon", root, {96, 96});
  RectTransform* irt = RectTransform::Of(*icon);
  // Anchored to the middle of the left edge, so the 28 is measured from that edge whatever the
  // root's width.
  irt->SetAnchors({0, 0.5f}, {0, 0.5f});
  irt->SetAnchoredPosition({28, 0});
  Image* coin = icon->AddComponent<Image>();
  coin->SetSpritePath("Sprites/coin");
  // The icon, number and plus ignore raycasts, leaving the background as the graphic that takes
  // the tap.
  coin->SetRaycastTarget(false);

  Text* count = UiKit::Label(root, "Count", "0", TextStyle::kOnDark, {170, 80});
  count->SetFontSize(Style::kFontButton);
  count->SetFontStyle(FontStyle::kBold);
  count->SetRaycastTarget(false);
  RectTransform::Of(*count)->SetAnchoredPosition({10, 0});

  SceneObject* plus = UiKit::Node("Plus", root, {64, 64});
  RectTransform* prt = RectTransform::Of(*plus);
  prt->SetAnchors({1, 0.5f}, {1, 0.5f});
  prt->SetAnchoredPosition({-8, 0});
  Image* plusBg = plus->AddComponent<Image>();
  plusBg->SetSpritePath("Sprites/circle");
  plusBg->SetColor(Style::kPrimary);
  plusBg->SetRaycastTarget(false);
  Text* plusText = UiKit::Label(plus, "Label", "+", TextStyle::kButton, {64, 64});
  plusText->SetRaycastTarget(false);

  CreditCanvas* counter = root->AddComponent<CreditCanvas>();
  counter->amountLabel = Ref<Text>(count);
  // The counter may have woken before its label was known.
  counter->RefreshLabel();
  // Set only after AddComponent, so Awake must not rely on it; GetTopCanvas and OpenShop read it
  // later.
  counter->scence = scene;
  counter->creditIcon = TransformRef<Transform>(&icon->transform());
  return counter;
}

}  // namespace qv
