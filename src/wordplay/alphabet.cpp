/*
 * Shows one letter as text or as a sprite: SetLetter takes the text path whenever letterText is
 * alive and then leaves the image alone. An empty value blanks the output but keeps letterChar and
 * isHidden from the call before.
 */
#include "wordplay/alphabet.h"

#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qv {

void Alphabet::Awake() {
  if (!targetImage.alive()) targetImage = Ref<Image>(GetComponent<Image>());
}

void Alphabet::SetLetter(const std::string& value, bool hidden) {
  letter = value;
  if (Text* text = letterText.get()) {
    if (value.empty()) {
      text->SetText("");
      return;
    }
    std::string upper = value;
    for (char& c : upper) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    text->SetText(upper);
    letterChar = upper[0];
    isHidden = hidden;
    return;
  }
  Image* image = targetImage.get();
  if (!image) return;
  if (value.empty()) {
    image->SetEnabled(false);
    return;
  }
  letterChar = value[0];
  isHidden = hidden;
  const int count = static_cast<int>(alphabet.size());
  // With 27 sprites, 'C' gives k = 2 and a hidden letter k = 26. An index outside the table keeps
  // the previous sprite.
  int k = hidden ? count - 1 : letterChar - 'A';
  if (count > 0 && k >= 0 && k < count) image->SetSprite(alphabet[static_cast<size_t>(k)]);
  image->SetEnabled(true);
}

int Alphabet::GetLetterTextSize() const {
  const Text* text = letterText.get();
  return text ? text->fontSize() : 0;
}

void Alphabet::OnCloned(const CloneMap& map) {
  targetImage = map.Map(targetImage);
  letterText = map.Map(letterText);
}

}  // namespace qv
