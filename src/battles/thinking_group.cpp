/*
 * Runs an endless coroutine between OnEnable and OnDisable that switches the dot objects on and
 * off, starting from a full row.
 */
#include "battles/thinking_group.h"

#include "engine/ui/image.h"

namespace qv {

void ThinkingGroup::OnEnable() {
  index = static_cast<int>(dotList.size());
  for (auto& dot : dotList) {
    if (Image* d = dot.get()) d->gameObject()->SetActive(true);
  }
  sequence.Stop();
  sequence = StartTask(Run());
}

void ThinkingGroup::OnDisable() { sequence.Stop(); }

// With three dots the count runs 3, 0, 1, 2, 3, so a cycle takes four steps, or one second.
void ThinkingGroup::StepDots() {
  ++index;
  if (index > static_cast<int>(dotList.size())) index = 0;
  for (size_t i = 0; i < dotList.size(); ++i) {
    if (Image* d = dotList[i].get()) d->gameObject()->SetActive(static_cast<int>(i) < index);
  }
}

Task ThinkingGroup::Run() {
  while (true) {
    co_await WaitSeconds(kStepSeconds);
    StepDots();
  }
}

}  // namespace qv
