// The real binary's shop touches: the shine that sweeps over the sale item's price, and the
// largest coin pack's sparkle, there while the pack is in the list and gone once it is scrolled
// out of it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "e2e/quorvel_process.h"

namespace qv {
namespace {

using Json = nlohmann::json;

constexpr const char* kList = "ShopDialog/View/Scroll/Viewport";
constexpr const char* kPack = "ShopDialog/View/Scroll/Viewport/Content/Item_coin_40";
constexpr const char* kSparkle = "/Icon/Sparkle/Particle System";
constexpr const char* kShine = "/BuyButton/MaskImage/SaoImage";

struct Box {
  float x, y, w, h;
  float top() const { return y; }
  float bottom() const { return y + h; }
};

Json Tree(const test::QuorvelProcess& run, const std::string& name) {
  Json doc = Json::parse(run.dir().ReadFile(name), nullptr, false);
  EXPECT_FALSE(doc.is_discarded()) << name;
  return doc;
}

const Json& Objects(const Json& doc) { return doc.contains("objects") ? doc["objects"] : doc; }

std::optional<Box> Rect(const Json& doc, const std::string& path) {
  for (const Json& o : Objects(doc)) {
    if (o.value("path", "") != path) continue;
    const Json& r = o["rect"];
    return Box{r.value("x", 0.f), r.value("y", 0.f), r.value("width", 0.f), r.value("height", 0.f)};
  }
  return std::nullopt;
}

// The shines in the tree: paths of every object ending in the shine's path.
std::vector<std::string> Shines(const Json& doc) {
  std::vector<std::string> out;
  const std::string tail = kShine;
  for (const Json& o : Objects(doc)) {
    const std::string p = o.value("path", "");
    if (p.size() > tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0) {
      out.push_back(p);
    }
  }
  return out;
}

std::string Drag(int from, int to) {
  std::string s = "down 540 " + std::to_string(from) + "\n";
  const int step = from > to ? -50 : 50;
  for (int y = from + step; step < 0 ? y >= to : y <= to; y += step) {
    s += "move 540 " + std::to_string(y) + "\n";
  }
  return s + "up 540 " + std::to_string(to) + "\n";
}

TEST(ShopFxE2e, TheSalePriceShinesAndTheBigPackSparklesOnlyInTheList) {
  test::QuorvelProcess run;
  const std::string script =
      std::string("wait 2\n") + "tap-object Canvas/HomePage/ShopButton\n" +
      "wait 1\n"
      "dump-tree open.json\n"
      "wait 2.9\n"  // into the sweep's last part
      "dump-tree sweep.json\n" +
      Drag(1650, 400) + "wait 1.5\n" +
      "tap-object ShopDialog/View/Scroll/Viewport/Content/ShopAddMoreItem/Button\n"
      "wait 0.5\n" +
      Drag(1650, 400) + Drag(1650, 400) + "wait 1.5\n" + Drag(400, 900) +
      "wait 1.5\n"
      "dump-tree away.json\n"
      "quit\n";
  test::QuorvelResult r = run.RunScript(script);
  ASSERT_EQ(r.exit_code, 0) << r.err;

  // One shine, on the first row (the sale item), off the price's left side until it sweeps.
  const Json open = Tree(run, "open.json");
  const std::vector<std::string> shines = Shines(open);
  ASSERT_EQ(shines.size(), 1u);
  const std::string saleRow = shines[0].substr(0, shines[0].size() - std::string(kShine).size());
  const std::optional<Box> price = Rect(open, saleRow + "/BuyButton");
  const std::optional<Box> before = Rect(open, shines[0]);
  ASSERT_TRUE(price && before);
  EXPECT_LT(before->x + before->w, price->x);
  const std::optional<Box> during = Rect(Tree(run, "sweep.json"), shines[0]);
  ASSERT_TRUE(during);
  EXPECT_GT(during->x, before->x + price->w / 2);

  // The pack starts in the list, sparkling.
  const std::optional<Box> list = Rect(open, kList);
  const std::optional<Box> pack = Rect(open, kPack);
  ASSERT_TRUE(list && pack);
  ASSERT_LT(pack->top(), list->bottom());
  EXPECT_TRUE(Rect(open, std::string(kPack) + kSparkle).has_value());
  // Other coin packs do not.
  EXPECT_FALSE(
      Rect(open, "ShopDialog/View/Scroll/Viewport/Content/Item_coin_20/Icon/Sparkle").has_value());

  // Scrolled out of the list: no sparkle.
  const Json away = Tree(run, "away.json");
  const std::optional<Box> gone = Rect(away, kPack);
  ASSERT_TRUE(gone);
  ASSERT_TRUE(gone->top() >= list->bottom() || gone->bottom() <= list->top())
      << "the pack is still in the list at y " << gone->y;
  EXPECT_FALSE(Rect(away, std::string(kPack) + kSparkle).has_value());
}

}  // namespace
}  // namespace qv
