/*
 * Measures the children of a layout object and then places them, one axis at a time. The
 * horizontal input pass comes first because it collects the child list that the later passes read.
 * Each input pass stores min, preferred and flexible totals, and the placing code shares out the
 * rect's actual size according to them. Row and column groups share one algorithm, told apart by a
 * flag, while the grid uses fixed cells and derives its counts from the constraint or the rect.
 * Positions are measured from the top left corner with y growing downwards, and converted to
 * anchored positions at the very end.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/scene_object.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace qv {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// ---- LayoutGroup ----

RectTransform* LayoutGroup::rectTransform() const {
  return gameObject() ? RectTransform::Of(*gameObject()) : nullptr;
}

void LayoutGroup::CollectChildren() {
  // Rebuilt from scratch, keeping active children that have a rect and do not opt out of layout.
  children_.clear();
  SceneObject* o = gameObject();
  if (!o) return;
  for (SceneObject* child : o->Children()) {
    if (!child->activeInHierarchy() || !RectTransform::Of(*child)) continue;
    if (LayoutUtility::IgnoresLayout(*child)) continue;
    children_.push_back({Ref<SceneObject>(child), RectTransform::Of(*child)});
  }
}

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
  std::vector<RectTransform*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) {
    // A child may be destroyed or switched off after collection, so the object is checked before
    // its raw rect pointer is handed out.
    SceneObject* child = c.object.get();
    if (child && child->activeInHierarchy()) out.push_back(c.rect);
  }
  return out;
}

void LayoutGroup::CalculateLayoutInputHorizontal() { CollectChildren(); }
void LayoutGroup::CalculateLayoutInputVertical() {}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  At(total_min_, axis) = min;
  At(total_preferred_, axis) = preferred;
  At(total_flexible_, axis) = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  // The alignment values form a 3x3 grid, row by row: 5 gives 5 % 3 = 2, so 1.0 across, and 5 / 3
  // = 1, so 0.5 down.
  int a = static_cast<int>(child_alignment_);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float required_without_padding) const {
  RectTransform* rt = rectTransform();
  float available = rt ? At(rt->rect().size(), axis) : 0;
  float required =
      required_without_padding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
  // In a 200 wide rect with padding 10 on both sides, content of 100 leaves 80, so centring starts
  // it at 10 + 40 = 50. When the content is too big the surplus is negative, and centred content
  // sticks out at both ends.
  float surplus = available - required;
  return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  // The size is read before the other overload changes the anchors, which could alter it for a
  // stretched child.
  SetChildAlongAxis(child, axis, pos, At(child.rect().size(), axis));
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  // With both anchors on the same point, sizeDelta is the size itself, so the value written below
  // is exact.
  child.SetAnchors({0, 1}, {0, 1});
  Vector2 delta = child.sizeDelta();
  At(delta, axis) = size;
  child.SetSizeDelta(delta);
  Vector2 position = child.anchoredPosition();
  float pivot = At(child.pivot(), axis);
  // Anchored y points up while pos runs down, hence the signs. For pos 10, size 40 and pivot 0.5,
  // y is -10 - 20 = -30.
  At(position, axis) = axis == 0 ? pos + size * pivot : -pos - size * (1 - pivot);
  child.SetAnchoredPosition(position);
}

// ---- HorizontalOrVerticalLayoutGroup ----

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(
    RectTransform& child, int axis, bool control, bool expand) const {
  Sizes s;
  if (!control) {
    // A child whose size is not controlled counts with its current size as both min and preferred,
    // so it is never squeezed in the totals.
    s.min = At(child.rect().size(), axis);
    s.preferred = s.min;
  } else {
    s.min = LayoutUtility::GetMinSize(child, axis);
    s.preferred = LayoutUtility::GetPreferredSize(child, axis);
    s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Forced expansion gives each child a share of at least 1, and a larger flexible size keeps its
  // weight.
  if (expand) s.flexible = std::max(s.flexible, 1.f);
  return s;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool is_vertical) {
  float pad = axis == 0 ? padding().horizontal() : padding().vertical();
  bool control = At(control_, axis) != 0;
  bool expand = At(force_expand_, axis) != 0;
  float total_min = pad, total_preferred = pad, total_flexible = 0;
  // True for the axis across the flow: a vertical group with axis 0, or a horizontal one with axis
  // 1. There the largest child decides the totals; along the flow the children add up.
  bool along_other_axis = is_vertical != (axis == 1);
  std::vector<RectTransform*> children = RectChildren();
  std::vector<Sizes>& cache = sizes_[axis];
  cache.clear();
  for (RectTransform* child : children) {
    Sizes s = ChildSizes(*child, axis, control, expand);
    cache.push_back(s);
    float min = s.min, preferred = s.preferred, flexible = s.flexible;
    if (along_other_axis) {
      total_min = std::max(min + pad, total_min);
      total_preferred = std::max(preferred + pad, total_preferred);
      total_flexible = std::max(flexible, total_flexible);
    } else {
      total_min += min + spacing_;
      total_preferred += preferred + spacing_;
      total_flexible += flexible;
    }
  }
  // The loop adds spacing after each child, one too many. Three children of 100 with spacing 10
  // and padding 20 give 350, then 340.
  if (!along_other_axis && !children.empty()) {
    total_min -= spacing_;
    total_preferred -= spacing_;
  }
  // Preferred never drops below min, which the interpolation during placing relies on.
  total_preferred = std::max(total_min, total_preferred);
  SetLayoutInputForAxis(total_min, total_preferred, total_flexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool is_vertical) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  float size = At(rt->rect().size(), axis);
  bool control = At(control_, axis) != 0;
  bool expand = At(force_expand_, axis) != 0;
  float alignment = AlignmentOnAxis(axis);
  bool along_other_axis = is_vertical != (axis == 1);
  std::vector<RectTransform*> children = RectChildren();
  const std::vector<Sizes>& cache = sizes_[axis];
  // The cache is matched by index, so if the number of children changed since measuring, they are
  // measured again.
  const bool cached = cache.size() == children.size();
  auto sizes_of = [&](size_t i) {
    return cached ? cache[i] : ChildSizes(*children[i], axis, control, expand);
  };
  if (along_other_axis) {
    float inner = size - (axis == 0 ? padding().horizontal() : padding().vertical());
    for (size_t i = 0; i < children.size(); ++i) {
      RectTransform* child = children[i];
      auto [min, preferred, flexible] = sizes_of(i);
      // With inner 180, min 50 and preferred 100, a rigid child gets 100 and a flexible one 180.
      // The inner max keeps the upper bound from falling below min, as std::clamp requires.
      float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
      float start = StartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        // The child keeps its own size and is aligned within the cell it was granted.
        float in_cell = (required - At(child->rect().size(), axis)) * alignment;
        SetChildAlongAxis(*child, axis, start + in_cell);
      }
    }
    return;
  }

  float pos = axis == 0 ? padding().left : padding().top;
  float flexible_multiplier = 0;
  float surplus = size - TotalPreferred(axis);
  if (surplus > 0) {
    if (TotalFlexible(axis) == 0) {
      // StartOffset adds the padding itself, so it is taken out of the total here. With nothing
      // flexible, the surplus goes into alignment instead of into the children.
      pos = StartOffset(
          axis, TotalPreferred(axis) - (axis == 0 ? padding().horizontal() : padding().vertical()));
    } else if (TotalFlexible(axis) > 0) {
      // A surplus of 60 over flexible sizes 1 and 2 gives 20 per unit, so the children grow by 20
      // and 40.
      flexible_multiplier = surplus / TotalFlexible(axis);
    }
  }
  // Between the min and the preferred sizes when the group is smaller than preferred.
  float min_max_lerp = 0;
  // The test avoids dividing by zero. With min 100, preferred 200 and size 150 the factor is 0.5,
  // putting each child halfway; below min it stays 0 and the children overflow.
  if (TotalMin(axis) != TotalPreferred(axis)) {
    min_max_lerp = Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
  }
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform* child = children[i];
    auto [min, preferred, flexible] = sizes_of(i);
    float child_size = Lerp(min, preferred, min_max_lerp) + flexible * flexible_multiplier;
    if (control) {
      SetChildAlongAxis(*child, axis, pos, child_size);
    } else {
      float in_cell = (child_size - At(child->rect().size(), axis)) * alignment;
      SetChildAlongAxis(*child, axis, pos + in_cell);
    }
    // Advances by the granted cell, not the child's own size, so uncontrolled children stay in
    // step with the measured totals.
    pos += child_size + spacing_;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // Must come first: it collects the children that CalcAlongAxis measures here and again in the
  // vertical pass.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }

// ---- GridLayoutGroup ----

int GridLayoutGroup::FittingCells(int axis) const {
  RectTransform* rt = rectTransform();
  float size = rt ? At(rt->rect().size(), axis) : 0;
  float pad = axis == 0 ? padding().horizontal() : padding().vertical();
  // The last cell needs no spacing after it, so one spacing is added to the room below. Cells of
  // 100 with spacing 10 in 320 give 330 / 110 = 3, and the small extra absorbs rounding.
  float pitch = At(cell_size_, axis) + At(spacing_, axis);
  if (pitch <= 0) return std::numeric_limits<int>::max();
  float n = std::floor((size - pad + At(spacing_, axis) + 0.001f) / pitch);
  // Capped before the cast so that the float fits an int; at least one cell is reported even when
  // none fits.
  return std::max(1, static_cast<int>(std::min(n, 1e9f)));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int n = static_cast<int>(RectChildren().size());
  int min_columns = 0, preferred_columns = 0;
  if (constraint_ == Constraint::kFixedColumnCount) {
    min_columns = preferred_columns = constraint_count_;
  } else if (constraint_ == Constraint::kFixedRowCount) {
    // Division rounded up: 7 children in 2 rows need 4 columns. The count must not be zero.
    min_columns = preferred_columns = (n + constraint_count_ - 1) / constraint_count_;
  } else {
    min_columns = 1;
    // Aims at a roughly square grid: 7 children prefer 3 columns.
    preferred_columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  float pad = padding().horizontal();
  float pitch = cell_size_.x + spacing_.x;
  SetLayoutInputForAxis(pad + pitch * min_columns - spacing_.x,
                        pad + pitch * preferred_columns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int n = static_cast<int>(RectChildren().size());
  int rows = 0;
  if (constraint_ == Constraint::kFixedColumnCount) {
    rows = (n + constraint_count_ - 1) / constraint_count_;
  } else if (constraint_ == Constraint::kFixedRowCount) {
    rows = constraint_count_;
  } else {
    // Depends on the rect's current width, so the horizontal layout has to be applied before this
    // pass for the row count to match.
    int columns = FittingCells(0);
    rows = (n + columns - 1) / columns;
  }
  float height = padding().vertical() + (cell_size_.y + spacing_.y) * rows - spacing_.y;
  SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  std::vector<RectTransform*> children = RectChildren();
  if (axis == 0) {
    // Sizes first, both axes: cells are fixed.
    for (RectTransform* child : children) {
      child->SetAnchors({0, 1}, {0, 1});
      child->SetSizeDelta(cell_size_);
    }
    // Placing waits for the vertical pass, which handles both axes, since the cell counts may
    // depend on the final width and height.
    return;
  }
  int n = static_cast<int>(children.size());
  // With no children the clamps below would get an upper bound under their lower one.
  if (n == 0) return;
  int cells_x = 1, cells_y = 1;
  if (constraint_ == Constraint::kFixedColumnCount) {
    cells_x = constraint_count_;
    if (n > cells_x) cells_y = (n + cells_x - 1) / cells_x;
  } else if (constraint_ == Constraint::kFixedRowCount) {
    cells_y = constraint_count_;
    if (n > cells_y) cells_x = (n + cells_y - 1) / cells_y;
  } else {
    // More cells than children changes nothing below, and keeps the arithmetic in range.
    cells_x = std::min(FittingCells(0), n);
    cells_y = std::min(FittingCells(1), n);
  }
  int corner_x = static_cast<int>(start_corner_) % 2;
  int corner_y = static_cast<int>(start_corner_) / 2;
  int per_main_axis, actual_x, actual_y;
  if (start_axis_ == Axis::kHorizontal) {
    per_main_axis = cells_x;
    // Counts the columns really used, so 2 children in a 3-column grid are aligned as a block of
    // 2.
    actual_x = std::clamp(cells_x, 1, n);
    actual_y = std::clamp(cells_y, 1, (n + per_main_axis - 1) / per_main_axis);
  } else {
    per_main_axis = cells_y;
    actual_y = std::clamp(cells_y, 1, n);
    actual_x = std::clamp(cells_x, 1, (n + per_main_axis - 1) / per_main_axis);
  }
  Vector2 required(actual_x * cell_size_.x + (actual_x - 1) * spacing_.x,
                   actual_y * cell_size_.y + (actual_y - 1) * spacing_.y);
  Vector2 start(StartOffset(0, required.x), StartOffset(1, required.y));
  for (int i = 0; i < n; ++i) {
    int x, y;
    if (start_axis_ == Axis::kHorizontal) {
      // With 3 per row, child 5 lands in column 2 of row 1.
      x = i % per_main_axis;
      y = i / per_main_axis;
    } else {
      x = i / per_main_axis;
      y = i % per_main_axis;
    }
    // Starting from the opposite corner mirrors the index within the used block: column 2 of 3
    // becomes 0.
    if (corner_x == 1) x = actual_x - 1 - x;
    if (corner_y == 1) y = actual_y - 1 - y;
    SetChildAlongAxis(*children[i], 0, start.x + (cell_size_.x + spacing_.x) * x, cell_size_.x);
    SetChildAlongAxis(*children[i], 1, start.y + (cell_size_.y + spacing_.y) * y, cell_size_.y);
  }
}

}  // namespace qv
