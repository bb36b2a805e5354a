/*
 * Keeps a process-wide, mutex-guarded list of the live ports, maintained by their constructors and
 * destructors, so that the ones nothing has installed can be named and logged.
 */
#include "engine/util/port.h"

#include <algorithm>
#include <mutex>

#include "engine/util/log.h"

namespace qv {
namespace {

std::mutex& RegistryMutex() {
  static std::mutex mu;
  return mu;
}

std::vector<const PortBase*>& Registry() {
  // Built on first use, inside a port's constructor, so it exists before a static port is complete
  // and is destroyed after it.
  static std::vector<const PortBase*> ports;
  return ports;
}

}  // namespace

PortBase::PortBase(const char* name) : name_(name) {
  std::lock_guard lock(RegistryMutex());
  Registry().push_back(this);
}

PortBase::~PortBase() {
  std::lock_guard lock(RegistryMutex());
  auto& ports = Registry();
  ports.erase(std::remove(ports.begin(), ports.end(), this), ports.end());
}

std::vector<const PortBase*> PortBase::All() {
  std::lock_guard lock(RegistryMutex());
  return Registry();
}

std::vector<std::string> PortBase::Unset() {
  std::vector<std::string> names;
  // All() returns a copy, so the lock is not held while installed() and name() run.
  for (const PortBase* port : All()) {
    if (!port->installed()) names.emplace_back(port->name());
  }
  return names;
}

void PortBase::LogUnset() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const std::string& name : Unset()) {
      Log::Info("start-up: port " + name + " is not installed; it gives its fallback answer");
    }
  });
}

}  // namespace qv
