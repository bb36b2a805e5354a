#pragma once
// What the game registers at start-up besides the ports (those are installed from game/wiring/).

namespace qv {

void InstallGameWiring();

}  // namespace qv
