/*
 * Puts together the main scene's object tree in code and wires its controllers to each other.
 * Register leaves a builder with the scene manager, and Build, once called, makes the camera and
 * canvas, then the wallpaper layer, then the home page and the game page as siblings under that
 * canvas. Creation order matters, because the background has to come before the pages that lie
 * over it. The controllers are filled through their public fields while their parts are made, and
 * Build sets the links between pages last, when both pages exist.
 */
#include "levels/main_new_scene.h"

#include <string>

#include "core/scenes/resize_camera.h"
#include "economy/credit_canvas.h"
#include "economy/iap_offer_entries.h"
#include "economy/live_wallpaper_view.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "levels/home_background.h"
#include "levels/home_controller_new.h"
#include "levels/home_entries.h"
#include "levels/home_play_button.h"
#include "levels/level_controller.h"
#include "levels/main_controller.h"
#include "levels/main_hud.h"
#include "levels/main_page_controller.h"
#include "levels/ports.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"
#include "wordplay/board_feedback.h"
#include "wordplay/main_board_builder.h"
#include "wordplay/mono_util.h"
#include "wordplay/pan.h"
#include "wordplay/wheel_templates.h"
#include "wordplay/word_region.h"

namespace qv {
namespace {

// Makes a page that fills the canvas. Each page needs its CanvasGroup on the same object as its
// controller, because Build later fetches the group through the controller, and MainPageController
// both fades the page and turns it on or off through that group.
SceneObject* Page(std::string name, SceneObject* canvas, float alpha) {
  SceneObject* page = UiKit::Node(std::move(name), canvas);
  UiKit::Stretch(page);
  page->AddComponent<CanvasGroup>()->SetAlpha(alpha);
  return page;
}

// The mark hangs on its parent's top right corner: both anchors sit at {1, 1} and the offset pulls
// it 14 units in and 14 down, so it stays there whatever the button's width.
SceneObject* NewMark(SceneObject* parent) {
  SceneObject* mark = UiKit::Node("New", parent, {36, 36});
  RectTransform* rt = RectTransform::Of(*mark);
  rt->SetAnchors({1, 1}, {1, 1});
  rt->SetAnchoredPosition({-14, -14});
  Image* dot = mark->AddComponent<Image>();
  dot->SetSpritePath("Sprites/red_dot");
  // The dot is only a picture; with raycasts on it would take the taps that fall on its part of
  // the button.
  dot->SetRaycastTarget(false);
  return mark;
}

// With both anchors on one point the button keeps its fixed size, and `position` is measured from
// that point of the page: {0, 0} is the bottom left corner, {1, 0} the bottom right. An offset
// must therefore point inwards, which is why the right-hand button has a negative x.
Button* CornerButton(SceneObject* page, std::string name, std::string label, ButtonKind kind,
                     Vector2 anchor, Vector2 position, float width) {
  Button* button = UiKit::MakeButton(page, std::move(name), std::move(label), kind,
                                     {width, Style::kButtonHeightSmall});
  RectTransform* rt = RectTransform::Of(*button);
  rt->SetAnchors(anchor, anchor);
  rt->SetAnchoredPosition(position);
  return button;
}

// The club, rank, job and team entries in one row; each hides itself while its feature is not
// there.
void BuildEntries(SceneObject* page) {
  SceneObject* row = UiKit::Node("MainEntry", page, {1000, Style::kButtonHeightSmall});
  RectTransform::Of(*row)->SetAnchoredPosition({0, 60});
  // The row is off while it is built and goes on again at the end, so that whatever MainEntry does
  // when it becomes active finds its four buttons and marks already set.
  row->SetActive(false);
  // Only the shown entries take room, centred.
  HorizontalLayoutGroup* layout = row->AddComponent<HorizontalLayoutGroup>();
  layout->SetChildAlignment(TextAnchor::kMiddleCenter);
  layout->SetSpacing(24);
  // The layout only places the buttons and leaves their size alone. All four fit the row's width
  // of 1000: 4 * 230 + 3 * 24 = 992. A wider button or a fifth one needs a wider row.
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  MainEntry* entry = row->AddComponent<MainEntry>();
  // Each slot points at the two MainEntry fields that the loop fills, so a new entry takes one
  // more line in the table and no code of its own.
  struct Slot {
    const char* name;
    const char* label;
    Ref<Button>* button;
    Ref<SceneObject>* mark;
  };
  const Slot slots[] = {{"ClubButton", "Club", &entry->arenaBtn, &entry->arenaBtnNewImg},
                        {"RankButton", "Rank", &entry->rankBtn, &entry->rankBtnNewImg},
                        {"JobButton", "Jobs", &entry->growthBtn, &entry->growthBtnNewImg},
                        {"TeamButton", "Team", &entry->teamBtn, &entry->teamBtnNewImg}};
  for (const Slot& slot : slots) {
    Button* b = UiKit::MakeButton(row, slot.name, slot.label, ButtonKind::kSecondary,
                                  {230, Style::kButtonHeightSmall});
    *slot.button = Ref<Button>(b);
    SceneObject* mark = NewMark(b->gameObject());
    *slot.mark = Ref<SceneObject>(mark);
  }
  // The club's mark waits for the club's first word.
  entry->arenaBtnNewImg->SetActive(false);
  // Must stay after the loop and after the club's mark is hidden; see the top of the function.
  row->SetActive(true);
}

// Hangs the shine and the star under the button itself, so they move with it, and hands all three
// objects to PlayButtonAnim. Both effects start out invisible and are there for the animation to
// bring up.
void BuildPlayButton(SceneObject* page, HomeControllerNew* home) {
  Button* play = UiKit::MakeButton(page, "PlayButton", "Play", ButtonKind::kPrimary,
                                   {Style::kButtonWidthLarge, Style::kButtonHeightLarge});
  RectTransform::Of(*play)->SetAnchoredPosition({0, -360});
  home->playButton = play;
  SceneObject* button = play->gameObject();
  // The shine that sweeps across and the star that twinkles on the button's corner.
  SceneObject* shine = UiKit::Node("Shine", button, {90, Style::kButtonHeightLarge - 24});
  RectTransform::Of(*shine)->SetAnchoredPosition({-200, 4});
  Image* shineImage = shine->AddComponent<Image>();
  shineImage->SetSpritePath("Sprites/rounded");
  // Alpha 0 hides the shine until it is animated; the surface colour itself stays in place, so
  // only the alpha has to change.
  shineImage->SetColor(Style::kSurface.WithAlpha(0));
  shineImage->SetRaycastTarget(false);
  SceneObject* star = UiKit::Node("Star", button, {72, 72});
  // Half the button's width less 30 puts the star just inside the right edge, and this follows the
  // style's width if that changes.
  RectTransform::Of(*star)->SetAnchoredPosition({Style::kButtonWidthLarge / 2 - 30, 50});
  // A zero scale in x and y hides the star while its object stays active.
  star->transform().SetLocalScale({0, 0, 1});
  Image* starImage = star->AddComponent<Image>();
  starImage->SetSpritePath("Sprites/star");
  starImage->SetRaycastTarget(false);
  PlayButtonAnim* anim = button->AddComponent<PlayButtonAnim>();
  anim->playButton = Ref<SceneObject>(button);
  anim->flashShadow = Ref<SceneObject>(shine);
  anim->flashStar = Ref<SceneObject>(star);
  // This one sits on the page, not on the button, and reaches the button through `target`.
  page->AddComponent<HomeScenePlayButton>()->target = Ref<SceneObject>(button);
}

// Fills the controller's fields as the parts are made and returns it, so that Build can link it to
// the page controller and the background. The background field is still empty at that point.
HomeControllerNew* BuildHomePage(SceneObject* canvas) {
  SceneObject* page = Page("HomePage", canvas, 1);
  HomeControllerNew* home = page->AddComponent<HomeControllerNew>();
  page->AddComponent<HomeThemeProvider>();

  Text* title = MainNewScene::AddTitle(page);
  RectTransform::Of(*title)->SetAnchoredPosition({0, 420});
  home->title = title;

  Text* level = UiKit::Label(page, "LevelText", "", TextStyle::kOnDark, {700, 90});
  level->SetFontSize(Style::kFontHeading);
  level->SetFontStyle(FontStyle::kBold);
  RectTransform::Of(*level)->SetAnchoredPosition({0, 270});
  home->levelText = level;
  // Both fields hold the same label, so text written through either one replaces the other's.
  home->showLevelText = level;

  BuildPlayButton(page, home);

  home->settingButton = CornerButton(page, "SettingButton", "Settings", ButtonKind::kSecondary,
                                     {0, 0}, {170, 130}, 280);
  Button* cross = CornerButton(page, "CrossChallengeButton", "Daily", ButtonKind::kAccent, {1, 0},
                               {-170, 130}, 280);
  home->crossChallengeButton = cross;
  home->crossChallengeNewImg = Ref<SceneObject>(NewMark(cross->gameObject()));
  // Hidden from the start, so the entry does not show before something has found the challenge
  // open.
  cross->gameObject()->SetActive(false);

  BuildEntries(page);

  CreditCanvas* coins = CreditCanvas::Build(page, EntryScene::HomeNew);
  RectTransform* crt = RectTransform::Of(*coins);
  // Anchored to the middle of the top edge and 120 below it, so the coins keep their distance from
  // the top on tall and short screens alike.
  crt->SetAnchors({0.5f, 1}, {0.5f, 1});
  crt->SetAnchoredPosition({0, -120});
  // Has to run before the lookups below: they search the page's children by name, and a part that
  // is not there yet leaves its field empty. Renaming one of those objects has the same effect.
  levels::ports().homePageParts(page);
  // Entries the economy's parts put on the page; home shows or hides them on entry.
  if (Transform* pig = page->transform().Find("PigBank"))
    home->pigBankEntry = Ref<SceneObject>(pig->gameObject());
  if (Transform* papers = page->transform().Find("WallpaperButton")) {
    home->wallpaperShopEntry = Ref<SceneObject>(papers->gameObject());
  }
  if (Transform* offer = page->transform().Find(FloatIAPGuideButton::kObjectName)) {
    home->specialOffEntry = Ref<SceneObject>(offer->gameObject());
  }
  return home;
}

// The pages' background over the plain gradient: the wallpaper's picture and its animation.
HomeBackground* BuildPageBackground(SceneObject* canvas) {
  LiveWallpaperView* view = LiveWallpaperView::Build(canvas, {0, 0}, "HomeBackground");
  SceneObject* object = view->gameObject();
  UiKit::Stretch(object);
  HomeBackground* background = object->AddComponent<HomeBackground>();
  background->view = Ref<LiveWallpaperView>(view);
  return background;
}

// Keeps taps off the page while a level loads and while it completes.
SceneObject* BuildMask(SceneObject* page) {
  SceneObject* mask = UiKit::Node("Mask", page);
  UiKit::Stretch(mask);
  Image* image = mask->AddComponent<Image>();
  // Fully clear, yet still a raycast target, so it catches taps without being seen.
  image->SetColor({0, 0, 0, 0});
  image->SetRaycastTarget(true);
  mask->SetActive(false);
  return mask;
}

// Builds the game page while it is active and turns it off at the end. The board, the wheel and
// the HUD come first because the bonus flight and the controller's fields refer to them.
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
  levels::ports().gamePageParts(page);
  // Made after the board, the wheel, the HUD and the added parts, so it is the last child and lies
  // over them; made earlier, it would leave the later ones open to taps.
  game->maskPanel = Ref<SceneObject>(BuildMask(page));
  // The scene opens on the home page, which matches the page controller's initial `currentPage`. A
  // transition turns this page on again at alpha 0.
  page->SetActive(false);
  return game;
}

}  // namespace

Text* MainNewScene::AddTitle(SceneObject* parent) {
  Text* title = UiKit::Label(parent, "Title", std::string(kTitle), TextStyle::kOnDark, {1000, 200});
  title->SetFontSize(Style::kFontDisplay);
  // The upper limit equals the font size, so fitting the text to its box can shrink the title but
  // not enlarge it.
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
  // Moves the camera back from the plane z = 0, where the scene's objects lie, so that they are in
  // front of it.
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
  HomeBackground* background = BuildPageBackground(canvas);

  HomeControllerNew* home = BuildHomePage(canvas);
  MainController* game = BuildGamePage(canvas);
  // Sits on the canvas, since either page can be switched off and the controller has to outlast
  // that to run the fades.
  MainPageController* pages = canvas->AddComponent<MainPageController>();
  pages->homeController = Ref<HomeControllerNew>(home);
  pages->mainController = Ref<MainController>(game);
  pages->HomeCanvasGroup = Ref<CanvasGroup>(home->GetComponent<CanvasGroup>());
  pages->MainCanvasGroup = Ref<CanvasGroup>(game->GetComponent<CanvasGroup>());
  game->mainPageController = Ref<MainPageController>(pages);
  home->background = Ref<HomeBackground>(background);
  // Called by hand once the home page holds its background, so the picture for the current level
  // is asked for before any page switch.
  background->OnEnter(LevelController::Instance().CurrentLevel);
}

void MainNewScene::Register() {
  // Only stores the builder under the scene's name; no object is made until the scene manager runs
  // it.
  SceneManager::RegisterScene(std::string(kName), [] { Build(); });
}

}  // namespace qv
