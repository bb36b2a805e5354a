#pragma once
// Operations callable by name on components ("ShowHintAnim", "OnInit", platform callbacks).
//
//   RegisterMessage("ShowHintAnim", &LetterCell::ShowHintAnim);      // void ShowHintAnim()
//   RegisterMessage("PaymentSuccess", &Shop::PaymentSuccess);       // void PaymentSuccess(const
//   std::string&) SendMessage(cell_object, "ShowHintAnim");
//
// The argument travels as std::any: a method taking a std::any gets it as it is; a method taking
// a T gets it when the any holds a T (a const char* also serves a std::string); an empty argument
// gives T{}; any other mismatch skips that receiver with a log line. A method without a parameter
// ignores the argument. Inactive objects receive nothing; receivers are optional.
// Registrations are class metadata: they are process-wide and survive Engine::Reset.
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/scene/component.h"
#include "engine/util/log.h"

namespace qv {

class SceneObject;
struct QueuedMessage;

class MessageRegistry {
 public:
  using Caster = Component* (*)(Component*);  // nullptr when the component is not of the class
  using Invoker = std::function<bool(Component&, const std::any&)>;  // false: argument mismatch

  static void Register(std::string name, std::type_index type, Caster caster, Invoker invoker);
  static bool Has(std::string_view name);
  // Calls `name` on every component of the object that has it; returns how many were called.
  static int Send(SceneObject* object, std::string_view name, const std::any& arg = {});
  // The same for the object and every active descendant, parents before children.
  static int Broadcast(SceneObject* object, std::string_view name, const std::any& arg = {});
  // Platform delivery: finds the object by name; logs and drops unknown objects or methods.
  static bool Deliver(const QueuedMessage& message);

  // The argument as a D, copied into `out`; false when it cannot be had.
  template <class D>
  static bool Convert(const std::any& arg, std::optional<D>& out) {
    if (auto* p = std::any_cast<D>(&arg)) {
      out.emplace(*p);
      return true;
    }
    if constexpr (std::is_same_v<D, std::string>) {
      if (auto* p = std::any_cast<const char*>(&arg)) {
        out.emplace(*p ? *p : "");
        return true;
      }
    }
    if constexpr (std::is_default_constructible_v<D>) {
      if (!arg.has_value()) {
        out.emplace();
        return true;
      }
    }
    return false;
  }
};

namespace detail {
template <class C>
Component* CastTo(Component* c) {
  return dynamic_cast<C*>(c);
}
void LogMessageArgMismatch(std::string_view name);
}  // namespace detail

template <class C, class R>
void RegisterMessage(std::string name, R (C::*method)()) {
  MessageRegistry::Register(name, typeid(C), &detail::CastTo<C>,
                            [method](Component& c, const std::any&) {
                              (static_cast<C&>(c).*method)();
                              return true;
                            });
}

template <class C, class R>
void RegisterMessage(std::string name, R (C::*method)() const) {
  MessageRegistry::Register(name, typeid(C), &detail::CastTo<C>,
                            [method](Component& c, const std::any&) {
                              (static_cast<const C&>(c).*method)();
                              return true;
                            });
}

namespace detail {
template <class A, class Call>
bool InvokeWithArg(const std::string& name, const std::any& arg, Call&& call) {
  if constexpr (std::is_same_v<std::decay_t<A>, std::any>) {
    call(arg);
  } else {
    std::optional<std::decay_t<A>> value;
    if (!MessageRegistry::Convert(arg, value)) {
      LogMessageArgMismatch(name);
      return false;
    }
    call(*value);
  }
  return true;
}
}  // namespace detail

template <class C, class R, class A>
void RegisterMessage(std::string name, R (C::*method)(A)) {
  MessageRegistry::Register(name, typeid(C), &detail::CastTo<C>,
                            [method, name](Component& c, const std::any& arg) {
                              return detail::InvokeWithArg<A>(
                                  name, arg, [&](auto& v) { (static_cast<C&>(c).*method)(v); });
                            });
}

template <class C, class R, class A>
void RegisterMessage(std::string name, R (C::*method)(A) const) {
  MessageRegistry::Register(
      name, typeid(C), &detail::CastTo<C>, [method, name](Component& c, const std::any& arg) {
        return detail::InvokeWithArg<A>(name, arg,
                                        [&](auto& v) { (static_cast<const C&>(c).*method)(v); });
      });
}

inline int SendMessage(SceneObject* object, std::string_view name, const std::any& arg = {}) {
  return MessageRegistry::Send(object, name, arg);
}
inline int BroadcastMessage(SceneObject* object, std::string_view name, const std::any& arg = {}) {
  return MessageRegistry::Broadcast(object, name, arg);
}

}  // namespace qv
