#pragma once
// The game's event bus: string names, synchronous delivery. A listener is an (object, member
// function) pair, so re-adding the same pair replaces it and removal needs no stored handle.
#include <any>
#include <array>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/events/app_event.h"
#include "core/util/multi_value.h"
#include "engine/scene/ref.h"

namespace qv {

// Identity of a handler: the object (or token) plus the operation it runs.
struct AppEventHandlerKey {
  const void* object = nullptr;
  std::type_index op_type = typeid(void);
  std::array<unsigned char, 32> op{};

  bool operator==(const AppEventHandlerKey&) const = default;
};

namespace app_event_detail {
template <class C>
const void* ObjectIdentity(C* object) {
  // The most-derived address, so that a handler made through a base pointer matches one made
  // through the derived pointer.
  if constexpr (std::is_polymorphic_v<C>) {
    return dynamic_cast<const void*>(object);
  } else {
    return static_cast<const void*>(object);
  }
}

template <class Op>
AppEventHandlerKey MakeKey(const void* object, Op op) {
  static_assert(sizeof(Op) <= sizeof(AppEventHandlerKey::op), "operation pointer too large");
  AppEventHandlerKey key;
  key.object = object;
  key.op_type = typeid(Op);
  std::memcpy(key.op.data(), &op, sizeof(Op));
  return key;
}

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
}  // namespace app_event_detail

// A listener declared for the event class E (AppEventBase or one of its subclasses).
template <class E>
class AppEventHandler {
 public:
  static_assert(std::is_base_of_v<AppEventBase, E>, "handlers take an event class");
  using Callback = std::function<void(const std::shared_ptr<E>&)>;

  AppEventHandler() = default;
  AppEventHandler(std::nullptr_t) {}  // NOLINT: the null handler removes a whole name
  AppEventHandler(AppEventHandlerKey key, Callback fn) : key_(key), fn_(std::move(fn)) {}

  explicit operator bool() const { return static_cast<bool>(fn_); }
  const AppEventHandlerKey& key() const { return key_; }
  const Callback& callback() const { return fn_; }

  // The handler is skipped (not called) once alive() answers false: owners that may be destroyed
  // without removing their handlers stay safe.
  AppEventHandler& WhileAlive(std::function<bool()> alive) {
    alive_ = std::move(alive);
    return *this;
  }
  const std::function<bool()>& alive() const { return alive_; }

 private:
  AppEventHandlerKey key_;
  Callback fn_;
  std::function<bool()> alive_;
};

namespace app_event_detail {
// Scene objects and components are checked through a weak handle before every call, so a handler
// whose owner was destroyed without removing it does nothing.
template <class E, class C>
void GuardOwner(AppEventHandler<E>& h, C* object) {
  if constexpr (std::is_base_of_v<RefTarget, C>) {
    h.WhileAlive([ref = Ref<C>(object)] { return ref.alive(); });
  }
}
}  // namespace app_event_detail

// object + member taking the event by reference.
template <class C, class M, class E>
requires std::is_base_of_v<M, C> &&(!app_event_detail::IsSharedPtr<std::remove_cv_t<E>>::value)
    AppEventHandler<E> MakeHandler(C* object, void (M::*op)(E&)) {
  M* target = object;
  AppEventHandler<E> h(app_event_detail::MakeKey(app_event_detail::ObjectIdentity(object), op),
                       [target, op](const std::shared_ptr<E>& e) { (target->*op)(*e); });
  app_event_detail::GuardOwner(h, object);
  return h;
}

// object + member taking the shared event (to keep it).
template <class C, class M, class E>
requires std::is_base_of_v<M, C> AppEventHandler<E> MakeHandler(
    C* object, void (M::*op)(const std::shared_ptr<E>&)) {
  M* target = object;
  AppEventHandler<E> h(app_event_detail::MakeKey(app_event_detail::ObjectIdentity(object), op),
                       [target, op](const std::shared_ptr<E>& e) { (target->*op)(e); });
  app_event_detail::GuardOwner(h, object);
  return h;
}

// A free function is its own identity.
template <class E>
AppEventHandler<E> MakeHandler(void (*fn)(E&)) {
  return {app_event_detail::MakeKey(nullptr, fn), [fn](const std::shared_ptr<E>& e) { fn(*e); }};
}

// A lambda or other callable, identified by an explicit token; removing with a handler made with
// the same token removes it.
template <class E>
AppEventHandler<E> MakeTokenHandler(const void* token, std::function<void(E&)> fn) {
  if (!fn) return {};
  return {app_event_detail::MakeKey(token, 0),
          [fn = std::move(fn)](const std::shared_ptr<E>& e) { fn(*e); }};
}

class AppEventDispatcher {
 public:
  AppEventDispatcher();
  ~AppEventDispatcher();
  AppEventDispatcher(const AppEventDispatcher&) = delete;
  AppEventDispatcher& operator=(const AppEventDispatcher&) = delete;

  // Appends the handler under the name. Returns false (and logs) when the name's non-empty list is
  // declared for another event class, or for an empty name, a null handler or a disposed
  // dispatcher.
  template <class E>
  bool AddEventListener(std::string_view name, AppEventHandler<E> handler) {
    if (!handler) return false;
    auto reg = std::make_shared<Registration<E>>();
    reg->key = handler.key();
    reg->alive = handler.alive();
    reg->fn = handler.callback();
    return AddRegistration(name, typeid(E), std::move(reg));
  }
  template <class C, class M, class E>
  bool AddEventListener(std::string_view name, C* object, void (M::*op)(E&)) {
    return AddEventListener(name, MakeHandler(object, op));
  }
  template <class C, class M, class E>
  bool AddEventListener(std::string_view name, C* object,
                        void (M::*op)(const std::shared_ptr<E>&)) {
    return AddEventListener(name, MakeHandler(object, op));
  }

  // Removes the last registration bound to the same object and operation. A null handler removes
  // the name's whole entry.
  template <class E>
  void RemoveEventListener(std::string_view name, const AppEventHandler<E>& handler) {
    if (!handler) {
      RemoveEventListener(name, nullptr);
      return;
    }
    RemoveRegistration(name, typeid(E), handler.key());
  }
  template <class C, class M, class E>
  void RemoveEventListener(std::string_view name, C* object, void (M::*op)(E&)) {
    RemoveEventListener(name, MakeHandler(object, op));
  }
  template <class C, class M, class E>
  void RemoveEventListener(std::string_view name, C* object,
                           void (M::*op)(const std::shared_ptr<E>&)) {
    RemoveEventListener(name, MakeHandler(object, op));
  }
  void RemoveEventListener(std::string_view name, std::nullptr_t);
  // Runs the handlers registered for exactly this event type, oldest first, on a copy of the list
  // taken at the start (handlers may add or remove listeners safely). A throwing handler stops
  // the dispatch; it is logged and false comes back.
  // handler that throws ends the dispatch (logged, not rethrown) and false is returned.
  template <class E>
  bool DispatchEvent(const std::shared_ptr<E>& event) {
    static_assert(std::is_base_of_v<AppEventBase, E>, "events derive from AppEventBase");
    if (!event) return true;
    std::vector<std::shared_ptr<RegistrationBase>> snapshot;
    if (!Snapshot(event->type(), typeid(E), &snapshot)) return true;
    auto alive = alive_;
    for (const auto& reg : snapshot) {
      if (!*alive || disposed_) break;
      if (reg->alive && !reg->alive()) continue;
      try {
        static_cast<const Registration<E>&>(*reg).fn(event);
      } catch (const std::exception& e) {
        ReportFailure(event->type(), e.what());
        return false;
      } catch (...) {
        ReportFailure(event->type(), "unknown error");
        return false;
      }
    }
    return true;
  }
  // An event without payload: an AppEventBase with the name.
  bool DispatchEvent(std::string_view name);

  // Builders of the event objects, named as the callers know them.
  template <class T>
  bool DispatchEventWith(std::string_view name, const T& value) {
    if (!Hears(name)) return true;
    return DispatchEvent(std::make_shared<AppEvent<StoredValueT<const T&>>>(
        std::string(name), StoredValueT<const T&>(value)));
  }
  template <class T>
  bool DispatchEventWith(std::string_view name, const std::vector<T>& list) {
    if (!Hears(name)) return true;
    return DispatchEvent(std::make_shared<AppListEvent<T>>(std::string(name), list));
  }
  // The sender keeps the list; listeners see and change the same one.
  template <class T>
  bool DispatchEventWith(std::string_view name, const std::shared_ptr<std::vector<T>>& list) {
    if (!Hears(name)) return true;
    return DispatchEvent(std::make_shared<AppListEvent<T>>(std::string(name), list));
  }
  template <class A, class B, class... Rest>
  bool DispatchEventWith(std::string_view name, A&& a, B&& b, Rest&&... rest) {
    if (!Hears(name)) return true;
    using Event = AppEvent<StoredValueT<A>, StoredValueT<B>, StoredValueT<Rest>...>;
    return DispatchEvent(std::make_shared<Event>(
        std::string(name), StoredValueT<A>(std::forward<A>(a)), StoredValueT<B>(std::forward<B>(b)),
        StoredValueT<Rest>(std::forward<Rest>(rest))...));
  }
  template <class T>
  bool DispatchArrayEventWith(std::string_view name, const std::vector<T>& array) {
    if (!Hears(name)) return true;
    return DispatchEvent(std::make_shared<AppArrayEvent<T>>(std::string(name), array));
  }
  template <class T>
  bool DispatchArrayEventWith(std::string_view name, const std::shared_ptr<std::vector<T>>& array) {
    if (!Hears(name)) return true;
    return DispatchEvent(std::make_shared<AppArrayEvent<T>>(std::string(name), array));
  }

  void RemoveAllListeners();
  // Removes every listener; later calls do nothing (adds are refused, dispatches deliver nothing).
  void Dispose();
  bool disposed() const { return disposed_; }

  // Registrations under the name (0 when it has no entry); for diagnostics and tests.
  size_t ListenerCount(std::string_view name) const;
  bool HasEntry(std::string_view name) const;

 private:
  struct RegistrationBase {
    virtual ~RegistrationBase() = default;
    AppEventHandlerKey key;
    std::function<bool()> alive;
  };
  template <class E>
  struct Registration : RegistrationBase {
    typename AppEventHandler<E>::Callback fn;
  };
  struct Entry {
    std::type_index payload = typeid(void);
    std::vector<std::shared_ptr<RegistrationBase>> list;
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  bool AddRegistration(std::string_view name, std::type_index payload,
                       std::shared_ptr<RegistrationBase> reg);
  void RemoveRegistration(std::string_view name, std::type_index payload,
                          const AppEventHandlerKey& key);
  bool Snapshot(std::string_view name, std::type_index payload,
                std::vector<std::shared_ptr<RegistrationBase>>* out) const;
  static void ReportFailure(std::string_view name, std::string_view what);
  // Skips building an event object that nobody would receive.
  bool Hears(std::string_view name) const { return !disposed_ && table_.contains(name); }

  std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> table_;
  bool disposed_ = false;
  // Cleared on destruction, so a dispatch whose handler destroyed this dispatcher stops safely.
  std::shared_ptr<bool> alive_;
};

// The call forms the game's code uses: AppEventExtensions::DispatchEventWith(dispatcher, ...).
class AppEventExtensions {
 public:
  template <class... Args>
  static bool DispatchEventWith(AppEventDispatcher& dispatcher, std::string_view name,
                                Args&&... args) {
    return dispatcher.DispatchEventWith(name, std::forward<Args>(args)...);
  }
  template <class T>
  static bool DispatchArrayEventWith(AppEventDispatcher& dispatcher, std::string_view name,
                                     const std::vector<T>& array) {
    return dispatcher.DispatchArrayEventWith(name, array);
  }
};

}  // namespace qv
