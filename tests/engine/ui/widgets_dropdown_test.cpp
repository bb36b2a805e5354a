// Dropdowns: the caption, opening the list from the template, choosing, closing by a tap outside,
// and set-ups that cannot open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/util/log.h"
#include "widgets_fixture.h"

namespace qv {
namespace {

class DropdownTest : public test::WidgetFixture {
 public:
  void SetUp() override {
    WidgetFixture::SetUp();
    // Something under where the list opens, to see that the list covers it.
    under = MakeImage("Under", canvas_object, {0, -200}, {300, 300})->AddComponent<Button>();
    under->onClick().AddListener([this] { ++under_clicks; });

    root = MakeImage("Dropdown", canvas_object, {0, 0}, {300, 60});
    caption = MakeRect("Label", root, {}, {280, 50})->AddComponent<Text>();
    caption->SetRaycastTarget(false);
    SceneObject* tmpl = MakeImage("Template", root, {0, -2}, {0, 50});
    RectTransform* trt = RectTransform::Of(*tmpl);
    trt->SetAnchors({0, 0}, {1, 0});
    trt->SetPivot({0.5f, 1});
    SceneObject* content = MakeRect("Content", tmpl, {}, {0, 50});
    RectTransform::Of(*content)->SetAnchors({0, 1}, {1, 1});
    RectTransform::Of(*content)->SetPivot({0.5f, 1});
    SceneObject* item = MakeImage("Item", content, {}, {0, 50});
    RectTransform::Of(*item)->SetAnchors({0, 1}, {1, 1});
    RectTransform::Of(*item)->SetPivot({0.5f, 1});
    Toggle* toggle = item->AddComponent<Toggle>();
    SceneObject* check = MakeImage("Check", item, {-120, 0}, {30, 30});
    check->GetComponent<Image>()->SetRaycastTarget(false);
    toggle->SetGraphic(check->GetComponent<Image>());
    Text* item_label = MakeRect("Item Label", item, {}, {200, 40})->AddComponent<Text>();
    item_label->SetRaycastTarget(false);

    dropdown = root->AddComponent<Dropdown>();
    dropdown->SetCaptionText(caption);
    dropdown->SetTemplate(trt);
    dropdown->SetItemText(item_label);
    dropdown->AddOptions({"Red", "Green", "Blue"});
    dropdown->onValueChanged().AddListener([this](int v) { values.push_back(v); });
    Frame();
  }
  SceneObject* Item(int i) const {
    if (!dropdown->list()) return nullptr;
    return dropdown->list()->FindPath("Content/Item " + std::to_string(i) + ": " +
                                      dropdown->options()[i].text);
  }
  void Open() { Tap(ScreenOf(root)); }

  SceneObject* root = nullptr;
  Dropdown* dropdown = nullptr;
  Text* caption = nullptr;
  Button* under = nullptr;
  int under_clicks = 0;
  std::vector<int> values;
};

TEST_F(DropdownTest, CaptionFollowsTheValueKeptWithinTheOptions) {
  EXPECT_EQ(caption->text(), "Red");
  dropdown->SetValue(2);
  EXPECT_EQ(caption->text(), "Blue");
  dropdown->SetValue(7);  // clamped to the last option: unchanged
  dropdown->SetValue(-3);
  EXPECT_EQ(dropdown->value(), 0);
  dropdown->SetValueWithoutNotify(1);
  EXPECT_EQ(caption->text(), "Green");
  EXPECT_EQ(values, (std::vector<int>{2, 0}));
  dropdown->SetOptions({{"Only", nullptr}});
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(caption->text(), "Only");
  dropdown->ClearOptions();
  EXPECT_EQ(caption->text(), "");
}

TEST_F(DropdownTest, TapOpensTheListAndAnItemChoosesAndCloses) {
  dropdown->SetValueWithoutNotify(1);
  Open();
  ASSERT_TRUE(dropdown->IsExpanded());
  for (int i = 0; i < 3; ++i) {
    SceneObject* item = Item(i);
    ASSERT_NE(item, nullptr) << i;
    EXPECT_TRUE(item->activeInHierarchy());
    EXPECT_EQ(item->FindChild("Item Label")->GetComponent<Text>()->text(),
              dropdown->options()[i].text);
    EXPECT_EQ(item->GetComponent<Toggle>()->isOn(), i == 1);
  }
  // Items stack downwards from the template's place, one item height apart.
  EXPECT_NEAR(ScreenOf(Item(0)).y - ScreenOf(Item(2)).y, 100, 0.01f);
  EXPECT_NEAR(ScreenOf(Item(0)).y, ScreenOf(root).y - 30 - 2 - 25, 0.01f);
  // The template itself stays hidden.
  EXPECT_FALSE(root->FindChild("Template")->activeSelf());

  Tap(ScreenOf(Item(2)));  // over the "Under" button: the list is on top
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(caption->text(), "Blue");
  EXPECT_EQ(values, (std::vector<int>{2}));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(under_clicks, 0);
  Frame();
  EXPECT_EQ(root->FindChild("Dropdown List"), nullptr);
  EXPECT_EQ(canvas_object->FindChild("Blocker"), nullptr);

  // Choosing the item that is already chosen closes without a notification.
  Open();
  Tap(ScreenOf(Item(2)));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(values, (std::vector<int>{2}));
  Open();  // left open: the engine reset after the test takes it along
}

TEST_F(DropdownTest, TapOutsideClosesWithoutChoosing) {
  Open();
  ASSERT_TRUE(dropdown->IsExpanded());
  Tap(ScreenOf(root, {0, 500}));
  EXPECT_FALSE(dropdown->IsExpanded());
  Tap(ScreenOf(root));  // the dropdown itself opens again
  EXPECT_TRUE(dropdown->IsExpanded());
  Tap(ScreenOf(root));  // and a tap on it while open closes it
  EXPECT_FALSE(dropdown->IsExpanded());
  Frame();
  Tap(ScreenOf(root, {0, -200}));  // with the list gone the button below works again
  EXPECT_EQ(under_clicks, 1);
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(dropdown->value(), 0);
}

TEST_F(DropdownTest, DisablingClosesTheList) {
  Open();
  dropdown->SetEnabled(false);
  EXPECT_FALSE(dropdown->IsExpanded());
  Frame();
  EXPECT_EQ(canvas_object->FindChild("Blocker"), nullptr);
  Open();
  EXPECT_FALSE(dropdown->IsExpanded());
}

TEST_F(DropdownTest, DestroyingAnOpenDropdownTakesTheBlockerAlong) {
  Open();
  ASSERT_NE(canvas_object->FindChild("Blocker"), nullptr);
  SceneObject::Destroy(root);
  Frame();
  EXPECT_EQ(canvas_object->FindChild("Blocker"), nullptr);
  Tap(ScreenOf(under->gameObject()));
  EXPECT_EQ(under_clicks, 1);
}

TEST_F(DropdownTest, LockedOrBrokenSetUpsDoNotOpen) {
  dropdown->SetInteractable(false);
  Open();
  EXPECT_FALSE(dropdown->IsExpanded());
  dropdown->SetInteractable(true);
  dropdown->SetTemplate(nullptr);
  Open();
  EXPECT_FALSE(dropdown->IsExpanded());
  dropdown->Show();
  EXPECT_FALSE(dropdown->IsExpanded());
}

}  // namespace
}  // namespace qv
