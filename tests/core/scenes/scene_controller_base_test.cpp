// The scene controller base (registration, periodic saves, the back key, typed contexts) and the
// screen adaptation components.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/fake_platform_bridge.h"
#include "core/scene_fixture.h"
#include "core/scenes/adjust_iphone_x.h"
#include "core/scenes/pad_screen_util.h"
#include "core/scenes/resize_camera.h"
#include "core/scenes/scene_navigator.h"
#include "engine/render/camera.h"
#include "engine/scene/build_scope.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "ui/kit/dialog_frame.h"

namespace qv::test {
namespace {

// "A" is registered here but not loaded, so a test decides when its controller is built and can
// watch it from the first frame. The base SetUp has to run first, because it resets the engine
// that the scene and the scenes controller are then added to.
class ControllerBaseTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    RegisterProbeScene("A");
    scenes_ = MakeScenesController();
  }
  // Not owned: the component lives on the "Master" object, which is marked to survive scene loads.
  ScenesController* scenes_ = nullptr;
};

TEST_F(ControllerBaseTest, RegistersOnItsFirstFrameAndSavesAtOnceThenEveryFiveSeconds) {
  SceneManager::LoadSceneAsync("A");
  Frames(1);  // the scene is built at the end of this frame
  ProbeController* probe = CurrentProbe();
  ASSERT_NE(probe, nullptr);
  // Building the scene and registering its controller take separate frames: after the first frame
  // the probe can be found but the scenes controller does not know it yet.
  EXPECT_EQ(scenes_->GetSceneController(), nullptr);
  EXPECT_EQ(probe->saves, 0);
  Frames(1);
  EXPECT_EQ(scenes_->GetSceneController(), probe);
  EXPECT_EQ(Logged("A:Initialize"), 1);
  EXPECT_EQ(probe->saves, 1) << "the first save comes on the first frame";
  // The first save fell on the second frame and the next is due 5 s later. At 0.01 s a frame, 4.9
  // s is 490 frames and still one save, 5.1 s gives two and 10.1 s gives three. The 0.1 s margins
  // keep rounding of the summed frame times from deciding the result.
  Seconds(4.9);
  EXPECT_EQ(probe->saves, 1);
  Seconds(0.2);
  EXPECT_EQ(probe->saves, 2);
  Seconds(5);
  EXPECT_EQ(probe->saves, 3);
}

TEST_F(ControllerBaseTest, DisposeDeinitializesAndTurnsTheBackKeyOff) {
  StartIn("A");
  ProbeController* probe = CurrentProbe();
  // Checked beforehand so that the false at the end can only come from Dispose.
  ASSERT_TRUE(probe->CanPopQuitDialog());
  probe->Dispose();
  // The probe's Dispose notes the call and then forwards to BaseController::Dispose, which is what
  // leads to Deinitialize.
  EXPECT_EQ(Logged("A:Deinitialize"), 1);
  EXPECT_FALSE(probe->CanPopQuitDialog());
}

TEST_F(ControllerBaseTest, TheBackKeyGoesToOpenDialogsFirstThenOpensTheQuitDialog) {
  RegisterDialog<DialogBase>("Probe", DialogOptions::Modal("Probe"));
  struct IgnoringDialog : DialogBase {
    // Such a dialog stays open, yet it still uses up the key: its row expects no quit dialog.
    bool IgnoreEscape() const override { return true; }
  };
  RegisterDialog<IgnoringDialog>("Sticky", DialogOptions::Modal("Sticky"));
  struct Case {
    const char* name;
    bool escActive;
    const char* open;  // dialog open before the key, or none
    bool openStaysOpen;
    bool quitOpens;
  };
  const Case cases[] = {
      {"escape off, dialog open", false, "Probe", true, false},
      {"escape off, nothing open", false, nullptr, false, false},
      {"a dialog takes the key", true, "Probe", false, false},
      {"an escape-ignoring dialog keeps it", true, "Sticky", true, false},
      {"nothing open", true, nullptr, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartIn("A");
    // Set again in each round, after the scene is started, so no row depends on the flag left by
    // the one before.
    CurrentProbe()->isEscActive = c.escActive;
    if (c.open) {
      ASSERT_NE(DialogManager::ShowDialog(c.open), nullptr);
    }
    SceneNavigator::OnEscape();
    // 60 frames are 0.6 s of game time, which lets a closing dialog finish before the checks look
    // for it.
    Frames(60);
    if (c.open) {
      EXPECT_EQ(DialogManager::IsDialogShowing(c.open), c.openStaysOpen);
    }
    EXPECT_EQ(DialogManager::IsDialogShowing("QuitDialog"), c.quitOpens);
    // Removes what the row left open, such as "Sticky" or the quit dialog, which would otherwise
    // take the next row's key.
    DialogManager::Clear();
  }
}

TEST_F(ControllerBaseTest, TypedContextKeepsOnlyItsOwnClass) {
  // The overrides are empty because the test calls nothing but SetContext, on an object made
  // outside a scene load.
  struct HomeProbe : BaseControllerT<HomeNewContext> {
    void WillLoad() override {}
    void DidLoad() override {}
    void Initialize() override {}
    void Deinitialize() override {}
  };
  SceneObject* o = SceneObject::Create("Typed");
  auto* typed = o->AddComponent<HomeProbe>();
  auto home = std::make_shared<HomeNewContext>();
  typed->SetContext(home);
  EXPECT_EQ(typed->selfContext, home);
  typed->SetContext(std::make_shared<GameSceneContext>("Main_New"));
  // A context of another class clears the field; the home context from the call before must not
  // linger.
  EXPECT_EQ(typed->selfContext, nullptr);
}

TEST_F(ControllerBaseTest, PadShapeIsDecidedOnceAndSetsTheScalerMatch) {
  struct Case {
    int w, h;
    bool pad;
  };
  // Width over height is 0.75, 0.5625 and 0.6 here, so the limit for a pad lies above 0.6 and no
  // higher than 0.75.
  const Case cases[] = {{1536, 2048, true}, {1080, 1920, false}, {600, 1000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // The pad decision lasts until the engine is reset. Without this, the true of the first row
    // would carry over into the other two.
    Engine::Reset();
    Screen::SetSize(c.w, c.h);
    EXPECT_EQ(PadScreenUtil::IsPad(), c.pad);
    Screen::SetSize(c.h, c.w);  // kept for the rest of the run
    EXPECT_EQ(PadScreenUtil::IsPad(), c.pad);

    SceneObject* root = SceneObject::CreateWith<RectTransform>("Canvas");
    auto* scaler = root->AddComponent<CanvasScaler>();
    // 0.5 is neither of the expected results, so a 1 or a 0 afterwards shows that the component
    // wrote the value.
    scaler->SetMatchWidthOrHeight(0.5f);
    struct Adapted : IpadAdaptedControllerBase {
      void WillLoad() override {}
      void DidLoad() override {}
      void Initialize() override {}
      void Deinitialize() override {}
    };
    // The component goes on a child of the canvas, not beside the scaler it has to change.
    SceneObject::CreateWith<RectTransform>("Page", root)->AddComponent<Adapted>();
    EXPECT_EQ(scaler->matchWidthOrHeight(), c.pad ? 1.f : 0.f);
  }
}

TEST_F(ControllerBaseTest, TheCameraKeepsTheVisibleWidth) {
  struct Case {
    int w, h;
    float size;
  };
  // Orthographic size is half the visible height, so a fixed width of 10.8 gives 5.4 * h / w: 5.4
  // * 1920 / 1080 = 9.6, 5.4 * 2340 / 1080 = 11.7 and 5.4 * 2048 / 1536 = 7.2.
  const Case cases[] = {{1080, 1920, 9.6f}, {1080, 2340, 11.7f}, {1536, 2048, 7.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen::SetSize(c.w, c.h);
    SceneObject* o = SceneObject::Create("Cam");
    auto* camera = o->AddComponent<Camera>();
    // The camera is added first, and the size is read without stepping a frame, so the adjustment
    // has to happen as this component is added.
    o->AddComponent<ResizeCamera>();
    EXPECT_NEAR(camera->orthographicSize(), c.size, 0.01f);
    // 10.8 world units across, whatever the shape.
    EXPECT_NEAR(camera->orthographicSize() * 2 * c.w / c.h, 10.8f, 0.01f);
    SceneObject::DestroyImmediate(o);
  }
}

TEST_F(ControllerBaseTest, NotchInsetsApplyOnlyOnANotchedScreen) {
  auto bridge = std::make_shared<FakePlatformBridge>();
  AppGlobals::PlatformAPI = bridge;
  struct Case {
    const char* name;
    bool notch;
    int kind;  // 0 content, 1 full background, 2 bottom background, 3 top background
    Vector2 offsetMin, offsetMax;
  };
  const Vector2 kLeft{7, 7}, kRight{-7, -7};  // what the rect had before
  // The anchors stretch over the parent, so the offsets are distances from its edges. Content
  // moves inwards, 44 at the bottom and 90 at the top, while backgrounds grow outwards by the same
  // amounts. The old 7s are replaced, not added to, and a side that a kind does not handle keeps
  // them.
  const Case cases[] = {
      {"content", true, 0, {0, 44}, {0, -90}},
      {"full background", true, 1, {0, -44}, {0, 90}},
      {"bottom background", true, 2, {0, -44}, kRight},
      {"top background", true, 3, kLeft, {0, 90}},
      {"no notch", false, 0, kLeft, kRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bridge->hasBang = c.notch;
    RectTransform* rt = nullptr;
    {
      // The flags are set in the scene data, before the component wakes.
      BuildScope scope;
      SceneObject* o = SceneObject::CreateWith<RectTransform>("Rect");
      rt = RectTransform::Of(*o);
      rt->SetAnchors({0, 0}, {1, 1});
      rt->SetOffsetMin(kLeft);
      rt->SetOffsetMax(kRight);
      if (c.kind == 0) {
        o->AddComponent<AdjustIphoneX>();
      } else {
        auto* bg = o->AddComponent<AdjustIphoneXExtendBg>();
        bg->isFull = c.kind == 1;
        // Kind 3 leaves both flags false, which is how a top background is expressed.
        bg->isBottom = c.kind == 2;
      }
    }
    EXPECT_EQ(rt->offsetMin(), c.offsetMin);
    EXPECT_EQ(rt->offsetMax(), c.offsetMax);
  }
}

}  // namespace
}  // namespace qv::test
