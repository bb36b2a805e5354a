#include "engine/scene/application.h"

#include "engine/scene/engine.h"

namespace qv {
namespace {

bool g_quit = false;
int g_target_fps = Application::kDefaultTargetFrameRate;

// A test that ends a run must not leave the next fresh engine quitting.
void EnsureResetListener() {
  static bool added = false;
  if (added) return;
  added = true;
  Engine::AddResetListener([] { g_quit = false; });
}

}  // namespace

void Application::Quit() {
  EnsureResetListener();
  g_quit = true;
}
bool Application::quitRequested() { return g_quit; }
void Application::ClearQuitRequest() { g_quit = false; }

int Application::targetFrameRate() { return g_target_fps; }
void Application::SetTargetFrameRate(int fps) {
  g_target_fps = fps >= 1 ? fps : kDefaultTargetFrameRate;
}

}  // namespace qv
