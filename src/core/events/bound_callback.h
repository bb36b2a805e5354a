#pragma once
// Callbacks with an identity, for the subscribe/unsubscribe lists of timers and countdowns.
//
// A BoundCallback made from an object and one of its member functions compares equal to any other
// made from the same pair, so a listener removes itself with a freshly made one. Scene objects and
// components are held weakly: once the owner is destroyed the callback does nothing.
//
//   timer->onFrameUpdated.Add(this, &GuideHand::OnFrame);
//   timer->onFrameUpdated.Remove({this, &GuideHand::OnFrame});
#include <array>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/util/log.h"

namespace qv {

template <class... Args>
class BoundCallback {
 public:
  using Function = std::function<void(Args...)>;

  BoundCallback() = default;
  BoundCallback(std::nullptr_t) {}  // NOLINT: reads like "no callback"

  template <class C, class M>
  requires std::is_base_of_v<M, C> BoundCallback(
      C* object, void (M::*op)(Args...)) {  // NOLINT: braced {this, &X::F} at call sites
    if (!object || !op) return;
    M* target = object;
    fn_ = [target, op](Args... args) { (target->*op)(std::forward<Args>(args)...); };
    SetKey(MostDerived(object), op);
    if constexpr (std::is_base_of_v<RefTarget, C>) {
      guarded_ = true;
      owner_ = static_cast<const RefTarget*>(object)->ref_id();
    }
  }

  BoundCallback(void (*fn)(Args...)) {  // NOLINT
    if (!fn) return;
    fn_ = fn;
    SetKey(nullptr, fn);
  }

  // A lambda or other callable; callbacks made with the same token are the same callback.
  BoundCallback(const void* token, Function fn) {
    if (!fn) return;
    fn_ = std::move(fn);
    SetKey(token, 0);
  }

  explicit operator bool() const { return static_cast<bool>(fn_); }
  // False once the owning scene object or component is gone.
  bool alive() const { return fn_ && (!guarded_ || RefSlots::Alive(owner_)); }

  void operator()(Args... args) const {
    if (alive()) fn_(std::forward<Args>(args)...);
  }

  bool operator==(const BoundCallback& o) const {
    return static_cast<bool>(fn_) == static_cast<bool>(o.fn_) && object_ == o.object_ &&
           op_type_ == o.op_type_ && op_ == o.op_;
  }

 private:
  template <class C>
  static const void* MostDerived(C* object) {
    // The same object reached through a base pointer must give the same identity.
    if constexpr (std::is_polymorphic_v<C>) {
      return dynamic_cast<const void*>(object);
    } else {
      return static_cast<const void*>(object);
    }
  }

  template <class Op>
  void SetKey(const void* object, Op op) {
    static_assert(sizeof(Op) <= sizeof(op_), "operation pointer too large");
    object_ = object;
    op_type_ = typeid(Op);
    std::memcpy(op_.data(), &op, sizeof(Op));
  }

  Function fn_;
  const void* object_ = nullptr;
  std::type_index op_type_ = typeid(void);
  std::array<unsigned char, 32> op_{};
  RefId owner_;
  bool guarded_ = false;
};

// An ordered list of callbacks: add may repeat an entry, remove takes out the last equal one, and
// Invoke runs the list as it stood when it began (callbacks may add or remove during it).
template <class... Args>
class CallbackList {
 public:
  using Callback = BoundCallback<Args...>;

  void Add(Callback callback) {
    if (callback) list_.push_back(std::move(callback));
  }
  template <class C, class M>
  requires std::is_base_of_v<M, C>
  void Add(C* object, void (M::*op)(Args...)) { Add(Callback(object, op)); }
  void Remove(const Callback& callback) {
    for (auto it = list_.rbegin(); it != list_.rend(); ++it) {
      if (*it == callback) {
        list_.erase(std::next(it).base());
        return;
      }
    }
  }
  template <class C, class M>
  requires std::is_base_of_v<M, C>
  void Remove(C* object, void (M::*op)(Args...)) { Remove(Callback(object, op)); }
  bool Contains(const Callback& callback) const {
    for (const auto& c : list_) {
      if (c == callback) return true;
    }
    return false;
  }
  void Clear() { list_.clear(); }
  bool empty() const { return list_.empty(); }
  size_t size() const { return list_.size(); }

  // A listener that throws is logged and the others still run: one broken screen must not
  // silence a timer for everybody else.
  void Invoke(Args... args) const {
    if (list_.empty()) return;
    std::vector<Callback> snapshot = list_;
    for (const auto& c : snapshot) {
      try {
        c(args...);
      } catch (const std::exception& e) {
        Log::Error(std::string("timer callback failed: ") + e.what());
      } catch (...) {
        Log::Error("timer callback failed");
      }
    }
  }

 private:
  std::vector<Callback> list_;
};

}  // namespace qv
