#include "levels/home_controller_new.h"

#include "engine/ui/button.h"

namespace qv {

void HomeControllerNew::WillLoad() {
  if (onHomeWillLoad) onHomeWillLoad();
}

void HomeControllerNew::Initialize() {
  if (Button* button = playButton.get()) {
    button->onClick().AddListener(this, &HomeControllerNew::OnPlayClicked);
  }
}

void HomeControllerNew::Deinitialize() {
  if (Button* button = playButton.get()) {
    button->onClick().RemoveListener(this, &HomeControllerNew::OnPlayClicked);
  }
}

}  // namespace qv
