/*
 * Builds a pool of bars in Initialize, lends them out through Spawn and takes them back through
 * Return until Deinitialize disposes of the pool.
 */
#include "ui/widgets/bar_spawner.h"

#include "engine/util/log.h"

namespace qv {

void BarSpawner::Initialize() {
  barsPooler = std::make_unique<MonoPooler<Bar>>(barPrefab.get(), kInitialSize, kGrowth);
}

void BarSpawner::Deinitialize() {
  if (barsPooler) barsPooler->Dispose();
  barsPooler.reset();
  parentTransform.reset();
}

Bar* BarSpawner::Spawn() {
  if (!barsPooler) {
    Log::Warning("BarSpawner: Spawn before Initialize");
    return nullptr;
  }
  Bar* bar = barsPooler->NextAvailableObject(true);
  if (bar) bar->SetParent(parentTransform.get());
  return bar;
}

std::vector<Bar*> BarSpawner::Spawn(int n) {
  std::vector<Bar*> bars;
  // A failed Spawn still adds its nullptr, so the result has n entries and callers must check each
  // one.
  for (int i = 0; i < n; ++i) bars.push_back(Spawn());
  return bars;
}

void BarSpawner::Return(Bar* bar) {
  // Bars returned after Deinitialize are ignored.
  if (barsPooler && bar) barsPooler->AddObjectToPool(bar);
}

void BarSpawner::Return(const std::vector<Bar*>& bars) {
  for (Bar* bar : bars) Return(bar);
}

void BarSpawner::Return(const std::list<Bar*>& bars) {
  for (Bar* bar : bars) Return(bar);
}

}  // namespace qv
