#pragma once
// A banner whose message ends in a countdown ("00:01:30" style) that ticks down every second.
#include <string>

#include "core/time/count_down.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"

namespace qv {

class BannerImageUtils : public Component {
 public:
  Ref<Text> msgText;
  Ref<Text> timeText;
  Ref<CountDown> countDown;

  // Shows `message` and starts counting `seconds` down.
  void Init(double seconds, const std::string& message);
  // The countdown's tick: the remaining time as a clock (negative counts as 0).
  void ShowRemainingTime(double remaining);

  void Awake() override;
  void OnDestroy() override;

 private:
  void Listen();
};

}  // namespace qv
