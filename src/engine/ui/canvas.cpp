/*
 * Keeps a shared list of enabled canvases and the ordered sorting layer names, and sizes root
 * canvases to the screen. OnEnable and OnDisable maintain the list; RefreshRoots walks it and fits
 * a root through its active CanvasScaler if it has one, otherwise directly. The setters for mode,
 * camera, plane distance and scale lead to FitToScreen, which writes the RectTransform. Nested
 * canvases are not fitted; they look up the hierarchy for their scale factor and sorting values.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/picture_epoch.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_tree_walker.h"
#include "engine/util/log.h"

namespace qv {
namespace {

std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}

std::vector<Ref<Canvas>>& Registry() {
  static std::vector<Ref<Canvas>> canvases;
  return canvases;
}

}  // namespace

void Canvas::SetSortingLayers(std::vector<std::string> names) {
  PictureEpoch::Bump();
  // Inserting at the front shifts the given names by one: {"Back", "Front"} becomes Default 0,
  // Back 1, Front 2.
  if (std::find(names.begin(), names.end(), "Default") == names.end()) {
    names.insert(names.begin(), "Default");
  }
  Layers() = std::move(names);
}

const std::vector<std::string>& Canvas::SortingLayers() { return Layers(); }

int Canvas::SortingLayerIndex(std::string_view name) {
  const auto& layers = Layers();
  auto it = std::find(layers.begin(), layers.end(), name);
  if (it != layers.end()) return static_cast<int>(it - layers.begin());
  Log::Once("sorting-layer:" + std::string(name),
            "unknown sorting layer '" + std::string(name) + "', drawn as Default");
  // This search can't miss, because SetSortingLayers adds Default whenever the given list lacks
  // it.
  return static_cast<int>(std::find(layers.begin(), layers.end(), "Default") - layers.begin());
}

std::vector<Canvas*> Canvas::allCanvases() {
  std::vector<Canvas*> out;
  for (auto& ref : Registry()) {
    if (Canvas* c = ref.get(); c && c->isActiveAndEnabled()) out.push_back(c);
  }
  return out;
}

std::vector<Canvas*> Canvas::DrawOrder() {
  std::vector<Canvas*> out;
  for (const UiLayer& layer : UiTreeWalker::Layers()) {
    if (layer.canvas) out.push_back(layer.canvas);
  }
  return out;
}

void Canvas::RefreshRoots() {
  for (Canvas* c : allCanvases()) {
    if (!c->isRootCanvas()) continue;
    CanvasScaler* scaler = c->GetComponent<CanvasScaler>();
    if (scaler && scaler->isActiveAndEnabled()) {
      scaler->Apply();
    } else {
      c->FitToScreen();
    }
  }
}

void Canvas::ForceUpdateCanvases() {
  RefreshRoots();
  LayoutRebuilder::RebuildAll();
}

void Canvas::SetRenderMode(RenderMode mode) {
  PictureEpoch::Bump();
  render_mode_ = mode;
  FitToScreen();
}

void Canvas::SetWorldCamera(Camera* camera) {
  PictureEpoch::Bump();
  camera_ = camera;
  FitToScreen();
}

void Canvas::SetPlaneDistance(float d) {
  PictureEpoch::Bump();
  plane_distance_ = d;
  FitToScreen();
}

float Canvas::scaleFactor() const {
  if (isRootCanvas()) return scale_factor_;
  Canvas* root = rootCanvas();
  return root ? root->scale_factor_ : scale_factor_;
}

void Canvas::SetScaleFactor(float f) {
  PictureEpoch::Bump();
  // Written as a negated comparison so that NaN also ends up at the minimum; the factor must stay
  // above zero because FitToScreen divides by it.
  if (!(f > 0.0001f)) f = 0.0001f;
  if (f == scale_factor_) return;
  scale_factor_ = f;
  FitToScreen();
}

bool Canvas::isRootCanvas() const {
  for (SceneObject* o = gameObject()->parent(); o; o = o->parent()) {
    if (o->GetComponent<Canvas>()) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* top = this;
  for (SceneObject* o = gameObject()->parent(); o; o = o->parent()) {
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) top = c;
  }
  return const_cast<Canvas*>(top);
}

Canvas* Canvas::sortingCanvas() const {
  if (override_sorting_) return const_cast<Canvas*>(this);
  for (SceneObject* o = gameObject()->parent(); o; o = o->parent()) {
    // The recursion stops at the first canvas with override sorting, or at the outermost enabled
    // one: a plain canvas nested under an overriding canvas with order 5 sorts with 5.
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) return c->sortingCanvas();
  }
  return const_cast<Canvas*>(this);
}

int Canvas::effectiveSortingLayer() const { return sortingCanvas()->sortingLayerID(); }
int Canvas::effectiveSortingOrder() const { return sortingCanvas()->sorting_order_; }

Camera* Canvas::eventCamera() const {
  Canvas* root = rootCanvas();
  if (root->render_mode_ != RenderMode::kScreenSpaceCamera) return nullptr;
  Camera* cam = root->camera_.get();
  return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(*this); }

void Canvas::FitToScreen() {
  if (!gameObject() || !isRootCanvas()) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Vector2 screen = Screen::size();
  float s = scale_factor_;
  // Both anchors sit on one point, so the size delta is the full size: a 1080x1920 screen at scale
  // 0.5 gives 2160x3840 units, and the scale of 0.5 applied below brings that back to 1080x1920
  // pixels.
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(screen / s);
  Vector3 centre(screen.x / 2, screen.y / 2, 0);
  float world_scale = s;
  Camera* cam = eventCamera();
  if (cam) {
    Vector3 p = cam->transform().position();
    centre = Vector3(p.x, p.y, p.z + plane_distance_);
    world_scale = s * cam->WorldPerPixel();
  }
  Vector3 parent_scale = Vector3::one();
  if (Transform* parent = rt->parent()) parent_scale = parent->lossyScale();
  auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
  // Dividing by the parent's world scale cancels it, so the canvas keeps its size under a scaled
  // parent: 0.5 under a parent at 2 becomes 0.25. A zero parent scale gives 0 instead of a
  // division by zero.
  Vector3 local_scale(div(world_scale, parent_scale.x), div(world_scale, parent_scale.y),
                      div(world_scale, parent_scale.z));
  if (rt->localScale() != local_scale) rt->SetLocalScale(local_scale);
  if (rt->localEulerAngles() != Vector3()) rt->SetEulerAngles(Vector3());
  if (Vector3::Distance(rt->position(), centre) > 1e-5f) rt->SetPosition(centre);
}

void Canvas::Awake() { UiFrame::EnsureInstalled(); }

void Canvas::OnEnable() {
  auto& r = Registry();
  // Removing this canvas first keeps it listed once and puts it last, in enabling order; dead
  // references go at the same time.
  std::erase_if(r, [this](const Ref<Canvas>& c) { return !c.alive() || c.get() == this; });
  r.emplace_back(this);
  FitToScreen();
}

void Canvas::OnDisable() {
  std::erase_if(Registry(), [this](const Ref<Canvas>& c) { return !c.alive() || c.get() == this; });
}

}  // namespace qv
