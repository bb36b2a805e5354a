#include "levels/level_clear_dialog.h"

#include <string>

#include "core/prefs_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"

namespace qv {

void LevelClearDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<LevelClearDialogContext>::SetContext(context);
  if (!selfContext) return;
  if (Text* t = titleText.get()) t->SetText("Level " + std::to_string(selfContext->LevelOrder) + " clear!");
  if (Text* s = starsText.get()) s->SetText("+" + std::to_string(selfContext->StarCount) + " stars");
}

void LevelClearDialog::Finish(DialogAction action) {
  if (done_) return;
  done_ = true;
  Close(false, true);
  if (action) action();
}

void LevelClearDialog::OnNextClicked() {
  if (done_ || !selfContext) return;
  DialogAction next = selfContext->NextAction;
  const bool backStory = selfContext->LevelOrder == kBackStoryLevel &&
                         PrefsStore::GetBool(kShowBackStoryKey, true) &&
                         SceneManager::HasTemplate(DialogManager::TemplatePath(DialogNames::BackStoryPrelude));
  if (backStory) {
    PrefsStore::SetBool(kShowBackStoryKey, false);
    done_ = true;
    Close(false, true);
    DialogManager::ShowDialog(DialogNames::BackStoryPrelude,
                              std::make_shared<BackStoryPreludeContext>(std::move(next)),
                              DialogShowMode::kToast);
    return;
  }
  Finish(std::move(next));
}

void LevelClearDialog::OnHomeClicked() {
  if (done_ || !selfContext) return;
  Finish(selfContext->GoHomeAction);
}

void LevelClearDialog::RegisterTemplate() {
  RegisterDialog<LevelClearDialog>(
      DialogNames::LevelClear, DialogOptions::Modal("Level clear", false),
      [](DialogFrame& frame, LevelClearDialog& dialog) {
        dialog.titleText = Ref<Text>(frame.title());
        dialog.starsText = Ref<Text>(frame.AddText("", TextStyle::kBody, 90));
        dialog.starsText->gameObject()->SetName("Stars");
        auto buttons = frame.AddButtonRow({{"Home", ButtonKind::kSecondary}, {"Next", ButtonKind::kPrimary}});
        dialog.homeButton = Ref<Button>(buttons[0]);
        dialog.nextButton = Ref<Button>(buttons[1]);
        buttons[0]->onClick().AddListener(&dialog, &LevelClearDialog::OnHomeClicked);
        buttons[1]->onClick().AddListener(&dialog, &LevelClearDialog::OnNextClicked);
      });
}

}  // namespace qv
