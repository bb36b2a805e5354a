/*
 * Builds two floating offer entries in code and drives them through the event dispatcher. Build
 * lays out one shared kind of card and hands its button and texts to a component; Start then
 * routes taps, sets the first visibility and registers for the show and hide events. While
 * isShowFloatGuide is true, FixedUpdate writes the time left; when the activity ends it clears the
 * flag and posts the hide event, which the entry's own listener answers by deactivating the
 * object. The listeners stay registered while an entry is hidden, so a later show event can bring
 * it back, and go in OnDestroy.
 */
#include "economy/iap_offer_entries.h"

#include "core/events/event_names.h"
#include "core/util/app_globals.h"
#include "economy/iap_discount_manager.h"
#include "economy/payment_controller.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/account/feature_config.h"
#include "services/analytics/behavior_log.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

void SetText(const Ref<Text>& t, const std::string& s) {
  if (Text* x = t.get()) x->SetText(s);
}

void Post(const char* name) { AppGlobals::EventDispatcher().DispatchEvent(std::string_view(name)); }

// The round card both entries stand on, with its picture, label and time.
struct EntryParts {
  // The pointers are meant for the length of Build; the components keep what they need as Refs.
  SceneObject* root;
  Button* button;
  Image* picture;
  Text* label;
  Text* time;
};

// Taking offsets from centre to centre, the card's 200 units moved up by 30 reach from -70 to 130
// in the root, and the 48-unit time pill at -104 reaches from -128 to -80, so 10 units stay free
// between them. The texts start empty and are filled by the components.
EntryParts BuildParts(SceneObject* parent, const char* name, const char* sprite) {
  SceneObject* root = UiKit::Node(name, parent, {220, 260});
  SceneObject* card = UiKit::Node("Button", root, {210, 200});
  RectTransform::Of(*card)->SetAnchoredPosition({0, 30});
  Image* bg = card->AddComponent<Image>();
  bg->SetSpritePath("Sprites/shop_sale_card");
  bg->SetType(Image::Type::kSliced);
  Button* button = card->AddComponent<Button>();
  button->SetTargetGraphic(bg);
  SceneObject* pic = UiKit::Node("Image", card, {150, 150});
  RectTransform::Of(*pic)->SetAnchoredPosition({0, 14});
  Image* picture = pic->AddComponent<Image>();
  picture->SetSpritePath(sprite);
  // The graphics other than bg take no raycasts, so bg, the button's target graphic, is the one
  // that receives the tap.
  picture->SetRaycastTarget(false);
  // The multiplier or percent on a badge across the card's lower edge.
  SceneObject* badge = UiKit::Node("Badge", card, {130, 56});
  RectTransform::Of(*badge)->SetAnchoredPosition({0, -78});
  Image* badgeImage = badge->AddComponent<Image>();
  badgeImage->SetSpritePath("Sprites/btn_accent");
  badgeImage->SetType(Image::Type::kSliced);
  badgeImage->SetRaycastTarget(false);
  // The label is a sibling of the badge, not its child, so both carry the same -78 offset and have
  // to be moved together.
  Text* label = UiKit::Label(card, "Off", "", TextStyle::kButton, {130, 52});
  RectTransform::Of(*label->gameObject())->SetAnchoredPosition({0, -78});
  label->SetFontSize(Style::kFontCaption + 8);
  label->SetRaycastTarget(false);
  SceneObject* pill = UiKit::Node("Time", root, {190, 48});
  RectTransform::Of(*pill)->SetAnchoredPosition({0, -104});
  Image* pillImage = pill->AddComponent<Image>();
  pillImage->SetSpritePath("Sprites/counter_bg");
  pillImage->SetType(Image::Type::kSliced);
  pillImage->SetRaycastTarget(false);
  Text* time = UiKit::Label(pill, "Text", "", TextStyle::kOnDark, {184, 44});
  time->SetFontSize(Style::kFontCaption);
  time->SetRaycastTarget(false);
  return {root, button, picture, label, time};
}

// Makes op the button's one click handler, dropping earlier ones so that a repeated call does not
// fire op twice. The handler holds a Ref instead of owner itself and does nothing once that Ref
// yields null.
template <class C>
void Route(Button* b, C* owner, void (C::*op)()) {
  if (!b) return;
  b->onClick().RemoveAllListeners();
  const Ref<C> self(owner);
  b->onClick().AddListener([self, op] {
    if (C* c = self.get()) (c->*op)();
  });
}

}  // namespace

// ---- IapDiscountEntry ----

IapDiscountEntry* IapDiscountEntry::Build(SceneObject* parent, EntryScene scene) {
  const EntryParts parts = BuildParts(parent, kObjectName, "Sprites/shop_chest");
  auto* entry = parts.root->AddComponent<IapDiscountEntry>();
  entry->scene = scene;
  entry->discountSprites = DefaultDiscountSprites();
  // The sprite map is built from discountSprites, so this call has to follow the assignment above.
  // Awake clears the map first, so running it more than once gives the same result.
  entry->Awake();
  entry->button = Ref<Button>(parts.button);
  entry->image = Ref<Image>(parts.picture);
  entry->offText = Ref<Text>(parts.label);
  entry->timeText = Ref<Text>(parts.time);
  return entry;
}

// When two list items share a discountType, the later one wins.
void IapDiscountEntry::Awake() {
  sprites_.clear();
  for (const IapDiscountSprite& s : discountSprites) sprites_[s.discountType] = s.discountSprite;
}

// Takes the pack and its type from IapDiscountManager afresh on each call. A false result leaves
// the old picture and text in place, so the caller has to test it before showing the entry. An Off
// of 30 is written as "30%".
bool IapDiscountEntry::Refresh() {
  discountActivity = OngoingOffer(OfferActivity::Discount2);
  if (!discountActivity) return false;
  payableUnit = IapDiscountManager::PayableUnit;
  const auto it = sprites_.find(IapDiscountManager::type);
  if (it == sprites_.end() || !payableUnit) return false;
  if (Image* picture = image.get()) {
    picture->SetSpritePath(it->second);
    picture->SetNativeSize();
  }
  SetText(offText, std::to_string(payableUnit->Off) + "%");
  return true;
}

void IapDiscountEntry::Start() {
  Route(button.get(), this, &IapDiscountEntry::OnButtonClicked);
  // Listening from the start (not only when the offer already ran here): an offer that begins at
  // a level's end announces itself to the entries that were built before it.
  auto& events = AppGlobals::EventDispatcher();
  events.AddEventListener(EventNames::SHOW_IAP_DISCOUNT_ENTRY, this,
                          &IapDiscountEntry::OnShowEvent);
  events.AddEventListener(EventNames::HIDE_IAP_DISCOUNT_ENTRY, this,
                          &IapDiscountEntry::OnHideEvent);
  listening_ = true;
  // The same result sets the visibility and the flag FixedUpdate tests, so an entry that starts
  // hidden runs no countdown.
  isShowFloatGuide = Refresh();
  gameObject()->SetActive(isShowFloatGuide);
}

// When Refresh fails, the entry keeps the state it had, shown or hidden.
void IapDiscountEntry::OnShowEvent(AppEventBase&) {
  if (!Refresh()) return;
  ShowEntry(nullptr);
}

void IapDiscountEntry::OnHideEvent(AppEventBase&) { Hide(); }

void IapDiscountEntry::Hide() {
  isShowFloatGuide = false;
  // Stops a slide still under way from moving an object that is now hidden.
  slide_.Kill();
  gameObject()->SetActive(false);
}

// With a resting x of 400 the entry jumps to -400 and returns to 400 in 0.4 seconds, passing it
// slightly because of the back easing; at x = 0 there is no travel. The earlier slide is killed
// before the jump, or it could overwrite the new start position. An empty action is allowed, as
// OnShowEvent passes nullptr.
void IapDiscountEntry::ShowEntry(std::function<void()> action) {
  gameObject()->SetActive(true);
  isShowFloatGuide = true;
  RectTransform* rt = RectTransform::Of(*gameObject());
  const float x = rt->anchoredPosition().x;
  slide_.Kill();
  rt->SetAnchoredPosition({-x, rt->anchoredPosition().y});
  const Ref<IapDiscountEntry> self(this);
  slide_ = DOAnchorPosX(*rt, x, kSlideSeconds).SetEase(Ease::kOutBack).OnComplete([self, action] {
    if (self && action) action();
  });
  IapEventLogger::LogDiscountShow();
}

void IapDiscountEntry::FixedUpdate() {
  if (!isShowFloatGuide) return;
  if (discountActivity && discountActivity->IsOnGoing()) {
    SetText(timeText, discountActivity->GetLeftTime());
    return;
  }
  // Cleared before posting, so the following ticks return early and the end of the offer is
  // announced once.
  isShowFloatGuide = false;
  Post(EventNames::HIDE_IAP_DISCOUNT_ENTRY);
}

void IapDiscountEntry::OnButtonClicked() {
  BehaviorLog::recordUserBehavior("iap_discount_btn_clk", std::string_view{}, "");
  // The pack is read from the manager at the moment of the tap, not from the payableUnit that
  // Refresh stored.
  IAPDiscountDialog::ShowDialog(scene, IapDiscountManager::PayableUnit, false, "");
  IapEventLogger::LogDiscountClick();
}

void IapDiscountEntry::OnDestroy() {
  slide_.Kill();
  // An entry destroyed before its Start has registered nothing, so there is nothing to remove.
  if (!listening_) return;
  auto& events = AppGlobals::EventDispatcher();
  events.RemoveEventListener(EventNames::SHOW_IAP_DISCOUNT_ENTRY, this,
                             &IapDiscountEntry::OnShowEvent);
  events.RemoveEventListener(EventNames::HIDE_IAP_DISCOUNT_ENTRY, this,
                             &IapDiscountEntry::OnHideEvent);
  listening_ = false;
}

// ---- FloatIAPGuideButton ----

FloatIAPGuideButton* FloatIAPGuideButton::Build(SceneObject* parent, EntryScene scene) {
  const EntryParts parts = BuildParts(parent, kObjectName, "Sprites/shop_chest_big");
  auto* entry = parts.root->AddComponent<FloatIAPGuideButton>();
  entry->scene = scene;
  entry->button = Ref<Button>(parts.button);
  entry->offText = Ref<Text>(parts.label);
  entry->timeText = Ref<Text>(parts.time);
  return entry;
}

// Discount1 is asked first and Discount3 is the fallback, so Discount1 wins when both run; scene
// plays no part in the choice. The pack and its text are renewed even when neither runs, which
// leaves payableUnit set for a tap. An Off of 3 is written as "3X".
void FloatIAPGuideButton::Checkstatus() {
  discountActivity = OngoingOffer(OfferActivity::Discount1);
  if (!discountActivity) discountActivity = OngoingOffer(OfferActivity::Discount3);
  isShowFloatGuide = discountActivity != nullptr;
  payableUnit = std::make_shared<ShopItem>(FeatureConfig::GetIAPGuidePayableUnit());
  SetText(offText, std::to_string(payableUnit->Off) + "X");
}

void FloatIAPGuideButton::Start() {
  Route(button.get(), this, &FloatIAPGuideButton::OnButtonClicked);
  // Has to run before SetActive below, which uses the flag it sets.
  Checkstatus();
  auto& events = AppGlobals::EventDispatcher();
  events.AddEventListener(EventNames::SHOW_FLOAT_IAP_GUIDE, this,
                          &FloatIAPGuideButton::OnShowEvent);
  events.AddEventListener(EventNames::HIDE_FLOAT_IAP_GUIDE, this,
                          &FloatIAPGuideButton::OnHideEvent);
  listening_ = true;
  gameObject()->SetActive(isShowFloatGuide);
}

// The event's number is not read; the state comes from Checkstatus, which also turns the countdown
// back on after an earlier hide had cleared the flag.
void FloatIAPGuideButton::OnShowEvent(AppEvent<int>&) {
  gameObject()->SetActive(true);
  // The offer that was just announced is the one to count down to.
  Checkstatus();
  BehaviorLog::recordUserBehavior("iap_float_btn_show", std::string_view{}, "");
  IapEventLogger::LogFloatShow();
}

void FloatIAPGuideButton::OnHideEvent(AppEventBase&) {
  isShowFloatGuide = false;
  gameObject()->SetActive(false);
}

void FloatIAPGuideButton::FixedUpdate() {
  if (!isShowFloatGuide) return;
  if (discountActivity && discountActivity->IsOnGoing()) {
    SetText(timeText, discountActivity->GetLeftTime());
    return;
  }
  // As in the discount entry, the flag falls first so that the hide event is posted once;
  // OnHideEvent then deactivates the object.
  isShowFloatGuide = false;
  Post(EventNames::HIDE_FLOAT_IAP_GUIDE);
}

void FloatIAPGuideButton::OnButtonClicked() {
  BehaviorLog::recordUserBehavior("iap_float_btn_clk", std::string_view{}, "");
  // Passes on the pack stored by the last Checkstatus, so the dialog sells the pack whose
  // multiplier the button shows.
  IAPGuideDialogNew::ShowDialog(
      std::make_shared<IAPGuideDialogContext>(scene, payableUnit, false, std::string()));
  IapEventLogger::LogFloatClick();
}

void FloatIAPGuideButton::OnDestroy() {
  if (!listening_) return;
  auto& events = AppGlobals::EventDispatcher();
  events.RemoveEventListener(EventNames::SHOW_FLOAT_IAP_GUIDE, this,
                             &FloatIAPGuideButton::OnShowEvent);
  events.RemoveEventListener(EventNames::HIDE_FLOAT_IAP_GUIDE, this,
                             &FloatIAPGuideButton::OnHideEvent);
  listening_ = false;
}

}  // namespace qv
