#pragma once
// The full-screen loading indicator: the letters of "LOADING" appearing one by one (or a circle
// indicator) over a background. LoadingPanelCounter is the counted owner the scenes controller
// keeps: shows and hides must be paired, and a scene change resets the count.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class Canvas;
class FrameTimer;
class Image;

class LoadingPanel : public Component {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/LoadingPanel";
  // Dim of the background while the panel is raised above other screens.
  static constexpr float kRaisedAlpha = 0.2f;

  Ref<Canvas> canvas;
  Ref<Image> container;  // the full-screen background
  Ref<FrameTimer> frameTimer;
  std::vector<Ref<Image>> letters;
  Ref<Image> loadingImg;  // the circle indicator
  int currIndex = 0;      // how many letters the next step shows
  bool isCircleLoading = false;
  float containerAlpha = 1;  // the background's alpha as laid out

  void Awake() override;
  void OnDestroy() override;

  // Letters from none again; the background back to its own alpha.
  void Restart();
  void SetCircleLoadingMode(bool on);
  void SetSortingOrder(int order);

  // One step of the letter animation (the frame timer's tick).
  void OnLetterStep(float interval);

  static void RegisterTemplate();
};

class LoadingPanelCounter {
 public:
  explicit LoadingPanelCounter(std::string templatePath = LoadingPanel::kTemplatePath)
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
  LoadingPanel* panel() const { return panel_.get(); }

 private:
  std::string template_path_;
  Ref<LoadingPanel> panel_;
  int count_ = 0;
};

}  // namespace qv
