#pragma once
// Steps the engine with a fixed dt until a condition holds, for tests whose work finishes on
// another thread (HTTP). Between frames it waits for a finished transfer rather than spinning;
// the frame cap keeps a broken test from hanging. Never used to measure time.
#include "engine/net/http_client.h"
#include "engine/scene/engine.h"

namespace qv::test {

template <class Pred>
bool PumpFramesUntil(Pred done, int max_frames = 2000, float dt = 1.f / 60.f) {
  for (int i = 0; i < max_frames; ++i) {
    Engine::Get().Step(dt);
    if (done()) return true;
    HttpClient::WaitForActivity(0.05);
  }
  return false;
}

// A few more frames, for checking that nothing arrives.
inline void PumpFrames(int frames, float dt = 1.f / 60.f) {
  for (int i = 0; i < frames; ++i) {
    Engine::Get().Step(dt);
    HttpClient::WaitForActivity(0.01);
  }
}

}  // namespace qv::test
