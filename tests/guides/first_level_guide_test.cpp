// The first-level guide's relay from the wheel to the board: every finished swipe is passed on as
// "checkAnswer"; only while a guide word is asked for do other words go on empty.
#include "guides/first_level_guide.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/util/app_globals.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace qv {
namespace {

struct Board {
  std::vector<std::pair<std::string, std::vector<int>>> checked;
  void OnCheck(SwipeWordEvent& e) { checked.push_back({e.Value().Item1, e.Value().Item2}); }
};

TEST(FirstLevelGuideTest, EverySwipeReachesTheBoardUnlessAnotherWordIsAskedFor) {
  struct Case {
    std::optional<std::string> guideWord;
    std::string swiped;
    std::string checked;
  };
  const Case cases[] = {
      {std::nullopt, "TEA", "TEA"}, {std::nullopt, "A", "A"},
      {"", "EAT", "EAT"},           {"TEA", "tea", "tea"},  // the guide word in any case
      {"TEA", "EAT", ""},                                   // another word goes on empty
  };
  for (const Case& c : cases) {
    Engine::Reset();
    FirstLevelGuide* guide = SceneObject::Create("Guide")->AddComponent<FirstLevelGuide>();
    guide->guideWord = c.guideWord;
    Board board;
    AppEventDispatcher& bus = AppGlobals::EventDispatcher();
    bus.AddEventListener(EventNames::CHECK_ANSWER, &board, &Board::OnCheck);
    bus.DispatchEventWith(EventNames::OPERATION_ENDED, std::string(c.swiped),
                          std::vector<int>{2, 0, 1});
    ASSERT_EQ(board.checked.size(), 1u) << c.swiped;
    EXPECT_EQ(board.checked[0].first, c.checked) << c.swiped;
    EXPECT_EQ(board.checked[0].second, (std::vector<int>{2, 0, 1}));
    bus.RemoveEventListener(EventNames::CHECK_ANSWER, &board, &Board::OnCheck);
  }
  Engine::Reset();
}

TEST(FirstLevelGuideTest, AGoneGuideRelaysNothing) {
  Engine::Reset();
  SceneObject* object = SceneObject::Create("Guide");
  object->AddComponent<FirstLevelGuide>();
  SceneObject::DestroyImmediate(object);
  Board board;
  AppEventDispatcher& bus = AppGlobals::EventDispatcher();
  bus.AddEventListener(EventNames::CHECK_ANSWER, &board, &Board::OnCheck);
  bus.DispatchEventWith(EventNames::OPERATION_ENDED, std::string("TEA"), std::vector<int>{0});
  EXPECT_TRUE(board.checked.empty());
  bus.RemoveEventListener(EventNames::CHECK_ANSWER, &board, &Board::OnCheck);
  Engine::Reset();
}

}  // namespace
}  // namespace qv
