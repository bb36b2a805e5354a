/*
 * Classifies the screen by its aspect ratio, caches the answer, and turns it into the match value
 * of canvas scalers: 1 for height, 0 for width.
 */
#include "core/scenes/pad_screen_util.h"

#include <optional>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/ui/canvas_scaler.h"

namespace qv {
namespace {

std::optional<bool>& CachedPad() {
  static std::optional<bool> cached;
  // The static initializer runs once, so repeated calls do not register further reset listeners.
  static bool hooked = [] {
    Engine::AddResetListener([] { cached.reset(); });
    return true;
  }();
  (void)hooked;
  return cached;
}

}  // namespace

bool PadScreenUtil::IsPad() {
  std::optional<bool>& cached = CachedPad();
  if (!cached) {
    float h = static_cast<float>(Screen::height());
    // 1536 x 2048 gives 0.75, a pad; 1080 x 1920 gives 0.5625, not one. A height of 0 skips the
    // division and caches false.
    cached = h > 0 && static_cast<float>(Screen::width()) / h > 0.6f;
  }
  return *cached;
}

void PadScreenUtil::Adapt(const Component& component) {
  float match = IsPad() ? 1.f : 0.f;
  if (CanvasScaler* scaler = component.GetComponentInParent<CanvasScaler>(true)) {
    scaler->SetMatchWidthOrHeight(match);
    return;
  }
  for (SceneObject* root : SceneManager::GetActiveScene().GetRootObjects()) {
    if (CanvasScaler* scaler = root->GetComponent<CanvasScaler>()) {
      scaler->SetMatchWidthOrHeight(match);
    }
  }
}

}  // namespace qv
