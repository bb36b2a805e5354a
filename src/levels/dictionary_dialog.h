#pragma once
// The dictionary: one page per word that has a definition, the word large and centred over its
// definition (wrapped within the page's margins), turned by the arrows or a horizontal swipe, with
// "n / m" under the pages. The pages' card is as tall as the longest page needs.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_levels.h"
#include "ui/kit/style.h"

namespace qv {

class Button;
class Image;
class SceneObject;
class Text;
class DictionaryDialog;
class DicPageArea;

class DicItem : public Component {
 public:
  Ref<Text> word;
  Ref<Text> text;  // the definition
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;
};

class DicMoveArea : public Component {
 public:
  static constexpr float kPageWidth = 824;  // the dialog's content width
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
  static constexpr const char* kTitle = "Dictionary";
  static constexpr float kPageMargin = 56;   // left and right of the definition
  static constexpr float kPagePadding = 40;  // above the word and below the definition
  static constexpr float kWordHeight = 130;
  static constexpr int kWordFontSize = 96;
  static constexpr int kDefinitionFontSize = 48;
  // The card's height before any page is laid out, and the least it shrinks to.
  static constexpr float kTemplateHeight = 600;
  static constexpr float kMinPageHeight = 320;
  // Everything of a page but its definition.
  static constexpr float kPageHeightWithoutDefinition() {
    return 2 * kPagePadding + kWordHeight + Style::kSpaceS;
  }

  Ref<SceneObject> content;
  Ref<DicItem> dicItemPre;
  Ref<DicMoveArea> dicMoveArea;
  Ref<DicPageArea> dicPageArea;
  Ref<Button> closeButton;
  Ref<SceneObject> moveAreaTrans;
  Ref<Text> titleText;
  Ref<Image> showAreaImage;
  std::vector<std::string> pageWords;
  int shownPage = 0;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void ShowTitle(int page);
  // The word of the page shown; empty when there is none.
  std::string ShownWord() const;
  // The card height that fits every page: the word, then the tallest definition.
  static float PageHeight(float tallestDefinition);
  void OnDestroy() override;

  // Registers "Dialogs/DictionaryDialog".
  static void RegisterTemplate();
};

}  // namespace qv
