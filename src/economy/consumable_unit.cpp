/*
 * Holds one integer backed by PrefsStore, read on first use and cached afterwards, together with
 * its change listeners. SetAmount does not call Fire, so telling the listeners is a separate step,
 * as is Save.
 */
#include "economy/consumable_unit.h"

#include <algorithm>

#include "core/prefs_store.h"

namespace qv {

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
  // A copy: a listener may remove itself while being told.
  auto handlers = handlers_;
  for (auto& [id, handler] : handlers) {
    if (handler) handler(old_amount, new_amount);
  }
}

ConsumableUnit::HandlerId ConsumableUnit::AddListener(Handler handler) {
  // The id is stored first and then counted up, so a removed listener's id is not handed out
  // again.
  handlers_.emplace_back(next_id_, std::move(handler));
  return next_id_++;
}

bool ConsumableUnit::RemoveListener(HandlerId id) {
  auto it = std::find_if(handlers_.begin(), handlers_.end(),
                         [id](const auto& entry) { return entry.first == id; });
  if (it == handlers_.end()) return false;
  handlers_.erase(it);
  return true;
}

}  // namespace qv
