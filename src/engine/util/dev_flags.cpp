/*
 * Keeps a process-wide switch in a relaxed atomic: no lock, and no ordering of other memory.
 */
#include "engine/util/dev_flags.h"

#include <atomic>

namespace qv {
namespace {
std::atomic<bool> g_dev_keys{false};
}  // namespace

bool DevFlags::devKeys() { return g_dev_keys.load(std::memory_order_relaxed); }
void DevFlags::SetDevKeys(bool on) { g_dev_keys.store(on, std::memory_order_relaxed); }

}  // namespace qv
