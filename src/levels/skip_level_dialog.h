#pragma once
// The offer to a player who struggles at an early milestone level: jump straight to the level
// after the context's target, every level before it counting as passed. Declining (the button or
// the back key) moves the next offer to the target; accepting moves it ten levels further.
//
// Objects: SkipLevelDialog/View/Title, .../View/Level, .../View/Buttons/NoThanks,
// .../View/Buttons/Play.
#include <functional>

#include "engine/scene/ref.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_levels.h"

namespace qv {

class Button;
class Text;

class SkipLevelDialog : public DialogBaseT<SkipLevelDialogContext> {
 public:
  static constexpr const char* kSkippedKey = "is_skipped_level";
  static constexpr const char* kBuildingProgressKey = "building_win_progress";
  static constexpr int kBuildingProgressStep = 5;
  static constexpr int kNextOfferAfterPlay = 10;

  Ref<Button> nothanksButton;
  Ref<Button> playButton;
  Ref<Text> levelText;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override;
  void Dispose() override;
  void OnNoThanksClicked();
  void OnPlayClicked();

  // Registers "Dialogs/SkipLevelDialog".
  static void RegisterTemplate();

 private:
  void Unbind();
  bool answered_ = false;
};

}  // namespace qv
