/*
 * Fills the shop's grid with theme cells and decides what a tap on one does. Row height and column
 * count are read from the grid layout when there is one, so the list and the layout agree.
 * ElementInit ties each cell to the static RedeemWallPaperOpenClick, which looks up the theme's
 * state at the moment of the tap.
 */
#include "economy/wallpaper_progress_list.h"

#include <string>

#include "core/time/delay_scheduler.h"
#include "economy/wallpaper_dialogs.h"
#include "economy/wallpaper_manager.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "services/analytics/behavior_log.h"
#include "ui/dialogs/dialog_contexts_economy.h"
#include "ui/dialogs/tip_controller.h"

namespace qv {

// The step from one row to the next, not the bare cell: cells 300 high with a spacing of 24 give
// 324.
float InProgressPaperLeader::CellHeight() const {
  GridLayoutGroup* grid = layout.get();
  return grid ? grid->cellSize().y + grid->spacing().y : cellHeight;
}

int InProgressPaperLeader::CellColumnCount() const {
  GridLayoutGroup* grid = layout.get();
  return grid ? grid->constraintCount() : 1;
}

void InProgressPaperLeader::InitCellContainers() {
  ListLeader::InitCellContainers();
  // The content's height is read at the end of the frame rather than now, and the list is looked
  // up again because it may be gone by then.
  const Ref<InProgressPaperLeader> self(this);
  DelayScheduler::ScheduleEndOfFrame(
      [self] {
        InProgressPaperLeader* list = self.get();
        RectTransform* panel = list ? list->panelRect.get() : nullptr;
        RectTransform* content = list ? list->Content() : nullptr;
        if (!panel || !content) return;
        panel->SetSizeDelta({panel->sizeDelta().x, content->rect().height});
      },
      Ref<Component>(this));
}

void InProgressPaperLeader::ElementInit(WallpaperContainer* container, const WallPaperRef& info,
                                        int index) {
  ListLeader::ElementInit(container, info, index);
  if (!container || !info) return;
  // Named after the theme, so scripts and trees can find a theme's cell.
  container->gameObject()->SetName("Paper_" + std::to_string(info->id));
  if (WallpaperCell* cell = container->Element.get()) {
    // The handler holds its own share of the record and needs no pointer to the list.
    cell->Setup([info] { RedeemWallPaperOpenClick(info); });
  }
}

void InProgressPaperLeader::RedeemWallPaperOpenClick(const WallPaperRef& info) {
  if (!info) return;
  WallpaperManager& papers = WallpaperManager::Instance();
  const int id = info->id;
  // Ownership is tested first, so an owned packaged theme is applied instead of answered with its
  // unlock level.
  if (WallpaperManager::CheckIsGot(id)) {
    papers.ApplyTheme(id);
    if (auto* tips = TipController::Instance()) tips->ShowTip(kChangedTip);
  } else if (info->isLocal) {
    if (auto* tips = TipController::Instance()) {
      tips->ShowTip("Unlock at level " +
                    std::to_string(WallpaperManager::GetLocalPaperUnlockLevel(id)));
    }
  } else if (info->IsComplete()) {
    // The dialog gets this same method as its callback: a second pass that finds the theme owned
    // applies it.
    WallPaperCollectedDialog::ShowDialog(std::make_shared<WallPaperCollectedDialogContext>(
        info, [info] { RedeemWallPaperOpenClick(info); }));
    BehaviorLog::recordUserBehavior("wallpaper_exchanged_" + std::to_string(id), "", "");
  } else {
    // With 45 of 60 pieces collected, the dialog is given 15.
    WallPaperIntroduceDialog::ShowDialog(info->maxProgress - info->currentProgress());
  }
}

}  // namespace qv
