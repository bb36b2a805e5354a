#pragma once
// Hooks of the layout pass. Components implement these interfaces (alongside Component); the
// layout phase of every frame (and LayoutRebuilder::ForceRebuildLayoutImmediate) finds them on the
// active objects under the canvases and runs, as the usual UI engines do:
//   1 CalculateLayoutInputHorizontal on every ILayoutElement, children before parents;
//   2 SetLayoutHorizontal on every ILayoutController, parents before children (on one object the
//     ILayoutSelfController ones first);
//   3 and 4 the same for the vertical axis.
// Disabled components and inactive objects take no part. A negative size value means "no opinion".
namespace qv {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  // When several elements on one object give a value, the highest priority wins (ties: largest).
  virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// Controls the rects of its children (layout groups).
class ILayoutGroup : public ILayoutController {};
// Controls its own rect (content size fitters, aspect fitters); runs before groups on one object.
class ILayoutSelfController : public ILayoutController {};

// An element that layout groups leave out when ignoreLayout is true.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

}  // namespace qv
