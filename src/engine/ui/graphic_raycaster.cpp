/*
 * Finds the graphics under a screen point by walking the UI layers with a visitor that tests each
 * node. The visitor numbers active graphics as it meets them, and RaycastAll sorts the hits by
 * that number, highest first. One visitor serves all layers, so the numbering runs on from one
 * layer to the next.
 */
#include "engine/ui/graphic_raycaster.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_component_kinds.h"
#include "engine/ui/ui_tree_walker.h"

namespace qv {
namespace {

class RaycastVisitor : public UiTreeVisitor {
 public:
  RaycastVisitor(Vector2 screen, std::vector<RaycastResult>& out) : screen_(screen), out_(out) {}

  void OnNode(const UiNode& node) override {
    SceneObject* o = node.object;
    Affine2 to_local;
    bool invertible = false, inverted = false;
    for (int i = 0; i < o->componentCount(); ++i) {
      Component* c = o->GetComponentAt(i);
      if (!(UiKind::Of(c) & UiKind::kGraphic)) continue;
      auto* g = static_cast<Graphic*>(c);
      if (!g->isActiveAndEnabled()) continue;
      // Counted before the filters below, so graphics that cannot be hit still take a number: of
      // three with the middle one's raycastTarget off, the others keep 0 and 2.
      int depth = depth_++;
      if (!node.canvasReceivesRaycasts || node.raycastBlocked || !g->raycastTarget()) continue;
      // The inverse is computed at most once per node, and only when a graphic gets this far.
      if (!inverted) {
        invertible = UiTreeWalker::Invert(node.localToScreen, &to_local);
        inverted = true;
      }
      // A mapping that cannot be inverted, such as one with zero scale, yields no hit.
      if (!invertible || !g->HitTest(to_local.Apply(screen_))) continue;
      if (!InsideClips(*node.clips)) continue;
      RaycastResult r;
      r.gameObject = o;
      r.graphic = g;
      r.screenPosition = screen_;
      float z = o->transform().position().z;
      r.worldPosition = node.camera
                            ? node.camera->ScreenToWorldPoint(Vector3(screen_.x, screen_.y, 0))
                            : Vector3(screen_.x, screen_.y, 0);
      // Replaces the z from the camera conversion with the object's own.
      r.worldPosition.z = z;
      r.depth = depth;
      r.eventCamera = node.camera;
      out_.push_back(r);
    }
  }

 private:
  bool InsideClips(const std::vector<UiClip>& clips) const {
    for (const UiClip& c : clips) {
      // Each clip is tested in its own local space, so rotated masks work; with no clips the point
      // passes.
      if (!c.rect.Contains(c.screenToLocal.Apply(screen_))) return false;
    }
    return true;
  }

  Vector2 screen_;
  std::vector<RaycastResult>& out_;
  int depth_ = 0;
};

}  // namespace

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(Vector2 screen) {
  std::vector<RaycastResult> hits;
  RaycastVisitor visitor(screen, hits);
  for (const UiLayer& layer : UiTreeWalker::Layers()) UiTreeWalker::Walk(layer, visitor);
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
    return a.depth > b.depth;
  });
  return hits;
}

}  // namespace qv
