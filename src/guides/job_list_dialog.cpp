#include "guides/job_list_dialog.h"

#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "guides/card_row_list.h"
#include "guides/title_manager.h"
#include "ui/dialogs/dialog_contexts_guides.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/ui_kit.h"
#include "ui/widgets/dynamic_scroll_view.h"

namespace qv {

void JobListItem::OnCloned(const CloneMap& map) {
  btn = map.Map(btn);
  jobLevel = map.Map(jobLevel);
  lockImg = map.Map(lockImg);
}

void JobListItem::SetData(const std::shared_ptr<TitleInfo>& item, int currentId) {
  if (!item) return;
  gameObject()->SetName("Title" + std::to_string(item->id));
  if (Text* t = jobLevel.get()) {
    t->SetText("Chapter " + std::to_string(item->Level) +
               (item->IsNewTitle && !item->Name.empty() ? "\n" + item->Name : std::string()));
  }
  // Title levels restart with every job name; the ladder's order is its ids'.
  const bool reached = item->id <= currentId;
  if (SceneObject* l = lockImg.get()) l->SetActive(!reached);
  Button* button = btn.get();
  if (!button) return;
  button->onClick().RemoveAllListeners();
  button->SetInteractable(reached);
  if (!reached) return;
  button->onClick().AddListener([item] {
    DialogManager::ShowDialog(DialogNames::LevelListDialog,
                              std::make_shared<LevelListDialogContext>(item),
                              DialogShowMode::kToast);
  });
}

void JobListDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<DialogContextBase>::SetContext(context);
  if (Button* b = closeButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self = Ref<JobListDialog>(this)] {
      if (JobListDialog* d = self.get()) d->Close(true, true);
    });
  }
  const auto& titles = TitleManager::GteAllTitleItems();
  allItemsData.assign(titles.rbegin(), titles.rend());
  std::shared_ptr<TitleInfo> current = TitleManager::CurrentTitle();
  const int currentLevel = current ? current->id : 0;
  DynamicScrollView* list = scrollView.get();
  if (!list) return;
  Ref<JobListDialog> self(this);
  list->SetItemCountFunc([self] {
    JobListDialog* d = self.get();
    return d ? static_cast<int>(d->allItemsData.size()) : 0;
  });
  list->SetItemSizeFunc([self](int index) {
    JobListDialog* d = self.get();
    const bool tall = d && index >= 0 && index < static_cast<int>(d->allItemsData.size()) &&
                      d->allItemsData[static_cast<size_t>(index)]->IsNewTitle;
    return Vector2(kRowWidth, tall ? TITLE_ITEM_HEIGHT : NORMAL_ITEM_HEIGHT);
  });
  list->SetUpdateFunc([self, currentLevel](int index, RectTransform* view) {
    JobListDialog* d = self.get();
    if (!d || !view || index < 0 || index >= static_cast<int>(d->allItemsData.size())) return;
    if (JobListItem* row = view->gameObject()->GetComponent<JobListItem>()) {
      row->SetData(d->allItemsData[static_cast<size_t>(index)], currentLevel);
    }
  });
  list->UpdateData(true);
  // Scrolled so that the current title is in view.
  float y = 0;
  for (const auto& item : allItemsData) {
    if (item.get() == current.get()) break;
    y += item->IsNewTitle ? TITLE_ITEM_HEIGHT : NORMAL_ITEM_HEIGHT;
  }
  if (RectTransform* content = list->content()) {
    const float top = std::max(0.0f, y - NORMAL_ITEM_HEIGHT);
    content->SetAnchoredPosition({content->anchoredPosition().x, top});
    list->SetContentAnchoredPosition({content->anchoredPosition().x, top});
  }
}

void JobListDialog::Dispose() {
  if (Button* b = closeButton.get()) b->onClick().RemoveAllListeners();
  DialogBaseT<DialogContextBase>::Dispose();
}

void JobListDialog::RegisterTemplate() {
  RegisterDialog<JobListDialog>(
      DialogNames::JobListDialog, DialogOptions::Modal("Jobs"),
      [](DialogFrame& frame, JobListDialog& dialog) {
        dialog.closeButton = Ref<Button>(frame.closeButton());
        CardRowList parts = BuildCardRowList(frame, {kRowWidth, NORMAL_ITEM_HEIGHT}, kListHeight);
        SceneObject* row = parts.row;
        JobListItem* item = row->AddComponent<JobListItem>();
        item->btn = Ref<Button>(row->AddComponent<Button>());
        Text* label = UiKit::Label(row, "Label", "", TextStyle::kHeading,
                                   {kRowWidth - 80, NORMAL_ITEM_HEIGHT - 40});
        item->jobLevel = Ref<Text>(label);
        item->lockImg = Ref<SceneObject>(AddLockShade(row, {kRowWidth, NORMAL_ITEM_HEIGHT - 16}));
        dialog.scrollView = Ref<DynamicScrollView>(parts.list);
      });
}

}  // namespace qv
