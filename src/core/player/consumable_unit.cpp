#include "core/player/consumable_unit.h"

#include <cstdint>
#include <utility>

#include "core/storage/prefs_store.h"

namespace qv {
namespace {

// Ids of plain callables double as their identity tokens; they never meet an object address
// because a token callback and a member callback have different operation types.
const void* TokenOf(ConsumableUnit::HandlerId id) {
  return reinterpret_cast<const void*>(static_cast<uintptr_t>(id));
}

ConsumableUnit::HandlerId NextHandlerId() {
  static ConsumableUnit::HandlerId next = 0;
  return ++next;
}

}  // namespace

int ConsumableUnit::Amount() {
  if (!loaded_) {
    amount_ = PrefsStore::GetInt(PrefKey(), DefaultValue());
    loaded_ = true;
  }
  return amount_;
}

void ConsumableUnit::SetAmount(int value) {
  amount_ = value;
  loaded_ = true;
  PrefsStore::SetInt(PrefKey(), value);
}

void ConsumableUnit::Save() { PrefsStore::Save(); }

void ConsumableUnit::Fire(int old_amount, int new_amount) {
  OnValueChanged.Invoke(old_amount, new_amount);
}

ConsumableUnit::HandlerId ConsumableUnit::AddListener(Handler handler) {
  if (!handler) return 0;
  const HandlerId id = NextHandlerId();
  OnValueChanged.Add(Callback(TokenOf(id), std::move(handler)));
  return id;
}

bool ConsumableUnit::RemoveListener(HandlerId id) {
  if (id <= 0) return false;
  // A stand-in callable with the same token finds the entry.
  const Callback key(TokenOf(id), [](int, int) {});
  if (!OnValueChanged.Contains(key)) return false;
  OnValueChanged.Remove(key);
  return true;
}

int ScoreUnit::GetStars(int total, int score) {
  auto threshold = [total](float factor) {
    return static_cast<int>(static_cast<float>(total) * factor);
  };
  if (score >= threshold(0.8f)) return 3;
  if (score >= threshold(0.6f)) return 2;
  if (score >= threshold(0.3f)) return 1;
  return 0;
}

}  // namespace qv
