/*
 * Update gathers frame time, steps the sprite index round the list and counts a play at the last
 * sprite.
 */
#include "ui/fx/sprite_animate.h"

#include <algorithm>

#include "engine/scene/time.h"

namespace qv {

void SpriteAnimate::Awake() { frameTime = std::max(frameTime, kMinFrameTime); }

void SpriteAnimate::Run() {
  if (!isRunning) elapsedTime = 0;
  isRunning = true;
}

void SpriteAnimate::Update() {
  if (!isRunning || sprites.empty()) return;
  elapsedTime += Time::deltaTime();
  if (elapsedTime < frameTime) return;
  // Carries the excess over: 0.13 s against a frame time of 0.1 s leaves 0.03 s for the next step.
  elapsedTime -= frameTime;
  const int count = static_cast<int>(sprites.size());
  currentIndex = (currentIndex + 1) % count;
  if (Image* image = targetImage.get()) image->SetSprite(sprites[currentIndex]);
  if (currentIndex != count - 1) return;
  ++currentCount;
  if (currentCount >= playCount && !OnAnimCompleted.empty()) {
    // Stopping first lets a listener call Run again without being undone.
    Stop();
    OnAnimCompleted.Invoke(this);
  }
}

}  // namespace qv
