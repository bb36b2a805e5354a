/*
 * Builds a one-screen demo scene and handles its two buttons. Registration stores a callback, and
 * running it creates the objects section by section. The stage section has to come first, because
 * it fills in the canvas and controller pointers that the later sections use without a check.
 * Those sections then hand the controller its counter text, tap button and particle emitter. From
 * there a click runs a controller method, which changes the tap count, rewrites the text and plays
 * the sound.
 */
#include "showcase_scene.h"

#include "engine/audio_source.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/canvas_scaler.h"
#include "engine/event_system.h"
#include "engine/graphic_raycaster.h"
#include "engine/image.h"
#include "engine/particle_system.h"
#include "engine/rect_transform.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/shadow.h"
#include "engine/style.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "ui/audio_controller.h"
#include "ui/showcase_extras.h"
#include "ui/ui_custom_text_gradient.h"

namespace qv {
namespace {

// Reacts to the showcase's buttons. Holds Refs only: any piece may be missing or destroyed.
class ShowcaseController : public Component {
 public:
  // Filled in by the panel, button and burst sections after the controller exists. Each is tested
  // before use, so a missing piece skips its own effect while the tap is still counted.
  Ref<Text> counter;
  Ref<SceneObject> tapButton;
  Ref<ParticleSystem> burst;

  void OnTap() {
    ++taps_;
    Show();
    Click();
    if (SceneObject* button = tapButton.get()) {
      Transform& t = button->transform();
      DOKill(t, true);  // a punch still running ends first, so the scale never drifts
      DOPunchScale(t, {0.12f, 0.12f, 0}, 0.3f, 8, 0.5f);
    }
    if (ParticleSystem* ps = burst.get()) ps->Emit(kBurstCount);
  }

  // Touches the count, text and sound only; a punch or burst already under way runs on.
  void OnReset() {
    taps_ = 0;
    Show();
    Click();
  }

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  static constexpr int kBurstCount = 24;

  void Show() {
    if (Text* t = counter.get()) t->SetText(ShowcaseScene::CounterText(taps_));
  }
  void Click() {
    // Looks on the controller's own object, so the AudioSource must sit beside it, where
    // BuildStage puts it. Without one the click is silent.
    if (auto* audio = GetComponent<AudioSource>()) audio->PlayOneShot(ShowcaseScene::kClickSound);
  }

  int taps_ = 0;
};

// What every section of the builder shares.
struct Build {
  // Both stay null until BuildStage has run.
  SceneObject* canvas = nullptr;
  ShowcaseController* controller = nullptr;
};

SceneObject* MakeUi(std::string name, SceneObject* parent, Vector2 anchor, Vector2 position,
                    Vector2 size) {
  SceneObject* o = SceneObject::CreateWith<RectTransform>(std::move(name), parent);
  RectTransform* rt = RectTransform::Of(*o);
  // Both anchors share one point, so the size delta is the object's actual size and the position
  // is an offset from that point. The title, anchored at {0.5, 1} with y -300, sits 300 units
  // below the canvas's top edge.
  rt->SetAnchors(anchor, anchor);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return o;
}

Text* AddText(SceneObject* o, std::string text, int size, Color color, bool bold = false) {
  Text* t = o->AddComponent<Text>();
  t->SetText(std::move(text));
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetAlignment(TextAnchor::kMiddleCenter);
  t->SetFontStyle(bold ? FontStyle::kBold : FontStyle::kNormal);
  // Text takes no pointer hits, so a label lying over a button leaves the press to the button's
  // image.
  t->SetRaycastTarget(false);
  return t;
}

// Leaves the raycast target as the component sets it. Decorative pictures switch it off at the
// call; a button's picture must not, since it is what the pointer hits.
Image* AddImage(SceneObject* o, std::string_view sprite, ImageType type = ImageType::kSimple) {
  Image* image = o->AddComponent<Image>();
  image->SetSpritePath(sprite);
  image->SetType(type);
  return image;
}

Button* MakeButton(SceneObject* parent, std::string name, std::string_view sprite,
                   std::string label, Vector2 position, Vector2 size) {
  SceneObject* o = MakeUi(std::move(name), parent, {0.5f, 0.5f}, position, size);
  AddImage(o, sprite, ImageType::kSliced);
  Button* button = o->AddComponent<Button>();
  SceneObject* text = MakeUi("Label", o, {0.5f, 0.5f}, {0, Style::kButtonDepth / 2}, size);
  AddText(text, std::move(label), Style::kFontButton, Style::kTextLight, true);
  return button;
}

// --- sections ---

void BuildStage(Build& b) {
  SceneObject* cam = SceneObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetLocalPosition({0, 0, -10});
  Camera* camera = cam->AddComponent<Camera>();
  camera->SetBackgroundColor(Style::kBackgroundTop);

  b.canvas = SceneObject::CreateWith<RectTransform>("Canvas");
  Canvas* canvas = b.canvas->AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::kScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  b.canvas->AddComponent<CanvasScaler>();
  b.canvas->AddComponent<GraphicRaycaster>();

  SceneObject::Create("EventSystem")->AddComponent<EventSystem>();

  SceneObject* background = SceneObject::CreateWith<RectTransform>("Background", b.canvas);
  RectTransform::Of(*background)->StretchToParent();
  // It stretches over the whole canvas but must not catch presses.
  AddImage(background, "Sprites/background")->SetRaycastTarget(false);

  SceneObject* root = SceneObject::Create("Showcase");
  b.controller = root->AddComponent<ShowcaseController>();
  // Must be on the same object as the controller, which finds it with GetComponent.
  root->AddComponent<AudioSource>();
}

void BuildHeader(Build& b) {
  SceneObject* title = MakeUi("Title", b.canvas, {0.5f, 1}, {0, -300}, {1000, 180});
  AddText(title, "Quorvel", Style::kFontDisplay, Style::kTextLight, true);
  UICustomTextGradient* gradient = title->AddComponent<UICustomTextGradient>();
  gradient->topColor = Color32::From(Style::kTextLight);
  gradient->bottomColor = Color32::From(Style::kCoinGold);
  Shadow* shadow = title->AddComponent<Shadow>();
  shadow->SetEffectColor(Style::kShadow);
  shadow->SetEffectDistance({0, -6});

  SceneObject* subtitle = MakeUi("Subtitle", b.canvas, {0.5f, 1}, {0, -430}, {1000, 64});
  AddText(subtitle, "Engine showcase", Style::kFontBody, Style::ParseColor("white@0.8").value());
}

void BuildPanel(Build& b) {
  SceneObject* panel =
      MakeUi("Panel", b.canvas, {0.5f, 0.5f}, {0, 120}, {Style::kDialogWidth, 680});
  AddImage(panel, "Sprites/panel", ImageType::kSliced)->SetRaycastTarget(false);

  SceneObject* icon = MakeUi("Icon", panel, {0.5f, 0.5f}, {0, 150}, {180, 180});
  AddImage(icon, "Sprites/coin")->SetRaycastTarget(false);
  RectTransform* rt = RectTransform::Of(*icon);
  // The target is absolute and read from the position MakeUi has just set: 150 + 36 = 186. With -1
  // loops and yoyo the icon swings between 150 and 186 for good, 0.9 s each way.
  DOAnchorPosY(*rt, rt->anchoredPosition().y + 36, 0.9f)
      .SetEase(Ease::kInOutSine)
      .SetLoops(-1, LoopType::kYoyo);

  SceneObject* counter = MakeUi("Counter", panel, {0.5f, 0.5f}, {0, -70}, {820, 110});
  b.controller->counter =
      AddText(counter, ShowcaseScene::CounterText(0), Style::kFontTitle, Style::kTextDark, true);

  SceneObject* hint = MakeUi("Hint", panel, {0.5f, 0.5f}, {0, -190}, {820, 60});
  AddText(hint, "Tap the green button", Style::kFontCaption, Style::kTextMuted);
}

void BuildButtons(Build& b) {
  SceneObject* row = MakeUi("Buttons", b.canvas, {0.5f, 0}, {0, 480}, {Style::kDialogWidth, 360});
  Button* tap = MakeButton(row, "TapButton", "Sprites/btn_primary", "Tap me", {0, 90},
                           {Style::kButtonWidthLarge, Style::kButtonHeightLarge});
  // Binds to the controller made in BuildStage, so that section must have run already.
  tap->onClick().AddListener(b.controller, &ShowcaseController::OnTap);
  b.controller->tapButton = tap->gameObject();

  Button* reset = MakeButton(row, "ResetButton", "Sprites/btn_secondary", "Reset", {0, -100},
                             {Style::kButtonWidthMedium, Style::kButtonHeightMedium});
  reset->onClick().AddListener(b.controller, &ShowcaseController::OnReset);
}

void BuildBurst(Build& b) {
  // Over the tap button, drawn above the canvas.
  SceneObject* o = MakeUi("Burst", b.canvas, {0.5f, 0}, {0, 570}, {10, 10});
  ParticleSystem* ps = o->AddComponent<ParticleSystem>();
  // With no play on awake and no looping, particles come from the controller's Emit call on a tap.
  ps->SetPlayOnAwake(false);
  ps->SetLoop(false);
  ps->SetStartLifetime({0.5f, 0.9f});
  ps->SetStartSpeed({4, 8});
  ps->SetStartSize({0.18f, 0.34f});
  ps->SetStartRotation({0, 360});
  ps->SetStartColor(Style::kCoinGold, Style::kAccentLight);
  // White keeps the start colour's tint, while alpha going from 1 to 0 fades the particle out.
  ps->SetColorOverLifetime(Color::white(), Color(1, 1, 1, 0));
  ps->SetGravityModifier(1.2f);
  ps->SetShape(ParticleShape::kCircle);
  ps->SetShapeRadius(0.3f);
  // Particles in flight stay independent of later movement of the emitter.
  ps->SetSimulationSpace(ParticleSpace::kWorld);
  ps->SetSpritePath("Sprites/star");
  ps->SetSortingOrder(1);
  b.controller->burst = ps;
}

}  // namespace

// Used for both the initial label and later updates, so the text after a reset equals the one
// first built: "Taps: 0".
std::string ShowcaseScene::CounterText(int taps) { return "Taps: " + std::to_string(taps); }

void ShowcaseScene::Build() {
  // The qualifier is needed: inside this member function, plain Build means the method, which
  // hides the struct.
  qv::Build b;
  BuildStage(b);
  BuildHeader(b);
  BuildPanel(b);
  BuildButtons(b);
  BuildBurst(b);
  // Runs after the sections, so the canvas it receives already holds their objects.
  AddUiEffectsToShowcase(b.canvas);
  AudioController::Create();
}

void ShowcaseScene::Register() {
  // Nothing is built here; the objects appear when the stored callback runs. Build is static, so
  // the lambda needs no capture.
  SceneManager::RegisterScene(std::string(kName), [] { Build(); });
}

}  // namespace qv
