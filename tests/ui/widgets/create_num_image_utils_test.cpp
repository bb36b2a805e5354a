/*
 * Checks how a number becomes a row of digit images: which sprites it needs, in which order the
 * images are made, and where each one lands. Every sprite has its own width, so Row can read back
 * from the scene which sprite an image holds and whether it took the native size. The expected
 * rows are in child order, which differs from reading order.
 */
#include "ui/widgets/create_num_image_utils.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/sprite_cache.h"
#include "engine/scene/build_scope.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace qv {
namespace {

class CreateNumImageUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    BuildScope scope;
    SceneObject* root = SceneObject::CreateWith<RectTransform>("Score");
    row = SceneObject::CreateWith<RectTransform>("Row", root);
    prefab = SceneObject::CreateWith<RectTransform>("Digit", root);
    prefab->AddComponent<Image>();
    // The template is inactive, so each copy has to be switched on; Row checks that it was.
    prefab->SetActive(false);
    utils = root->AddComponent<CreateNumImageUtils>();
    utils->numImageParent = &row->transform();
    utils->numImagePrefab = prefab;
    // Distinct sprites of different widths, so the native size shows which one an image got.
    for (int i = 0; i <= 10; ++i) {
      auto sprite = std::make_shared<Sprite>(Sprite::FromTexture(Texture::Create(20 + i, 30)));
      sprites.push_back(sprite);
      utils->numSpriteList.push_back(sprite);
    }
  }
  void TearDown() override { Engine::Reset(); }

  struct Placed {
    int sprite;
    float x;
    bool operator==(const Placed&) const = default;
  };
  // The row's images in child (draw) order.
  std::vector<Placed> Row() const {
    std::vector<Placed> out;
    for (SceneObject* child : row->Children()) {
      Image* image = child->GetComponent<Image>();
      // Stays -1 when no sprite matches, which also makes the expected width 19 and fails the size
      // check.
      int index = -1;
      for (int i = 0; i <= 10; ++i) {
        if (image->sprite() == sprites[i]) index = i;
      }
      EXPECT_TRUE(child->activeInHierarchy());
      EXPECT_FLOAT_EQ(RectTransform::Of(*child)->sizeDelta().x, 20.f + index);  // native size
      out.push_back({index, child->transform().localPosition().x});
    }
    return out;
  }

  SceneObject* row = nullptr;
  SceneObject* prefab = nullptr;
  CreateNumImageUtils* utils = nullptr;
  std::vector<std::shared_ptr<const Sprite>> sprites;
};

// Both functions are static and need no scene. An odd count starts at the middle and then goes
// right before left; an even count starts with the inner pair, left first. For 305 the prefix
// index comes before the digits, giving four images.
TEST(CreateNumImageOrderTest, MiddleOutwards) {
  using V = std::vector<int>;
  EXPECT_EQ(CreateNumImageUtils::CreationOrder(1), V({0}));
  EXPECT_EQ(CreateNumImageUtils::CreationOrder(2), V({0, 1}));
  EXPECT_EQ(CreateNumImageUtils::CreationOrder(3), V({1, 2, 0}));
  EXPECT_EQ(CreateNumImageUtils::CreationOrder(4), V({1, 2, 0, 3}));
  EXPECT_EQ(CreateNumImageUtils::CreationOrder(5), V({2, 3, 1, 4, 0}));
  EXPECT_EQ(CreateNumImageUtils::SpriteIndexes(305), V({10, 3, 0, 5}));
  EXPECT_EQ(CreateNumImageUtils::SpriteIndexes(0), V({10, 0}));
}

// Slot i of n sits at (i - (n - 1) / 2) * spacing. Four images 40 apart stand at -60, -20, 20 and
// 60, and the creation order 1, 2, 0, 3 lists them as -20, 20, -60, 60.
TEST_F(CreateNumImageUtilsTest, PlacesACentredRowLedByThePrefix) {
  utils->NumImageInit(40, 305);
  // Made from the middle out: inner left (3), inner right (0), then the prefix and 5.
  EXPECT_EQ(Row(), (std::vector<Placed>{{3, -20}, {0, 20}, {10, -60}, {5, 60}}));
  // Unlike the children, shownSprites keeps reading order: the prefix first, the last digit last.
  ASSERT_EQ(utils->shownSprites.size(), 4u);
  EXPECT_EQ(utils->shownSprites[0], sprites[10]);
  EXPECT_EQ(utils->shownSprites[3], sprites[5]);
}

TEST_F(CreateNumImageUtilsTest, ZeroShowsThePrefixAndOneDigit) {
  utils->NumImageInit(40, 0);
  EXPECT_EQ(Row(), (std::vector<Placed>{{10, -20}, {0, 20}}));
}

TEST_F(CreateNumImageUtilsTest, ANewNumberDetachesTheOldImages) {
  utils->NumImageInit(40, 12345);
  // Five digits and the prefix.
  EXPECT_EQ(row->childCount(), 6);
  SceneObject* old = row->GetChild(0);
  utils->NumImageInit(30, 7);
  EXPECT_EQ(Row(), (std::vector<Placed>{{10, -15}, {7, 15}}));
  // The old image outlives the change, so reading its parent through the kept pointer is valid.
  ASSERT_TRUE(Ref<SceneObject>(old).alive());  // detached, not destroyed
  EXPECT_EQ(old->parent(), nullptr);
}

// The result is zero, not 42 without its sign.
TEST_F(CreateNumImageUtilsTest, NegativeNumbersShowAsZero) {
  utils->NumImageInit(40, -42);
  EXPECT_EQ(Row(), (std::vector<Placed>{{10, -20}, {0, 20}}));
}

}  // namespace
}  // namespace qv
