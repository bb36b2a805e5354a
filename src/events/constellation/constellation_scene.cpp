/*
 * Builds the constellation event's map scene in code and registers it, with its dialogs, by name.
 * The page panel and the level view come in through two stored builder functions, so this code
 * needs neither of their implementations. When the scene is built, the tree is laid out under the
 * canvas, the home component gets references to the objects it drives, and then the panel builder
 * and the level builder run if they are set. The builders live for the whole program and are
 * shared by every build of the scene, so they must be installed before the build that should use
 * them.
 */
#include "events/constellation/constellation_scene.h"

#include <utility>

#include "core/scenes/base_controller.h"
#include "core/scenes/scene_context.h"
#include "economy/live_wallpaper_view.h"
#include "economy/pig_bank.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "events/constellation/constellation_dialogs.h"
#include "events/constellation/constellation_home.h"
#include "events/constellation/constellation_level.h"
#include "levels/home_background.h"
#include "levels/main_new_scene.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// The local static is constructed on first call, so a builder can be stored from any other
// start-up code without depending on initialization order. It stays empty until set, which is why
// BuildScene tests it before calling.
ConstellationScene::PanelBuilder& Panel() {
  static ConstellationScene::PanelBuilder builder;
  return builder;
}

// Same pattern as Panel(): the returned reference is both the setter's target and what BuildScene
// tests and calls.
ConstellationScene::LevelBuilder& Level() {
  static ConstellationScene::LevelBuilder builder;
  return builder;
}

// The scene's controller while no level view brings its own: the back key leaves the map.
class ConstellationMapController : public BaseController {
 public:
  // Assigned after AddComponent has returned, so the methods below check it and do nothing while
  // it is empty.
  Ref<ConstellationHome> home;

  void SetContext(const std::shared_ptr<SceneContext>& context) override {
    if (ConstellationHome* h = home.get()) {
      // The cast yields null for a context of another type, and that null is passed on to the
      // home.
      h->SetSelfContext(std::dynamic_pointer_cast<ConstellationSceneContext>(context));
    }
  }
  void OnEscape() override {
    // An open dialog gets the key first; only if no dialog takes it does the map itself go back.
    if (DialogManager::ProcessEscapeRequest()) return;
    if (ConstellationHome* h = home.get()) h->OnBackClick();
  }
  void WillLoad() override {}
  void DidLoad() override {}
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 protected:
  void Initialize() override {}
  void Deinitialize() override {}
};

Button* RoundButton(SceneObject* parent, const char* name, const char* label, Vector2 at) {
  Button* b = UiKit::MakeButton(parent, name, label, ButtonKind::kSecondary, {120, 120});
  RectTransform::Of(*b->gameObject())->SetAnchoredPosition(at);
  return b;
}

// Anchored to the top centre, below the top bar: with centred pivots the bar spans 50 to 210 units
// from the top edge and this pill 245 to 355.
ConstellationEnergyGroup* BuildHearts(SceneObject* parent) {
  SceneObject* root = UiKit::Node("Hearts", parent, {330, 110});
  RectTransform* rt = RectTransform::Of(*root);
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->SetAnchoredPosition({0, -300});
  Image* bg = root->AddComponent<Image>();
  bg->SetSpritePath("Sprites/counter_bg");
  bg->SetType(Image::Type::kSliced);
  Button* button = root->AddComponent<Button>();
  button->SetTargetGraphic(bg);
  UiKit::Picture(root, "Heart", "Sprites/constellation_heart", {84, 84}, {-110, 0});
  Text* count = UiKit::PlacedLabel(root, "Count", TextStyle::kOnDark, {80, 80}, {-40, 0},
                                   Style::kFontHeading);
  Text* time = UiKit::PlacedLabel(root, "Time", TextStyle::kOnDark, {150, 80}, {80, 0});
  auto* group = root->AddComponent<ConstellationEnergyGroup>();
  group->energyCount = Ref<Text>(count);
  group->energyTime = Ref<Text>(time);
  group->button = Ref<Button>(button);
  group->SetLogTag("map");
  // Named for scripts: the tap target is the pill itself.
  (void)group;
  return group;
}

void BuildScene() {
  SceneObject* canvas = MainNewScene::BuildBackdrop();
  LiveWallpaperView* wallpaper = LiveWallpaperView::Build(canvas, {0, 0}, "HomeBackground");
  UiKit::Stretch(wallpaper->gameObject());
  auto* background = wallpaper->gameObject()->AddComponent<HomeBackground>();
  background->view = Ref<LiveWallpaperView>(wallpaper);
  SceneObject* root = UiKit::Node("ConstellationHome", canvas);
  UiKit::Stretch(root);
  auto* homeGroup = root->AddComponent<CanvasGroup>();
  Image* sky = root->AddComponent<Image>();
  // Alpha 0x70 is 112 of 255, about 44 percent, so the tint leaves the wallpaper visible.
  sky->SetColor(Color::FromBytes(0x1B, 0x1F, 0x4A, 0x70));

  SceneObject* top = UiKit::Node("TopBar", root, {1080, 160});
  RectTransform* topRt = RectTransform::Of(*top);
  topRt->SetAnchors({0.5f, 1}, {0.5f, 1});
  topRt->SetAnchoredPosition({0, -130});
  Button* back = RoundButton(top, "BackButton", "<", {-440, 0});
  Button* help = RoundButton(top, "HowToPlayButton", "?", {440, 0});
  Text* title =
      UiKit::PlacedLabel(top, "Title", TextStyle::kOnDark, {700, 80}, {0, 30}, Style::kFontHeading);
  title->SetText("CONSTELLATION");
  Text* left = UiKit::PlacedLabel(top, "LeftTime", TextStyle::kOnDark, {700, 60}, {0, -40});

  BuildHearts(root);

  SceneObject* map = UiKit::Node("Map", root, {1080, 1000});
  RectTransform::Of(*map)->SetAnchoredPosition({0, 80});

  SceneObject* group = UiKit::Node("ButtonGroup", root, {520, 200});
  RectTransform* groupRt = RectTransform::Of(*group);
  groupRt->SetAnchors({0.5f, 0}, {0.5f, 0});
  groupRt->SetAnchoredPosition({0, 300});
  Button* play = UiKit::MakeButton(group, "PlayButton", "PLAY", ButtonKind::kPrimary, {460, 160});
  SceneObject* clock = UiKit::Node("Clock", group, {140, 70});
  RectTransform::Of(*clock)->SetAnchoredPosition({210, 80});
  Image* clockBg = clock->AddComponent<Image>();
  clockBg->SetSpritePath("Sprites/btn_accent");
  clockBg->SetType(Image::Type::kSliced);
  // The clock overlaps the play button's top right corner: it reaches from x 140 and y 45, while
  // the button ends at x 230 and y 80. Without this, its image would take the taps there.
  clockBg->SetRaycastTarget(false);
  Text* clockText = UiKit::Label(clock, "Text", "60s", TextStyle::kButton, {130, 64});

  SceneObject* starsRoot = UiKit::Node("Stars", root, {400, 140});
  // The won stars grow over the picture before they fly to its nodes.
  RectTransform::Of(*starsRoot)->SetAnchoredPosition({0, -100});
  PigBank* pig = PigBank::Build(root, PigBankScene::Constellation);
  RectTransform* pigRt = RectTransform::Of(*pig->gameObject());
  // Out past the right edge at rest; the award slides it in to 150 from that edge.
  pigRt->SetAnchors({1, 0}, {1, 0});
  pigRt->SetAnchoredPosition({150, 700});

  auto* home = root->AddComponent<ConstellationHome>();
  for (int i = 0; i < 3; ++i) {
    // Offsets are -130, 0 and 130 for i = 0, 1 and 2, a centred row with 20 units between the 110
    // wide stars. The vector keeps them left to right.
    Image* star = UiKit::Picture(starsRoot, "Star" + std::to_string(i), "Sprites/star", {110, 110},
                                 {(i - 1) * 130.f, 0});
    home->stars.emplace_back(star);
  }
  home->buttonGroup = Ref<SceneObject>(group);
  home->buttonTxt = Ref<Text>(UiKit::ButtonLabel(*play));
  home->buttonClock = Ref<SceneObject>(clock);
  home->leftTimeTxt = Ref<Text>(left);
  home->clockTxt = Ref<Text>(clockText);
  home->background = Ref<HomeBackground>(background);
  home->homeCanvasGroup = Ref<CanvasGroup>(homeGroup);
  home->pigBank = Ref<PigBank>(pig);
  home->startPoint = Ref<SceneObject>(play->gameObject());
  // Called by hand once the references above are filled. The map, the panel and the level layer
  // are handed over only further down, so Awake must not count on them.
  home->Awake();
  play->onClick().AddListener(home, &ConstellationHome::OnPlayClick);
  back->onClick().AddListener(home, &ConstellationHome::OnBackClick);
  help->onClick().AddListener(home, &ConstellationHome::OnClickHowToPlay);
  home->SetMap(map);

  // Without a builder the home keeps its default panel calls, and the map object stays without
  // pages.
  if (Panel()) home->constellationPanel = Panel()(map, home);
  BaseController* controller = nullptr;
  if (Level()) {
    ConstellationLevelLayer layer = Level()(canvas, home);
    // The controller and canvas group are read before the layer is moved into the home, since its
    // members can't be relied on after the move.
    controller = layer.controller;
    home->gameCanvasGroup = Ref<CanvasGroup>(layer.canvasGroup);
    home->constellationController = std::move(layer);
    // The map stays above the level view, which shows while the map is faded out.
    root->transform().SetAsLastSibling();
  }
  // True when no level builder is set, and also when the builder returned a layer without a
  // controller.
  if (!controller) {
    auto* fallback = canvas->AddComponent<ConstellationMapController>();
    fallback->home = Ref<ConstellationHome>(home);
  }
}

}  // namespace

// Replaces any earlier builder and affects only scenes built afterwards; passing an empty one
// turns the panel off again.
void ConstellationScene::SetPanelBuilder(PanelBuilder builder) { Panel() = std::move(builder); }
void ConstellationScene::SetLevelBuilder(LevelBuilder builder) { Level() = std::move(builder); }

void ConstellationScene::Register() {
  // Only the lambda is stored here. The scene is built when the manager runs it, so the builder
  // installed next is still in time.
  SceneManager::RegisterScene(kName, [] { BuildScene(); });
  // The level view installs its builder and its dialogs.
  ConstellationController::Register();
  ConstellationIntroduceDialog::RegisterTemplate();
  ConstellationHowToPlayDialog::RegisterTemplate();
  ConstellationUnlockedDialog::RegisterTemplate();
  ConstellationRewardDialog::RegisterTemplate();
  ConstellationRefillEnergyDialog::RegisterTemplate();
  ConstellationTestDialog::RegisterTemplate();
}

}  // namespace qv
