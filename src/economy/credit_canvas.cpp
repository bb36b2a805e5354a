#include "economy/credit_canvas.h"

#include <algorithm>

#include "core/app_globals.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "platform/platform_bridge.h"

namespace qv {
namespace {

std::vector<Ref<CreditCanvas>>& Registry() {
  static std::vector<Ref<CreditCanvas>> list;
  return list;
}

}  // namespace

const std::vector<Ref<CreditCanvas>>& CreditCanvas::canvases() { return Registry(); }

CreditCanvas* CreditCanvas::GetTopCanvas(int depth) {
  auto& list = Registry();
  // Counters whose objects are gone without a release are skipped.
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<CreditCanvas>& c) { return !c; }),
             list.end());
  const auto& api = AppGlobals::PlatformAPI;
  if (api && api->HasBang()) depth = 2;
  if (depth < 1 || static_cast<size_t>(depth) > list.size()) return nullptr;
  return list[list.size() - static_cast<size_t>(depth)].get();
}

void CreditCanvas::ShowAddAnim() {
  pulse.Kill();
  Transform& t = transform();
  t.SetLocalScale({1, 1, 1});
  pulse = Sequence::Create();
  pulse.Append(DOScale(t, 1.2f, 0.25f));
  pulse.Append(DOScale(t, 1.f, 0.25f));
  LinkTo(pulse, *this);
}

void CreditCanvas::Awake() { Registry().push_back(Ref<CreditCanvas>(this)); }

void CreditCanvas::OnDestroy() {
  pulse.Kill();
  auto& list = Registry();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const Ref<CreditCanvas>& c) { return !c || c.get() == this; }),
             list.end());
}

}  // namespace qv
