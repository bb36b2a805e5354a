#pragma once
// Named spring configurations shared by screens.
#include <map>
#include <string>
#include <string_view>

#include "ui/fx/spring_config.h"

namespace qv {

class SpringConfigRegistry {
 public:
  static constexpr const char* DEFAULT_SPRING_CONFIG = "default spring config";

  // Holds the default configuration under DEFAULT_SPRING_CONFIG.
  static SpringConfigRegistry& Instance();
  explicit SpringConfigRegistry(bool includeDefault = true);

  // False for an empty name, a missing config or a name already taken.
  bool AddSpringConfig(std::string_view name, const SpringConfig* config);
  bool AddSpringConfig(std::string_view name, const SpringConfig& config) {
    return AddSpringConfig(name, &config);
  }
  bool RemoveSpringConfig(std::string_view name);
  void RemoveAllSpringConfigs() { configs_.clear(); }
  bool Contains(std::string_view name) const;
  // nullptr for an empty or unknown name (callers test with Contains first).
  const SpringConfig* GetSpringConfig(std::string_view name) const;
  const std::map<std::string, SpringConfig, std::less<>>& configs() const { return configs_; }

 private:
  std::map<std::string, SpringConfig, std::less<>> configs_;
};

}  // namespace qv
