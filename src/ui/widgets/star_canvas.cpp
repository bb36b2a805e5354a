/*
 * Seeds the counter from the current stars on Awake, before it subscribes to changes. The listener
 * holds a Ref instead of a bare pointer, so a call after the component is gone does nothing.
 */
#include "ui/widgets/star_canvas.h"

#include "core/player/user_items.h"
#include "engine/scene/ref.h"

namespace qv {

void StarCanvas::Awake() {
  AnimateText::Awake();
  Init(UserItems::GetStars());
  Ref<StarCanvas> self(this);
  listener_ = UserItems::star().AddListener([self](int old_amount, int new_amount) {
    if (StarCanvas* c = self.get()) c->OnStarsChanged(old_amount, new_amount);
  });
}

void StarCanvas::OnDestroy() {
  if (listener_) UserItems::star().RemoveListener(listener_);
  listener_ = 0;
  AnimateText::OnDestroy();
}

void StarCanvas::OnStarsChanged(int /*oldAmount*/, int newAmount) { SetAmount(newAmount, 0, true); }

}  // namespace qv
