#pragma once
// The game page's controller: on entering the page it loads the current main-mode level and deals
// its letters onto the wheel; the back key leaves for home. The answer board, the HUD and the
// level's completion join with the game page itself.
//
// The board is set up through boardSetUp, right after the level and its progress are known and
// before the wheel gets the letters, so board and wheel always show the same level.
#include <functional>
#include <memory>

#include "core/app_event.h"
#include "core/base_controller.h"
#include "engine/scene/ref.h"

namespace qv {

struct GameProgressInfo;
class Pan;
class WordLevelInfo;

// Connects the wheel to the level progress: the saved letter order ("pidx.dat") and the removed
// and freed letters of the level in play.
void InstallPanProgress(Pan& pan);

class MainController : public BaseController {
 public:
  Ref<Pan> pan;
  // The answer board's set-up for a level (its layout over the level and its progress).
  std::function<void(WordLevelInfo& level, GameProgressInfo& progress)> boardSetUp;

  int currentLevelOrdinal = 0;
  std::shared_ptr<WordLevelInfo> gameLevelInfo;

  void OnEscape() override;
  void WillLoad() override;
  void DidLoad() override;
  void OnOutGamePage(AppEvent<bool>& event);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 protected:
  void Initialize() override;
  void Deinitialize() override;

 private:
  // The page may be entered before its first frame; Initialize runs once either way.
  bool initialized_ = false;
};

}  // namespace qv
