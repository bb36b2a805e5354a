/*
 * Holds the untyped half of the dispatcher: one table entry per name, with its listeners' event
 * class and their registrations in order. The header's templates wrap typed handlers into
 * registrations, and DispatchEvent runs the copy that Snapshot hands out. Because the templates
 * cast registrations back by event class, an entry must never mix classes.
 */
#include "core/events/app_event_dispatcher.h"

#include <algorithm>

#include "engine/util/log.h"

namespace qv {

AppEventDispatcher::AppEventDispatcher() : alive_(std::make_shared<bool>(true)) {}

// A running dispatch holds its own copy of alive_, so it sees false and stops before reading a
// member of the destroyed object.
AppEventDispatcher::~AppEventDispatcher() {
  *alive_ = false;
  disposed_ = true;
}

bool AppEventDispatcher::AddRegistration(std::string_view name, std::type_index payload,
                                         std::shared_ptr<RegistrationBase> reg) {
  if (name.empty() || disposed_) return false;
  auto it = table_.find(name);
  if (it == table_.end()) {
    it = table_.emplace(std::string(name), Entry{}).first;
  }
  Entry& entry = it->second;
  // An entry emptied by RemoveRegistration stays in the table and may then be bound to another
  // class.
  if (!entry.list.empty() && entry.payload != payload) {
    Log::Error("AppEventDispatcher: listener for \"" + std::string(name) +
               "\" declares another event class than the listeners already registered");
    return false;
  }
  entry.payload = payload;
  entry.list.push_back(std::move(reg));
  return true;
}

void AppEventDispatcher::RemoveRegistration(std::string_view name, std::type_index payload,
                                            const AppEventHandlerKey& key) {
  if (name.empty() || disposed_) return;
  auto it = table_.find(name);
  if (it == table_.end() || it->second.payload != payload) return;
  auto& list = it->second.list;
  auto found =
      std::find_if(list.rbegin(), list.rend(),
                   [&](const std::shared_ptr<RegistrationBase>& r) { return r->key == key; });
  // Adding a key twice gives two registrations: with [A, B, A], removing A erases index 2.
  // next(found).base() is the forward iterator to the element found.
  if (found != list.rend()) list.erase(std::next(found).base());
}

void AppEventDispatcher::RemoveEventListener(std::string_view name, std::nullptr_t) {
  if (name.empty() || disposed_) return;
  auto it = table_.find(name);
  if (it != table_.end()) table_.erase(it);
}

// The copied pointers keep registrations alive, so a listener removed during a dispatch can still
// be called by it.
bool AppEventDispatcher::Snapshot(std::string_view name, std::type_index payload,
                                  std::vector<std::shared_ptr<RegistrationBase>>* out) const {
  if (disposed_) return false;
  auto it = table_.find(name);
  if (it == table_.end() || it->second.list.empty() || it->second.payload != payload) return false;
  *out = it->second.list;
  return true;
}

bool AppEventDispatcher::DispatchEvent(std::string_view name) {
  if (!Hears(name)) return true;
  return DispatchEvent(std::make_shared<AppEventBase>(std::string(name)));
}

void AppEventDispatcher::ReportFailure(std::string_view name, std::string_view what) {
  Log::Error("AppEventDispatcher: a handler of \"" + std::string(name) +
             "\" failed: " + std::string(what));
}

void AppEventDispatcher::RemoveAllListeners() { table_.clear(); }

// Unlike RemoveAllListeners alone, this also stops a dispatch in progress, which checks disposed_
// before each handler.
void AppEventDispatcher::Dispose() {
  if (disposed_) return;
  RemoveAllListeners();
  disposed_ = true;
  table_ = {};
}

size_t AppEventDispatcher::ListenerCount(std::string_view name) const {
  auto it = table_.find(name);
  return it == table_.end() ? 0 : it->second.list.size();
}

bool AppEventDispatcher::HasEntry(std::string_view name) const { return table_.contains(name); }

}  // namespace qv
