#pragma once
// The dictionary: one page per word that has a definition, the word large above its definition,
// turned by the arrows or a horizontal swipe, with "n / m" under the pages. The title is the word
// of the page shown.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_levels.h"

namespace qv {

class Button;
class Image;
class SceneObject;
class Text;
class DictionaryDialog;
class DicPageArea;

class DicItem : public Component {
 public:
  Ref<Text> text;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;
};

class DicMoveArea : public Component {
 public:
  static constexpr float kPageWidth = 842;
  static constexpr float kSwipeMin = 10;

  std::vector<Ref<DicItem>> items;
  int index = 0;
  Vector2 startPos;
  Ref<SceneObject> content;
  Ref<DicPageArea> dicPageArea;
  Ref<DictionaryDialog> dictionaryDialog;

  void Init();
  void OnClickLastButton() { Turn(index > 0 ? 1 : 0); }
  void OnClickNextButton() { Turn(index < Count() - 1 ? -1 : 0); }
  // A release after a drag of (dx, dy) from the touch-down.
  void OnSwipe(float dx, float dy);
  int Count() const { return static_cast<int>(items.size()); }
  void Update() override;

 private:
  void Turn(int step);
  bool down_ = false;
};

class DicPageArea : public Component {
 public:
  Ref<DicMoveArea> dicMoveArea;
  Ref<Button> lastButton;
  Ref<Button> nextButton;
  Ref<SceneObject> dotArea;
  Ref<Text> pageText;
  int dots = 0;

  void Init(int count);
  void Show(int index);
};

class DictionaryDialog : public DialogBaseT<DictionaryDialogContext> {
 public:
  static constexpr float kTallHeight = 784;
  static constexpr float kShortHeight = 690;

  Ref<SceneObject> content;
  Ref<DicItem> dicItemPre;
  Ref<DicMoveArea> dicMoveArea;
  Ref<DicPageArea> dicPageArea;
  Ref<Button> closeButton;
  Ref<SceneObject> moveAreaTrans;
  Ref<Text> titleText;
  Ref<Image> showAreaImage;
  std::vector<std::string> pageWords;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void ShowTitle(int page);
  void OnDestroy() override;

  // Registers "Dialogs/DictionaryDialog".
  static void RegisterTemplate();
};

}  // namespace qv
