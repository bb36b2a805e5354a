/*
 * Builds a sorted list of layers from the canvases and world renderers, then walks a canvas layer
 * depth first, handing each node to a visitor. Layers gives every entry a LayerKey and sorts by
 * it. Walk works out the root's screen transform and starts a Walker, whose Visit passes inherited
 * state down by value and keeps the open masks on one shared stack. A nested canvas that overrides
 * sorting is left out of its parent's walk, because Layers lists it separately.
 */
#include "engine/ui/ui_tree_walker.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/world_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/ui_component_kinds.h"

namespace qv {
namespace {

// Compared field by field, smaller drawn first: an overlay canvas (group 1) with order -5 still
// comes after a camera canvas (group 0) with order 100.
struct LayerKey {
  int group = 0;  // 0: seen through a camera, 1: overlay (always on top)
  float depth = 0;
  int layer = 0;
  int order = 0;
  std::vector<int> path;  // scene, then sibling indices from the root
};

bool operator<(const LayerKey& a, const LayerKey& b) {
  if (a.group != b.group) return a.group < b.group;
  if (a.depth != b.depth) return a.depth < b.depth;
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  // Lexicographic, so a parent's path {0, 2} sorts before its child's {0, 2, 1} and the child is
  // drawn over it.
  return a.path < b.path;
}

// Collected from the object upwards and then reversed, so the scene flag leads. Sibling index 2
// under a root of index 1 in a non-persistent scene gives {0, 1, 2}.
std::vector<int> HierarchyPath(const SceneObject& object) {
  std::vector<int> path;
  for (const SceneObject* o = &object; o; o = o->parent()) path.push_back(o->GetSiblingIndex());
  Scene* scene = object.scene();
  path.push_back(scene && scene->persistent() ? 1 : 0);
  std::reverse(path.begin(), path.end());
  return path;
}

// A disabled Canvas component on the object or above hides the whole branch.
bool HiddenByCanvas(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent()) {
    if (Canvas* c = o->GetComponent<Canvas>(); c && !c->enabled()) return true;
  }
  return false;
}

// Samples the transform at the origin and at one unit along each axis; subtracting the origin's
// image leaves the pure axis vectors for the linear part.
Affine2 LocalAffine(const Transform& t) {
  Vector3 p0 = t.LocalToParent(Vector3(0, 0, 0));
  Vector3 px = t.LocalToParent(Vector3(1, 0, 0)) - p0;
  Vector3 py = t.LocalToParent(Vector3(0, 1, 0)) - p0;
  return {px.x, px.y, py.x, py.y, p0.x, p0.y};
}

// Nodes point at the live clips_ vector, which changes as the walk goes on, so a visitor that
// needs the clips after its callback must copy them.
class Walker {
 public:
  Walker(UiTreeVisitor& visitor, Camera* camera) : visitor_(visitor), camera_(camera) {}

  void Visit(SceneObject* object, const Affine2& parent_to_screen, float alpha, bool blocked,
             bool raycaster, bool layer_root) {
    if (!object->activeInHierarchy()) return;
    const int n = object->componentCount();
    uint32_t all = 0;
    // The union of roles lets a node without a canvas, group or mask skip the component scans
    // below.
    for (int i = 0; i < n; ++i) all |= UiKind::Of(object->GetComponentAt(i));
    if (all & UiKind::kCanvas) {
      Canvas* canvas = object->GetComponent<Canvas>();
      if (!canvas->enabled()) return;
      // The layer's own root is exempt, or an override-sorting canvas would never be drawn at all.
      if (!layer_root && canvas->overrideSorting()) return;  // drawn as its own layer
      // A nested canvas does not inherit its parent's raycaster; it needs an enabled one on its
      // own object.
      raycaster = false;
      if (all & UiKind::kGraphicRaycaster) {
        for (int k = 0; k < n; ++k) {
          Component* c = object->GetComponentAt(k);
          if ((UiKind::Of(c) & UiKind::kGraphicRaycaster) && c->enabled()) raycaster = true;
        }
      }
    }
    bool clip = false;
    Rect clip_rect;
    bool hide = false;
    constexpr uint32_t kStateKinds = UiKind::kCanvasGroup | UiKind::kMask | UiKind::kRectMask2D;
    for (int i = 0; (all & kStateKinds) && i < n; ++i) {
      Component* c = object->GetComponentAt(i);
      uint32_t kind = UiKind::Of(c);
      if (!(kind & kStateKinds) || !c->enabled()) continue;
      if (kind & UiKind::kCanvasGroup) {
        auto* g = static_cast<CanvasGroup*>(c);
        // An ignoring group replaces what came from above, including the blocking. With 0.5
        // inherited and a group alpha of 0.8 the node gets 0.8, otherwise 0.4.
        if (g->ignoreParentGroups()) {
          alpha = g->alpha();
          blocked = !g->blocksRaycasts();
        } else {
          alpha *= g->alpha();
          blocked = blocked || !g->blocksRaycasts();
        }
      } else if (kind & UiKind::kMask) {
        auto* m = static_cast<Mask*>(c);
        clip = true;
        clip_rect = m->ClipRect();
        hide = !m->showMaskGraphic();
      } else {
        clip = true;
        clip_rect = static_cast<RectMask2D*>(c)->ClipRect();
      }
    }
    // For the layer root, Walk has already included the object's own transform; applying it again
    // would double its offset and scale.
    Affine2 to_screen =
        layer_root ? parent_to_screen : parent_to_screen * LocalAffine(object->transform());
    UiNode node;
    node.object = object;
    node.localToScreen = to_screen;
    node.alpha = alpha;
    node.raycastBlocked = blocked;
    node.canvasReceivesRaycasts = raycaster;
    node.hideGraphics = hide;
    node.camera = camera_;
    node.clips = &clips_;
    // Called before this node's clip is pushed, so a mask does not clip its own graphic.
    visitor_.OnNode(node);
    if (clip) {
      UiClip entry;
      entry.localToScreen = to_screen;
      entry.rect = clip_rect;
      if (!UiTreeWalker::Invert(to_screen, &entry.screenToLocal)) {
        // With zero linear terms every screen point maps to (1e30, 1e30), far outside a rect of
        // ordinary size.
        entry.screenToLocal = Affine2{0, 0, 0, 0, 1e30f, 1e30f};  // degenerate: clips everything
      }
      clips_.push_back(entry);
      visitor_.OnPushClip(node, clip_rect);
    }
    for (int i = 0; i < object->childCount(); ++i) {
      Visit(object->GetChild(i), to_screen, alpha, blocked, raycaster, false);
    }
    // Must mirror the push above, so that siblings visited next do not inherit this mask.
    if (clip) {
      clips_.pop_back();
      visitor_.OnPopClip();
    }
  }

 private:
  UiTreeVisitor& visitor_;
  Camera* camera_;
  std::vector<UiClip> clips_;
};

}  // namespace

// Leaves *out untouched on failure. For scale 2 and tx = 10, det is 4, ia is 0.5 and the inverse
// tx is -5.
bool UiTreeWalker::Invert(const Affine2& m, Affine2* out) {
  float det = m.a * m.d - m.b * m.c;
  if (std::fabs(det) < 1e-12f) return false;
  float ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
  *out = {ia, ib, ic, id, -(ia * m.tx + ic * m.ty), -(ib * m.tx + id * m.ty)};
  return true;
}

// Puts the camera's position at the screen centre. With width 800, 0.01 world units per pixel and
// camera x = 3, k is 100 and tx is 400 - 300 = 100, so world x = 3 lands on pixel 400.
Affine2 UiTreeWalker::WorldToScreen(const Camera* camera) {
  if (!camera) return Affine2();
  float k = 1 / camera->WorldPerPixel();
  Vector3 p = camera->transform().position();
  return {k, 0, 0, k, Screen::width() / 2.f - p.x * k, Screen::height() / 2.f - p.y * k};
}

Affine2 UiTreeWalker::LocalToWorld(const SceneObject& object) {
  const Transform& t = object.transform();
  Vector3 p0 = t.TransformPoint(Vector3(0, 0, 0));
  Vector3 px = t.TransformPoint(Vector3(1, 0, 0)) - p0;
  Vector3 py = t.TransformPoint(Vector3(0, 1, 0)) - p0;
  return {px.x, px.y, py.x, py.y, p0.x, p0.y};
}

std::vector<UiLayer> UiTreeWalker::Layers() {
  std::vector<std::pair<LayerKey, UiLayer>> keyed;
  for (Canvas* c : Canvas::allCanvases()) {
    if (!c->isRootCanvas() && !c->overrideSorting()) continue;
    // Walk starts at the layer's own object and would not notice a disabled canvas above it.
    if (HiddenByCanvas(*c->gameObject())) continue;
    UiLayer layer;
    layer.canvas = c;
    layer.camera = c->eventCamera();
    LayerKey key;
    key.group = layer.camera ? 0 : 1;
    key.depth = layer.camera ? layer.camera->depth() : 0;
    key.layer = c->effectiveSortingLayer();
    key.order = c->effectiveSortingOrder();
    key.path = HierarchyPath(*c->gameObject());
    keyed.emplace_back(std::move(key), layer);
  }
  // World renderers are seen through the main camera, so without one they yield no layers. Their
  // group stays 0, which lets them interleave with camera canvases by depth, sorting layer and
  // order.
  if (Camera* main = Camera::main()) {
    for (WorldRenderer* w : WorldRenderer::all()) {
      UiLayer layer;
      layer.world = w;
      layer.camera = main;
      LayerKey key;
      key.depth = main->depth();
      key.layer = Canvas::SortingLayerIndex(w->sortingLayerName());
      key.order = w->sortingOrder();
      key.path = HierarchyPath(*w->gameObject());
      keyed.emplace_back(std::move(key), layer);
    }
  }
  // Stable, so entries with equal keys keep the order they were added in: canvases before world
  // renderers.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<UiLayer> out;
  out.reserve(keyed.size());
  for (auto& k : keyed) out.push_back(k.second);
  return out;
}

void UiTreeWalker::Walk(const UiLayer& layer, UiTreeVisitor& visitor) {
  if (!layer.canvas) return;
  SceneObject* root = layer.canvas->gameObject();
  Affine2 to_screen = WorldToScreen(layer.camera) * LocalToWorld(*root);
  // An override-sorting canvas still fades with the groups above it, but their raycast blocking
  // and masks stop at it.
  float alpha = 1;
  if (SceneObject* parent = root->parent()) alpha = CanvasGroup::AlphaInHierarchy(*parent);
  Walker walker(visitor, layer.camera);
  walker.Visit(root, to_screen, alpha, false, false, true);
}

}  // namespace qv
