#pragma once
// One answer line of the board, handed out by the board's pools.
// Minimal form for the object pools; the board completes it.
#include "engine/scene/component.h"

namespace qv {

class WordLine : public Component {
 public:
  void Dispose() {}
};

}  // namespace qv
