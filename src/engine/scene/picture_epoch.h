#pragma once
// Counts the changes that can change what the screen shows: transforms, the tree (objects made,
// destroyed, activated, moved or reordered, components enabled), and the drawing state of the
// graphics, canvases, groups, masks, effects, cameras, textures and the screen. A renderer that
// saw the same count last frame, and drew nothing that changes on its own, has nothing to redraw.
#include <cstdint>

namespace qv {

class PictureEpoch {
 public:
  static void Bump();
  static uint64_t value();
};

}  // namespace qv
