/*
 * Builds the bottle widget and keeps it in step with the event. Build creates the node tree
 * inactive; Init or Setup then decides from the activity whether it shows, and Refresh draws the
 * star counts held by DriftBottleManager. Start connects the tap and the manager's reset signal,
 * and OnDestroy releases the signal and the running animation. A tap opens the info dialog, after
 * a login if one is needed.
 */
#include <algorithm>

#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/account/user_session.h"
#include "services/analytics/behavior_log.h"
#include "services/server/activity_detail.h"
#include "social/bottle_ui.h"
#include "social/drift_bottle_manager.h"
#include "ui/audio/sound_helper.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

// The bottle widget: how full the bottle is, and the way into the event's info dialog.

namespace qv {
namespace {

constexpr const char* kGuideShownKey = "first_show_drift_bottle";
constexpr float kFillWidth = 150;

}  // namespace

DriftBottleCollector* DriftBottleCollector::Build(SceneObject* parent,
                                                  const std::string& clickLabel) {
  SceneObject* root = UiKit::Node("DriftBottleCollector", parent, {200, 250});
  Image* hit = root->AddComponent<Image>();
  // The fully transparent image gives the button a tap area covering the whole widget.
  hit->SetColor(Color{0, 0, 0, 0});
  Button* button = root->AddComponent<Button>();
  button->SetTargetGraphic(hit);
  auto* c = root->AddComponent<DriftBottleCollector>();
  c->eventButton = button;
  c->clickLable = clickLabel;
  // The order matters: Refresh takes index 0 for a bottle still filling and index 1 for a full
  // one.
  c->bottleSprites = {"Sprites/Bottle/bottle_empty", "Sprites/Bottle/bottle_full"};
  SceneObject* glow = UiKit::Node("StarGlow", root, {190, 190});
  RectTransform::Of(*glow)->SetAnchoredPosition({0, 30});
  Image* g = glow->AddComponent<Image>();
  g->SetSpritePath("Sprites/red_dot");
  g->SetColor(Color{1.f, 0.85f, 0.3f, 0.35f});
  g->SetRaycastTarget(false);
  c->starParticle = glow;
  c->bottleImg = UiKit::Picture(root, "Bottle", c->bottleSprites[0], {128, 160}, {0, 30});
  Image* track = UiKit::Panel(root, "Track", {kFillWidth + 16, 34}, "Sprites/panel");
  RectTransform::Of(*track->gameObject())->SetAnchoredPosition({0, -80});
  track->SetColor(Style::kTextDark);
  track->SetRaycastTarget(false);
  SceneObject* fill = UiKit::Node("Mask", track->gameObject(), {0, 26});
  RectTransform* frt = RectTransform::Of(*fill);
  // Anchor and pivot sit on the left edge, so a growing width extends the bar to the right only.
  // The track is 166 wide: 8 of margin, up to 150 of fill, and 8 of margin.
  frt->SetAnchors({0, 0.5f}, {0, 0.5f});
  frt->SetPivot({0, 0.5f});
  frt->SetAnchoredPosition({8, 0});
  Image* f = fill->AddComponent<Image>();
  f->SetSpritePath("Sprites/panel");
  f->SetType(Image::Type::kSliced);
  f->SetColor(Style::kCoinGold);
  f->SetRaycastTarget(false);
  c->maskTransform = fill;
  c->minSize = 0;
  c->maxSize = kFillWidth;
  c->progressTxt = UiKit::PlacedLabel(track->gameObject(), "Progress", TextStyle::kOnDark,
                                      {kFillWidth, 34}, {0, 0}, 24);
  // The first-show mark: an arrow beside the bottle, nudging towards it. The holder spans the
  // widget, so mirroring it puts the arrow on the other side, pointing and moving the other way.
  SceneObject* guide = UiKit::Node("Guide", root, {200, 250});
  SceneObject* pointer = UiKit::Node("Pointer", guide, {96, 72});
  RectTransform* prt = RectTransform::Of(*pointer);
  prt->SetAnchors({0, 0.5f}, {0, 0.5f});
  prt->SetAnchoredPosition({-40, -15});
  Image* arrow = pointer->AddComponent<Image>();
  arrow->SetSpritePath("Sprites/Bottle/pointer");
  arrow->SetRaycastTarget(false);
  pointer->AddComponent<DriftBottlePickAnim>();
  guide->SetActive(false);
  c->guideRect = guide;
  root->SetActive(false);
  return c;
}

DriftBottleCollector* bottle_ui::BuildHomeWidget(SceneObject* page) {
  DriftBottleCollector* c = DriftBottleCollector::Build(page, "home_page");
  RectTransform* rt = RectTransform::Of(*c->gameObject());
  rt->SetAnchors({1, 1}, {1, 1});
  rt->SetAnchoredPosition({-130, -640});
  // Makes Start call Init, since the page does not have to do it for this widget.
  c->initOnStart = true;
  // Inactive objects never start: the home widget stays active until Init decides.
  c->gameObject()->SetActive(true);
  return c;
}

void DriftBottleCollector::Start() {
  if (initOnStart) Init();
  // The listener may be called after this widget is gone, so it holds a Ref and tests it before
  // use.
  Ref<DriftBottleCollector> self(this);
  resetListener_ = DriftBottleManager::Instance().SubscribeReset([self] {
    if (self) self->Refresh(true, 0);
  });
  if (Button* b = eventButton.get()) {
    // Clearing first leaves this handler as the button's only listener, so one tap is handled
    // once.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &DriftBottleCollector::OnDriftBottleClick);
  }
}

void DriftBottleCollector::OnDestroy() {
  // Stops a fill still running, which would go on resizing a bar that is being destroyed.
  fillSeq_.Kill();
  if (resetListener_) DriftBottleManager::Instance().UnsubscribeReset(resetListener_);
}

void DriftBottleCollector::Init() {
  SceneObject* self = gameObject();
  // In test mode the widget shows without an activity, and FixedUpdate skips its check for the
  // event's end to match.
  if (AppGlobals::isTestEvent) {
    self->SetActive(true);
    return;
  }
  eventDetail = bottle_ui::CurrentActivity();
  if (!eventDetail) {
    self->SetActive(false);
    return;
  }
  // The manager gets the activity before Refresh reads the stars and capacity from it.
  DriftBottleManager::Instance().SetEventDetail(eventDetail);
  // Without isAutoSetting only the visibility is settled here; the counts are drawn when the owner
  // calls Setup.
  if (!isAutoSetting) {
    self->SetActive(eventDetail->IsOnGoing());
    return;
  }
  if (!eventDetail->IsOnGoing()) {
    self->SetActive(false);
    return;
  }
  self->SetActive(true);
  Refresh(true, 0);
  ShowAndLog();
}

// Hides the widget and returns false when no event is running. It does not activate a hidden
// widget, so Init has to come first. With showAll false the newly earned stars are held back, for
// DoubleSetup to add with an animation.
bool DriftBottleCollector::Setup(bool showAll) {
  if (!eventDetail || !eventDetail->IsOnGoing()) {
    gameObject()->SetActive(false);
    return false;
  }
  Refresh(showAll, 0);
  ShowAndLog();
  return true;
}

void DriftBottleCollector::DoubleSetup() { Refresh(true, 0.64f); }

void DriftBottleCollector::ShowAndLog() {
  BehaviorLog::recordUserBehavior("driftBottle_show_" + clickLable, std::string_view{});
  // The mark is recorded as shown at its first display, not at the tap, so it appears once per
  // stored preferences even if the player ignores it.
  if (!PrefsStore::GetBool(kGuideShownKey, false)) {
    if (SceneObject* g = guideRect.get()) {
      // The arrow comes from the side of the screen with room for it.
      const bool onLeftHalf = transform().position().x < 0;
      g->transform().SetLocalScale({onLeftHalf ? -1.f : 1.f, 1, 1});
      g->SetActive(true);
    }
    PrefsStore::SetBool(kGuideShownKey, true);
  }
}

void DriftBottleCollector::Refresh(bool showAll, float duration) {
  DriftBottleManager& m = DriftBottleManager::Instance();
  // At least 1, so the division below cannot be by zero.
  const int capacity = std::max(1, m.maxCapacity());
  // With 12 stars of which 4 are new, showAll false displays 8 and a later DoubleSetup moves the
  // bar on to 12.
  const int shown = showAll ? m.Stars : m.Stars - m.AddStarsCount;
  // While new stars are held back the bottle is not drawn full, even if they fill it; that waits
  // for the refresh that shows them all.
  const bool full = (showAll || m.AddStarsCount == 0) && m.IsFull();
  if (Image* img = bottleImg.get(); img && bottleSprites.size() == 2) {
    img->SetSpritePath(bottleSprites[full ? 1 : 0]);
  }
  if (SceneObject* p = starParticle.get()) p->SetActive(full);
  if (Text* t = progressTxt.get()) {
    t->SetText(full ? std::string("Finished")
                    : std::to_string(shown) + "/" + std::to_string(m.maxCapacity()));
  }
  RectTransform* mask = maskTransform ? RectTransform::Of(*maskTransform) : nullptr;
  if (!mask) return;
  // The clamp keeps the bar inside its track. With widths 0 to 150, 30 stars of 100 give 0.3 and a
  // width of 45, while 120 of 100 stop at 150.
  const float ratio = std::clamp(static_cast<float>(shown) / capacity, 0.f, 1.f);
  const Vector2 size{minSize + ratio * (maxSize - minSize), mask->sizeDelta().y};
  // Must precede both ways of setting the size, or an older animation would overwrite the new
  // width.
  fillSeq_.Kill();
  if (duration <= 0) {
    mask->SetSizeDelta(size);
    return;
  }
  fillSeq_ = Sequence::Create();
  fillSeq_.Append(DOSizeDelta(*mask, size, duration).SetEase(Ease::kOutQuad));
}

void DriftBottleCollector::FixedUpdate() {
  // Collects the fixed steps and checks about once a second, hiding the widget when the event ends
  // while the page is open.
  countDownTemp += Time::fixedDeltaTime();
  if (countDownTemp < 1) return;
  countDownTemp = 0;
  if (AppGlobals::isTestEvent) return;
  if (!eventDetail || !eventDetail->IsOnGoing()) gameObject()->SetActive(false);
}

void DriftBottleCollector::OpenInfo() {
  if (eventDetail) {
    DriftBottleInfoDialog::ShowDialog(eventDetail);
  } else {
    gameObject()->SetActive(false);
  }
}

void DriftBottleCollector::OnDriftBottleClick() {
  SoundHelper::Button();
  // A tap puts the first-show arrow away, whether or not the login then succeeds.
  if (SceneObject* g = guideRect.get()) g->SetActive(false);
  Ref<DriftBottleCollector> self(this);
  if (UserSession::IsLoggedIn()) {
    OpenInfo();
  } else {
    // The dialog opens from the gate's success callback, which may run later; the Ref guards
    // against the widget having been destroyed by then.
    LoginGate gate(
        eventButton.get(), gameObject(),
        [self] {
          if (self) self->OpenInfo();
        },
        nullptr);
    gate.Login();
  }
  BehaviorLog::recordUserBehavior("driftBottle_click", std::string_view{});
}

}  // namespace qv
