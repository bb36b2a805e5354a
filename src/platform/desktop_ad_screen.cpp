/*
 * Puts up a full-screen ad panel built wholly in code and takes it down again. Show creates the
 * objects, keeps refs to the root and the countdown text and stores the close callback; the caller
 * then passes the remaining time to Countdown and ends with Hide. The panel runs no timer and
 * never hides itself when the time is up or the cross is tapped: both decisions stay with the
 * caller.
 */
#include "platform/desktop_ad_screen.h"

#include <cmath>
#include <string>

#include "engine/render/camera.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace qv {
namespace {

// Above every dialog and toast of the game.
constexpr int kSortingOrder = 1000;

SceneObject* Node(const std::string& name, SceneObject* parent, Vector2 size, Vector2 at) {
  SceneObject* o = SceneObject::CreateWith<RectTransform>(name, parent);
  RectTransform* rt = RectTransform::Of(*o);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return o;
}

Text* Label(SceneObject* parent, const std::string& name, const std::string& text, int size,
            Vector2 box, Vector2 at, Color color, bool bold) {
  Text* t = Node(name, parent, box, at)->AddComponent<Text>();
  t->SetFontSize(size);
  t->SetFontStyle(bold ? FontStyle::kBold : FontStyle::kNormal);
  t->SetColor(color);
  t->SetAlignment(TextAnchor::kMiddleCenter);
  // Labels don't catch taps, so a tap on a text goes on to the backdrop behind it.
  t->SetRaycastTarget(false);
  t->SetText(text);
  return t;
}

class AdPanel : public DesktopAdScreen {
 public:
  void Show(bool rewarded, double seconds, std::function<void()> close) override {
    // Clears a panel that is still up, so two never overlap. It has to come before the next line,
    // because Hide also empties close_ and would drop the new callback.
    Hide();
    close_ = std::move(close);
    SceneObject* root = SceneObject::CreateWith<RectTransform>("DesktopAdScreen");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::kScreenSpaceCamera);
    canvas->SetWorldCamera(Camera::main());
    canvas->SetSortingOrder(kSortingOrder);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::kScaleWithScreenSize);
    scaler->SetReferenceResolution(CanvasScaler::kDefaultReference);
    scaler->SetMatchWidthOrHeight(0);
    root->AddComponent<GraphicRaycaster>();
    // The panel lives through a scene change, as the network's player would.
    SceneManager::DontDestroyOnLoad(root);
    // Kept so that Hide can find the panel later; as the root outlives a scene change, nothing but
    // Hide takes it down here.
    root_ = Ref<SceneObject>(root);

    // A full-screen backdrop that takes every tap, like a real ad's player.
    SceneObject* back = Node("Backdrop", root, {0, 0}, {0, 0});
    // Replaces the zero size given to Node: the backdrop takes on the size of the canvas, whatever
    // the screen.
    RectTransform::Of(*back)->StretchToParent();
    Image* dark = back->AddComponent<Image>();
    dark->SetColor(Color::FromBytes(0x0B, 0x0A, 0x16));
    dark->SetRaycastTarget(true);

    SceneObject* card = Node("Video", root, {900, 620}, {0, 60});
    Image* face = card->AddComponent<Image>();
    face->SetSpritePath("Sprites/rounded");
    face->SetType(Image::Type::kSliced);
    face->SetColor(Color::FromBytes(0x2A, 0x23, 0x5C));
    face->SetRaycastTarget(false);
    Image* play = Node("Play", card, {180, 180}, {0, 90})->AddComponent<Image>();
    play->SetSpritePath("Sprites/icon_video");
    play->SetRaycastTarget(false);
    const Color light = Color::FromBytes(0xFF, 0xFF, 0xFF);
    Label(card, "Title", "Video ad", 64, {820, 90}, {0, -70}, light, true);
    // The only place where rewarded matters: it picks the wording, while the reward itself is not
    // handled here.
    Label(card, "Note",
          rewarded ? "Your reward comes when it ends" : "Back to the game when it ends", 40,
          {820, 60}, {0, -150}, light.WithAlpha(0.7f), false);
    countdown_ = Ref<Text>(Label(card, "Countdown", "", 56, {820, 80}, {0, -240},
                                 Color::FromBytes(0xFF, 0xC8, 0x3D), true));

    // The close button in the top-right corner, a plain round cross.
    SceneObject* x = Node("CloseButton", root, {120, 120}, {0, 0});
    RectTransform* xr = RectTransform::Of(*x);
    // Anchored to the top-right corner, so the negative offsets move the button inward, 100 to the
    // left and 140 down, on any screen size.
    xr->SetAnchors({1, 1}, {1, 1});
    xr->SetAnchoredPosition({-100, -140});
    Image* xface = x->AddComponent<Image>();
    xface->SetSpritePath("Sprites/btn_close");
    Button* button = x->AddComponent<Button>();
    button->SetTargetGraphic(xface);
    button->onClick().AddListener([this] {
      // Calls a local copy, because the callback may well call Hide, which empties close_ and
      // would destroy the function while it is still running.
      if (std::function<void()> close = close_) close();
    });
    // Fills the label that was created empty, so the first frame already shows the time;
    // countdown_ has to be set by now.
    Countdown(seconds);
  }

  void Countdown(double remaining) override {
    Text* t = countdown_.get();
    // Before Show and after Hide there is no text, so a late update is ignored.
    if (!t) return;
    // Rounds up, so the panel shows 0 only when the time is really over: 4.2 gives 5, 0.1 gives 1,
    // and -0.3 is first raised to 0.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0, remaining)));
    t->SetText("Ends in " + std::to_string(seconds) + " s");
  }

  // Harmless when nothing is shown, which lets Show call it every time. The refs are reset so that
  // later Countdown calls find no text.
  void Hide() override {
    close_ = nullptr;
    if (SceneObject* root = root_.get()) SceneObject::Destroy(root);
    root_ = {};
    countdown_ = {};
  }

 private:
  Ref<SceneObject> root_;
  Ref<Text> countdown_;
  std::function<void()> close_;
};

}  // namespace

// Hands ownership to the caller. AdPanel is local to this source file, so other code sees only the
// DesktopAdScreen interface.
std::unique_ptr<DesktopAdScreen> MakeDesktopAdPanel() { return std::make_unique<AdPanel>(); }

}  // namespace qv
