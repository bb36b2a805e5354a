#pragma once
// The counted owner of the full-screen loading indicator that the scenes controller keeps: shows
// and hides must be paired, and a scene change resets the count. The indicator itself (its look)
// belongs to the UI layer; this side only finds it on the template's root and drives it.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class LoadingIndicator : public Component {
 public:
  // Starts its animation from the beginning.
  virtual void Restart() = 0;
  virtual void SetCircleLoadingMode(bool on) = 0;
  virtual void SetSortingOrder(int order) = 0;
};

class LoadingPanelCounter {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/LoadingPanel";

  explicit LoadingPanelCounter(std::string templatePath = kTemplatePath)
      : template_path_(std::move(templatePath)) {}

  // Creates the panel in the current scene on first use, or shows it again; one more request.
  void Show(bool circleMode);
  // One request less; the panel hides once none is left.
  void Hide();
  void SetOrder(int order);
  // A panel exists and is shown.
  bool IsLoading() const;
  // A scene was entered or loaded: hides still pending from before only drive the count below 0.
  void ResetCount() { count_ = 0; }

  int count() const { return count_; }
  LoadingIndicator* panel() const { return panel_.get(); }

 private:
  std::string template_path_;
  Ref<LoadingIndicator> panel_;
  int count_ = 0;
};

}  // namespace qv
