/*
 * Maps a message name to a list of receivers, one per component class, and calls the matching ones
 * on an object. Register fills the table; Send and Broadcast look the name up and pass a copy of
 * its receivers to SendTo, which picks at most one receiver per component through Match. Deliver
 * takes a queued text message, finds its object by name and goes through Send.
 */
#include "engine/scene/message_registry.h"

#include <exception>
#include <map>
#include <vector>

#include "engine/scene/message_queue.h"
#include "engine/scene/scene_object.h"

namespace qv {
namespace {
struct Receiver {
  std::type_index type;
  MessageRegistry::Caster caster;
  MessageRegistry::Invoker invoker;
};
using Table = std::map<std::string, std::vector<Receiver>, std::less<>>;
Table& Registry() {
  // Allocated once and never freed, so the table outlives static objects destroyed at exit.
  static auto* table = new Table();
  return *table;
}

const Receiver* Match(const std::vector<Receiver>& receivers, Component* c) {
  std::type_index type(typeid(*c));
  // The exact class wins whatever the order of registration: with a base and its subclass both
  // registered, a subclass component gets the subclass's invoker. In the second pass the base
  // registered first answers.
  for (const Receiver& r : receivers) {
    if (r.type == type) return &r;
  }
  // A subclass of a registered class answers through the base registration.
  for (const Receiver& r : receivers) {
    if (r.caster(c)) return &r;
  }
  return nullptr;
}

int SendTo(SceneObject* object, const std::vector<Receiver>& receivers, std::string_view name,
           const std::any& arg) {
  // Weak refs, because an invoker may destroy components or the object itself; those gone by their
  // turn are skipped, and components added meanwhile are not called.
  std::vector<Ref<Component>> comps;
  for (int i = 0; i < object->componentCount(); ++i) comps.emplace_back(object->GetComponentAt(i));
  int called = 0;
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c) continue;
    const Receiver* r = Match(receivers, c);
    if (!r) continue;
    try {
      if (r->invoker(*c, arg)) ++called;
    } catch (const std::exception& e) {
      Log::Error("message '" + std::string(name) + "' threw: " + e.what());
      // A receiver that threw was still reached, so it counts; at 0 Deliver would report that
      // there is no receiver.
      ++called;
    } catch (...) {
      Log::Error("message '" + std::string(name) + "' threw");
      ++called;
    }
  }
  return called;
}

int BroadcastTo(SceneObject* object, const std::vector<Receiver>& receivers, std::string_view name,
                const std::any& arg) {
  // Checked when the object's turn comes, so a parent's receiver that deactivates a child keeps
  // the message from that whole branch.
  if (!object->activeInHierarchy()) return 0;
  Ref<SceneObject> self(object);
  int called = SendTo(object, receivers, name, arg);
  // The object's own receivers may have destroyed it, and then its children must not be read.
  if (!self.alive()) return called;
  std::vector<Ref<SceneObject>> kids;
  for (SceneObject* c : object->Children()) kids.emplace_back(c);
  for (auto& ref : kids) {
    if (SceneObject* c = ref.get()) called += BroadcastTo(c, receivers, name, arg);
  }
  return called;
}
}  // namespace

namespace detail {
void LogMessageArgMismatch(std::string_view name) {
  Log::Error("message '" + std::string(name) + "': argument of the wrong type; receiver skipped");
}
}  // namespace detail

void MessageRegistry::Register(std::string name, std::type_index type, Caster caster,
                               Invoker invoker) {
  auto& receivers = Registry()[std::move(name)];
  for (Receiver& r : receivers) {
    if (r.type == type) {
      // Registering a class again under the same name replaces its entry in place, so the list
      // holds one entry per class.
      r.caster = caster;
      r.invoker = std::move(invoker);
      return;
    }
  }
  receivers.push_back({type, caster, std::move(invoker)});
}

bool MessageRegistry::Has(std::string_view name) {
  return Registry().find(name) != Registry().end();
}

int MessageRegistry::Send(SceneObject* object, std::string_view name, const std::any& arg) {
  if (!object || !object->activeInHierarchy()) return 0;
  auto it = Registry().find(name);
  if (it == Registry().end()) return 0;
  auto receivers = it->second;  // a receiver may register more
  return SendTo(object, receivers, name, arg);
}

int MessageRegistry::Broadcast(SceneObject* object, std::string_view name, const std::any& arg) {
  if (!object) return 0;
  auto it = Registry().find(name);
  if (it == Registry().end()) return 0;
  auto receivers = it->second;
  return BroadcastTo(object, receivers, name, arg);
}

bool MessageRegistry::Deliver(const QueuedMessage& message) {
  SceneObject* object = SceneObject::Find(message.object);
  if (!object) {
    Log::Warning("message '" + message.method + "' for unknown object '" + message.object +
                 "' dropped");
    return false;
  }
  // Zero means the name is not registered, no component matches, or the matching receivers could
  // not take a text argument.
  if (Send(object, message.method, std::any(message.text)) == 0) {
    Log::Warning("message '" + message.method + "' has no receiver on '" + message.object +
                 "'; dropped");
    return false;
  }
  return true;
}

}  // namespace qv
