/*
 * Hides the text on Awake, then plays one sequence from Start that ends by switching it off.
 */
#include "ui/fx/fade_in_out.h"

#include "engine/tween/tween_shortcuts.h"
#include "ui/widgets/color_alpha_util.h"

namespace qv {

void FadeInOut::Awake() {
  if (!targetText) targetText = GetComponent<Text>();
  ColorAlphaUtil::SetAlpha(targetText.get(), 0);
}

void FadeInOut::Start() {
  Text* text = targetText.get();
  if (!text) return;
  Ref<Text> ref(text);
  sequence_ = Sequence::Create();
  sequence_.Append(DOFade(*text, 1, 0.1f));
  sequence_.Join(DOScale(text->transform(), {1, 1, 0}, 0.2f));
  sequence_.AppendInterval(0.2f);
  // The alpha is already 1, so this only holds the text: 0.2 + 0.2 + 0.15 gives kLifetime.
  sequence_.Append(DOFade(*text, 1, 0.15f));
  sequence_.AppendCallback([ref] { ColorAlphaUtil::SetActive(ref.get(), false); });
  LinkTo(sequence_, *this);
}

}  // namespace qv
