#pragma once
// The story assets. Start-up waits for their loading before it announces "startupReady"; there is
// nothing to load yet, so the task only lasts a frame.
#include "engine/scene/task.h"

namespace qv {

class StoryManager {
 public:
  static Task LoadAssetsAsync();
};

}  // namespace qv
