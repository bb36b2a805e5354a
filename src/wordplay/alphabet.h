#pragma once
// The letter of a letter box: a picture from a table (entry k is the letter 'A' + k, the last one
// the hidden-letter picture) or, when a text is set, the letter drawn as text in upper case.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class Image;
struct Sprite;
class Text;

class Alphabet : public Component {
 public:
  std::vector<std::shared_ptr<const Sprite>> alphabet;
  Ref<Image> targetImage;  // the own picture when the template leaves it empty
  Ref<Text> letterText;    // optional
  std::string letter;
  char letterChar = 0;
  bool isHidden = false;

  void Awake() override;
  void SetLetter(const std::string& value, bool hidden);
  int GetLetterTextSize() const;
  const std::string& GetLetter() const { return letter; }

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;
};

}  // namespace qv
