// Raycasts pick the topmost target in draw order, honouring canvas sorting, canvas groups,
// raycast-target flags, masks and raycasters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace qv {
namespace {

// Builds small UI trees on the fixture's canvas, casts at canvas points converted to screen
// points, and compares the names of the objects hit. EventSystem::RaycastAll returns its hits
// topmost first, so the front entry is the winner and the rest show what lies beneath. No engine
// step runs between a change and the next cast, so changes to the hierarchy, flags and components
// have to show at once. Sizes are in canvas units around the centre, which makes a 100 wide image
// reach from -50 to 50.
class RaycastTest : public test::UiFixture {
 protected:
  // An empty string means that nothing was hit, which keeps a miss comparable with the names and
  // avoids reading the front of an empty list.
  static std::string TopAt(Vector2 canvas_pos) {
    std::vector<RaycastResult> hits = EventSystem::RaycastAll(ScreenAt(canvas_pos));
    return hits.empty() ? "" : hits.front().gameObject->name();
  }
  // Keeps the hit order, so a test can check the stacking beneath the winner as well as the
  // winner.
  static std::vector<std::string> AllAt(Vector2 canvas_pos) {
    std::vector<std::string> names;
    for (const auto& r : EventSystem::RaycastAll(ScreenAt(canvas_pos))) {
      names.push_back(r.gameObject->name());
    }
    return names;
  }
};

TEST_F(RaycastTest, LaterSiblingsAndChildrenAreOnTop) {
  SceneObject* back = MakeImage("back", canvas_object, {0, 0}, {400, 400});
  MakeImage("child", back, {0, 0}, {100, 100});
  MakeImage("front", canvas_object, {150, 0}, {200, 100});
  EXPECT_EQ(AllAt({0, 0}), (std::vector<std::string>{"child", "back"}));
  // "front" covers x 50 to 250 and "child" stops at 50, so x = 120 separates the two while both
  // lie over "back".
  EXPECT_EQ(AllAt({120, 0}), (std::vector<std::string>{"front", "back"}));
  EXPECT_EQ(TopAt({0, 150}), "back");
  EXPECT_EQ(TopAt({0, 250}), "");
  // Reordering siblings changes the winner.
  back->SetAsLastSibling();
  // Moving "back" to the end puts it over "front", although "front" was created later: sibling
  // order counts, not creation order.
  EXPECT_EQ(TopAt({120, 0}), "back");
}

TEST_F(RaycastTest, CanvasSortingDecidesAcrossCanvases) {
  SceneObject* high = MakeCanvas("High");
  high->GetComponent<Canvas>()->SetSortingOrder(5);
  MakeImage("on_high", high, {0, 0}, {100, 100});
  MakeImage("on_main", canvas_object, {0, 0}, {100, 100});  // created later, but lower order
  EXPECT_EQ(AllAt({0, 0}), (std::vector<std::string>{"on_high", "on_main"}));

  // A nested canvas with override sorting rises above the other canvas...
  SceneObject* popup = MakeCanvas("Popup", canvas_object);
  // The override takes the popup out of its parent canvas's place in the order, so its 10 is
  // compared directly with the 5 of "High".
  popup->GetComponent<Canvas>()->SetOverrideSorting(true);
  popup->GetComponent<Canvas>()->SetSortingOrder(10);
  MakeImage("on_popup", popup, {0, 0}, {50, 50});
  EXPECT_EQ(TopAt({0, 0}), "on_popup");
  // ...but without its own raycaster it takes no hits.
  SceneObject::DestroyImmediate(popup->GetComponent<GraphicRaycaster>());
  EXPECT_EQ(TopAt({0, 0}), "on_high");
  // Without override sorting it draws with its parent canvas (and still needs a raycaster).
  popup->GetComponent<Canvas>()->SetOverrideSorting(false);
  popup->AddComponent<GraphicRaycaster>();
  // With the override off, the popup's order of 10 no longer counts. It falls below "on_high" with
  // its parent canvas, yet stays above "on_main" because it is the later sibling there.
  EXPECT_EQ(AllAt({0, 0}), (std::vector<std::string>{"on_high", "on_popup", "on_main"}));
}

TEST_F(RaycastTest, RaycastersAddedAndRemovedAtRunTime) {
  SceneObject* other = MakeCanvas("Other");
  other->GetComponent<Canvas>()->SetSortingOrder(1);
  MakeImage("img", other, {0, 0}, {100, 100});
  SceneObject::DestroyImmediate(other->GetComponent<GraphicRaycaster>());
  EXPECT_EQ(TopAt({0, 0}), "");
  other->AddComponent<GraphicRaycaster>();
  EXPECT_EQ(TopAt({0, 0}), "img");
  // A disabled raycaster has the same effect as a missing one: the canvas takes no hits.
  other->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  EXPECT_EQ(TopAt({0, 0}), "");
}

TEST_F(RaycastTest, TargetFlagsActivityAndEnabling) {
  MakeImage("back", canvas_object, {0, 0}, {400, 400});
  SceneObject* front = MakeImage("front", canvas_object, {0, 0}, {100, 100});
  Image* img = front->GetComponent<Image>();
  struct Case {
    const char* name;
    bool raycast_target, enabled, active;
    // Alpha plays no part in hit testing, so a fully transparent image still covers what is
    // beneath it.
    float alpha;
    const char* top;
  };
  const Case cases[] = {
      {"plain", true, true, true, 1, "front"},
      {"transparent still hits", true, true, true, 0, "front"},
      {"not a raycast target", false, true, true, 1, "back"},
      {"disabled graphic", true, false, true, 1, "back"},
      {"inactive object", true, true, false, 1, "back"},
  };
  // A pass sets all four properties again, so rows do not depend on what the previous one left
  // behind.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    img->SetRaycastTarget(c.raycast_target);
    img->SetEnabled(c.enabled);
    front->SetActive(c.active);
    img->SetAlpha(c.alpha);
    EXPECT_EQ(TopAt({0, 0}), c.top);
  }
}

TEST_F(RaycastTest, CanvasGroupsBlockOrPassRaycasts) {
  MakeImage("back", canvas_object, {0, 0}, {400, 400});
  // The panel and the inner object are bare rects with no graphic, so "button" and "back" are the
  // only possible answers and the groups alone decide between them.
  SceneObject* panel = MakeRect("panel", canvas_object, {0, 0}, {200, 200});
  CanvasGroup* outer = panel->AddComponent<CanvasGroup>();
  SceneObject* inner_obj = MakeRect("inner", panel, {0, 0}, {200, 200});
  CanvasGroup* inner = inner_obj->AddComponent<CanvasGroup>();
  MakeImage("button", inner_obj, {0, 0}, {100, 100});
  struct Case {
    const char* name;
    float outer_alpha;
    bool outer_blocks, outer_enabled;
    // Ignoring parent groups ends the walk up the tree at the inner group. In the fifth row the
    // outer group lets rays through, but the inner one blocks and is the last one asked, so
    // "button" is hit.
    bool inner_blocks, inner_ignores_parents;
    const char* top;
  };
  const Case cases[] = {
      {"both block", 1, true, true, true, false, "button"},
      {"alpha 0 still blocks", 0, true, true, true, false, "button"},
      {"outer passes through", 1, false, true, true, false, "back"},
      {"inner passes through", 1, true, true, false, false, "back"},
      {"inner ignores a passing parent", 1, false, true, true, true, "button"},
      {"disabled outer group does nothing", 1, false, false, true, false, "button"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    outer->SetAlpha(c.outer_alpha);
    outer->SetBlocksRaycasts(c.outer_blocks);
    outer->SetEnabled(c.outer_enabled);
    inner->SetBlocksRaycasts(c.inner_blocks);
    inner->SetIgnoreParentGroups(c.inner_ignores_parents);
    EXPECT_EQ(TopAt({0, 0}), c.top);
  }
}

TEST_F(RaycastTest, MasksClipHitsOnTheirChildren) {
  struct Case {
    const char* name;
    bool use_mask;  // Mask with a graphic, else RectMask2D
  };
  // Both mask kinds go through the same scene and must give the same answers, so the expectations
  // are shared.
  for (const Case& c : {Case{"Mask", true}, Case{"RectMask2D", false}}) {
    SCOPED_TRACE(c.name);
    SceneObject* back = MakeImage("back", canvas_object, {0, 0}, {800, 800});
    SceneObject* viewport = MakeRect("viewport", canvas_object, {0, 0}, {100, 100});
    if (c.use_mask) {
      // The mask needs this image, but as a raycast target it could be hit itself and blur the
      // result. With the flag off, hits come from the content or from "back".
      viewport->AddComponent<Image>()->SetRaycastTarget(false);
      viewport->AddComponent<Mask>()->SetShowMaskGraphic(false);
    } else {
      viewport->AddComponent<RectMask2D>();
    }
    SceneObject* content = MakeImage("content", viewport, {0, 0}, {300, 300});
    // An override canvas below the mask escapes it, as it escapes its drawing.
    SceneObject* popup = MakeCanvas("popup", content);
    popup->GetComponent<Canvas>()->SetOverrideSorting(true);
    // Placed at y 110 to 130, well outside the viewport's 50, so it can be hit only if the clip
    // does not reach it.
    MakeImage("escaped", popup, {0, 120}, {20, 20});

    EXPECT_EQ(TopAt({40, 40}), "content");
    // The content reaches x = 150 but the viewport ends at 50, so at 120 the clip removes the
    // content and the ray falls through.
    EXPECT_EQ(TopAt({120, 0}), "back");  // inside content, outside the mask
    EXPECT_EQ(TopAt({0, 120}), "escaped");
    // Switching the mask off lets the content take the hit.
    if (c.use_mask) {
      viewport->GetComponent<Mask>()->SetEnabled(false);
    } else {
      viewport->GetComponent<RectMask2D>()->SetEnabled(false);
    }
    EXPECT_EQ(TopAt({120, 0}), "content");
    // The two top objects of this pass are removed so that the next mask kind starts without them
    // in the way.
    SceneObject::DestroyImmediate(back);
    SceneObject::DestroyImmediate(viewport);
  }
}

TEST_F(RaycastTest, RotatedAndScaledTargets) {
  SceneObject* diamond = MakeImage("diamond", canvas_object, {0, 0}, {100, 100});
  diamond->transform().SetLocalEulerAngles({0, 0, 45});
  // Half the diagonal is 50 * 1.414 = 70.7, so y = 65 is inside. The point (45, 45) is 63.6 from
  // the centre along the turned square's axis, past its half side of 50.
  EXPECT_EQ(TopAt({0, 65}), "diamond");  // the corner now points up (at 70.7)
  EXPECT_EQ(TopAt({45, 45}), "");        // a corner of the unrotated square
  diamond->transform().SetLocalEulerAngles({0, 0, 0});
  diamond->transform().SetLocalScale({2, 0.5f, 1});
  // The scale makes the half extents 100 and 25, so x = 90 now hits and y = 30 misses.
  EXPECT_EQ(TopAt({90, 0}), "diamond");
  EXPECT_EQ(TopAt({0, 30}), "");
}

TEST_F(RaycastTest, TextIsATargetToo) {
  SceneObject* label = MakeRect("label", canvas_object, {0, 0}, {200, 50});
  label->AddComponent<Text>()->SetText("Play");
  // The point is close to the corner of the 200x50 rect (half extents 100 and 25), so the rect is
  // what counts as the target.
  EXPECT_EQ(TopAt({90, 20}), "label");
}

TEST_F(RaycastTest, ResultsCarryTheWorldPointAndCamera) {
  MakeImage("img", canvas_object, {100, -50}, {100, 100});
  auto hits = EventSystem::RaycastAll(ScreenAt({100, -50}));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].eventCamera, camera);
  // The fixture's canvas puts 100 canvas units on one world unit, so (100, -50) becomes (1, -0.5).
  EXPECT_NEAR(hits[0].worldPosition.x, 1, 1e-3f);
  EXPECT_NEAR(hits[0].worldPosition.y, -0.5f, 1e-3f);
}

}  // namespace
}  // namespace qv
