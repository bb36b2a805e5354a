// The points label, the level name of the HUD and the typed event channels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "ui/widgets/seconds_guide_text_util.h"
#include "ui/widgets/wheel_event.h"
#include "wordplay/answer_info.h"
#include "wordplay/level_hud_group.h"

namespace qv {
namespace {

class HudLabelsTest : public test::UiFixture {};

// The plural starts at two, so 0 reads "pt" as 1 does.
TEST_F(HudLabelsTest, PointsLabelSaysPtOrPtsOnItsFirstFrame) {
  struct Case {
    int words;
    const char* text;
  };
  for (const Case& c :
       {Case{1, "+ 1 pt"}, Case{3, "+ 3 pts"}, Case{0, "+ 0 pt"}, Case{2, "+ 2 pts"}}) {
    SceneObject* o = MakeRect("Points", canvas_object, {}, {200, 60});
    Text* text = o->AddComponent<Text>();
    text->SetText("before");
    // WordNum is set after AddComponent has returned, so the label can only be written on a later
    // frame. Writing it while the component is being added would show the count before the caller
    // has set it.
    o->AddComponent<SecondsGuideTextUtil>()->WordNum = c.words;
    EXPECT_EQ(text->text(), "before");  // not before its first frame
    Step();
    EXPECT_EQ(text->text(), c.text);
  }
}

// The component must get through its first frame with no Text beside it, and must not add one
// itself.
TEST_F(HudLabelsTest, PointsLabelWithoutTextDoesNothing) {
  SceneObject* o = MakeRect("Points", canvas_object, {}, {200, 60});
  o->AddComponent<SecondsGuideTextUtil>()->WordNum = 4;
  Step();
  EXPECT_EQ(o->GetComponent<Text>(), nullptr);
}

TEST_F(HudLabelsTest, LevelHudShowsTheLevelNameAndClearsOnAnEmptyOne) {
  SceneObject* o = MakeRect("Hud", canvas_object, {}, {400, 80});
  Text* label = MakeRect("Name", o, {}, {400, 80})->AddComponent<Text>();
  auto* hud = o->AddComponent<LevelHudGroup>();
  hud->nameLabel = Ref<Text>(label);
  LevelInfo<AnswerInfo> level;
  level.name = "Autumn 12";
  hud->SetInfo(level);
  EXPECT_EQ(label->text(), "Autumn 12");
  // An empty name has to overwrite the label; skipping it would leave the previous level's name on
  // screen.
  level.name.clear();
  hud->SetInfo(level);
  EXPECT_EQ(label->text(), "");
}

TEST(WheelEventTest, ListenersGetTheArgumentsInOrderOfAddition) {
  WheelEvent<std::string, int> scored;
  std::vector<std::string> calls;
  scored.AddListener(
      [&](std::string who, int n) { calls.push_back("a:" + who + std::to_string(n)); });
  // The id returned here is the only handle for removal, as two lambdas can't be compared. Once b
  // is removed, the second Invoke reaches a alone.
  auto id = scored.AddListener(
      [&](std::string who, int n) { calls.push_back("b:" + who + std::to_string(n)); });
  scored.Invoke("robot", 30);
  scored.RemoveListener(id);
  scored.Invoke("me", 5);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:robot30", "b:robot30", "a:me5"}));

  WheelEvent<bool> flag;
  WheelEvent<int, int, int, int> four;
  int sum = 0;
  flag.AddListener([&](bool on) { sum += on ? 1 : 0; });
  // Each argument has its own decimal place, so swapped arguments would change the sum: 1, 2, 3, 4
  // give 1234, and the flag adds 1 to make 1235.
  four.AddListener([&](int a, int b, int c, int d) { sum += a * 1000 + b * 100 + c * 10 + d; });
  flag.Invoke(true);
  four.Invoke(1, 2, 3, 4);
  EXPECT_EQ(sum, 1235);
}

}  // namespace
}  // namespace qv
