#pragma once
// Builds the run's platform bridge from the --platform option.
#include <functional>
#include <memory>
#include <string>

#include "platform/platform_bridge.h"

namespace qv {

struct PlatformBridgeOptions {
  // The engine's target-frame-rate setter, called by Initialize.
  std::function<void(int)> set_target_frame_rate;
};

// "none" (or empty): nothing binds, every operation gives its default. Anything else is the path
// of a desktop settings file; a file that cannot be read or parsed falls back to "none" with one
// error line in the log.
std::unique_ptr<PlatformBridge> CreatePlatformBridge(const std::string& platform_arg,
                                                     const PlatformBridgeOptions& options = {});

}  // namespace qv
