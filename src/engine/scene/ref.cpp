#include "engine/scene/ref.h"

#include <vector>

namespace qv {
namespace {
// The table lives for the whole process so that handles from a previous engine (tests reset it)
// still read as dead.
struct SlotTable {
  std::vector<uint32_t> generations;
  std::vector<uint32_t> free;
};
SlotTable& Table() {
  static SlotTable* table = new SlotTable();  // never destroyed: targets may die during exit
  return *table;
}
}  // namespace

RefId RefSlots::Acquire() {
  SlotTable& t = Table();
  if (!t.free.empty()) {
    uint32_t index = t.free.back();
    t.free.pop_back();
    return {index + 1, t.generations[index]};
  }
  t.generations.push_back(1);
  return {static_cast<uint32_t>(t.generations.size()), 1};
}

void RefSlots::Release(RefId id) {
  if (!Alive(id)) return;
  SlotTable& t = Table();
  uint32_t index = id.index - 1;
  uint32_t next = t.generations[index] + 1;
  if (next == 0) next = 1;  // wrapped: generation 0 is never handed out
  t.generations[index] = next;
  t.free.push_back(index);
}

bool RefSlots::Alive(RefId id) {
  if (id.index == 0) return false;
  const SlotTable& t = Table();
  return id.index <= t.generations.size() && t.generations[id.index - 1] == id.generation;
}

}  // namespace qv
