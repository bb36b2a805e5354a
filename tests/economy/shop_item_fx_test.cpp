// The shop's item touches on the real shop templates: the shine sweeping over the sale item's buy
// button, and the largest coin pack's sparkle that is off while the pack is out of the list's view.
#include "economy/shop_item_fx.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/economy_fixture.h"
#include "economy/payment_controller.h"
#include "economy/shop_dialog.h"
#include "economy/shop_free_coins_dialog.h"
#include "economy/shop_items.h"
#include "engine/fx/particle_system.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/ui_kit.h"

namespace qv::test {
namespace {

// Counts how often the object it sits on is switched on and off.
class SwitchProbe : public Component {
 public:
  int enables = 0, disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class ShopItemFxTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    // The screen's camera, as the main scene has it: the canvases are seen through it.
    SceneObject* camera = SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetLocalPosition({0, 0, -10});
    camera->AddComponent<Camera>();
    SceneManager::DontDestroyOnLoad(camera);
    ShopDialog::RegisterTemplate();
    ShopFreeCoinsDialog::RegisterTemplate();
    SceneObject::Create("Master")->AddComponent<PaymentController>();
  }

  ShopDialog* Open() {
    auto* shop = dynamic_cast<ShopDialog*>(DialogManager::ShowDialog(
        DialogNames::Shop, std::make_shared<ShopDialogContext>(1, 1, std::string("test"))));
    Frames(1);
    return shop;
  }

  static SceneObject* Row(ShopDialog& shop, const std::string& sku) {
    SceneObject* list = shop.content.get();
    for (int i = 0; list && i < list->childCount(); ++i) {
      if (list->GetChild(i)->name() == "Item_" + sku) return list->GetChild(i);
    }
    return nullptr;
  }

  static ShopPackageItem* SaleItem(ShopDialog& shop) {
    for (const Ref<ShopPackageItem>& ref : shop.shopPackageItems) {
      if (ref.get() && ref->payableUnit.IsFirstOrderUnit()) return ref.get();
    }
    return nullptr;
  }

  // Scrolls the list so that the row's world y is `y`.
  static void PutRowAt(ShopDialog& shop, SceneObject& row, float y) {
    RectTransform* list = RectTransform::Of(*shop.content.get());
    const float now = row.transform().position().y;
    const Vector2 at = list->anchoredPosition();
    list->SetAnchoredPosition(
        {at.x, at.y + (y - now) * ShopParticleUtils::kCanvasUnitsPerWorldUnit});
  }
};

TEST_F(ShopItemFxTest, ShineWaitsSweepsAndStartsOver) {
  ShopDialog* shop = Open();
  ASSERT_NE(shop, nullptr);
  ShopPackageItem* sale = SaleItem(*shop);
  ASSERT_NE(sale, nullptr);
  SceneObject* button = sale->buyButton->gameObject();
  ASSERT_NE(button->GetComponent<ShopButtonSao>(), nullptr);
  SceneObject* shine = button->FindPath(ShopButtonSao::kShinePath);
  ASSERT_NE(shine, nullptr);
  const float startX = shine->transform().localPosition().x;
  EXPECT_LT(startX, -ShopButtonSao::kEndX / 2);  // placed off the button's left side

  // Seconds since the shop opened (the sweep starts within its first frame).
  struct Case {
    double at;
    const char* where;  // "start", "between" or "end"
  };
  const Case cases[] = {
      {1.5, "start"}, {2.9, "start"},   {3.5, "between"}, {3.96, "end"},  {4.6, "start"},
      {6.9, "start"}, {7.5, "between"}, {7.96, "end"},    {11.96, "end"}, {12.5, "start"},
  };
  double now = 0.01;
  for (const Case& c : cases) {
    Seconds(c.at - now);
    now = c.at;
    const float x = shine->transform().localPosition().x;
    SCOPED_TRACE(testing::Message() << "at " << c.at << " s x " << x);
    const std::string where = c.where;
    if (where == "start") {
      EXPECT_FLOAT_EQ(x, startX);
    } else if (where == "end") {
      EXPECT_NEAR(x, ShopButtonSao::kEndX, 4);
    } else {
      EXPECT_GT(x, startX + 20);
      EXPECT_LT(x, ShopButtonSao::kEndX - 20);
    }
  }

  shop->OnCloseClicked();
  Seconds(2);  // the sweep ends with the shop, without complaint
}

TEST_F(ShopItemFxTest, ShineWithoutItsBandDoesNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> path;  // nodes under the button, each under the one before
  };
  const Case cases[] = {
      {"no children", {}},
      {"mask without band", {"MaskImage"}},
      {"band without mask", {"SaoImage"}},
      {"band under another node", {"Mask", "SaoImage"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* root = UiKit::CanvasRoot(std::string("Probe_") + c.name, nullptr, 0);
    SceneObject* button = UiKit::Node("Button", root, {264, 112});
    SceneObject* parent = button;
    for (const std::string& name : c.path) parent = UiKit::Node(name, parent, {90, 100});
    parent->transform().SetLocalPosition({-200, 0, 0});
    auto* sao = button->AddComponent<ShopButtonSao>();
    Seconds(5);
    EXPECT_FALSE(sao->IsSweeping());
    EXPECT_FLOAT_EQ(parent->transform().localPosition().x, -200.f);
    SceneObject::Destroy(root);
    Frames(1);
  }
}

TEST_F(ShopItemFxTest, SparkleIsOnOnlyWhileThePackIsInTheListsView) {
  ShopDialog* shop = Open();
  ASSERT_NE(shop, nullptr);
  SceneObject* row = Row(*shop, "coin_40");
  ASSERT_NE(row, nullptr);
  auto* pack = row->GetComponent<ShopBuyItem>();
  ASSERT_NE(pack->particles.get(), nullptr);
  SceneObject* effect = pack->particles->FindChild(ShopParticleUtils::kEffectName);
  ASSERT_NE(effect, nullptr);
  ASSERT_NE(effect->GetComponent<ParticleSystem>(), nullptr);
  auto* utils = pack->particles->GetComponent<ShopParticleUtils>();
  ASSERT_NE(utils, nullptr);
  auto* probe = effect->AddComponent<SwitchProbe>();

  // Only the largest coin pack sparkles.
  for (const char* sku : {"coin_20", "remove_ads"}) {
    SceneObject* other = Row(*shop, sku);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->GetComponent<ShopBuyItem>()->particles->activeSelf()) << sku;
  }

  EXPECT_FALSE(effect->activeSelf());  // off until the list is known
  Seconds(0.2);
  ASSERT_NE(utils->scrollRect.get(), nullptr);
  EXPECT_EQ(utils->shopItem.get(), row);
  // The band is the shop's view, centred on the screen: as tall as the list and its title.
  const float band = utils->height;
  const float listHalf = RectTransform::Of(*shop->scrollRect->gameObject())->rect().height / 2 /
                         ShopParticleUtils::kCanvasUnitsPerWorldUnit;
  EXPECT_GE(band, listHalf);
  EXPECT_LT(band, listHalf * 1.5f);

  // Where the row is put, in parts of the band from the screen's middle.
  struct Step {
    float at;
    bool on;
  };
  const Step steps[] = {
      {0, true},     {0.5f, true}, {-0.9f, true},                // inside: switched on once
      {1.2f, false}, {3, false},   {-1.1f, false}, {-4, false},  // outside: off once
      {0.3f, true},
  };
  int enables = probe->enables, disables = probe->disables;
  bool wasOn = effect->activeSelf();
  for (const Step& s : steps) {
    PutRowAt(*shop, *row, s.at * band);
    Frames(2);
    SCOPED_TRACE(testing::Message() << "row at " << s.at << " of the band");
    EXPECT_EQ(effect->activeSelf(), s.on);
    if (s.on && !wasOn) ++enables;
    if (!s.on && wasOn) ++disables;
    EXPECT_EQ(probe->enables, enables);
    EXPECT_EQ(probe->disables, disables);
    wasOn = s.on;
  }
  Seconds(1);
  EXPECT_GT(effect->GetComponent<ParticleSystem>()->particleCount(), 0);  // it sparkles
}

TEST_F(ShopItemFxTest, HolderFindsTheAreaAndTheItemAmongItsAncestors) {
  // A chain Node0 / Node1 / ... / holder; the area and the item are named by their node.
  struct Case {
    const char* name;
    int ancestors;  // nodes above the holder
    bool festive;
    int area, item;  // node indexes; -1: nothing found
  };
  const Case cases[] = {
      {"plain", 6, false, 0, 4},
      {"festive", 6, true, 1, 5},
      {"festive on a short chain", 5, true, 0, 4},
      {"plain on a short chain", 5, false, -1, -1},
      {"festive on a shorter chain", 4, true, -1, -1},
      {"holder alone", 0, false, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SceneObject*> nodes;
    SceneObject* parent = nullptr;
    for (int i = 0; i < c.ancestors; ++i) {
      // Each node a different height, so the band tells which one was taken.
      parent =
          UiKit::Node("Node" + std::to_string(i), parent, {400, 200.f * static_cast<float>(i + 1)});
      nodes.push_back(parent);
    }
    SceneObject* holder = UiKit::Node("Holder", parent, {0, 0});
    SceneObject* effect = UiKit::Node(ShopParticleUtils::kEffectName, holder, {0, 0});
    auto* utils = holder->AddComponent<ShopParticleUtils>();
    utils->isChristmasParticle = c.festive;
    const size_t logged = log_lines().size();
    Seconds(0.05);
    EXPECT_EQ(utils->scrollRect.get(), nullptr);  // not before the short moment
    Seconds(0.2);

    if (c.area < 0) {
      EXPECT_EQ(utils->scrollRect.get(), nullptr);
      EXPECT_EQ(utils->shopItem.get(), nullptr);
      EXPECT_EQ(log_lines().size(), logged);
    } else {
      EXPECT_EQ(utils->scrollRect.get(), nodes[c.area]);
      EXPECT_EQ(utils->shopItem.get(), nodes[c.item]);
      EXPECT_FLOAT_EQ(utils->height, 200.f * static_cast<float>(c.area + 1) / 2 / 100);
    }
    if (c.area < 0) {
      EXPECT_FALSE(effect->activeSelf());  // an unplaced effect stays off
    }
    SceneObject::Destroy(nodes.empty() ? holder : nodes[0]);
    Frames(1);
  }
}

}  // namespace
}  // namespace qv::test
