/*
 * Plays two story scenes in which a woman speaks and a tap leads on. BuildStory creates the parts
 * both share, and each RegisterTemplate stores them in its dialog. SetContext then resets the
 * speech, binds the button and starts a tween sequence that brings in the scene, opens the bubble,
 * types the text and blinks the tap hint. A tap during the speech speeds the sequence up, and one
 * after it moves on: the prelude opens BackStoryDialog, which in turn just closes. Dispose kills
 * both sequences before the base class cleans up.
 */
#include "guides/back_story.h"

#include "engine/fx/skeleton_graphic.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

constexpr const char* kTapHint = "Tap to continue";
constexpr float kBlink = 0.8f;
// Pause between the end of the typing and the start of the blinking hint.
constexpr float kAfterSay = 0.3f;
constexpr Vector2 kWomanSize{520, 760};
// Height of the pavement, and so also the height at which the house stands.
constexpr float kGround = 300;
// Measured from the left edge to the woman's centre. At 520 wide she spans -560 to -40, fully
// outside the screen.
constexpr float kWomanHiddenX = -300;

// Blinks the tap hint until the dialog goes.
Sequence BlinkTapText(const Ref<Text>& tap) {
  Sequence blink = Sequence::Create();
  if (Text* t = tap.get()) {
    blink.Append(DOFade(*t, 1, kBlink)).Append(DOFade(*t, 0, kBlink));
  }
  // One blink takes 1.6 seconds, 0.8 in and 0.8 out, and -1 repeats it without end, so whoever
  // holds the sequence has to kill it. Unscaled time keeps it going while game time is paused.
  blink.SetLoops(-1).SetUpdate(UpdateType::kUnscaled);
  return blink;
}

// Plays one animation through and queues the other to loop after it, both on track 0.
void Play(const Ref<SkeletonGraphic>& woman, const char* once, const char* loop) {
  SkeletonGraphic* w = woman.get();
  if (!w) return;
  w->SetAnimation(0, once, false);
  w->AddAnimation(0, loop, true, 0);
}

// Plain pointers used only to carry the parts from BuildStory to the template, which copies them
// into the dialog's members. The struct owns nothing.
struct StoryParts {
  SkeletonGraphic* woman = nullptr;
  RectTransform* womanRect = nullptr;
  RectTransform* bubble = nullptr;
  Text* say = nullptr;
  Text* tap = nullptr;
  Button* button = nullptr;
};

// The parts both scenes share: the woman standing on the bottom edge, her bubble above her, the
// tap hint and a full-screen button over everything.
// The prelude's bubble grows only to half its size, so it is built twice as large.
StoryParts BuildStory(SceneObject* root, float womanX, Vector2 bubbleAt, float bubbleScale) {
  StoryParts parts;
  SceneObject* womanObj = UiKit::Node("Woman", root, kWomanSize);
  RectTransform* rect = RectTransform::Of(*womanObj);
  // Anchored to the bottom left corner with the pivot at her feet, so x is the distance of her
  // centre from the left edge and y the height of her feet.
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetPivot({0.5f, 0});
  rect->SetAnchoredPosition({womanX, 260});
  parts.womanRect = rect;
  parts.woman = womanObj->AddComponent<SkeletonGraphic>();
  parts.woman->SetRaycastTarget(false);
  parts.woman->SetSkeletonData(BackStoryWoman::kSkeleton);
  // Starts with pose 2 so that a picture is there before the first animation starts; FollowPoses
  // swaps it from then on.
  Image* pose =
      UiKit::Picture(womanObj, "Pose", std::string(BackStoryWoman::kPosePrefix) + "2", kWomanSize);
  UiKit::Stretch(pose->gameObject());
  BackStoryWoman::FollowPoses(*parts.woman);

  const Vector2 size{780, 300};
  SceneObject* bubble = UiKit::Node("SayBubble", root, size);
  RectTransform* brt = RectTransform::Of(*bubble);
  brt->SetAnchoredPosition(bubbleAt);
  Image* panel = UiKit::Panel(bubble, "Panel", size, "Sprites/dialog_bg");
  panel->SetRaycastTarget(false);
  parts.bubble = brt;
  parts.say = UiKit::Label(bubble, "Text", "", TextStyle::kBody, {size.x - 80, size.y - 60});
  parts.say->SetSupportRichText(true);
  parts.say->SetFontSize(Style::kFontButton);
  // The scale goes on the children because the bubble's own scale is animated from 0. In the
  // prelude, 2 inside times 0.5 outside shows them at normal size.
  for (SceneObject* inner : {panel->gameObject(), parts.say->gameObject()}) {
    inner->transform().SetLocalScale(Vector3(bubbleScale, bubbleScale, 1));
  }
  parts.say->SetColor(Style::kTextDark);

  parts.tap = UiKit::Label(root, "TapText", kTapHint, TextStyle::kHeading, {900, 100});
  parts.tap->SetColor(Style::kSurface);
  RectTransform* trt = RectTransform::Of(parts.tap->object());
  trt->SetAnchors({0.5f, 0}, {0.5f, 0});
  trt->SetAnchoredPosition({0, 140});

  // Added last so that it lies above the other parts and catches taps anywhere.
  SceneObject* full = UiKit::Node("ContinueButton", root, {1080, 1920});
  UiKit::Stretch(full);
  Image* catcher = full->AddComponent<Image>();
  // Fully transparent: the image is there only to give the button an area that can be hit.
  catcher->SetColor(Color(0, 0, 0, 0));
  parts.button = full->AddComponent<Button>();
  return parts;
}

void ResetSpeech(const Ref<Text>& tap, const TransformRef<RectTransform>& bubble,
                 const Ref<Text>& say) {
  // Puts the speech back to its start: hint invisible, bubble shrunk to nothing, text empty. The
  // sequence animates from these values, so this has to run before it is built.
  if (Text* t = tap.get()) t->SetAlpha(0);
  if (RectTransform* b = bubble.get()) b->SetLocalScale(Vector3(0, 0, 1));
  if (Text* s = say.get()) s->SetText("");
}

}  // namespace

void BackStoryWoman::RegisterData() {
  // Both templates call this, so the second call finds the data and returns.
  if (SkeletonGraphic::FindData(kSkeleton)) return;
  // Greeting, talking, cheering and waving; the picture is the pose child's, not the graphic's.
  SkeletonGraphic::RegisterData(
      {kSkeleton, {{"1", {0.8f}}, {"2", {1.2f}}, {"3", {0.8f}}, {"4", {1.2f}}}, ""});
}

void BackStoryWoman::FollowPoses(SkeletonGraphic& woman) {
  // The listener keeps a Ref rather than the raw pointer and checks it on each start, so a
  // destroyed object or a missing "Pose" child is skipped.
  Ref<SceneObject> holder(woman.gameObject());
  woman.AddStartListener([holder](SkeletonTrackEntry& entry) {
    SceneObject* object = holder.get();
    SceneObject* pose = object ? object->FindChild("Pose") : nullptr;
    if (Image* image = pose ? pose->GetComponent<Image>() : nullptr) {
      // Starting animation "3" shows the picture whose path is the pose prefix followed by 3.
      image->SetSpritePath(std::string(kPosePrefix) + entry.animation());
    }
  });
}

// ---- the prelude ----

void BackStoryPrelude::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<BackStoryPreludeContext>::SetContext(context);
  ResetSpeech(tapText, sayBubble, sayText);
  if (Button* b = continueButton.get()) {
    // Clearing first keeps a single listener when the context is set more than once; two would
    // handle each tap twice.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &BackStoryPrelude::OnContinueClicked);
  }
  Show();
}

void BackStoryPrelude::Show() {
  // Stops an earlier run, so that two sequences do not move the same parts.
  sequence.Kill();
  sequence = Sequence::Create();
  sequence.AppendInterval(0.1f);
  if (RectTransform* r = womanRect.get()) {
    sequence.Append(DOAnchorPosX(*r, kWomanX, 0.5f).SetEase(Ease::kOutCubic));
  } else {
    // A missing part is replaced by a wait of the same length, here and below, so the later steps
    // keep their times. Typing starts after 0.1 + 0.5 + 0.5 = 1.1 seconds.
    sequence.AppendInterval(0.5f);
  }
  const Ref<SkeletonGraphic> w = woman;
  sequence.AppendCallback([w] { Play(w, "1", "2"); });
  if (RectTransform* b = sayBubble.get()) {
    sequence.Append(DOScale(*b, 0.5f, 0.5f));
  } else {
    sequence.AppendInterval(0.5f);
  }
  if (Text* t = sayText.get()) {
    sequence.Append(DOText(*t, kText, kTypeSeconds, true));
  } else {
    sequence.AppendInterval(kTypeSeconds);
  }
  // The callbacks hold a Ref and test it, since they may run after the dialog is gone.
  const Ref<BackStoryPrelude> self(this);
  sequence.AppendCallback([self] {
    // From here on a tap continues the story instead of speeding it up.
    if (self) self->isSayEnd = true;
  });
  sequence.AppendInterval(kAfterSay);
  sequence.AppendCallback([self] {
    if (!self) return;
    self->fadeSequence.Kill();
    self->fadeSequence = BlinkTapText(self->tapText);
  });
  sequence.SetUpdate(UpdateType::kUnscaled);
}

Sequence BackStoryPrelude::GetShowAnimation() {
  Sequence show = Sequence::Create();
  SceneObject* view = viewTransform.get();
  // Without a view or a canvas group the returned sequence is empty and the dialog appears without
  // a fade.
  CanvasGroup* group = view ? view->GetComponent<CanvasGroup>() : nullptr;
  if (group) {
    group->SetAlpha(0);
    show.Append(DOFade(*group, 1, 0.1f));
  }
  return show;
}

void BackStoryPrelude::OnContinueClicked() {
  if (!isSayEnd) {
    // The sequence is sped up, not skipped, so its callbacks still run in order and isSayEnd is
    // still set by the one after the typing.
    sequence.SetTimeScale(kSpeedUp);
    return;
  }
  // Ignores further taps while closing, which would otherwise open the next dialog and run
  // NextAction again.
  if (IsClosing()) return;
  // The next scene is stacked before this one closes, so there is no moment without a story dialog
  // between them.
  DialogManager::ShowDialog(DialogNames::BackStoryDialog, nullptr, DialogShowMode::kStack);
  if (selfContext && selfContext->NextAction) selfContext->NextAction();
  Close(false, false);
}

void BackStoryPrelude::Dispose() {
  if (Button* b = continueButton.get()) b->onClick().RemoveAllListeners();
  // Both sequences are stopped before the base class disposes; the blinking one would otherwise
  // repeat without end. Empty handles replace them so nothing refers to the old runs.
  sequence.Kill();
  fadeSequence.Kill();
  sequence = Sequence();
  fadeSequence = Sequence();
  DialogBaseT<BackStoryPreludeContext>::Dispose();
}

void BackStoryPrelude::RegisterTemplate() {
  BackStoryWoman::RegisterData();
  RegisterDialog<BackStoryPrelude>(
      DialogNames::BackStoryPrelude, DialogOptions::Bare(),
      [](DialogFrame& frame, BackStoryPrelude& d) {
        SceneObject* root = frame.root();
        UiKit::Dim(root);
        root->AddComponent<CanvasGroup>();
        // The woman starts at the hidden position and Show slides her to kWomanX. The scale of 2
        // belongs with the 0.5 that Show gives the bubble; change them together.
        StoryParts parts = BuildStory(root, kWomanHiddenX, {100, 420}, 2);
        d.woman = parts.woman;
        d.womanRect = parts.womanRect;
        d.sayBubble = parts.bubble;
        d.sayText = parts.say;
        d.tapText = parts.tap;
        d.continueButton = parts.button;
      });
}

// ---- the first day ----

void BackStoryDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<DialogContextBase>::SetContext(context);
  ResetSpeech(tapText, sayBubble, sayText);
  if (Button* b = continueButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &BackStoryDialog::OnContinueClicked);
  }
  ShowAnim();
}

// Works like the prelude's Show, but the street moves instead of the woman. Typing starts after
// 0.5 + 1.0 + 0.5 = 2 seconds.
void BackStoryDialog::ShowAnim() {
  sequence.Kill();
  sequence = Sequence::Create();
  sequence.AppendInterval(0.5f);
  if (RectTransform* b = building.get()) {
    // The street hangs by its top edge and is kBuildingY high, so raising it by that much brings
    // its lower edge exactly to the bottom of the screen.
    sequence.Append(DOAnchorPosY(*b, kBuildingY, 1.0f).SetEase(Ease::kOutCubic));
  } else {
    sequence.AppendInterval(1.0f);
  }
  const Ref<SkeletonGraphic> w = woman;
  sequence.AppendCallback([w] {
    // Animation "1" plays once while the bubble grows, and "2" loops during the typing. They are
    // started separately here so that the change falls on the end of the bubble's growth.
    if (w) w->SetAnimation(0, "1", false);
  });
  if (RectTransform* b = sayBubble.get()) {
    sequence.Append(DOScale(*b, 1.0f, 0.5f));
  } else {
    sequence.AppendInterval(0.5f);
  }
  sequence.AppendCallback([w] {
    if (w) w->SetAnimation(0, "2", true);
  });
  if (Text* t = sayText.get()) {
    sequence.Append(DOText(*t, kText, BackStoryPrelude::kTypeSeconds, true));
  } else {
    sequence.AppendInterval(BackStoryPrelude::kTypeSeconds);
  }
  const Ref<BackStoryDialog> self(this);
  sequence.AppendCallback([self] {
    if (self) self->isSayEnd = true;
  });
  sequence.AppendInterval(kAfterSay);
  sequence.AppendCallback([self] {
    if (!self) return;
    // Once the speech is over she plays "3" once and then loops "4" until the dialog goes.
    Play(self->woman, "3", "4");
    self->fadeSequence.Kill();
    self->fadeSequence = BlinkTapText(self->tapText);
  });
  sequence.SetUpdate(UpdateType::kUnscaled);
}

void BackStoryDialog::OnContinueClicked() {
  if (isSayEnd) {
    // The closing check keeps a second tap from closing the dialog twice.
    if (!IsClosing()) Close(true, true);
    return;
  }
  sequence.SetTimeScale(BackStoryPrelude::kSpeedUp);
}

void BackStoryDialog::Dispose() {
  if (Button* b = continueButton.get()) b->onClick().RemoveAllListeners();
  // Stops the endless blinking and any unfinished speech before the base class disposes of the
  // dialog.
  sequence.Kill();
  fadeSequence.Kill();
  sequence = Sequence();
  fadeSequence = Sequence();
  DialogBaseT<DialogContextBase>::Dispose();
}

void BackStoryDialog::RegisterTemplate() {
  BackStoryWoman::RegisterData();
  RegisterDialog<BackStoryDialog>(
      DialogNames::BackStoryDialog, DialogOptions::Bare(),
      [](DialogFrame& frame, BackStoryDialog& d) {
        SceneObject* root = frame.root();
        UiKit::Dim(root, Style::kCoinGoldLight);
        // Hung by its top edge from the bottom of the screen, the street rises into view: the
        // building stands on its pavement.
        SceneObject* street = UiKit::Node("Building", root, {1080, kBuildingY});
        RectTransform* brt = RectTransform::Of(*street);
        brt->SetAnchors({0.5f, 0}, {0.5f, 0});
        brt->SetPivot({0.5f, 1});
        // At y = 0 the top edge sits on the bottom of the screen, so the whole street starts out
        // of sight below it.
        brt->SetAnchoredPosition({0, 0});
        d.building = brt;
        Image* house = UiKit::Picture(street, "House", "Sprites/BackStory/building", {1080, 1500});
        RectTransform* hrt = RectTransform::Of(house->object());
        hrt->SetAnchors({0.5f, 0}, {0.5f, 0});
        hrt->SetPivot({0.5f, 0});
        // Stands the house on top of the pavement: within the street it reaches from 300 to 300 +
        // 1500 = 1800.
        hrt->SetAnchoredPosition({0, kGround});
        Image* ground = UiKit::Panel(street, "Pavement", {1080, kGround}, "Sprites/rounded");
        ground->SetColor(Style::kDisabledDark);
        ground->SetRaycastTarget(false);
        RectTransform* grt = RectTransform::Of(ground->object());
        grt->SetAnchors({0.5f, 0}, {0.5f, 0});
        grt->SetPivot({0.5f, 0});
        grt->SetAnchoredPosition({0, 0});
        // The woman is in view from the start, spanning 40 to 560, so womanRect is not stored
        // here. The scale is 1 because ShowAnim grows the bubble to its full size.
        StoryParts parts = BuildStory(root, 300, {100, 500}, 1);
        d.woman = parts.woman;
        d.sayBubble = parts.bubble;
        d.sayText = parts.say;
        d.tapText = parts.tap;
        d.continueButton = parts.button;
      });
}

}  // namespace qv
