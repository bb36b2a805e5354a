/*
 * Ties the kernel's build phase to a C++ scope through constructor and destructor.
 */
#include "engine/scene/build_scope.h"

#include "engine/scene/kernel.h"

namespace qv {

BuildScope::BuildScope() { Kernel::Get().BeginBuild(); }
BuildScope::~BuildScope() { Kernel::Get().EndBuild(); }
bool BuildScope::Open() { return Kernel::Get().InBuild(); }

}  // namespace qv
