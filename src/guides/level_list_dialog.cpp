/*
 * Shows the levels of one chapter as a recycling list of cards and starts the level the player
 * taps. SetContext takes the chapter from the context, gets the number of rows from RowCount and
 * hands the list two callbacks; the list binds a view to an index through SetData. SetData
 * compares the row's level with the highest available one to choose its look and whether it reacts
 * to a tap. RegisterTemplate builds the one row that the list copies, so OnCloned has to redirect
 * that row's references.
 */
#include "guides/level_list_dialog.h"

#include "core/events/event_names.h"
#include "core/util/app_globals.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "guides/card_row_list.h"
#include "guides/title_manager.h"
#include "levels/level_controller.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/ui_kit.h"
#include "ui/widgets/dynamic_scroll_view.h"

namespace qv {
namespace {

// Closes the open dialogs from the top; each close takes its dialog off the stack.
void CloseEveryDialog() {
  // The count is read once as an upper bound, so the loop ends even if a dialog stays on the stack
  // or a close opens another. With 3 dialogs open, Close runs at most 3 times.
  for (int guard = DialogManager::DialogCount(); guard > 0; --guard) {
    DialogBase* top = DialogManager::GetTopDialog();
    if (!top) break;
    top->Close(false, false);
  }
}

}  // namespace

// A cloned row starts with copies of the template's references. Each is mapped to its counterpart
// inside the clone; one left out here would keep writing to the template's object.
void LevelListItem::OnCloned(const CloneMap& map) {
  levelText = map.Map(levelText);
  btn = map.Map(btn);
  selectedImg = map.Map(selectedImg);
  lockImg = map.Map(lockImg);
  doneImg = map.Map(doneImg);
  card = map.Map(card);
  badge = map.Map(badge);
  badgeText = map.Map(badgeText);
}

// Binds the row to level n. A view is reused for other indexes, so both branches set the
// interactable flag and drop the old listener instead of relying on a fresh row.
void LevelListItem::SetData(int n) {
  level = n;
  gameObject()->SetName("Level" + std::to_string(n));
  if (Text* t = levelText.get()) t->SetText("Level " + std::to_string(n));
  if (Text* t = badgeText.get()) t->SetText(std::to_string(n));
  const int max = LevelController::Instance().MaxAvailableLevel();
  CardRowParts parts;
  parts.card = card.get();
  parts.badge = badge.get();
  parts.label = levelText.get();
  parts.done = doneImg.get();
  parts.current = selectedImg.get();
  parts.lock = lockImg.get();
  // With 7 as the highest available level, row 8 is locked, row 7 is current and row 6 is done.
  ShowCardRowState(parts, n > max    ? CardRowState::kLocked
                          : n == max ? CardRowState::kCurrent
                                     : CardRowState::kDone);
  Button* button = btn.get();
  if (n > max) {
    if (button) {
      button->onClick().RemoveAllListeners();
      button->SetInteractable(false);
    }
    return;
  }
  if (button) {
    button->SetInteractable(true);
    button->onClick().RemoveAllListeners();
    // The level is captured by value, so the dispatch needs nothing from the row, whose dialog has
    // been told to close by then.
    button->onClick().AddListener([n] {
      CloseEveryDialog();
      AppGlobals::EventDispatcher().DispatchEventWith(EventNames::GO_TO_TARGET_LEVEL, n);
    });
  }
}

// With StartLevel 21 and LevelCount 10, a highest level of 30 gives the nominal 10 rows, while 34
// gives 34 - 21 + 1 = 14. A chapter whose id is below currentId stays at 10 in both cases.
int LevelListDialog::RowCount(const TitleInfo& chapter, int maxAvailable, int currentId) {
  // The current chapter or a later one, in ladder order (title levels restart per job name).
  if (chapter.id >= currentId && maxAvailable >= chapter.StartLevel + chapter.LevelCount) {
    return maxAvailable - chapter.StartLevel + 1;
  }
  return chapter.LevelCount;
}

void LevelListDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<LevelListDialogContext>::SetContext(context);
  TitleItem = selfContext ? selfContext->Item : nullptr;
  // Clearing first keeps a second SetContext from leaving two close handlers on the button.
  if (Button* b = closeButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self = Ref<LevelListDialog>(this)] {
      if (LevelListDialog* d = self.get()) d->Close(true, true);
    });
  }
  if (!TitleItem) {
    rows_ = 0;
    return;
  }
  const TitleInfo& chapter = *TitleItem;
  if (Text* t = title.get()) t->SetText("Chapter " + std::to_string(chapter.Level));
  if (Text* t = levelRange.get()) {
    // The end is inclusive: StartLevel 21 with LevelCount 10 reads "Level 21 - Level 30". It stays
    // the nominal end even when RowCount adds rows beyond it.
    t->SetText("Level " + std::to_string(chapter.StartLevel) + " - Level " +
               std::to_string(chapter.StartLevel + chapter.LevelCount - 1));
  }
  std::shared_ptr<TitleInfo> current = TitleManager::CurrentTitle();
  rows_ =
      RowCount(chapter, LevelController::Instance().MaxAvailableLevel(), current ? current->id : 0);
  if (DynamicScrollView* list = scrollView.get()) {
    const int start = chapter.StartLevel;
    const int count = rows_;
    // Both callbacks capture plain numbers, so they don't reach back into the dialog. They have to
    // be set before UpdateData refreshes the list.
    list->SetItemCountFunc([count] { return count; });
    list->SetUpdateFunc([start](int index, RectTransform* view) {
      if (!view) return;
      if (LevelListItem* item = view->gameObject()->GetComponent<LevelListItem>()) {
        item->SetData(start + index);
      }
    });
    list->UpdateData(true);
  }
}

Sequence LevelListDialog::GetHideAnimation() {
  Sequence seq = Sequence::Create();
  CanvasGroup* group = GetComponent<CanvasGroup>();
  // The group may sit on the dialog's own object or on its view. With neither, the returned
  // sequence is empty and nothing fades.
  if (!group && viewTransform) group = viewTransform->GetComponent<CanvasGroup>();
  if (group) {
    seq.Append(DOFade(*group, 0, kHideSeconds));
    seq.SetUpdate(UpdateType::kUnscaled);
  }
  return seq;
}

void LevelListDialog::Dispose() {
  if (Button* b = closeButton.get()) b->onClick().RemoveAllListeners();
  DialogBaseT<LevelListDialogContext>::Dispose();
}

void LevelListDialog::RegisterTemplate() {
  RegisterDialog<LevelListDialog>(
      DialogNames::LevelListDialog, DialogOptions::Modal("Chapter"),
      [](DialogFrame& frame, LevelListDialog& dialog) {
        dialog.title = Ref<Text>(frame.title());
        dialog.closeButton = Ref<Button>(frame.closeButton());
        Text* range = frame.AddText("", TextStyle::kCaption, 70);
        range->gameObject()->SetName("LevelRange");
        dialog.levelRange = Ref<Text>(range);

        CardRowList list = BuildCardRowList(frame, {kRowWidth, kRowHeight}, kListHeight);
        SceneObject* row = list.row;
        Button* button = row->AddComponent<Button>();
        LevelListItem* item = row->AddComponent<LevelListItem>();
        item->btn = Ref<Button>(button);
        CardRowParts parts = AddCardRowParts(row, {kRowWidth, kRowHeight - kCardRowGap}, "Next");
        item->levelText = Ref<Text>(parts.label);
        item->card = Ref<Image>(parts.card);
        item->badge = Ref<Image>(parts.badge);
        item->badgeText = Ref<Text>(parts.badgeText);
        item->doneImg = Ref<SceneObject>(parts.done);
        item->selectedImg = Ref<SceneObject>(parts.current);
        item->lockImg = Ref<SceneObject>(parts.lock);
        dialog.scrollView = Ref<DynamicScrollView>(list.list);
      });
}

}  // namespace qv
