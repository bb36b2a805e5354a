// Toggles and toggle groups: taps flip, groups keep one on, switch-off rules, notifications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "widgets_fixture.h"

namespace qv {
namespace {

class ToggleTest : public test::WidgetFixture {
 public:
  Toggle* MakeToggle(const std::string& name, Vector2 pos, bool on, ToggleGroup* group = nullptr) {
    SceneObject* o = MakeImage(name, canvas_object, pos, {100, 100});
    SceneObject* mark = MakeImage(name + "Check", o, {0, 0}, {60, 60});
    auto* t = o->AddComponent<Toggle>();
    t->SetGraphic(mark->GetComponent<Image>());
    t->SetIsOnWithoutNotify(on);
    t->SetGroup(group);
    t->onValueChanged().AddListener(
        [this, name](bool v) { log.push_back(name + (v ? "+" : "-")); });
    return t;
  }
  void TapToggle(Toggle* t) { Tap(ScreenOf(t->gameObject())); }
  // "1" for on, "0" for off, in order.
  static std::string States(const std::vector<Toggle*>& ts) {
    std::string s;
    for (Toggle* t : ts) s += t->isOn() ? '1' : '0';
    return s;
  }

  std::vector<std::string> log;
};

TEST_F(ToggleTest, TapFlipsAndShowsTheCheckMark) {
  Toggle* t = MakeToggle("A", {0, 0}, false);
  Frame();
  Image* mark = t->graphic()->gameObject()->GetComponent<Image>();
  EXPECT_FALSE(mark->enabled());
  TapToggle(t);
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(mark->enabled());
  TapToggle(t);
  EXPECT_FALSE(t->isOn());
  t->SetInteractable(false);
  TapToggle(t);
  EXPECT_FALSE(t->isOn());
  EXPECT_EQ(log, (std::vector<std::string>{"A+", "A-"}));
  // Setting from code notifies only on change, and the quiet setter not at all.
  t->SetIsOn(false);
  t->SetIsOnWithoutNotify(true);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
  struct Case {
    const char* name;
    bool allow_switch_off;
    std::string start;        // states as built
    std::vector<int> taps;    // toggles tapped in order
    std::string after_start;  // after the group's first frame
    std::string end;
    std::vector<std::string> log;  // notifications from the taps
  };
  const std::vector<Case> cases = {
      {"tap another", false, "100", {1}, "100", "010", {"T0-", "T1+"}},
      {"tap the one that is on", false, "100", {0}, "100", "100", {}},
      {"none on at start: first goes on", false, "000", {}, "100", "100", {}},
      {"two on as they join: the later one wins", false, "011", {}, "001", "001", {}},
      {"switch off allowed", true, "010", {1}, "010", "000", {"T1-"}},
      {"switch off allowed, none on", true, "000", {2, 0}, "000", "100", {"T2+", "T2-", "T0+"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    SetUp();
    log.clear();
    auto* group = canvas_object->AddComponent<ToggleGroup>();
    group->SetAllowSwitchOff(c.allow_switch_off);
    std::vector<Toggle*> ts;
    for (int i = 0; i < 3; ++i) {
      ts.push_back(MakeToggle("T" + std::to_string(i), {i * 150.f, 0}, c.start[i] == '1', group));
    }
    Frame();
    EXPECT_EQ(States(ts), c.after_start);
    log.clear();
    for (int i : c.taps) TapToggle(ts[i]);
    EXPECT_EQ(States(ts), c.end);
    EXPECT_EQ(log, c.log);
    EXPECT_LE(group->ActiveToggles().size(), 1u);
  }
}

TEST_F(ToggleTest, SetAllTogglesOffAndLeavingTheGroup) {
  auto* group = canvas_object->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle("A", {0, 0}, true, group);
  Toggle* b = MakeToggle("B", {150, 0}, false, group);
  Frame();
  group->SetAllTogglesOff();
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_FALSE(group->allowSwitchOff());  // restored

  // A toggle that is deactivated leaves the group's count; another can then be on alone.
  b->SetIsOn(true);
  b->gameObject()->SetActive(false);
  EXPECT_EQ(group->toggleCount(), 1);
  a->SetIsOn(true);
  EXPECT_TRUE(b->isOn());  // not in the group while inactive
  b->SetGroup(nullptr);
  b->gameObject()->SetActive(true);
  EXPECT_TRUE(a->isOn());
  EXPECT_TRUE(b->isOn());
  EXPECT_EQ(group->GetFirstActiveToggle(), a);
}

}  // namespace
}  // namespace qv
