/*
 * Shows the drift bottle event's announcement dialog and swings a pointer sideways while its
 * object is enabled. PopupGuide hands the event to DriftBottleManager first; ShowDialog then packs
 * event and page into a context, and SetContext wires the buttons and fills the widgets that
 * RegisterTemplate laid out. Stars and capacity come from the manager, while the countdown reads
 * the event held in the context. The pointer's hooks share one sequence and the resting position
 * stored in Awake.
 */
#include <algorithm>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "guides/activity_popup.h"
#include "levels/main_page_controller.h"
#include "services/analytics/behavior_log.h"
#include "services/server/activity_detail.h"
#include "social/bottle_ui.h"
#include "social/drift_bottle_manager.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

// The event's announcement dialog and the looping nudge of the first-show pointer.

namespace qv {
namespace {

constexpr float kBarWidth = 760;
constexpr float kBarHeight = 44;

}  // namespace

void bottle_ui::PopupGuide(std::shared_ptr<ActivityDetail> activity, const std::string& page) {
  if (!activity) return;
  // The event has to reach the manager before the dialog opens, because RefreshProgress takes the
  // capacity from there. Otherwise the label and bar could show the capacity of an earlier event
  // or of none.
  DriftBottleManager::Instance().SetEventDetail(activity);
  DriftBottleGuideDialog::ShowDialog(std::move(activity), page);
}

void DriftBottleGuideDialog::ShowDialog(std::shared_ptr<ActivityDetail> activity,
                                        std::string page) {
  auto context = std::make_shared<DriftBottleGuideDialogContext>();
  context->eventDetail = std::move(activity);
  // This flag makes SetContext and OnSendClickEvent log the auto-popup records, with Page telling
  // where the dialog popped up.
  context->IsGuide = true;
  context->Page = std::move(page);
  DialogManager::ShowDialog(bottle_names::Guide, context, DialogShowMode::kToast);
}

void DriftBottleGuideDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<DriftBottleGuideDialogContext>::SetContext(context);
  Ref<DriftBottleGuideDialog> self(this);
  if (Button* b = sendBtn.get()) {
    // Clearing first leaves one listener per button when SetContext runs again on the same dialog;
    // otherwise one tap would act twice.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self] {
      if (self) self->OnSendClickEvent();
    });
  }
  if (Button* b = closeBtn.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self] {
      if (self) self->Close(true, true);
    });
  }
  RefreshProgress();
  // Called by hand so that the countdown, which the template leaves empty, has its text before the
  // first fixed tick.
  FixedUpdate();
  if (selfContext && selfContext->IsGuide) {
    BehaviorLog::recordUserBehavior("drift_bottle_auto_popup_show", selfContext->Page);
    ActivityPopup::RecordLastActPopupTime();
  }
  BehaviorLog::recordUserBehavior("drift_bottle_dialogShow", SceneManager::ActiveSceneName());
}

void DriftBottleGuideDialog::RefreshProgress() {
  DriftBottleManager& m = DriftBottleManager::Instance();
  // At least 1 because it is the divisor below; the label still prints the unaltered capacity.
  const int capacity = std::max(1, m.maxCapacity());
  if (Text* t = progressTxt.get()) {
    t->SetText(std::to_string(m.Stars) + "/" + std::to_string(m.maxCapacity()));
  }
  if (RectTransform* bar = proRectTransform ? RectTransform::Of(*proRectTransform) : nullptr) {
    // With maxSize 760 and a capacity of 100, 50 stars give a bar 380 wide, while 5 stars give 38,
    // which is under kBarHeight and hides it. The clamp keeps the bar inside its track when saved
    // stars exceed the capacity of a smaller event.
    const float fill = std::clamp(static_cast<float>(m.Stars) / capacity, 0.f, 1.f);
    bar->SetSizeDelta({fill * maxSize, bar->sizeDelta().y});
    // A sliced bar narrower than its rounded ends would show as a dot.
    proRectTransform->SetActive(fill * maxSize >= kBarHeight);
  }
}

void DriftBottleGuideDialog::FixedUpdate() {
  if (Text* t = countDownTxt.get()) {
    t->SetText(bottle_ui::LeftTimeText(selfContext ? selfContext->eventDetail.get() : nullptr));
  }
}

void DriftBottleGuideDialog::OnSendClickEvent() {
  SoundHelper::Button();
  if (MainPageController::instance()) Close(true, true);
  bottle_ui::GoPlay();
  const std::string scene = SceneManager::ActiveSceneName();
  if (selfContext && selfContext->IsGuide) {
    BehaviorLog::recordUserBehavior("drift_bottle_auto_popup_click", selfContext->Page);
  }
  BehaviorLog::recordUserBehavior("drift_bottle_dialogClick", scene);
}

void DriftBottleGuideDialog::RegisterTemplate() {
  RegisterDialog<DriftBottleGuideDialog>(
      bottle_names::Guide, DialogOptions::Modal("Drift Bottle"),
      [](DialogFrame& frame, DriftBottleGuideDialog& d) {
        Text* cd = frame.AddText("", TextStyle::kCaption, 50);
        cd->gameObject()->SetName("CountDown");
        d.countDownTxt = cd;
        SceneObject* art = frame.AddBlock("Art", 300);
        Image* sea = UiKit::Panel(art, "Sea", {820, 280}, "Sprites/panel");
        sea->SetColor(Style::kSecondary);
        sea->SetRaycastTarget(false);
        UiKit::Picture(art, "Ripple", "Sprites/Bottle/ripple", {400, 175}, {0, -70});
        Image* bottle =
            UiKit::Picture(art, "Bottle", "Sprites/Bottle/bottle_full", {176, 220}, {0, 10});
        bottle->transform().SetLocalEulerAngles({0, 0, -12});
        UiKit::Picture(art, "Starfish", "Sprites/Bottle/starfish", {96, 96}, {250, -70});
        frame.AddSpace(Style::kSpaceS);
        // The 3 in this text is a literal, so a change to the manager's kFreePicksPerDay has to be
        // repeated here.
        frame.AddText(
            "Win stars in levels to fill your bottle, then send a message out to sea. "
            "Pick bottles from other players, 3 picks free every day!",
            TextStyle::kBody);
        SceneObject* bar = frame.AddBlock("Progress", 70);
        Image* track = UiKit::Panel(bar, "Track", {kBarWidth, kBarHeight}, "Sprites/panel");
        track->SetColor(Style::kOutline);
        SceneObject* fill = UiKit::Node("Fill", track->gameObject(), {kBarWidth, kBarHeight});
        RectTransform* frt = RectTransform::Of(*fill);
        // Both anchors sit on the track's left edge, so sizeDelta is the bar's real size, and the
        // left pivot lets a wider bar grow to the right only.
        frt->SetAnchors({0, 0.5f}, {0, 0.5f});
        frt->SetPivot({0, 0.5f});
        frt->SetAnchoredPosition({0, 0});
        Image* fimg = fill->AddComponent<Image>();
        fimg->SetSpritePath("Sprites/panel");
        fimg->SetType(Image::Type::kSliced);
        fimg->SetColor(Style::kCoinGold);
        fimg->SetRaycastTarget(false);
        d.progressImg = fimg;
        d.proRectTransform = fill;
        // Must match the track's width, so that a fill of 1 covers it exactly.
        d.maxSize = kBarWidth;
        d.progressTxt =
            UiKit::PlacedLabel(bar, "ProgressText", TextStyle::kCount, {300, 60}, {0, 0});
        frame.AddSpace(Style::kSpaceS);
        Button* play = frame.AddButton("PLAY", ButtonKind::kPrimary);
        play->gameObject()->SetName("SendButton");
        d.sendBtn = play;
        d.closeBtn = frame.closeButton();
      });
}

// --- pointer nudge --------------------------------------------------------------------------

void DriftBottlePickAnim::Awake() {
  if (RectTransform* rt = RectTransform::Of(object())) oriPos = rt->anchoredPosition();
}

void DriftBottlePickAnim::Stop() {
  // The tween dies before the position is restored, since a running one would move the object away
  // again.
  sequence.Kill();
  if (RectTransform* rt = RectTransform::Of(object())) rt->SetAnchoredPosition(oriPos);
}

void DriftBottlePickAnim::OnEnable() {
  Stop();
  RectTransform* rt = RectTransform::Of(object());
  if (!rt) return;
  sequence = Sequence::Create();
  // kToX is a target position, not an offset: from a resting x of 0 the pointer goes to -120 in
  // 0.5 seconds and back in another 0.5. The outer loop repeats that pair until Stop.
  sequence.Append(DOAnchorPosX(*rt, kToX, kHalfSwing).SetLoops(2, LoopType::kYoyo));
  sequence.SetLoops(kInfiniteLoops);
}

void DriftBottlePickAnim::OnDisable() { Stop(); }

void DriftBottlePickAnim::OnDestroy() { sequence.Kill(); }

}  // namespace qv
