/*
 * Plays the animation that carries a level's stars into the title progress and then opens the next
 * dialog. SetContext captures the title as it stands before the stars are credited, then ShowAnim,
 * AddStarsAnim and StarFlyAnim follow, each started when the one before it finishes. StarFlyAnim
 * credits the stars and continues with ShowLevelUpAnim or EndAnim. The path ends in HandOver,
 * which passes the same context to the level-clear dialog, or to NewJobTitleDialog when the
 * title's name has changed. A tap speeds up the running sequences and those built later.
 */
#include "guides/upgrade_transition_dialog.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/time/delay_scheduler.h"
#include "core/util/string_util.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "guides/ports.h"
#include "levels/level_controller.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"

namespace qv {
namespace {

// Pi to two decimals is enough here, as the factor only sets the direction in which stars scatter.
constexpr float kDegToRad = 3.14f / 180;

// Like the helpers below, this tests the Ref in both lambdas: the getter falls back to a default
// and the setter does nothing once the object is gone. Stars are destroyed while their sequence
// still runs, so the test is needed.
Tween Scale(Ref<SceneObject> o, Vector3 to, float seconds) {
  return To([o] { return o ? o->transform().localScale() : Vector3(); },
            [o](Vector3 s) {
              if (o) o->transform().SetLocalScale(s);
            },
            to, seconds);
}

// Works on world positions, because stars and their destination have different parents. AnchorX
// below uses layout coordinates instead.
Tween Move(Ref<SceneObject> o, Vector3 to, float seconds) {
  return To([o] { return o ? o->transform().position() : Vector3(); },
            [o](Vector3 p) {
              if (o) o->transform().SetPosition(p);
            },
            to, seconds);
}

Tween Turn(Ref<SceneObject> o, float toZ, float seconds) {
  return To([o] { return o ? o->transform().localEulerAngles().z : 0.0f; },
            [o](float z) {
              if (o) o->transform().SetLocalEulerAngles({0, 0, z});
            },
            toZ, seconds);
}

// Only x is animated; y is read again at each step, so a vertical move made meanwhile is kept.
Tween AnchorX(Ref<SceneObject> o, float x, float seconds) {
  return To(
      [o] {
        RectTransform* r = o ? RectTransform::Of(*o) : nullptr;
        return r ? r->anchoredPosition().x : 0.0f;
      },
      [o](float v) {
        RectTransform* r = o ? RectTransform::Of(*o) : nullptr;
        if (r) r->SetAnchoredPosition({v, r->anchoredPosition().y});
      },
      x, seconds);
}

// Serves Text and Image alike: G needs color() and SetAlpha(). CanvasGroup has alpha() instead of
// a colour, hence FadeGroup.
template <class G>
Tween Fade(Ref<G> g, float to, float seconds) {
  return To([g] { return g ? g->color().a : 0.0f; },
            [g](float a) {
              if (g) g->SetAlpha(a);
            },
            to, seconds);
}

Tween FadeGroup(Ref<CanvasGroup> g, float to, float seconds) {
  return To([g] { return g ? g->alpha() : 0.0f; },
            [g](float a) {
              if (g) g->SetAlpha(a);
            },
            to, seconds);
}

}  // namespace

void UpgradeTransitionDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<LevelClearDialogContext>::SetContext(context);
  if (!selfContext) return;
  // Read before StarFlyAnim credits the stars, so this is the title the animation starts from.
  // CheckNewTitle later compares against the name copied from it.
  currentTitleItem = TitleManager::CurrentTitle();
  if (Text* t = starCountText.get()) t->SetText("+" + std::to_string(selfContext->StarCount));
  if (Text* t = jobTitleText.get()) {
    t->SetText("Title: " + (currentTitleItem ? currentTitleItem->Name : std::string()));
  }
  InitView();
  ShowAnim();
}

// Copies the level and name out of the title, since later steps need the old values after
// TitleManager has moved on. Without a title, the texts and the bar stay as the template left
// them.
void UpgradeTransitionDialog::InitView() {
  if (Image* w = bgWoman.get()) w->SetSpritePath(TitleManager::GetCurrentTitlePicture());
  if (!currentTitleItem) return;
  currentJobLevel = currentTitleItem->Level;
  currentJobTitle = currentTitleItem->Name;
  const std::string level = std::to_string(currentJobLevel);
  if (Text* t = levelText.get()) t->SetText(level);
  if (Text* t = jobLevelText.get()) t->SetText(level);
  SetProgress(static_cast<float>(currentTitleItem->CurrentStar), currentTitleItem->Star2Next,
              currentTitleItem->Star2Next, static_cast<float>(currentTitleItem->Star2Next));
}

// The bar shows value / fillOf, and a fillOf of 0 counts as full. The text cuts the value to a
// whole number no higher than shownMax: value 12.7 with 20 for the other three gives a bar of
// 0.635 and the text "12/20".
void UpgradeTransitionDialog::SetProgress(float value, int shownMax, int total, float fillOf) {
  if (Slider* s = starProgressSlider.get()) s->SetValue(fillOf > 0 ? value / fillOf : 1.0f);
  const int shown = static_cast<int>(std::min(value, static_cast<float>(shownMax)));
  if (Text* t = starProgressText.get()) {
    t->SetText(std::to_string(shown) + "/" + std::to_string(total));
  }
}

// Creates a sequence that is linked to the dialog's lifetime. If the player has already tapped, it
// starts at the faster rate, so one tap carries over to the later stages.
Sequence UpgradeTransitionDialog::Fresh(float speedUp) {
  Sequence sequence = Sequence::Create();
  sequence.SetLink([self = Ref<UpgradeTransitionDialog>(this)] { return self.alive(); });
  if (isClickedSpeed) sequence.SetTimeScale(speedUp);
  return sequence;
}

void UpgradeTransitionDialog::ShowAnim() {
  auto self = Ref<UpgradeTransitionDialog>(this);
  tweener = Fresh(kMainSpeedUp);
  // The template parks the panel at x 1200, to the right of the screen; this slides it in.
  tweener.Append(AnchorX(bottomContainer, -20, 0.5f).SetEase(Ease::kOutBack));
  // The tap handler is added only after the slide, so a tap during the slide does not speed
  // anything up.
  tweener.AppendCallback([self] {
    if (self && self->fullScreenBtn) {
      self->fullScreenBtn->onClick().AddListener(self.get(), &UpgradeTransitionDialog::SpeedUp);
    }
  });
  tweener.AppendInterval(0.3f);
  tweener.AppendCallback([self] {
    if (self) self->AddStarsAnim();
  });
}

// The flag covers sequences that Fresh builds later; the calls below cover those already running.
// The rate is set, not multiplied, so repeated taps don't add up.
void UpgradeTransitionDialog::SpeedUp() {
  isClickedSpeed = true;
  if (starAppearSequence.IsActive()) starAppearSequence.SetTimeScale(kStarAppearSpeedUp);
  if (tweener.IsActive()) tweener.SetTimeScale(kMainSpeedUp);
  if (quitSequence.IsActive()) quitSequence.SetTimeScale(kQuitSpeedUp);
}

void UpgradeTransitionDialog::AddStarsAnim() {
  auto self = Ref<UpgradeTransitionDialog>(this);
  starAppearSequence = Fresh(kStarAppearSpeedUp);
  if (Text* t = starCountText.get()) {
    Ref<SceneObject> label(&t->object());
    Ref<Text> text(t);
    label->transform().SetLocalScale(Vector3());
    // Hidden at once, so the label isn't seen before its fade begins. It fades in over 0.5 s,
    // rises 200 units from 0.5 s to 2.5 s, and fades out from 1.5 s to 2.5 s.
    t->SetAlpha(0);
    starAppearSequence.Insert(0, Fade(text, 1, 0.5f));
    starAppearSequence.Insert(0, Scale(label, Vector3::one(), 0.5f));
    const float y = label->transform().localPosition().y;
    starAppearSequence.Insert(
        0.5f, To([label] { return label ? label->transform().localPosition().y : 0.0f; },
                 [label](float v) {
                   if (!label) return;
                   Vector3 p = label->transform().localPosition();
                   p.y = v;
                   label->transform().SetLocalPosition(p);
                 },
                 y + 200, 2));
    starAppearSequence.Insert(1.5f, Fade(text, 0, 1));
  }
  starAppearSequence.InsertCallback(0, [] { SoundHelper::PlaySound("job_stars_show"); });
  const int n = std::min(selfContext ? selfContext->StarCount : 0, kMaxStars);
  // From 6 stars on, the starts are squeezed into half a second: 10 stars start 0.05 s apart, the
  // last at 0.45 s. With 5 stars the gap is 0.1 s and the last starts at 0.4 s.
  const float spacing = n >= 6 ? 0.5f / static_cast<float>(n) : 0.1f;
  std::vector<Ref<SceneObject>> stars;
  starStartTimes.clear();
  Random& random = Random::Global();
  float angle = random.Range(0.0f, 360.0f);
  for (int k = 0; k < n && starPrefab && starAnimContainer; ++k) {
    // A step of 50 to 70 degrees per star spreads neighbours around the circle: six average steps
    // of 60 make a full turn. The random radius keeps the ring uneven.
    angle += random.Range(50.0f, 70.0f);
    const float radius = random.Range(1.0f, 2.5f);
    SceneObject* star = SceneObject::Instantiate(*starPrefab, starAnimContainer.get());
    Ref<SceneObject> ref(star);
    // Scale and alpha are zeroed before SetActive below, because the copy comes from an inactive
    // template and would otherwise show at full size until its own start time.
    star->transform().SetLocalScale(Vector3());
    star->transform().SetLocalEulerAngles({0, 0, random.Range(0.0f, 90.0f)});
    Image* image = star->GetComponent<Image>();
    if (image) image->SetAlpha(0);
    star->SetActive(true);
    const float at = static_cast<float>(k) * spacing;
    starStartTimes.push_back(at);
    const Vector3 from = star->transform().position();
    const Vector3 to{from.x + radius * std::cos(angle * kDegToRad),
                     from.y + radius * std::sin(angle * kDegToRad), from.z};
    starAppearSequence.Insert(at, Scale(ref, Vector3::one(), 0.2f).SetEase(Ease::kOutBack));
    if (image) starAppearSequence.Insert(at, Fade(Ref<Image>(image), 1, 0.2f));
    starAppearSequence.Insert(at, Move(ref, to, 0.2f));
    stars.push_back(ref);
  }
  // The references are copied into the callback, which hands the stars on to the flight. With no
  // stars to show the list is empty, and StarFlyAnim still runs to move the bar and choose the
  // next step.
  starAppearSequence.OnComplete([self, stars] {
    if (self) self->StarFlyAnim(stars);
  });
}

// Flies the stars into the level box, fills the bar and decides between level-up and exit. The
// star numbers come from the context and the title, not from the list, so the bar counts stars
// beyond the kMaxStars that are drawn.
void UpgradeTransitionDialog::StarFlyAnim(std::vector<Ref<SceneObject>> stars) {
  auto self = Ref<UpgradeTransitionDialog>(this);
  tweener = Fresh(kMainSpeedUp);
  // The branch for fewer than 6 also takes an empty list, which would otherwise divide by zero.
  const float spacing = stars.size() < 6 ? 0.1f : 0.5f / static_cast<float>(stars.size());
  const Vector3 end = starEndPos ? starEndPos->transform().position() : Vector3();
  for (size_t i = 0; i < stars.size(); ++i) {
    const Ref<SceneObject>& star = stars[i];
    // The first star leaves at 0.5 s and lands at 1.05 s, the moment the bar starts to fill. Each
    // landing makes the box swell and settle; the star shrinks from t + 0.85 and is destroyed at t
    // + 1.15, when its last tween ends.
    const float t = static_cast<float>(i) * spacing + 0.5f;
    tweener.Insert(t, Turn(star, 0, 0.55f));
    tweener.Insert(t, Scale(star, Vector3::one() * 0.7f, 0.55f));
    tweener.Insert(t, Move(star, end, 0.55f));
    tweener.Insert(t + 0.55f, Scale(levelBox, Vector3::one() * 1.2f, 0.1f));
    tweener.Insert(t + 0.65f, Scale(levelBox, Vector3::one(), 0.1f));
    tweener.Insert(t + 0.85f, Scale(star, Vector3(), 0.3f));
    tweener.InsertCallback(t + 1.15f, [star] {
      if (star) SceneObject::Destroy(star.get());
    });
  }
  const int stars_won = selfContext ? selfContext->StarCount : 0;
  const int start = currentTitleItem ? currentTitleItem->CurrentStar : 0;
  const int total = currentTitleItem ? currentTitleItem->Star2Next : 0;
  // With 15 of 20 stars and 8 won, reached is 23, the bar stops at 20 and progressExcess keeps 3
  // for the refill in ShowLevelUpAnim.
  const int reached = start + stars_won;
  const int endValue = std::min(total, reached);
  progressExcess = static_cast<float>(reached - endValue);
  tweener.Insert(1.05f, To([] { return 0.0f; }, [](float) {}, 0.0f, 0.0f));
  // The getter supplies the star count from before the win as the starting value, and the setter
  // draws each step through SetProgress.
  tweener.Insert(1.05f, To([v = std::make_shared<float>(static_cast<float>(start))] { return *v; },
                           [self, total](float value) {
                             if (self)
                               self->SetProgress(value, total, total, static_cast<float>(total));
                           },
                           static_cast<float>(endValue), 0.64f)
                            .OnStart([] { SoundHelper::PlaySound("job_progress"); }));
  // Reaching the total exactly counts as a level-up, matching the strict comparison in
  // TitleManager::Update. The total > 0 test rules out a level-up when there is no title.
  const bool levelUp = total > 0 && reached >= total;
  // Stored in the context, so the dialog that HandOver opens can read it.
  if (selfContext) selfContext->IsLevelUp = levelUp;
  tweener.OnComplete([self, levelUp] {
    if (!self) return;
    if (levelUp) {
      self->ShowLevelUpAnim();
    } else {
      self->EndAnim();
    }
  });
  LevelController& levels = LevelController::Instance();
  // The credit waits until start and total have been copied, because TitleManager::Update writes
  // CurrentStar into the same shared TitleInfo. It happens while the sequence is being built, so
  // it doesn't depend on the animation being played to its end.
  if (levels.CurrentLevel < levels.GetTotalLevels()) {
    guides::ports().creditStars(stars_won);
  }
}

// Reveals the level badge, flies it to its place and, if stars are left over, refills the bar for
// the next title. It relies on progressExcess, which StarFlyAnim has set.
void UpgradeTransitionDialog::ShowLevelUpAnim() {
  auto self = Ref<UpgradeTransitionDialog>(this);
  tweener = Fresh(kMainSpeedUp);
  // The template leaves the badge inactive with alpha 0, so it has to be activated here and stays
  // unseen until the fade below.
  if (container) container->SetActive(true);
  tweener.AppendInterval(0.6f);
  tweener.Append(FadeGroup(containerCanvasGroup, 1, 0.1f));
  tweener.AppendInterval(0.1f);
  tweener.Append(Scale(container, Vector3::one() * 0.4f, 0.3f).SetEase(Ease::kOutBack));
  // Straightens the 30 degree tilt given by the template.
  tweener.Join(Turn(container, 0, 0.5f));
  tweener.AppendCallback([] { SoundHelper::PlaySound("job_levelup_fly"); });
  const Vector3 end = levelUpEndPos ? levelUpEndPos->transform().position() : Vector3();
  tweener.Append(Move(container, end, 0.5f));
  tweener.Join(Scale(container, Vector3::one(), 0.5f));
  const int oldTotal = currentTitleItem ? currentTitleItem->Star2Next : 0;
  tweener.AppendCallback([self, oldTotal] {
    if (!self) return;
    if (self->light) self->light->SetActive(true);
    if (self->progressExcess > 0) {
      // Empties the bar before the refill. The last argument is 1 because a fill base of 0 would
      // show a full bar.
      self->SetProgress(0, oldTotal, oldTotal, 1);
      if (Text* t = self->jobLevelText.get()) t->SetText(std::to_string(self->currentJobLevel + 1));
    }
  });
  if (progressExcess > 0) {
    tweener.Append(To([v = std::make_shared<float>(0.0f)] { return *v; },
                      [self, oldTotal](float value) {
                        if (!self) return;
                        // The title is looked up during the tween, so the bar is measured against
                        // the title valid after the credit. With 3 stars left over and 30 needed,
                        // it ends at 0.1.
                        std::shared_ptr<TitleInfo> now = TitleManager::CurrentTitle();
                        const int next = now ? now->Star2Next : oldTotal;
                        self->SetProgress(value, oldTotal, next, static_cast<float>(next));
                      },
                      progressExcess, 0.64f));
  }
  tweener.Append(Scale(container, Vector3::one() * 1.2f, 0.2f).SetEase(Ease::kOutCirc));
  tweener.Append(Scale(container, Vector3::one(), 0.2f).SetEase(Ease::kInBack));
  tweener.AppendCallback([self] {
    if (!self) return;
    SoundHelper::PlaySound("job_levelup");
    if (self->arrow) self->arrow->SetActive(false);
    if (Text* t = self->levelText.get()) t->SetText(std::to_string(self->currentJobLevel + 1));
    self->CheckNewTitle(false);
  });
}

// Compares the present title's name with the one saved in InitView. A level-up within the same
// name, as with the rows TitleManager appends, goes straight to EndAnim; a different name leads to
// NewJobTitleDialog, after kNewTitleDelay unless immediate is set.
void UpgradeTransitionDialog::CheckNewTitle(bool immediate) {
  std::shared_ptr<TitleInfo> now = TitleManager::CurrentTitle();
  if (!now || StringUtil::IsEqualToIgnoreCase(now->Name, currentJobTitle)) {
    EndAnim();
    return;
  }
  if (immediate) {
    HandOver(DialogNames::NewJobTitleDialog);
    return;
  }
  DelayScheduler::Schedule(
      kNewTitleDelay,
      [self = Ref<UpgradeTransitionDialog>(this)] {
        if (self) self->HandOver(DialogNames::NewJobTitleDialog);
      },
      Ref<Component>(this));
}

// Waits 0.8 s, then slides the panel out to the left, opposite the side it came from, while the
// badge fades. HandOver is the last step, so the next dialog opens after the exit.
void UpgradeTransitionDialog::EndAnim() {
  auto self = Ref<UpgradeTransitionDialog>(this);
  quitSequence = Fresh(kQuitSpeedUp);
  quitSequence.AppendInterval(0.8f);
  quitSequence.Append(AnchorX(bottomContainer, -1200, 0.5f).SetEase(Ease::kInSine));
  quitSequence.Join(FadeGroup(containerCanvasGroup, 0, 0.5f));
  quitSequence.AppendCallback([self] {
    if (self) self->HandOver(DialogNames::LevelClear);
  });
}

// The next dialog receives the same context object and is stacked before this one is told to
// close.
void UpgradeTransitionDialog::HandOver(const char* dialogName) {
  DialogManager::ShowDialog(dialogName, selfContext, DialogShowMode::kStack);
  Close(true, true);
}

void UpgradeTransitionDialog::Dispose() {
  // Killing the sequences keeps a pending callback from starting another stage or opening a dialog
  // after disposal. tweener is reused by three stages, so this stops whichever of them is current.
  tweener.Kill();
  quitSequence.Kill();
  starAppearSequence.Kill();
  if (Button* b = fullScreenBtn.get())
    b->onClick().RemoveListener(this, &UpgradeTransitionDialog::SpeedUp);
  StopAllTasks();
  DialogBaseT<LevelClearDialogContext>::Dispose();
}

void UpgradeTransitionDialog::RegisterTemplate() {
  RegisterDialog<UpgradeTransitionDialog>(
      DialogNames::UpgradeTransitionDialog, DialogOptions::Bare(),
      [](DialogFrame& frame, UpgradeTransitionDialog& d) {
        SceneObject* root = frame.root();
        UiKit::Dim(root);
        // The button lies on a fully transparent image across the screen, so a tap is caught
        // without anything being drawn.
        SceneObject* full = UiKit::Node("FullScreen", root, {1080, 1920});
        UiKit::Stretch(full);
        Image* catcher = full->AddComponent<Image>();
        catcher->SetColor(Color(0, 0, 0, 0));
        d.fullScreenBtn = full->AddComponent<Button>();

        SceneObject* bottom = UiKit::Node("Bottom", root, {1000, 520});
        // Measured from the centre, the 1000-wide panel has its left edge at 1200 - 500 = 700,
        // past the 540 that is half of the 1080-wide layout.
        RectTransform::Of(*bottom)->SetAnchoredPosition({1200, -500});
        d.bottomContainer = bottom;
        UiKit::Panel(bottom, "Panel", {1000, 520}, "Sprites/dialog_bg");
        Image* woman = UiKit::Panel(bottom, "Woman", {260, 360}, "Sprites/card");
        RectTransform::Of(woman->object())->SetAnchoredPosition({-340, 40});
        d.bgWoman = woman;
        d.jobTitleText = UiKit::Label(bottom, "JobTitle", "", TextStyle::kTitle, {620, 90});
        RectTransform::Of(d.jobTitleText->object())->SetAnchoredPosition({140, 160});
        SceneObject* box = UiKit::Node("LevelBox", bottom, {120, 120});
        RectTransform::Of(*box)->SetAnchoredPosition({-120, 10});
        UiKit::Panel(box, "Badge", {120, 120}, "Sprites/btn_accent");
        d.jobLevelText = UiKit::Label(box, "JobLevel", "", TextStyle::kTitle, {120, 120});
        d.levelBox = box;
        SceneObject* bar = UiKit::Node("Progress", bottom, {460, 50});
        RectTransform::Of(*bar)->SetAnchoredPosition({210, 10});
        UiKit::Panel(bar, "Track", {460, 50}, "Sprites/progress_bg");
        Image* fill = UiKit::Panel(bar, "Fill", {0, 0}, "Sprites/progress_fill");
        d.starProgressSlider = bar->AddComponent<Slider>();
        d.starProgressSlider->SetFillRect(RectTransform::Of(fill->object()));
        d.starProgressText = UiKit::Label(bar, "Text", "", TextStyle::kBody, {460, 50});
        // A child of the level box, so the stars head for the box wherever the panel has come to
        // rest.
        SceneObject* endPos = UiKit::Node("StarEnd", box, {10, 10});
        d.starEndPos = endPos;

        d.starCountText = UiKit::Label(root, "StarCount", "", TextStyle::kTitle, {400, 120});
        RectTransform::Of(d.starCountText->object())->SetAnchoredPosition({0, 200});
        SceneObject* stars = UiKit::Node("Stars", root, {10, 10});
        d.starAnimContainer = stars;
        Image* star = UiKit::Panel(stars, "Star", {90, 90}, "Sprites/star");
        // Serves as the pattern for AddStarsAnim and stays hidden itself; the copies are activated
        // one by one.
        star->object().SetActive(false);
        d.starPrefab = &star->object();

        SceneObject* badge = UiKit::Node("LevelUp", root, {360, 360});
        badge->transform().SetLocalEulerAngles({0, 0, 30});
        UiKit::Panel(badge, "Badge", {360, 360}, "Sprites/btn_accent");
        d.levelText = UiKit::Label(badge, "Level", "", TextStyle::kTitle, {360, 200});
        SceneObject* glow = UiKit::Node("Light", badge, {420, 420});
        glow->SetActive(false);
        d.light = glow;
        SceneObject* up = UiKit::Node("Arrow", badge, {80, 80});
        d.arrow = up;
        d.container = badge;
        d.containerCanvasGroup = badge->AddComponent<CanvasGroup>();
        d.containerCanvasGroup->SetAlpha(0);
        badge->SetActive(false);
        d.levelUpEndPos = UiKit::Node("LevelUpEnd", root, {10, 10});
        RectTransform::Of(*d.levelUpEndPos)->SetAnchoredPosition({0, 300});
        d.viewTransform = bottom;
      });
}

// Reads the title again, which by now is the one reached through the credited stars. The listener
// added here is removed in Dispose with the same object and method.
void NewJobTitleDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  IpadAdaptedDialogBaseT<LevelClearDialogContext>::SetContext(context);
  std::shared_ptr<TitleInfo> now = TitleManager::CurrentTitle();
  if (Text* t = jobTitle.get()) t->SetText(now ? now->Name : std::string());
  if (Image* w = woman.get()) w->SetSpritePath(TitleManager::GetUpgradeToPicture());
  SoundHelper::PlaySound(SoundNames::Boggle_Win);
  if (Button* b = okBtn.get()) b->onClick().AddListener(this, &NewJobTitleDialog::OnOk);
  PlayLightAnim();
}

// Leads on to the level-clear dialog with the context this dialog was given, so this route ends
// where EndAnim's does.
void NewJobTitleDialog::OnOk() {
  SoundHelper::Button();
  Close(true, true);
  DialogManager::ShowDialog(DialogNames::LevelClear, selfContext, DialogShowMode::kStack);
}

// Sweeps the light across the picture over and over. A round is twice a 2 s pause and a 1 s sweep,
// 6 s in all, and runs on unscaled time.
void NewJobTitleDialog::PlayLightAnim() {
  Ref<SceneObject> glow = swipeLight;
  if (!glow) return;
  RectTransform* rect = RectTransform::Of(*glow);
  const float x0 = rect ? rect->anchoredPosition().x : 0;
  // Puts the light back at its starting x. Without it the second sweep would begin at x0 + 900,
  // its own target, and nothing would move.
  auto jumpBack = [glow, x0] {
    if (RectTransform* r = glow ? RectTransform::Of(*glow) : nullptr) {
      r->SetAnchoredPosition({x0, r->anchoredPosition().y});
    }
  };
  lightSeq.Kill();
  lightSeq = Sequence::Create();
  lightSeq.AppendInterval(2);
  lightSeq.Append(AnchorX(glow, x0 + 900, 1));
  lightSeq.AppendCallback(jumpBack);
  lightSeq.AppendInterval(2);
  lightSeq.Append(AnchorX(glow, x0 + 900, 1));
  lightSeq.AppendCallback(jumpBack);
  lightSeq.SetLoops(-1);
  lightSeq.SetUpdate(UpdateType::kUnscaled);
  lightSeq.SetLink([self = Ref<NewJobTitleDialog>(this)] { return self.alive(); });
}

void NewJobTitleDialog::Dispose() {
  if (Button* b = okBtn.get()) b->onClick().RemoveListener(this, &NewJobTitleDialog::OnOk);
  // The sequence loops without end, so it has to be stopped here.
  lightSeq.Kill();
  IpadAdaptedDialogBaseT<LevelClearDialogContext>::Dispose();
}

void NewJobTitleDialog::RegisterTemplate() {
  RegisterDialog<NewJobTitleDialog>(
      DialogNames::NewJobTitleDialog, DialogOptions::Modal("New job title!", false),
      [](DialogFrame& frame, NewJobTitleDialog& d) {
        SceneObject* picture = frame.AddBlock("Picture", 420);
        Image* woman = UiKit::Panel(picture, "Woman", {320, 420}, "Sprites/card");
        d.woman = woman;
        SceneObject* glow = UiKit::Node("SwipeLight", picture, {120, 420});
        // The sweep adds 900 to this x, so the light travels from -450 to 450 and clears the
        // 320-wide picture on both sides.
        RectTransform::Of(*glow)->SetAnchoredPosition({-450, 0});
        d.swipeLight = glow;
        d.jobTitle = frame.AddText("", TextStyle::kTitle);
        d.okBtn = frame.AddButton("OK");
      });
}

}  // namespace qv
