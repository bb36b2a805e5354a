#pragma once
// A touch area that tells the rating dialog it was tapped: on release it announces
// "whereOrNotFirstClicked".
#include <memory>

#include "core/events/event_names.h"
#include "core/util/app_globals.h"
#include "engine/scene/component.h"
#include "engine/ui/event_handlers.h"

namespace qv {

class ReturnPictureIndex : public Component, public IPointerUpHandler {
 public:
  void OnPointerUp(PointerEventData& /*data*/) override {
    AppGlobals::EventDispatcher().DispatchEvent(EventNames::WHERE_OR_NOT_FIRST_CLICKED);
  }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
