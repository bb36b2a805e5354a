/*
 * Shows the result of one letter as a timed sequence that ends by closing the dialog. ShowDialog
 * packs the caller's values into a context, SetContext fills the widgets from it and builds the
 * timeline, and Dispose hands control back through the context's OnClose. The widgets come from
 * RegisterTemplate, which builds the object tree and stores the refs that SetContext reads. The
 * card pops at 1.0 s, shrinks from 2.5 s, and the dialog closes at 2.8 s.
 */
#include "events/wheel/check_letter_dialog.h"

#include <cmath>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {

DialogBase* CheckLetterDialog::ShowDialog(const std::string& letter, int count, int starCount,
                                          std::function<void()> onClose) {
  auto context = std::make_shared<CheckLetterDialogContext>();
  context->Letter = letter;
  context->Count = count;
  context->StarCount = starCount;
  context->OnClose = std::move(onClose);
  return DialogManager::ShowDialog(kName, context, DialogShowMode::kStack);
}

std::string CheckLetterDialog::MessageFor(const std::string& letter, int count) {
  // Zero and negative counts both take the miss text: ("E", 0) gives "There is no E…", ("E", 2)
  // gives "Good job!".
  return count < 1 ? "There is no " + letter + "\u2026" : "Good job!";
}

void CheckLetterDialog::Awake() { IpadAdaptedDialogBaseT<CheckLetterDialogContext>::Awake(); }

void CheckLetterDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  IpadAdaptedDialogBaseT<CheckLetterDialogContext>::SetContext(context);
  // Everything below reads the context, including the timeline that closes the dialog, so without
  // one the method stops here.
  if (!selfContext) return;
  const CheckLetterDialogContext& c = *selfContext;
  const bool found = c.Count > 0;
  // The template wires its parts after the component woke, so the scale is taken here.
  if (SceneObject* s = starGroup.get()) {
    // The laid-out scale has to be saved before the group is collapsed, because the tween at 2.5 s
    // grows the stars back to the saved value.
    oriStarScale = s->transform().localScale();
    s->transform().SetLocalScale({0, 0, 1});
  }
  if (Text* t = letterTxt.get()) t->SetText(c.Letter);
  if (Text* t = countTxt.get()) {
    t->SetText("X" + std::to_string(c.Count));
    // Hidden on a miss, so "X0" is never seen.
    t->gameObject()->SetActive(found);
  }
  if (Text* t = starCount.get()) t->SetText(std::to_string(c.StarCount));
  if (Text* t = txtMessage.get()) t->SetText(MessageFor(c.Letter, c.Count));
  if (SceneObject* p = correctParticleSystem.get()) p->SetActive(found);
  if (Image* bg = letterCardBg.get()) {
    bg->SetColor(found ? Style::kSuccess : Style::kDanger);
    // Starts transparent; the fade at 1.0 s brings the green or red card in together with the
    // sound.
    bg->SetAlpha(0);
  }
  if (SceneObject* card = letterCardRect.get()) card->transform().SetLocalScale({0.9f, 0.9f, 1});

  const Ref<CheckLetterDialog> self(this);
  // A second context on the same dialog must not leave two timelines running, each with its own
  // close.
  sequence.Kill();
  sequence = Sequence::Create();
  // Unscaled time keeps the announcement running, and closing, while the game's time scale is
  // slowed or zero.
  sequence.SetUpdate(UpdateType::kUnscaled);
  sequence.InsertCallback(1.0f, [found] {
    SoundHelper::PlaySound(found ? SoundNames::WheelRobotShowContent : SoundNames::WheelWrong, 1);
  });
  if (SceneObject* g = letterGroup.get()) {
    // Two yoyo loops make one pulse: up to 1.2 in 0.15 s and back in another 0.15 s, over by 1.3
    // s.
    sequence.Insert(1.0f, DOScale(g->transform(), 1.2f, 0.15f).SetLoops(2, LoopType::kYoyo));
  }
  if (SceneObject* card = letterCardRect.get()) {
    sequence.Insert(1.0f, DOScale(card->transform(), 1, 0.15f).SetEase(Ease::kOutBack));
  }
  if (Image* bg = letterCardBg.get()) sequence.Insert(1.0f, DOFade(*bg, 1, 0.15f));
  // Shrinks from 2.5 s to 2.8 s, so the letter is gone just as the close at kLength fires.
  if (SceneObject* g = letterGroup.get()) sequence.Insert(2.5f, DOScale(g->transform(), 0, 0.3f));
  // With no stars to show, message and count leave together with the letter. A hit with Count 2
  // and StarCount 0 goes this way too; with stars, both texts stay and the star group grows in.
  if (c.Count < 1 || c.StarCount < 1) {
    if (Text* t = txtMessage.get()) sequence.Insert(2.5f, DOScale(t->transform(), 0, 0.3f));
    if (Text* t = countTxt.get()) sequence.Insert(2.5f, DOScale(t->transform(), 0, 0.3f));
  } else {
    if (SceneObject* s = starGroup.get()) {
      sequence.Insert(2.5f, DOScale(s->transform(), oriStarScale, 0.3f).SetEase(Ease::kOutBack));
    }
    // Insert positions are absolute, so this runs before the 2.5 s tweens although it is added
    // after them; the sparks are off before the stars appear.
    sequence.InsertCallback(2.0f, [self] {
      if (self && self->correctParticleSystem) self->correctParticleSystem->SetActive(false);
    });
  }
  sequence.InsertCallback(kLength, [self] {
    if (self) self->Close(true, true);
  });
  LinkTo(sequence, *this);
}

void CheckLetterDialog::Dispose() {
  sequence.Kill();
  // The callback is copied out before the base Dispose, so it does not depend on the context
  // outliving that call. It runs last, when the caller can go on with this dialog already
  // disposed.
  std::function<void()> onClose = selfContext ? selfContext->OnClose : nullptr;
  IpadAdaptedDialogBaseT<CheckLetterDialogContext>::Dispose();
  if (onClose) onClose();
}

void CheckLetterDialog::RegisterTemplate() {
  DialogOptions options = DialogOptions::Bare();
  options.dim = true;
  RegisterDialog<CheckLetterDialog>(kName, options, [](DialogFrame& frame, CheckLetterDialog& d) {
    SceneObject* view = frame.body();
    Image* panel = UiKit::Panel(view, "Panel", {640, 760}, "Sprites/dialog_bg");
    panel->SetRaycastTarget(false);
    SceneObject* group = UiKit::Node("LetterGroup", view, {320, 320});
    RectTransform::Of(*group)->SetAnchoredPosition({0, 150});
    SceneObject* card = UiKit::Node("Card", group, {300, 300});
    Image* bg = card->AddComponent<Image>();
    bg->SetSpritePath("Sprites/rounded");
    bg->SetType(Image::Type::kSliced);
    bg->SetRaycastTarget(false);
    Text* letter = UiKit::PlacedLabel(card, "Letter", TextStyle::kOnDark, {280, 280}, {0, 0}, 200);
    letter->SetResizeTextMaxSize(200);
    letter->SetFontStyle(FontStyle::kBold);
    Text* count = UiKit::PlacedLabel(view, "Count", TextStyle::kTitle, {300, 100}, {0, -80});
    Text* message = UiKit::PlacedLabel(view, "Message", TextStyle::kHeading, {580, 90}, {0, -180});
    SceneObject* stars = UiKit::Node("Stars", view, {320, 120});
    RectTransform::Of(*stars)->SetAnchoredPosition({0, -290});
    UiKit::Picture(stars, "Star", "Sprites/star", {110, 110}, {-70, 0});
    Text* starCount = UiKit::PlacedLabel(stars, "Count", TextStyle::kTitle, {160, 110}, {60, 0});
    // Same size centre as the letter group, (0, 150), so the sparks form a ring around the card.
    SceneObject* particles = UiKit::Node("Particles", view, {420, 420});
    RectTransform::Of(*particles)->SetAnchoredPosition({0, 150});
    for (int i = 0; i < 8; ++i) {
      // The step is an eighth of a turn (pi / 4), which spreads eight sparks evenly on a circle of
      // radius 190: i = 0 lies at (190, 0), i = 2 at about (0, 190). The card's half width is 150,
      // so the spark centres clear its sides.
      const float a = static_cast<float>(i) * 0.785398f;
      UiKit::Picture(particles, "Spark" + std::to_string(i), "Sprites/star", {40, 40},
                     {190 * std::cos(a), 190 * std::sin(a)});
    }
    // SetContext tests each of these refs before use, so a part removed from the template also
    // loses its step in the timeline, while the closing callback stays.
    d.letterTxt = Ref<Text>(letter);
    d.countTxt = Ref<Text>(count);
    d.txtMessage = Ref<Text>(message);
    d.letterGroup = Ref<SceneObject>(group);
    d.starGroup = Ref<SceneObject>(stars);
    d.starCount = Ref<Text>(starCount);
    d.letterCardBg = Ref<Image>(bg);
    d.letterCardRect = Ref<SceneObject>(card);
    d.correctParticleSystem = Ref<SceneObject>(particles);
  });
}

}  // namespace qv
