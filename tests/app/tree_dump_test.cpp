// The automation's view of the tree: paths resolve to active objects (an active duplicate wins
// over an inactive one), the dump leaves out inactive branches, and rects come out in reference
// units whatever the screen size.
#include "tree_dump.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/ui_scene_fixture.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"

namespace qv {
namespace {

using Json = nlohmann::json;

// Checks TreeDump from both sides: looking an object up by its path, and writing the tree as JSON.
// Tests build a small scene with the fixture's helpers, step a frame before dumping, and read the
// result back through Dump, which parses the text, and Entry, which picks one object by path.
// Comparing parsed values keeps the checks independent of key order and spacing.
class TreeDumpTest : public test::UiSceneFixture {
 protected:
  // The dumped entry of a path, or null.
  static Json Entry(const Json& doc, const std::string& path) {
    // The document is const, so a missing key cannot be added on reading; "objects" has to be
    // there. Where two entries share a path the first one is returned.
    for (const Json& o : doc["objects"]) {
      if (o["path"] == path) return o;
    }
    // Becomes a JSON null. Indexing it gives null again, so a comparison on an object that was not
    // dumped fails and does not throw.
    return nullptr;
  }
  static Json Dump() {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next line reports.
    Json doc = Json::parse(TreeDump::ToJsonText(), nullptr, false);
    EXPECT_FALSE(doc.is_discarded());
    return doc;
  }
};

TEST_F(TreeDumpTest, FindPrefersActiveAndSaysWhyNothingMatched) {
  SceneObject* panel = Place("Panel", nullptr, 0, 0, 100, 100);
  SceneObject* hidden = Place("Item", panel, 0, 0, 10, 10);
  // The inactive Item is the older of the two, so a search that stopped at the first matching name
  // would return the wrong one.
  hidden->SetActive(false);
  SceneObject* shown = Place("Item", panel, 20, 0, 10, 10);
  SceneObject* under_hidden = Place("Deep", hidden, 0, 0, 5, 5);

  EXPECT_EQ(TreeDump::Find("Canvas/Panel/Item").object, shown);
  EXPECT_EQ(TreeDump::Find("Canvas/Panel").object, panel);
  // PathOf also works for an object in an inactive branch, although Find refuses the same path
  // below.
  EXPECT_EQ(TreeDump::PathOf(*under_hidden), "Canvas/Panel/Item/Deep");

  struct Miss {
    const char* path;
    const char* error;
  };
  // Deep sits only under the inactive Item, so the search must look there to answer "is inactive"
  // and not "no object". "Panel" alone misses because a path starts at a root object, here Canvas.
  for (Miss m :
       {Miss{"Canvas/Panel/Item/Deep", "is inactive"}, Miss{"Canvas/Panel/None", "no object"},
        Miss{"Panel", "no object"}, Miss{"", "empty path"}}) {
    TreeDump::Lookup found = TreeDump::Find(m.path);
    EXPECT_EQ(found.object, nullptr) << m.path;
    EXPECT_NE(found.error.find(m.error), std::string::npos) << m.path << ": " << found.error;
  }

  // Objects kept across scene loads are found too.
  SceneObject* kept = SceneObject::Create("Master");
  SceneManager::DontDestroyOnLoad(kept);
  EXPECT_EQ(TreeDump::Find("Master").object, kept);
}

TEST_F(TreeDumpTest, DumpListsActiveObjectsWithTheirState) {
  int clicks = 0;
  Button* play = MakeButton("Play", 100, 200, 300, 120, &clicks);
  MakeText("Label", play->gameObject(), "Go");
  Button* off = MakeButton("Off", 100, 400, 300, 120, &clicks);
  off->SetInteractable(false);
  SceneObject* group = Place("Group", nullptr, 0, 600, 1080, 200);
  // The group is switched off while InGroup keeps its own flag on, so the dump has to report the
  // combined state and not just the button's.
  group->AddComponent<CanvasGroup>()->SetInteractable(false);
  Button* grouped = MakeButton("InGroup", 0, 0, 100, 100, &clicks);
  grouped->gameObject()->SetParent(group, false);
  SceneObject* lifted = Place("Lifted", nullptr, 0, 800, 100, 100);
  Canvas* own = lifted->AddComponent<Canvas>();
  // Lifted has a canvas that sorts on its own, which is why its entry carries a layer and an
  // order.
  own->SetOverrideSorting(true);
  own->SetSortingLayerName("UIGuide");
  own->SetSortingOrder(2);
  SceneObject* hidden = Place("Hidden", nullptr, 0, 0, 10, 10);
  MakeText("Inner", hidden, "secret");
  hidden->SetActive(false);
  Frames(1);

  Json doc = Dump();
  EXPECT_EQ(doc["scene"], SceneManager::ActiveSceneName());
  EXPECT_EQ(Entry(doc, "Canvas/Play")["interactable"], true);
  EXPECT_EQ(Entry(doc, "Canvas/Play/Label")["text"], "Go");
  EXPECT_FALSE(Entry(doc, "Canvas/Play/Label").contains("interactable"));
  EXPECT_EQ(Entry(doc, "Canvas/Off")["interactable"], false);
  EXPECT_EQ(Entry(doc, "Canvas/Group/InGroup")["interactable"], false);
  // The nested braces build a JSON object from two key and value pairs.
  EXPECT_EQ(Entry(doc, "Canvas/Lifted")["sorting"], (Json{{"layer", "UIGuide"}, {"order", 2}}));
  EXPECT_FALSE(Entry(doc, "Canvas/Play").contains("sorting")) << "drawn with its canvas";
  EXPECT_TRUE(Entry(doc, "Canvas/Hidden").is_null());
  EXPECT_TRUE(Entry(doc, "Canvas/Hidden/Inner").is_null());
  // Objects without a RectTransform have no rect.
  EXPECT_FALSE(Entry(doc, "EventSystem").contains("rect"));
}

TEST_F(TreeDumpTest, RectsAreReferenceUnitsOnEverySize) {
  struct Size {
    int w, h;
  };
  for (Size s : {Size{1080, 1920}, Size{540, 960}, Size{720, 1280}}) {
    Screen::SetSize(s.w, s.h);
    SceneObject* box = Place("Box", nullptr, 100, 250, 300, 120);
    Image* image = box->AddComponent<Image>();
    image->SetSpritePath("Sprites/no_such_sprite");  // missing: still dumped, drawn as nothing
    Frames(1);
    // On the 540x960 screen the box starts at pixel 50 and is 150 wide, yet the dump must still
    // say 100 and 300. Half a unit is allowed for scaling.
    Json rect = Entry(Dump(), "Canvas/Box")["rect"];
    EXPECT_NEAR(rect["x"].get<double>(), 100, 0.5) << s.w;
    EXPECT_NEAR(rect["y"].get<double>(), 250, 0.5) << s.w;
    EXPECT_NEAR(rect["width"].get<double>(), 300, 0.5) << s.w;
    EXPECT_NEAR(rect["height"].get<double>(), 120, 0.5) << s.w;
    // Entry takes the first match, so a box left over from the previous size could be read in
    // place of the new one.
    SceneObject::DestroyImmediate(box);
  }
}

}  // namespace
}  // namespace qv
