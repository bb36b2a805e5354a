#pragma once
// The listener list of a widget notification (a button's click, a slider's value change...).
//
// Listeners are either plain callables, removed by the id AddListener returned, or an object plus
// one of its member functions, removed by naming the same pair again; a listener bound to a scene
// object or component is skipped once that target is gone.
//
//   int id = button->onClick().AddListener([] { ... });
//   button->onClick().RemoveListener(id);
//   slider->onValueChanged().AddListener(this, &VolumePanel::OnVolume);
//   slider->onValueChanged().RemoveListener(this, &VolumePanel::OnVolume);
//
// Invoke runs the listeners in the order they were added. A listener may add or remove listeners
// (added ones run from the next Invoke on, removed ones are not called any more) and may destroy
// the widget itself. An exception from a listener is logged and the others still run.
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/scene/clone_map.h"
#include "engine/scene/ref.h"
#include "engine/util/log.h"

namespace qv {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = uint64_t;

  UiEvent() = default;
  // A copied widget (Instantiate) keeps the object-bound listeners, which its OnCloned moves onto
  // the copies of their objects with Remap; plain callables stay with the original, whose context
  // they captured.
  UiEvent(const UiEvent& other) { CopyBound(other); }
  UiEvent& operator=(const UiEvent& other) {
    if (this != &other) {
      RemoveAllListeners();
      CopyBound(other);
    }
    return *this;
  }

  // Re-points listeners bound to objects of a cloned tree at the copies of those objects.
  void Remap(const CloneMap& map) {
    for (auto& e : entries_) {
      if (!e->rebind || !e->guarded || !RefSlots::Alive(e->owner)) continue;
      RefTarget* copy = map.Find(e->target);
      if (!copy) continue;
      std::shared_ptr<Entry> moved = e->rebind(copy);
      if (!moved) continue;
      moved->id = e->id;
      e->removed = true;
      e = std::move(moved);
    }
  }

  // 0 when `fn` is empty.
  ListenerId AddListener(Listener fn) {
    if (!fn) return 0;
    auto entry = std::make_shared<Entry>();
    entry->fn = std::move(fn);
    return Push(std::move(entry));
  }

  template <class C, class M>
  requires std::is_base_of_v<M, C> ListenerId AddListener(C* object, void (M::*method)(Args...)) {
    if (!object || !method) return 0;
    return Push(MakeBound(object, method));
  }

  // True when a listener was removed.
  bool RemoveListener(ListenerId id) {
    if (id == 0) return false;
    return RemoveWhere([id](const Entry& e) { return e.id == id; });
  }
  // Removes every listener added with this object and member.
  template <class C, class M>
  requires std::is_base_of_v<M, C>
  bool RemoveListener(C* object, void (M::*method)(Args...)) {
    if (!object || !method) return false;
    Key key = MakeKey(object, method);
    return RemoveWhere([&key](const Entry& e) { return e.keyed && e.key == key; });
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }

  int listenerCount() const { return static_cast<int>(entries_.size()); }

  void Invoke(Args... args) {
    // The list may change (or this event be freed with its widget) while listeners run.
    std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (const auto& e : snapshot) {
      if (e->removed) continue;
      if (e->guarded && !RefSlots::Alive(e->owner)) continue;
      Listener fn = e->fn;  // the entry may be removed by its own call
      try {
        fn(args...);
      } catch (const std::exception& ex) {
        Log::Error(std::string("UI listener threw: ") + ex.what());
      } catch (...) {
        Log::Error("UI listener threw");
      }
    }
  }

 private:
  struct Key {
    const void* object = nullptr;
    const std::type_info* method_type = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    bool operator==(const Key& o) const {
      return object == o.object && method_type && o.method_type &&
             std::type_index(*method_type) == std::type_index(*o.method_type) && method == o.method;
    }
  };
  struct Entry {
    ListenerId id = 0;
    Listener fn;
    Key key;
    bool keyed = false;
    bool guarded = false;
    RefId owner;
    const RefTarget* target = nullptr;  // valid while `owner` is alive
    std::function<std::shared_ptr<Entry>(RefTarget*)> rebind;
    bool removed = false;
  };

  template <class C, class M>
  static std::shared_ptr<Entry> MakeBound(C* object, void (M::*method)(Args...)) {
    auto entry = std::make_shared<Entry>();
    M* target = object;
    entry->fn = [target, method](Args... args) { (target->*method)(args...); };
    entry->key = MakeKey(object, method);
    entry->keyed = true;
    if constexpr (std::is_base_of_v<RefTarget, C>) {
      entry->guarded = true;
      entry->target = static_cast<const RefTarget*>(object);
      entry->owner = entry->target->ref_id();
      entry->rebind = [method](RefTarget* copy) -> std::shared_ptr<Entry> {
        C* c = dynamic_cast<C*>(copy);
        return c ? MakeBound(c, method) : nullptr;
      };
    }
    return entry;
  }

  void CopyBound(const UiEvent& other) {
    for (const auto& e : other.entries_) {
      if (!e->keyed) continue;
      auto copy = std::make_shared<Entry>(*e);
      copy->removed = false;
      entries_.push_back(std::move(copy));
    }
    next_id_ = other.next_id_;
  }

  template <class C, class M>
  static Key MakeKey(C* object, void (M::*method)(Args...)) {
    using Method = void (M::*)(Args...);
    static_assert(sizeof(Method) <= sizeof(Key::method), "member pointer too large");
    Key key;
    // The same object reached through another base must give the same identity.
    if constexpr (std::is_polymorphic_v<C>) {
      key.object = dynamic_cast<const void*>(object);
    } else {
      key.object = static_cast<const void*>(object);
    }
    key.method_type = &typeid(Method);
    std::memcpy(key.method.data(), &method, sizeof(Method));
    return key;
  }

  ListenerId Push(std::shared_ptr<Entry> entry) {
    entry->id = next_id_++;
    ListenerId id = entry->id;
    entries_.push_back(std::move(entry));
    return id;
  }

  template <class Pred>
  bool RemoveWhere(Pred pred) {
    bool any = false;
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (pred(**it)) {
        (*it)->removed = true;
        it = entries_.erase(it);
        any = true;
      } else {
        ++it;
      }
    }
    return any;
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  ListenerId next_id_ = 1;
};

}  // namespace qv
