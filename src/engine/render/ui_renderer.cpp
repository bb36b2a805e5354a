/*
 * Walks the layers that UiTreeWalker lists and turns them into calls on a sink: a world layer
 * draws its one renderer, while other layers are walked node by node through RenderVisitor. Both
 * paths combine their own local map with one screen-to-canvas map worked out at the start of the
 * draw. Along the way a steady flag is gathered, which RenderTo hands to the device's damage
 * tracker between Begin and Finish. On a device without a tracker the same walk goes to a
 * DeviceDrawSink.
 */
#include "engine/render/ui_renderer.h"

#include <exception>

#include "engine/render/camera.h"
#include "engine/render/damage_tracker.h"
#include "engine/render/device_draw_sink.h"
#include "engine/render/render_device.h"
#include "engine/render/world_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_component_kinds.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_tree_walker.h"
#include "engine/util/log.h"

namespace qv {
namespace {

RenderDevice* g_target = nullptr;

// An exception from one component's draw is logged and swallowed, so the rest of the walk goes on;
// commands it had already sent to the sink stay sent.
template <class F>
void Guard(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string("drawing threw: ") + e.what());
  } catch (...) {
    Log::Error("drawing threw");
  }
}

class RenderVisitor : public UiTreeVisitor {
 public:
  RenderVisitor(UiDrawSink& sink, const Affine2& screen_to_device)
      : sink_(sink), screen_to_device_(screen_to_device) {}
  // Whether every graphic drawn follows from counted state only.
  bool steady = true;

  void OnNode(const UiNode& node) override {
    // Leaving before the component loop means that a hidden graphic cannot make the draw unsteady.
    if (node.hideGraphics || node.alpha <= 0) return;
    SceneObject* o = node.object;
    UiDrawContext ctx;
    ctx.sink = &sink_;
    // The right-hand map applies first: local to screen, then screen to canvas.
    ctx.localToDevice = screen_to_device_ * node.localToScreen;
    ctx.alpha = node.alpha;
    for (int i = 0; i < o->componentCount(); ++i) {
      Component* c = o->GetComponentAt(i);
      if (!(UiKind::Of(c) & UiKind::kGraphic)) continue;
      auto* g = static_cast<Graphic*>(c);
      if (!g->isActiveAndEnabled()) continue;
      if (!g->DrawsFromStateOnly()) steady = false;
      Guard([&] { g->Draw(ctx); });
    }
  }

  void OnPushClip(const UiNode& node, const Rect& local_rect) override {
    UiDrawContext ctx;
    ctx.localToDevice = screen_to_device_ * node.localToScreen;
    sink_.PushClip(ctx.DeviceBounds(local_rect));
  }

  void OnPopClip() override { sink_.PopClip(); }

 private:
  UiDrawSink& sink_;
  Affine2 screen_to_device_;
};

}  // namespace

void UiRenderer::Draw(UiDrawSink& sink) { DrawAll(sink); }

bool UiRenderer::DrawAll(UiDrawSink& sink) {
  bool steady = true;
  Vector2 canvas = sink.canvasSize();
  // With a 1000x500 screen and a 2000x1000 canvas the map below is x' = 2x, y' = 1000 - 2y, so
  // screen (0, 0) lands at (0, 1000), the bottom left.
  Vector2 screen = Screen::size();
  // Screen pixels (y up) onto the sink's canvas (y down), stretched to fill it.
  Affine2 screen_to_device{canvas.x / screen.x, 0, 0, -canvas.y / screen.y, 0, canvas.y};
  RenderVisitor visitor(sink, screen_to_device);
  for (const UiLayer& layer : UiTreeWalker::Layers()) {
    if (layer.world) {
      WorldRenderer* w = layer.world;
      UiDrawContext ctx;
      ctx.sink = &sink;
      ctx.localToDevice = screen_to_device * UiTreeWalker::WorldToScreen(layer.camera) *
                          UiTreeWalker::LocalToWorld(*w->gameObject());
      if (!w->DrawsFromStateOnly()) steady = false;
      Guard([&] { w->DrawWorld(ctx); });
    } else {
      UiTreeWalker::Walk(layer, visitor);
    }
  }
  // World renderers report through the local flag and graphics through the visitor's; one unsteady
  // item in either is enough.
  return steady && visitor.steady;
}

void UiRenderer::RenderTo(RenderDevice& device) {
  Camera* main = Camera::main();
  const Color clear = main ? main->backgroundColor() : Color::black();
  if (DamageTracker* tracker = device.damageTracker()) {
    // An unchanged frame ends here, before a layer is walked or the tracker is begun.
    if (tracker->Unchanged(clear)) {
      device.NoteFrameChanged(false);
      return;
    }
    tracker->Begin(clear);
    // The tracker is itself the sink, so the walk has to run between Begin and Finish.
    tracker->SetSteady(DrawAll(*tracker));
    device.NoteFrameChanged(tracker->Finish());
    return;
  }
  device.BeginFrame(clear);
  DeviceDrawSink sink(device);
  Draw(sink);
}

bool UiRenderer::Screenshot(RenderDevice& device, const std::string& png_path) {
  RenderTo(device);
  bool ok = device.SavePng(png_path);
  // Runs after the save, and also when the save failed, so the frame is closed either way.
  device.EndFrame();
  return ok;
}

void UiRenderer::SetTarget(RenderDevice* device) {
  UiFrame::EnsureInstalled();
  g_target = device;
}

RenderDevice* UiRenderer::target() { return g_target; }

}  // namespace qv
