#pragma once
// A play panel that keeps the context of its own type from its last show; the context is set
// after the base show has run, so an overriding Show() sees the previous one.
#include <memory>

#include "events/wheel/wheel_ai.h"
#include "events/wheel_panel_context.h"

namespace qv {

template <class T>
class PlayPanelT : public PlayPanel {
 public:
  std::shared_ptr<T> panelContext;

  using PlayPanel::Show;
  void Show(const std::shared_ptr<WheelPanelContext>& context, bool flag) override {
    PlayPanel::Show(context, flag);
    panelContext = std::dynamic_pointer_cast<T>(context);
  }
  void Show(const std::shared_ptr<WheelPanelContext>& context) override {
    PlayPanel::Show(context);
    panelContext = std::dynamic_pointer_cast<T>(context);
  }
};

}  // namespace qv
