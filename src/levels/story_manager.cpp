#include "levels/story_manager.h"

namespace qv {

Task StoryManager::LoadAssetsAsync() { co_await NextFrame(); }

}  // namespace qv
