#pragma once
// Weak, generation-checked handles to scene objects and components.
//
// Everything the engine owns (SceneObject, Component) derives from RefTarget, which takes a slot in
// a global table when constructed and bumps the slot's generation when destroyed. A Ref<T>
// remembers the slot and the generation it saw, so it reads as dead once the target is gone, even
// after the slot has been reused by a newer object. Store Refs across frames, never raw pointers.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace qv {

struct RefId {
  uint32_t index = 0;  // 1-based slot; 0 means "no target"
  uint32_t generation = 0;
  constexpr bool operator==(const RefId&) const = default;
};

class RefSlots {
 public:
  static RefId Acquire();
  static void Release(RefId id);
  static bool Alive(RefId id);
};

class RefTarget {
 public:
  RefTarget() : ref_id_(RefSlots::Acquire()) {}
  // A copy is a new target with its own identity.
  RefTarget(const RefTarget&) : ref_id_(RefSlots::Acquire()) {}
  RefTarget& operator=(const RefTarget&) { return *this; }
  virtual ~RefTarget() { RefSlots::Release(ref_id_); }

  RefId ref_id() const { return ref_id_; }

 private:
  RefId ref_id_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}           // NOLINT: reads like a pointer
  Ref(T* target) : ptr_(target) {  // NOLINT
    if (target) id_ = static_cast<const RefTarget*>(target)->ref_id();
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
      : ptr_(other.ptr_), id_(other.id_) {}  // NOLINT

  // nullptr once the target has been destroyed.
  T* get() const { return ptr_ && RefSlots::Alive(id_) ? ptr_ : nullptr; }
  bool alive() const { return get() != nullptr; }
  explicit operator bool() const { return alive(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void reset() { *this = Ref(); }
  RefId id() const { return id_; }

  // Downcast; a dead or mismatching target gives an empty Ref.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  // Identity comparison: two Refs are equal when they were taken from the same target.
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return id_ == o.id_;
  }
  bool operator==(std::nullptr_t) const { return !alive(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  RefId id_;
};

template <class T>
Ref<T> MakeRef(T* target) {
  return Ref<T>(target);
}

}  // namespace qv
