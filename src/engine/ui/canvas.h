#pragma once
// A canvas: the root of a UI tree that is drawn and hit-tested as one.
//
// A root canvas drives its own RectTransform: it covers the whole screen, its size is the screen
// size divided by scaleFactor (set by a CanvasScaler) and it sits
//  - overlay, or camera mode without a camera: in screen pixels (world space = screen space);
//  - camera mode: centred in front of the camera, scaled so that it fills the camera's view. With
//    the reference camera (size 9.6, 9:16) one canvas unit is 0.01 world units.
// A nested canvas (a Canvas below another one) draws inline with its parent canvas unless it has
// overrideSorting, in which case it is drawn and hit-tested as its own layer with its own sorting
// layer and order (and masks and raycast filters above it no longer apply, as on the usual
// engines).
//
// Draw order of canvas layers: camera-mode canvases by camera depth, then overlay canvases on top;
// inside that by sorting layer (order of Canvas::SortingLayers()), then sortingOrder, then
// hierarchy order. Inside one canvas, children draw in sibling order after their parent.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/picture_epoch.h"
#include "engine/scene/ref.h"
#include "engine/util/math_types.h"

namespace qv {

class Camera;
class RectTransform;

enum class RenderMode { kScreenSpaceOverlay, kScreenSpaceCamera };

class Canvas : public Component {
 public:
  // Ordered sorting layer names; "Default" is always present (added first when missing). Names not
  // in the list sort as "Default" (logged once).
  static void SetSortingLayers(std::vector<std::string> names);
  static const std::vector<std::string>& SortingLayers();
  static int SortingLayerIndex(std::string_view name);

  // Enabled canvases (root and nested), in the order they were enabled.
  static std::vector<Canvas*> allCanvases();
  // Root canvases and nested override-sorting canvases, in draw order (bottom first).
  static std::vector<Canvas*> DrawOrder();
  // Re-fits every root canvas to the screen and camera (the input and layout phases call it).
  static void RefreshRoots();
  // Fits the root canvases and runs the layout pass now, as the layout phase would.
  static void ForceUpdateCanvases();

  RenderMode renderMode() const { return render_mode_; }
  void SetRenderMode(RenderMode mode);
  // The camera of a camera-mode canvas; nullptr makes it behave like an overlay.
  Camera* worldCamera() const { return camera_.get(); }
  void SetWorldCamera(Camera* camera);
  float planeDistance() const { return plane_distance_; }
  void SetPlaneDistance(float d);

  const std::string& sortingLayerName() const { return sorting_layer_; }
  void SetSortingLayerName(std::string name) {
    PictureEpoch::Bump();
    sorting_layer_ = std::move(name);
  }
  int sortingLayerID() const { return SortingLayerIndex(sorting_layer_); }
  int sortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int order) {
    PictureEpoch::Bump();
    sorting_order_ = order;
  }
  bool overrideSorting() const { return override_sorting_; }
  void SetOverrideSorting(bool on) {
    PictureEpoch::Bump();
    override_sorting_ = on;
  }

  // Canvas units per screen pixel inverse: screen pixels per canvas unit (root canvases).
  float scaleFactor() const;
  void SetScaleFactor(float f);

  bool isRootCanvas() const;
  // The topmost enabled canvas above (or this one).
  Canvas* rootCanvas() const;
  // The canvas this one draws as part of: itself for a root or override-sorting canvas, else the
  // nearest such canvas above.
  Canvas* sortingCanvas() const;
  // Sorting values in effect (a nested canvas without override takes its parent's).
  int effectiveSortingLayer() const;
  int effectiveSortingOrder() const;
  // The camera through which the canvas is seen (nullptr for overlay).
  Camera* eventCamera() const;
  RectTransform* rectTransform() const;

  // Fits this root canvas now (no-op for a nested canvas).
  void FitToScreen();

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode render_mode_ = RenderMode::kScreenSpaceCamera;
  Ref<Camera> camera_;
  float plane_distance_ = 100;
  std::string sorting_layer_ = "Default";
  int sorting_order_ = 0;
  bool override_sorting_ = false;
  float scale_factor_ = 1;
};

}  // namespace qv
