#pragma once
// The home page's controller in the main scene "Main_New". It receives the HomeNewContext that the
// navigation carried (where the player comes from, whether to reopen the mini-game list).
//
// For now the page shows the game's title and a play button; the entries, the reward pop-ups and
// the play action join with the home screen's own features.
#include <functional>

#include "core/base_controller.h"
#include "core/scene_context.h"
#include "engine/scene/ref.h"

namespace qv {

class Button;
class Text;

class HomeControllerNew : public BaseControllerT<HomeNewContext> {
 public:
  Ref<Text> title;
  Ref<Button> playButton;

  // Runs whenever home comes up: the time-triggered activities, the launch and activity links.
  // The start-up layer above installs it (nothing happens while unset).
  static inline std::function<void()> onHomeWillLoad;

  // Home is one page of the main scene; it takes the home part of the main scene's context.
  std::shared_ptr<SceneContext> ContextFrom(std::shared_ptr<SceneContext> sceneContext) override {
    if (auto game = std::dynamic_pointer_cast<GameSceneContext>(sceneContext)) {
      return game->homeNewContext;
    }
    return sceneContext;
  }

  void WillLoad() override;
  void DidLoad() override {}

  // The play button: over to the game page, without a scene load.
  void OnPlayClicked();
  // On the game page the back key belongs to the game page.
  void OnEscape() override;
  // The page switcher's reach to the page's own set-up and clean-up.
  void PageInitialize() { Initialize(); }
  void PageDeInitialize() { Deinitialize(); }

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 protected:
  void Initialize() override;
  void Deinitialize() override;
};

}  // namespace qv
