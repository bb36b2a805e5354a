#pragma once
// One row of a music chooser: its name, a divider below it and a mark while its music is the one
// chosen. Tapping the row flips the choice: the row's music starts (with the usual fade) or the
// music stops.
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class Button;
class Image;
class RectTransform;
class Text;

class SoundItem : public Component {
 public:
  Ref<Button> selectBtn;
  Ref<Text> soundName;
  Ref<SceneObject> line;
  Ref<Image> selectImage;
  Ref<Text> defaultText;
  Ref<RectTransform> selfRect;
  std::string itemName;
  std::function<void()> SelectCallback;
  bool isPlaying = false;

  void Awake() override;
  void OnDestroy() override;

  void Init(std::string name, bool selected, bool last, std::function<void()> callback);
  void OnSelectClicked();

 private:
  void ShowSelected(bool selected);
};

}  // namespace qv
