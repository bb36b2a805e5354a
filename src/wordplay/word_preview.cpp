/*
 * Shows the swiped letters on a label that widens with them, then plays the verdict. FadeIn opens
 * a swipe, SetLetters and AddLetter change the text, and SetResult picks the background and runs
 * the ending for that result. Visibility is carried by the canvas group's opacity, which the fades
 * and SetActive both write. The running fade is kept in fadeSequence so that a new one can stop it
 * first.
 */
#include "wordplay/word_preview.h"

#include "core/events/event_names.h"
#include "core/util/app_globals.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace qv {

void WordPreviewItem::Awake() {
  if (!rect.alive()) rect = Ref<SceneObject>(gameObject());
  if (!backgroundImage.alive()) backgroundImage = Ref<Image>(GetComponent<Image>());
}

void WordPreviewItem::SetLetters(const std::string& letters) {
  if (Text* label = letterLabel.get()) label->SetText(letters);
  if (RectTransform* r = rect.alive() ? RectTransform::Of(*rect) : nullptr) {
    // Width follows the string's byte count, and the height is kept: "CAT" gives 63 * 3 + 100 =
    // 289.
    r->SetSizeDelta(
        {kLetterWidth * static_cast<float>(letters.size()) + kPadding, r->sizeDelta().y});
  }
}

void WordPreviewItem::UpdateBackground(std::shared_ptr<const Sprite> sprite) {
  if (Image* bg = backgroundImage.get()) {
    // A null sprite leaves the current picture in place.
    if (sprite) bg->SetSprite(std::move(sprite));
  }
}

void WordPreviewItem::OnCloned(const CloneMap& map) {
  // The copied references still point into the source object, so each is mapped to its counterpart
  // in the clone.
  rect = map.Map(rect);
  backgroundImage = map.Map(backgroundImage);
  letterLabel = map.Map(letterLabel);
}

void WordPreview::Awake() {
  instance_ = Ref<WordPreview>(this);
  if (!canvasGroup.alive()) canvasGroup = Ref<CanvasGroup>(GetComponent<CanvasGroup>());
  // Sets the normal background and starts a fade out, so the preview ends up transparent after
  // waking.
  SetResult(WordPreviewResult::Normal);
}

void WordPreview::OnDestroy() {
  KillFade();
  // Cleared only while it still points here, so a preview that has since taken over stays
  // registered.
  if (instance_.get() == this) instance_.reset();
}

void WordPreview::SetText(const std::optional<std::string>& text) { SetLetters(text.value_or("")); }

void WordPreview::SetLetters(const std::string& value) {
  letters = value;
  if (WordPreviewItem* item = previewItem.get()) item->SetLetters(letters);
  SetLetterTexts();
}

void WordPreview::AddLetter(const std::string& letter) {
  letters += letter;
  if (WordPreviewItem* item = previewItem.get()) item->SetLetters(letters);
}

// Killing a fade leaves the opacity where it stopped, which is why the methods that start a new
// one set it to 1 afterwards.
void WordPreview::KillFade() {
  if (fadeSequence.IsActive()) fadeSequence.Kill();
  fadeSequence = Sequence();
}

void WordPreview::FadeIn() {
  KillFade();
  if (CanvasGroup* g = canvasGroup.get()) g->SetAlpha(1);
  object().SetActive(true);
  // Sets only the picture. SetResult with Normal would start a fade out at once.
  SetBackground(WordPreviewResult::Normal);
}

void WordPreview::FadeOut() {
  KillFade();
  CanvasGroup* g = canvasGroup.get();
  if (!g) return;
  g->SetAlpha(1);
  fadeSequence = Sequence::Create();
  fadeSequence.AppendInterval(0.2f);
  fadeSequence.Append(DOFade(*g, 0, 0.2f));
  // Hidden means transparent: the object stays on so the next swipe can fade it in.
  fadeSequence.AppendCallback([this] {
    if (CanvasGroup* group = canvasGroup.get()) group->SetAlpha(0);
  });
  LinkTo(fadeSequence, object());
}

void WordPreview::SetActive(bool on) {
  // Changes opacity only; the object itself is not switched.
  if (CanvasGroup* g = canvasGroup.get()) g->SetAlpha(on ? 1.f : 0.f);
}

bool WordPreview::GetActive() const {
  const CanvasGroup* g = canvasGroup.get();
  // Still true during the 0.2 s hold of FadeOut, and false once the opacity starts to drop.
  return g && g->alpha() == 1;
}

void WordPreview::SetBackground(WordPreviewResult result) {
  const size_t i = static_cast<size_t>(result);
  if (WordPreviewItem* item = previewItem.get()) {
    // The enum value is the index, so backgroundSprites must follow the enum's order. A list that
    // is too short keeps the current picture.
    if (i < backgroundSprites.size()) item->UpdateBackground(backgroundSprites[i]);
  }
}

// The callback runs for Yes and Repeat only; the other results ignore it.
void WordPreview::SetResult(WordPreviewResult result, std::function<void()> callback) {
  SetBackground(result);
  AppEventDispatcher& bus = AppGlobals::EventDispatcher();
  SceneObject* itemObject = previewItem.alive() ? previewItem->gameObject() : nullptr;
  switch (result) {
    case WordPreviewResult::Yes: {
      KillFade();
      Sequence yes = Sequence::Create();
      yes.Append(DOScale(transform(), 1.1f, 0.2f));
      yes.Append(DOScale(transform(), 1.0f, 0.2f));
      // Runs after the 0.4 s bounce: the event goes out first, then the callback, then the fade.
      // The letters are read at this moment.
      yes.AppendCallback([this, itemObject, callback] {
        AppGlobals::EventDispatcher().DispatchEventWith(
            EventNames::FIND_YES_WORD, Ref<SceneObject>(itemObject), std::string(letters));
        if (callback) callback();
        FadeOut();
      });
      LinkTo(yes, object());
      break;
    }
    case WordPreviewResult::Repeat:
      HandleRepeat(std::move(callback));
      break;
    case WordPreviewResult::Bonus:
      bus.DispatchEventWith(EventNames::FIND_EXTRA_WORD, Ref<SceneObject>(itemObject),
                            std::string(letters));
      SetActive(false);
      break;
    case WordPreviewResult::Normal:
    case WordPreviewResult::Wrong:
      FadeOut();
      break;
  }
}

void WordPreview::HandleRepeat(std::function<void()> callback) {
  KillFade();
  CanvasGroup* g = canvasGroup.get();
  if (g) g->SetAlpha(1);
  fadeSequence = Sequence::Create();
  fadeSequence.Append(DOScale(transform(), 1.1f, 0.2f));
  fadeSequence.Append(DOScale(transform(), 1.0f, 0.2f));
  if (g) fadeSequence.Append(DOFade(*g, 0, 0.2f));
  // Time 0.2 is the peak of the bounce, so the callback comes before the shrink and the fade.
  if (callback) fadeSequence.InsertCallback(0.2f, callback);
  fadeSequence.AppendCallback([this] { SetActive(false); });
  LinkTo(fadeSequence, object());
}

void WordPreview::SetLetterTexts() {
  if (layoutGroupChildren.empty()) return;
  for (size_t k = 0; k < layoutGroupChildren.size(); ++k) {
    Text* text = layoutGroupChildren[k].get();
    if (!text) continue;
    if (letters.empty()) {
      text->SetText("");
      text->object().SetActive(false);
    } else if (k < letters.size()) {
      // One byte per text: "CAT" over five children fills the first three and switches off the
      // other two.
      text->SetText(std::string(1, letters[k]));
      text->object().SetActive(true);
    } else {
      text->object().SetActive(false);
    }
  }
}

}  // namespace qv
