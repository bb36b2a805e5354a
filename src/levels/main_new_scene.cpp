#include "levels/main_new_scene.h"

#include <string>

#include "core/resize_camera.h"
#include "engine/ui/button.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/shadow.h"
#include "engine/render/style.h"
#include "engine/ui/text.h"
#include "levels/home_controller_new.h"
#include "economy/credit_canvas.h"
#include "levels/main_controller.h"
#include "levels/main_hud.h"
#include "levels/main_page_controller.h"
#include "wordplay/board_feedback.h"
#include "wordplay/main_board_builder.h"
#include "wordplay/mono_util.h"
#include "wordplay/pan.h"
#include "wordplay/word_region.h"
#include "wordplay/wheel_templates.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

SceneObject* Page(std::string name, SceneObject* canvas, float alpha) {
  SceneObject* page = UiKit::Node(std::move(name), canvas);
  UiKit::Stretch(page);
  page->AddComponent<CanvasGroup>()->SetAlpha(alpha);
  return page;
}

HomeControllerNew* BuildHomePage(SceneObject* canvas) {
  SceneObject* page = Page("HomePage", canvas, 1);
  HomeControllerNew* home = page->AddComponent<HomeControllerNew>();

  Text* title = MainNewScene::AddTitle(page);
  RectTransform::Of(*title)->SetAnchoredPosition({0, 420});
  home->title = title;

  Button* play = UiKit::MakeButton(page, "PlayButton", "Play", ButtonKind::kPrimary,
                                   {Style::kButtonWidthLarge, Style::kButtonHeightLarge});
  RectTransform::Of(*play)->SetAnchoredPosition({0, -360});
  home->playButton = play;

  CreditCanvas* coins = CreditCanvas::Build(page, EntryScene::HomeNew);
  RectTransform* crt = RectTransform::Of(*coins);
  crt->SetAnchors({1, 1}, {1, 1});
  crt->SetAnchoredPosition({-190, -120});
  for (const auto& part : MainNewScene::HomePageParts()) part(page);
  return home;
}

// Keeps taps off the page while a level loads and while it completes.
SceneObject* BuildMask(SceneObject* page) {
  SceneObject* mask = UiKit::Node("Mask", page);
  UiKit::Stretch(mask);
  Image* image = mask->AddComponent<Image>();
  image->SetColor({0, 0, 0, 0});
  image->SetRaycastTarget(true);
  mask->SetActive(false);
  return mask;
}

MainController* BuildGamePage(SceneObject* canvas) {
  SceneObject* page = Page("GamePage", canvas, 0);
  MainController* game = page->AddComponent<MainController>();
  // One set of pools for the board's rows and cells and the wheel's letters.
  page->AddComponent<MonoUtil>();
  WordRegion* board = MainBoardBuilder::Build(page);
  board->feedback = std::make_shared<PreviewFeedback>();
  game->board = Ref<WordRegion>(board);
  GamePageWheel wheel = WheelTemplates::Build(page);
  game->pan = Ref<Pan>(wheel.pan);
  MainHud* hud = MainHud::Build(page);
  // A found extra word flies from the preview to the HUD's extra-word button, which feeds the
  // golden elephant when it lands.
  if (hud && hud->extraButton && wheel.preview) {
    SceneObject* extra = &hud->extraButton->object();
    game->bonusBeginPoint = Ref<SceneObject>(&wheel.preview->object());
    game->bonusEndPoint = Ref<SceneObject>(extra);
    game->extraWordFlyTarget = Ref<SceneObject>(extra);
    game->effectLayer = Ref<SceneObject>(page);
  }
  for (const auto& part : MainNewScene::GamePageParts()) part(page);
  game->maskPanel = Ref<SceneObject>(BuildMask(page));
  page->SetActive(false);
  return game;
}

}  // namespace

Text* MainNewScene::AddTitle(SceneObject* parent) {
  Text* title = UiKit::Label(parent, "Title", std::string(kTitle), TextStyle::kOnDark, {1000, 200});
  title->SetFontSize(Style::kFontDisplay);
  title->SetResizeTextMaxSize(Style::kFontDisplay);
  title->SetFontStyle(FontStyle::kBold);
  Shadow* shadow = title->gameObject()->AddComponent<Shadow>();
  shadow->SetEffectColor(Style::kShadow);
  shadow->SetEffectDistance({0, -6});
  return title;
}

SceneObject* MainNewScene::BuildBackdrop() {
  SceneObject* camera_object = SceneObject::Create("Main Camera");
  camera_object->SetTag("MainCamera");
  camera_object->transform().SetLocalPosition({0, 0, -10});
  Camera* camera = camera_object->AddComponent<Camera>();
  camera->SetBackgroundColor(Style::kBackgroundTop);
  camera_object->AddComponent<ResizeCamera>();

  SceneObject* canvas = UiKit::CanvasRoot("Canvas", nullptr, 0);
  canvas->GetComponent<Canvas>()->SetWorldCamera(camera);
  SceneObject* background = UiKit::Node("Background", canvas);
  UiKit::Stretch(background);
  Image* image = background->AddComponent<Image>();
  image->SetSpritePath("Sprites/background");
  image->SetRaycastTarget(false);
  return canvas;
}

void MainNewScene::Build() {
  SceneObject* canvas = BuildBackdrop();

  HomeControllerNew* home = BuildHomePage(canvas);
  MainController* game = BuildGamePage(canvas);
  MainPageController* pages = canvas->AddComponent<MainPageController>();
  pages->homeController = Ref<HomeControllerNew>(home);
  pages->mainController = Ref<MainController>(game);
  pages->HomeCanvasGroup = Ref<CanvasGroup>(home->GetComponent<CanvasGroup>());
  pages->MainCanvasGroup = Ref<CanvasGroup>(game->GetComponent<CanvasGroup>());
  game->mainPageController = Ref<MainPageController>(pages);
}

std::vector<std::function<void(SceneObject*)>>& MainNewScene::HomePageParts() {
  static std::vector<std::function<void(SceneObject*)>> parts;
  return parts;
}

std::vector<std::function<void(SceneObject*)>>& MainNewScene::GamePageParts() {
  static std::vector<std::function<void(SceneObject*)>> parts;
  return parts;
}

void MainNewScene::Register() {
  SceneManager::RegisterScene(std::string(kName), [] { Build(); });
}

}  // namespace qv
