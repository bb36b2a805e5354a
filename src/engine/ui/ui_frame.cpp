#include "engine/ui/ui_frame.h"

#include "engine/input/input.h"
#include "engine/render/render_device.h"
#include "engine/render/ui_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_rebuilder.h"

namespace qv {
namespace {

bool g_installed = false;
bool g_listening = false;

void Install() {
  g_installed = true;
  Engine& engine = Engine::Get();
  engine.AddPhaseHook(FramePhase::kInput, [] {
    Input::ProcessFrame();
    Canvas::RefreshRoots();  // the camera or screen may have moved since the last layout
    if (EventSystem* es = EventSystem::current()) es->Process(Input::FrameEvents());
  });
  engine.AddPhaseHook(FramePhase::kLayout, [] {
    Canvas::RefreshRoots();
    LayoutRebuilder::RebuildAll();
  });
  engine.AddPhaseHook(FramePhase::kRender, [] {
    if (RenderDevice* device = UiRenderer::target()) {
      UiRenderer::RenderTo(*device);
      device->EndFrame();
    }
  });
}

}  // namespace

void UiFrame::EnsureInstalled() {
  Engine::Get();  // a first start installs these itself; then the flag below is already set
  if (g_installed) return;
  if (!g_listening) {
    g_listening = true;
    Engine::AddResetListener([] {
      Input::Reset();
      Screen::Reset();
      Canvas::SetSortingLayers({"Default"});
      UiRenderer::SetTarget(nullptr);
      g_installed = false;
      Install();
    });
  }
  Install();
}

}  // namespace qv
