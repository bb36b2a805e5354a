#include "levels/main_new_scene.h"

#include <string>

#include "core/resize_camera.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/shadow.h"
#include "engine/style.h"
#include "engine/text.h"
#include "levels/home_controller_new.h"
#include "ui/kit/ui_kit.h"
#include "ui/login_ui.h"

namespace qv {
namespace {

SceneObject* Page(std::string name, SceneObject* canvas, float alpha) {
  SceneObject* page = UiKit::Node(std::move(name), canvas);
  UiKit::Stretch(page);
  page->AddComponent<CanvasGroup>()->SetAlpha(alpha);
  return page;
}

void BuildHomePage(SceneObject* canvas) {
  SceneObject* page = Page("HomePage", canvas, 1);
  HomeControllerNew* home = page->AddComponent<HomeControllerNew>();

  Text* title = MainNewScene::AddTitle(page);
  RectTransform::Of(*title)->SetAnchoredPosition({0, 420});
  home->title = title;

  Button* play = UiKit::MakeButton(page, "PlayButton", "Play", ButtonKind::kPrimary,
                                   {Style::kButtonWidthLarge, Style::kButtonHeightLarge});
  RectTransform::Of(*play)->SetAnchoredPosition({0, -360});
  home->playButton = play;

  // Facebook login and logout, one of them showing at a time.
  RectTransform::Of(*LoginButton::Create(page)->gameObject())->SetAnchoredPosition({0, -560});
  RectTransform::Of(*LogOutButton::Create(page)->gameObject())->SetAnchoredPosition({0, -560});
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

  BuildHomePage(canvas);
  SceneObject* game = Page("GamePage", canvas, 0);
  game->SetActive(false);
}

void MainNewScene::Register() {
  SceneManager::RegisterScene(std::string(kName), [] { Build(); });
}

}  // namespace qv
