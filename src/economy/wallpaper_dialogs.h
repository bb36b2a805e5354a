#pragma once
// The wallpaper shop's small dialogs: the one that announces the shop, the one that says how many
// pieces are missing, and the one that reveals a finished theme and hands it over.
#include <memory>

#include "engine/scene/ref.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_economy.h"

namespace qv {

class Button;
class CallbackWebImage;
class Text;

class WallPaperUnlockDialog : public DialogBase {
 public:
  static constexpr const char* kName = "WallPaperUnlockDialog";

  Ref<Button> openButton;
  Ref<Button> backButton;

  // Opens the dialog when the shop's notice is due (and marks it shown); true when it opened.
  static bool ShowDialog();
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void OnOpenClick();
  static void RegisterTemplate();
};

class WallPaperIntroduceDialog : public DialogBaseT<WallPaperIntroduceDialogContext> {
 public:
  static constexpr const char* kName = "WallPaperIntroduceDialog";

  Ref<Text> messageTxt;
  Ref<Button> backButton;

  static void ShowDialog(int chipCount);
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  static void RegisterTemplate();
};

class WallPaperCollectedDialog : public DialogBaseT<WallPaperCollectedDialogContext> {
 public:
  static constexpr const char* kName = "WallPaperCollectedDialog";
  static constexpr const char* kFailedTip = "unlock wallPaper failed, please try again!";

  Ref<CallbackWebImage> picture;
  Ref<Button> useButton;
  Ref<Button> backButton;
  Ref<SceneObject> loadingPanel;

  static void ShowDialog(std::shared_ptr<WallPaperCollectedDialogContext> context);
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override { return true; }
  void OnPictureLoaded(bool ok);
  void OnUseClick();
  static void RegisterTemplate();
};

}  // namespace qv
