#pragma once
// Frame-by-frame sprite animation on an image: one sprite step each time frameTime has passed (at
// most one per engine frame). Each time the last sprite shows, a play is counted; once playCount
// plays are done and someone listens to OnAnimCompleted, it stops on that sprite and tells them.
// Without listeners it cycles for ever. Run resumes (restarting only the frame timer).
#include <memory>
#include <vector>

#include "core/events/bound_callback.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"

namespace qv {

class SpriteAnimate : public Component {
 public:
  static constexpr float kMinFrameTime = 0.01f;

  CallbackList<SpriteAnimate*> OnAnimCompleted;
  Ref<Image> targetImage;
  std::vector<std::shared_ptr<const Sprite>> sprites;
  float frameTime = 0.1f;  // raised to kMinFrameTime when created
  int playCount = 1;
  float elapsedTime = 0;
  int currentIndex = 0;
  int currentCount = 0;
  bool isRunning = false;

  void Run();
  void Stop() { isRunning = false; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override { OnAnimCompleted.Clear(); }
};

}  // namespace qv
