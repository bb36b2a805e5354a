#pragma once
// The packaged head portraits of the match screens: the default one for a player without a
// picture, and the faces the wheel match's strip shows while it spins ("Portraits/<n>").
#include <memory>
#include <vector>

namespace qv {

class Texture;

namespace portraits {

constexpr int kSpinCount = 8;

std::shared_ptr<Texture> Default();
// Loaded once; a missing file gives the default picture in its place.
const std::vector<std::shared_ptr<Texture>>& Spin();

}  // namespace portraits
}  // namespace qv
