#pragma once
// The first-level guide of the game page. For as long as it exists it relays every finished swipe
// of the letter wheel ("operationEnded") to the answer board as "checkAnswer"; while its own
// tutorial step asks for a guide word, other words go on as the empty word (which the board does
// not check) and the swipe demonstration replays the guide word.
//
// The tutorial steps themselves join with the tutorial engine; until then no guide word is set
// and every swipe reaches the board unchanged.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "wordplay/pan_recognizer.h"

namespace qv {

class FirstLevelGuide : public Component {
 public:
  static constexpr const char* kGroupKey = "first_level";

  // The word the player must swipe while the guide's swipe step runs.
  std::optional<std::string> guideWord;

  void Awake() override;
  void OnDestroy() override;
  void OnOperationEnded(SwipeWordEvent& event);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  static void Relay(const std::string& word, const std::vector<int>& positions);
};

}  // namespace qv
