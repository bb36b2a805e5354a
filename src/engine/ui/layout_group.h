#pragma once
// Layout groups place and size the children of their object during the layout pass (see
// layout_interfaces.h): HorizontalLayoutGroup in a row, VerticalLayoutGroup in a column,
// GridLayoutGroup in cells. Children that are inactive, lack a RectTransform, or carry a
// LayoutElement with ignoreLayout take no part. A group also reports the min/preferred/flexible
// size of its arrangement, so a ContentSizeFitter or an enclosing group can size it.
//
// Placed children are anchored at the group's top-left corner (their pivot is kept), as on the
// usual engines. Sizes come from each child's layout values (LayoutElement, Image, Text, nested
// groups; see layout_utility.h).
#include <vector>

#include "engine/render/text_layout.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/util/math_types.h"

namespace qv {

class RectTransform;
class SceneObject;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
 public:
  const RectOffset& padding() const { return padding_; }
  void SetPadding(RectOffset p) {
    padding_ = p;
    LayoutRebuilder::MarkDirty();
  }
  TextAnchor childAlignment() const { return child_alignment_; }
  void SetChildAlignment(TextAnchor a) {
    child_alignment_ = a;
    LayoutRebuilder::MarkDirty();
  }

  // ILayoutElement: the arrangement's totals, padding included.
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  float minWidth() const override { return total_min_.x; }
  float preferredWidth() const override { return total_preferred_.x; }
  float flexibleWidth() const override { return total_flexible_.x; }
  float minHeight() const override { return total_min_.y; }
  float preferredHeight() const override { return total_preferred_.y; }
  float flexibleHeight() const override { return total_flexible_.y; }

 protected:
  LayoutGroup() = default;

  RectTransform* rectTransform() const;
  // The children taking part, in sibling order (valid for the current pass).
  std::vector<RectTransform*> RectChildren() const;
  void CollectChildren();

  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  float TotalMin(int axis) const { return axis == 0 ? total_min_.x : total_min_.y; }
  float TotalPreferred(int axis) const {
    return axis == 0 ? total_preferred_.x : total_preferred_.y;
  }
  float TotalFlexible(int axis) const { return axis == 0 ? total_flexible_.x : total_flexible_.y; }
  // 0 (left/top) .. 1 (right/bottom) from childAlignment.
  float AlignmentOnAxis(int axis) const;
  // Where content of that size starts (from the left or the top), honouring padding and alignment.
  float StartOffset(int axis, float required_without_padding) const;
  // Places a child at `pos` from the group's left (axis 0) or top (axis 1) edge, with or without
  // setting its size along that axis.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

 private:
  RectOffset padding_;
  TextAnchor child_alignment_ = TextAnchor::kUpperLeft;
  struct Child {
    Ref<SceneObject> object;
    RectTransform* rect = nullptr;  // valid while `object` is alive
  };
  std::vector<Child> children_;
  Vector2 total_min_, total_preferred_, total_flexible_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s) {
    spacing_ = s;
    LayoutRebuilder::MarkDirty();
  }
  // Stretch children to fill the free space, as if each had a flexible size of at least 1 (on by
  // default).
  bool childForceExpandWidth() const { return force_expand_.x != 0; }
  void SetChildForceExpandWidth(bool on) {
    force_expand_.x = on ? 1.f : 0.f;
    LayoutRebuilder::MarkDirty();
  }
  bool childForceExpandHeight() const { return force_expand_.y != 0; }
  void SetChildForceExpandHeight(bool on) {
    force_expand_.y = on ? 1.f : 0.f;
    LayoutRebuilder::MarkDirty();
  }
  // Set the children's sizes from their layout values (off by default: only positions are set and
  // each child's own size counts as its layout size).
  bool childControlWidth() const { return control_.x != 0; }
  void SetChildControlWidth(bool on) {
    control_.x = on ? 1.f : 0.f;
    LayoutRebuilder::MarkDirty();
  }
  bool childControlHeight() const { return control_.y != 0; }
  void SetChildControlHeight(bool on) {
    control_.y = on ? 1.f : 0.f;
    LayoutRebuilder::MarkDirty();
  }

 protected:
  HorizontalOrVerticalLayoutGroup() = default;
  void CalcAlongAxis(int axis, bool is_vertical);
  void SetChildrenAlongAxis(int axis, bool is_vertical);

 private:
  struct Sizes {
    float min = 0, preferred = 0, flexible = 0;
  };
  Sizes ChildSizes(RectTransform& child, int axis, bool control, bool expand) const;

  // Sizes per child found by CalcAlongAxis, reused by SetChildrenAlongAxis of the same pass.
  std::vector<Sizes> sizes_[2];

  float spacing_ = 0;
  Vector2 force_expand_{1, 1};
  Vector2 control_{0, 0};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

// Children in equal cells of cellSize, filled along startAxis from startCorner. The number of
// columns (or rows) is fixed by the constraint, or else as many as fit the group's width (height).
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { kUpperLeft, kUpperRight, kLowerLeft, kLowerRight };
  enum class Axis { kHorizontal, kVertical };
  enum class Constraint { kFlexible, kFixedColumnCount, kFixedRowCount };

  Vector2 cellSize() const { return cell_size_; }
  void SetCellSize(Vector2 s) {
    cell_size_ = s;
    LayoutRebuilder::MarkDirty();
  }
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 s) {
    spacing_ = s;
    LayoutRebuilder::MarkDirty();
  }
  Corner startCorner() const { return start_corner_; }
  void SetStartCorner(Corner c) {
    start_corner_ = c;
    LayoutRebuilder::MarkDirty();
  }
  Axis startAxis() const { return start_axis_; }
  void SetStartAxis(Axis a) {
    start_axis_ = a;
    LayoutRebuilder::MarkDirty();
  }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint c) {
    constraint_ = c;
    LayoutRebuilder::MarkDirty();
  }
  int constraintCount() const { return constraint_count_; }
  void SetConstraintCount(int n) {
    constraint_count_ = n < 1 ? 1 : n;
    LayoutRebuilder::MarkDirty();
  }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void SetCellsAlongAxis(int axis);
  // Cells that fit along an axis of the group's rect (at least 1).
  int FittingCells(int axis) const;

  Vector2 cell_size_{100, 100};
  Vector2 spacing_;
  Corner start_corner_ = Corner::kUpperLeft;
  Axis start_axis_ = Axis::kHorizontal;
  Constraint constraint_ = Constraint::kFlexible;
  int constraint_count_ = 2;
};

}  // namespace qv
