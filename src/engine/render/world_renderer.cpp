/*
 * Keeps one list of world renderers, which OnEnable joins and OnDisable leaves, and from which
 * all() picks those still alive and active.
 */
#include "engine/render/world_renderer.h"

#include <algorithm>

#include "engine/ui/ui_frame.h"

namespace qv {
namespace {

std::vector<Ref<WorldRenderer>>& Registry() {
  static std::vector<Ref<WorldRenderer>> renderers;
  return renderers;
}

}  // namespace

std::vector<WorldRenderer*> WorldRenderer::all() {
  std::vector<WorldRenderer*> out;
  for (auto& ref : Registry()) {
    if (WorldRenderer* w = ref.get(); w && w->isActiveAndEnabled()) out.push_back(w);
  }
  return out;
}

void WorldRenderer::OnEnable() {
  UiFrame::EnsureInstalled();
  auto& r = Registry();
  // Removing this object's old entry before appending keeps it listed once, at the end; entries of
  // dead objects go too.
  std::erase_if(r, [this](const Ref<WorldRenderer>& w) { return !w.alive() || w.get() == this; });
  r.emplace_back(this);
}

void WorldRenderer::OnDisable() {
  std::erase_if(Registry(),
                [this](const Ref<WorldRenderer>& w) { return !w.alive() || w.get() == this; });
}

}  // namespace qv
