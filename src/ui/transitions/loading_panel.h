#pragma once
// The full-screen loading indicator: the letters of "LOADING" appearing one by one (or a circle
// indicator) over a background, shown through the scenes controller's LoadingPanelCounter.
#include <string>
#include <vector>

#include "core/scenes/loading_panel_counter.h"
#include "engine/scene/ref.h"

namespace qv {

class Canvas;
class FrameTimer;
class Image;

class LoadingPanel : public LoadingIndicator {
 public:
  static constexpr const char* kTemplatePath = LoadingPanelCounter::kTemplatePath;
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
  void Restart() override;
  void SetCircleLoadingMode(bool on) override;
  void SetSortingOrder(int order) override;

  // One step of the letter animation (the frame timer's tick).
  void OnLetterStep(float interval);

  static void RegisterTemplate();
};

}  // namespace qv
