#pragma once
// The wallpaper shop's grid of themes the player can choose, unlock or finish. A tap applies an
// owned theme, tells the unlock level of a packaged one, exchanges a finished one or says how many
// pieces are still missing.
#include <vector>

#include "economy/wallpaper_cell.h"

namespace qv {

class GridLayoutGroup;

class InProgressPaperLeader : public ListLeader<WallpaperContainer, WallpaperCell, WallPaperRef> {
 public:
  static constexpr const char* kChangedTip = "Change wallpaper success!";

  Ref<GridLayoutGroup> layout;
  TransformRef<RectTransform> panelRect;

  void SetModels(std::vector<WallPaperRef> list) { models = std::move(list); }
  void Reload() { LoadCells(true); }
  static void RedeemWallPaperOpenClick(const WallPaperRef& info);

  void GetModels() override {}
  float CellHeight() const override;
  float CellWidth() const override { return 0; }
  int CellColumnCount() const override;
  void InitCellContainers() override;
  void ElementInit(WallpaperContainer* container, const WallPaperRef& info, int index) override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
