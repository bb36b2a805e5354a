// A live copy: the tree as it stands now, beside the original, with components that keep working
// and do not start over.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qv {
namespace {

// Resets its round in Start, as a board does on its first frame; counts the frames it lived.
class Round : public Component {
 public:
  int round = 0;
  int updates = 0;
  int clicks = 0;
  Ref<Text> label;
  void Start() override { round = 1; }
  void Update() override { ++updates; }
  void Hit() {
    ++clicks;
    if (Text* t = label.get()) t->SetText("hit " + std::to_string(clicks));
  }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override { label = map.Map(label); }
};

class CloneLiveTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Engine::Get().Step(0.02f);
  }
};

TEST_F(CloneLiveTest, CopiesTheCurrentStateBesideTheOriginalAndDoesNotStartAgain) {
  SceneObject* parent = SceneObject::Create("Parent");
  SceneObject* board = SceneObject::Create("Board", parent);
  SceneObject* after = SceneObject::Create("After", parent);
  board->transform().SetLocalPosition({30, 40, 0});
  Round* round = board->AddComponent<Round>();
  SceneObject* word = SceneObject::Create("Word", board);
  Text* text = word->AddComponent<Text>();
  text->SetText("apple");
  round->label = Ref<Text>(text);
  SceneObject* tick = SceneObject::Create("Tick", board);
  Image* image = tick->AddComponent<Image>();
  Step(3);
  // The state the round reached after it started: this is what the copy must show.
  round->round = 7;
  image->SetColor(Color(1, 0, 0, 0.5f));
  tick->SetActive(false);
  text->SetText("pear");

  SceneObject* copy = SceneObject::CloneLive(*board);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), parent);
  EXPECT_EQ(copy->GetSiblingIndex(), board->GetSiblingIndex() + 1);
  EXPECT_EQ(after->GetSiblingIndex(), copy->GetSiblingIndex() + 1);
  EXPECT_EQ(copy->transform().localPosition().x, 30);
  EXPECT_EQ(copy->transform().localPosition().y, 40);

  Step(2);
  Round* copied = copy->GetComponent<Round>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->round, 7) << "a started component is not started again";
  EXPECT_EQ(copied->updates, round->updates) << "but it keeps running every frame";
  EXPECT_EQ(copy->FindChild("Word")->GetComponent<Text>()->text(), "pear");
  EXPECT_FALSE(copy->FindChild("Tick")->activeSelf());
  EXPECT_FLOAT_EQ(copy->FindChild("Tick")->GetComponent<Image>()->color().a, 0.5f);

  // The copy works on its own parts, and the original goes on without it.
  copied->Hit();
  EXPECT_EQ(copy->FindChild("Word")->GetComponent<Text>()->text(), "hit 1");
  EXPECT_EQ(text->text(), "pear");
  text->SetText("plum");
  EXPECT_EQ(copy->FindChild("Word")->GetComponent<Text>()->text(), "hit 1");

  SceneObject::Destroy(board);
  Step();
  EXPECT_EQ(copy->FindChild("Word")->GetComponent<Text>()->text(), "hit 1");
}

TEST_F(CloneLiveTest, AComponentThatHadNotStartedYetStartsInTheCopy) {
  SceneObject* parent = SceneObject::Create("Parent");
  SceneObject* board = SceneObject::Create("Board", parent);
  board->AddComponent<Round>();
  SceneObject* copy = SceneObject::CloneLive(*board);
  Step();
  EXPECT_EQ(copy->GetComponent<Round>()->round, 1);
  EXPECT_EQ(board->GetComponent<Round>()->round, 1);
}

TEST_F(CloneLiveTest, ARootObjectIsCopiedAsARoot) {
  SceneObject* board = SceneObject::Create("Board");
  SceneObject* copy = SceneObject::CloneLive(*board);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_EQ(copy->name(), "Board");
}

}  // namespace
}  // namespace qv
