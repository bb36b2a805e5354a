/*
 * Switches between the home and game pages by their canvas groups' alpha and their objects' active
 * flags, timed on the sequence in `seq_`. The calls that start a switch or a fade first kill the
 * running sequence and then build their own. During a fade both pages are active; SetHomeShow or
 * SetGameShow then settles alpha, active flags and `currentPage`, whatever state an interrupted
 * switch left behind.
 */
#include "levels/main_page_controller.h"

#include "core/scenes/scene_context.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "levels/home_controller_new.h"
#include "levels/main_controller.h"

namespace qv {
namespace {

SceneObject* PageOf(const Ref<CanvasGroup>& group) { return group ? group->gameObject() : nullptr; }

void SetPage(const Ref<CanvasGroup>& group, bool on) {
  if (SceneObject* page = PageOf(group)) page->SetActive(on);
}

void SetAlpha(const Ref<CanvasGroup>& group, float alpha) {
  if (CanvasGroup* g = group.get()) g->SetAlpha(alpha);
}

}  // namespace

void MainPageController::Awake() { instance_ = Ref<MainPageController>(this); }

void MainPageController::OnDestroy() {
  KillSequence();
  // Clears the shared reference only if it is still this one, as a newer controller may have woken
  // and replaced it already.
  if (instance_.get() == this) instance_.reset();
}

void MainPageController::KillSequence() {
  if (seq_.IsActive()) seq_.Kill();
  seq_ = Sequence();
}

void MainPageController::GoHome() {
  DoTransition(Target::Home, std::make_shared<HomeNewContext>());
}

// Only the value 1 fades; any other number switches at once through ShowHome.
void MainPageController::GoHome(std::shared_ptr<HomeNewContext> context, int animated) {
  if (animated == 1) {
    DoTransition(Target::Home, std::move(context));
  } else {
    ShowHome(std::move(context));
  }
}

void MainPageController::GoGame() { DoTransition(Target::Game, nullptr); }

// The context goes in before WillLoad, and the page is on before either load call, as in the
// animated switch.
void MainPageController::ShowHome(std::shared_ptr<HomeNewContext> context) {
  KillSequence();
  HomeControllerNew* home = homeController.get();
  if (home) home->SetContext(context);
  SetHomeShow();
  if (home) {
    home->WillLoad();
    home->DidLoad();
  }
}

// The fades follow each other: the old page goes from 0 to 0.5 s, the new one comes from 0.5 to
// 1.0 s. Home gets both load calls at 0, the game WillLoad at 0 and DidLoad at 0.2 s, so both load
// while still unseen.
void MainPageController::DoTransition(Target target, std::shared_ptr<HomeNewContext> context) {
  KillSequence();
  seq_ = Sequence::Create();
  if (target == Target::Home) {
    // Alpha goes to 0 before the page is turned on, or it could flash at full strength.
    SetAlpha(HomeCanvasGroup, 0);
    SetPage(HomeCanvasGroup, true);
    if (CanvasGroup* g = MainCanvasGroup.get()) seq_.Insert(0, DOFade(*g, 0, kFade));
    if (CanvasGroup* g = HomeCanvasGroup.get()) seq_.Insert(kFade, DOFade(*g, 1, kFade));
    seq_.InsertCallback(0, [this, context] {
      currentPage = kHomePage;
      if (HomeControllerNew* home = homeController.get()) {
        home->SetContext(context);
        home->WillLoad();
        home->DidLoad();
      }
    });
    seq_.AppendInterval(0);
    seq_.AppendCallback([this] { SetHomeShow(); });
  } else {
    SetAlpha(MainCanvasGroup, 0);
    SetPage(MainCanvasGroup, true);
    if (CanvasGroup* g = HomeCanvasGroup.get()) seq_.Insert(0, DOFade(*g, 0, kFade));
    if (CanvasGroup* g = MainCanvasGroup.get()) seq_.Insert(kFade, DOFade(*g, 1, kFade));
    seq_.InsertCallback(0, [this] {
      currentPage = kGamePage;
      if (MainController* game = mainController.get()) game->WillLoad();
    });
    seq_.InsertCallback(kGameDidLoadAt, [this] {
      if (MainController* game = mainController.get()) game->DidLoad();
    });
    seq_.AppendCallback([this] { SetGameShow(); });
  }
  // The callbacks hold a bare `this`, so the sequence must not outlive the component.
  LinkTo(seq_, *this);
}

void MainPageController::ShowClearDialog(float delay, std::function<void()> action) {
  KillSequence();
  seq_ = Sequence::Create();
  seq_.AppendInterval(delay);
  if (CanvasGroup* g = MainCanvasGroup.get()) seq_.Insert(0, DOFade(*g, 0, kFade));
  seq_.InsertCallback(delay + kFade, [action = std::move(action)] {
    if (action) action();
  });
  LinkTo(seq_, *this);
}

// Waits 0.2 s, then fades in until 0.9 s. WillLoad comes as the fade begins and DidLoad at 0.35 s,
// during it.
void MainPageController::AfterCloseClearDialog() {
  KillSequence();
  SetAlpha(MainCanvasGroup, 0);
  SetPage(MainCanvasGroup, true);
  seq_ = Sequence::Create();
  seq_.AppendInterval(kReturnWait);
  if (CanvasGroup* g = MainCanvasGroup.get()) seq_.Append(DOFade(*g, 1, kReturnFade));
  seq_.InsertCallback(kReturnWait, [this] {
    currentPage = kGamePage;
    if (MainController* game = mainController.get()) game->WillLoad();
  });
  seq_.InsertCallback(kReturnDidLoadAt, [this] {
    if (MainController* game = mainController.get()) game->DidLoad();
  });
  seq_.AppendCallback([this] { SetGameShow(); });
  LinkTo(seq_, *this);
}

// The hidden page keeps its alpha; DoTransition resets it before showing that page again.
void MainPageController::SetHomeShow() {
  currentPage = kHomePage;
  SetAlpha(HomeCanvasGroup, 1);
  SetPage(MainCanvasGroup, false);
  SetPage(HomeCanvasGroup, true);
}

void MainPageController::SetGameShow() {
  currentPage = kGamePage;
  SetAlpha(MainCanvasGroup, 1);
  SetPage(MainCanvasGroup, true);
  SetPage(HomeCanvasGroup, false);
}

void MainPageController::HomeInitialize() {
  if (HomeControllerNew* home = homeController.get()) home->PageInitialize();
}

void MainPageController::HomeDeInitialize() {
  if (HomeControllerNew* home = homeController.get()) home->PageDeInitialize();
}

void MainPageController::GamePageDeInitialize() {
  if (MainController* game = mainController.get()) game->PageDeInitialize();
}

void MainPageController::GamePageEscape() {
  if (MainController* game = mainController.get()) game->OnEscape();
}

}  // namespace qv
