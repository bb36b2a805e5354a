#pragma once
// The home page's controller in the main scene "Main_New". It receives the HomeNewContext that the
// navigation carried (where the player comes from, whether to reopen the mini-game list).
//
// For now the page shows the game's title and a play button; the entries, the reward pop-ups and
// the play action join with the home screen's own features.
#include <functional>

#include "core/base_controller.h"
#include "core/scene_context.h"
#include "engine/ref.h"

namespace qv {

class Button;
class Text;

class HomeControllerNew : public BaseControllerT<HomeNewContext> {
 public:
  // What features above this layer do as home comes up (the time-triggered activities);
  // start-up installs it.
  static inline std::function<void()> onWillLoad;

  Ref<Text> title;
  Ref<Button> playButton;

  void WillLoad() override;
  void DidLoad() override {}

  // The play button; playing arrives with the game page.
  void OnPlayClicked() {}

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 protected:
  void Initialize() override;
  void Deinitialize() override;
};

}  // namespace qv
