/*
 * Keeps configurations by name in an ordered map, with one shared registry for the program and the
 * option of separate ones. Adding does not overwrite: to change an entry, remove it first.
 */
#include "ui/fx/spring_config_registry.h"

namespace qv {

SpringConfigRegistry& SpringConfigRegistry::Instance() {
  static SpringConfigRegistry registry(true);
  return registry;
}

SpringConfigRegistry::SpringConfigRegistry(bool includeDefault) {
  if (includeDefault) AddSpringConfig(DEFAULT_SPRING_CONFIG, SpringConfig::Default());
}

bool SpringConfigRegistry::AddSpringConfig(std::string_view name, const SpringConfig* config) {
  if (name.empty() || config == nullptr || configs_.contains(name)) return false;
  // Stores a copy, so the caller's object may go away afterwards.
  configs_.emplace(std::string(name), *config);
  return true;
}

bool SpringConfigRegistry::RemoveSpringConfig(std::string_view name) {
  if (name.empty()) return false;
  auto it = configs_.find(name);
  if (it == configs_.end()) return false;
  configs_.erase(it);
  return true;
}

bool SpringConfigRegistry::Contains(std::string_view name) const {
  return !name.empty() && configs_.contains(name);
}

const SpringConfig* SpringConfigRegistry::GetSpringConfig(std::string_view name) const {
  if (name.empty()) return nullptr;
  auto it = configs_.find(name);
  // Points into the map: adding other entries leaves it valid, but removing this one or clearing
  // the registry does not.
  return it == configs_.end() ? nullptr : &it->second;
}

}  // namespace qv
