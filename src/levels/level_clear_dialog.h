#pragma once
// The level-clear dialog in its plain form: the level's number, the stars it was worth, a "Next"
// button that goes on to the next level and a "Home" button. After level 2 the back story's
// prelude (when its dialog exists) plays before the next level.
//
// Objects: LevelClearDialog/View/Title, .../View/Stars, .../View/Buttons/Home, .../View/Buttons/Next.
#include "engine/scene/ref.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts.h"

namespace qv {

class Button;
class Text;

class LevelClearDialog : public DialogBaseT<LevelClearDialogContext> {
 public:
  static constexpr const char* kShowBackStoryKey = "showBackStory";
  static constexpr int kBackStoryLevel = 2;

  Ref<Text> titleText;
  Ref<Text> starsText;
  Ref<Button> nextButton;
  Ref<Button> homeButton;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override { return true; }
  void OnNextClicked();
  void OnHomeClicked();

  // Registers "Dialogs/LevelClearDialog".
  static void RegisterTemplate();

 private:
  void Finish(DialogAction action);
  bool done_ = false;
};

}  // namespace qv
