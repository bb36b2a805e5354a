#pragma once
// The "CrossChallenge" scene: today's daily challenge on a crossword-grid board over the main
// mode's letter wheel and HUD. The board, the wheel and the level flow are the word-play engine's
// own; this adds where the level and its saved board come from (the challenge's data, its own
// progress file "dcprogress.dat") and what a finished puzzle opens (the win dialog).
//
// Objects (paths the automation uses, page = Canvas/CrossPage):
//   Canvas/CrossPage/BoardArea/Viewport/Container/Board      the grid; cells "Cell<column>_<row>"
//   .../Board/Cell<column>_<row>/Frame/Letter                the letter once shown, else empty
//   Canvas/CrossPage/Wheel, Wheel/CenterPoint/LetterBox      the wheel and its letters
//   Canvas/CrossPage/Hud/...                                 the HUD, as on the game page;
//                                                            Hud/TopBar/LevelText "Daily Challenge"
//   Canvas/CrossPage/PreferButton                            the level's feedback question
#include <memory>
#include <string>
#include <vector>

#include "events/cross_play_base.h"

namespace qv {

class CrossChallengeController : public CrossGameController {
 public:
  static CrossChallengeController* Instance() { return instance_.get(); }

  void OnEscape() override;
  void WillLoad() override;
  void DidLoad() override;
  std::shared_ptr<CrossLevelInfo> GetLevelInfo() override;
  void OnGameCompletionAfter() override;
  void OnGameDidFinish() override;
  void OnFindExtraWord(WordObjectEvent& event) override;
  void OnPreferClick() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  // Registers the scene and the dialogs it opens.
  static void Register();
  // The scene's objects (what loading "CrossChallenge" builds).
  static void BuildScene();

 protected:
  std::shared_ptr<BoardServices> MakeBoardServices(std::shared_ptr<BoardServices> main) override;
  HudMode hudMode() const override { return HudMode::CrossChallenge; }
  void Initialize() override;
  void Deinitialize() override;

 private:
  inline static Ref<CrossChallengeController> instance_;
};

}  // namespace qv
