#pragma once
// A star that travels from one mark to another: it moves, grows and shrinks, turns a quarter and
// fades in and out on the way, rests 1 s, then calls back (callers restart it from there to loop).
// A pass lasts `time` + 1 s, with time = distance between the marks / velocity.
#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/image.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class LoopingStar : public Component {
 public:
  float velocity = 5;  // units per second
  TransformRef<> startTrans, endTrans;
  Ref<Image> star;
  float time = 0;  // one pass
  Sequence loopSequence;
  std::function<void()> completeCallback;

  // Back at the start: invisible, scale 0, a random tilt.
  void Init();
  void StartAnimation();
  void SetOnComplete(std::function<void()> callback) { completeCallback = std::move(callback); }

  void Start() override;
  void OnDestroy() override { loopSequence.Kill(); }
};

}  // namespace qv
