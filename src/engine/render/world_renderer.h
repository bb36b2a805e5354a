#pragma once
// Base of things drawn in world space outside any canvas (particles, lines, sprites in the world).
// The UI renderer draws every enabled one through the main camera, sorted together with the canvas
// layers: camera depth, then sorting layer, then sorting order, then hierarchy order; overlay
// canvases stay on top. In DrawWorld, ctx.localToDevice maps the object's local space (world
// units, y up) to the device.
//
// Subclasses that override OnEnable/OnDisable call the base versions.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/picture_epoch.h"
#include "engine/ui/graphic.h"

namespace qv {

class WorldRenderer : public Component {
 public:
  static std::vector<WorldRenderer*> all();  // enabled, in the order they were enabled

  const std::string& sortingLayerName() const { return sorting_layer_; }
  void SetSortingLayerName(std::string name) {
    PictureEpoch::Bump();
    sorting_layer_ = std::move(name);
  }
  int sortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int order) {
    PictureEpoch::Bump();
    sorting_order_ = order;
  }

  virtual void DrawWorld(UiDrawContext& ctx) = 0;
  // As Graphic::DrawsFromStateOnly: false (the default) makes the renderer look at the tree on
  // every frame while this is drawn.
  virtual bool DrawsFromStateOnly() const { return false; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  WorldRenderer() = default;
  WorldRenderer(const WorldRenderer&) = default;

 private:
  std::string sorting_layer_ = "Default";
  int sorting_order_ = 0;
};

}  // namespace qv
