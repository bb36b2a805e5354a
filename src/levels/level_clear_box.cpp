/*
 * Builds the chest and plays its opening as one timed sequence. Init must run before OpenBox,
 * because it records where the cards belong and then hides them at the chest. OpenBox draws the
 * reward, credits the chips at once and lays out the flights, the progress count, the coin payment
 * and the final callback on a single time line. The coins are paid late, so a flag shared by
 * GrantCoins and OnDestroy makes sure one of the two pays them, and not both.
 */
#include "levels/level_clear_box.h"

#include <algorithm>
#include <string>

#include "core/player/user_items.h"
#include "economy/add_credits_action.h"
#include "economy/wallpaper_manager.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "services/images/web_raw_image.h"
#include "ui/audio/sound_helper.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// Passes a null object through as a null group, so callers need one check for both cases.
CanvasGroup* GroupOf(SceneObject* o) { return o ? o->GetComponent<CanvasGroup>() : nullptr; }

// Puts a card at the chest with no size and no opacity, the state from which Fly brings it out.
// The z scale stays 1 because the cards are flat.
void Park(SceneObject* card, Vector3 at) {
  if (!card) return;
  card->transform().SetLocalPosition(at);
  card->transform().SetLocalScale({0, 0, 1});
  if (CanvasGroup* g = GroupOf(card)) g->SetAlpha(0);
}

// A card's flight from the box: move, grow with a small overshoot and fade in, together.
void Fly(Sequence& s, float at, SceneObject* card, Vector3 to) {
  // A missing card adds nothing to the sequence; the caller's times are computed apart from it and
  // stay the same.
  if (!card) return;
  Transform& t = card->transform();
  s.Insert(at, DOLocalMove(t, to, 0.6f));
  s.Insert(at, DOScale(t, 1.f, 0.6f).SetEase(Ease::kOutBack));
  if (CanvasGroup* g = GroupOf(card)) s.Insert(at, DOFade(*g, 1, 0.6f));
}

SceneObject* Card(SceneObject* parent, const char* name, Vector2 size, Vector2 at) {
  SceneObject* card = UiKit::Node(name, parent, size);
  RectTransform::Of(*card)->SetAnchoredPosition(at);
  // The group is what Park and Fly fade. It lets touches through, as the face does, so a card
  // lying over the dialog's buttons does not swallow a press.
  card->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  Image* face = card->AddComponent<Image>();
  face->SetSpritePath("Sprites/card");
  face->SetType(Image::Type::kSliced);
  face->SetRaycastTarget(false);
  return card;
}

Text* CardText(SceneObject* parent, const char* name, Vector2 size, Vector2 at, TextStyle style) {
  Text* t = UiKit::Label(parent, name, "", style, size);
  RectTransform::Of(*t->gameObject())->SetAnchoredPosition(at);
  t->SetRaycastTarget(false);
  return t;
}

SceneObject* BuildTemplate(SceneObject* parent) {
  SceneObject* root = UiKit::Node("LevelClearBox", parent);
  UiKit::Stretch(root);
  auto* box = root->AddComponent<LevelClearBox>();

  // The backdrop darkens the dialog while the chest opens; the dialog's buttons stay usable.
  Image* backdrop = UiKit::Dim(root, Style::kOverlay.WithAlpha(0));
  backdrop->gameObject()->SetName("Bg");
  backdrop->SetRaycastTarget(false);
  box->bg = Ref<Image>(backdrop);

  SceneObject* chest = UiKit::Node("Box", root, {360, 360});
  RectTransform::Of(*chest)->SetAnchoredPosition({0, 160});
  // The small starting size from which OpenBox grows the chest to 0.9.
  chest->transform().SetLocalScale({0.4f, 0.4f, 1});
  Image* chestImage = chest->AddComponent<Image>();
  chestImage->SetSpritePath("Sprites/shop_chest");
  chestImage->SetRaycastTarget(false);
  box->boxRectTransform = Ref<SceneObject>(chest);
  box->boxImage = Ref<Image>(chestImage);

  SceneObject* burst = UiKit::Node("OpenBurst", chest, {0, 0});
  ParticleSystem* p = burst->AddComponent<ParticleSystem>();
  // The burst waits for the callback in OpenBox that swaps the chest picture. With a rate of 0,
  // the 36 particles of the single burst are all it emits.
  p->SetPlayOnAwake(false);
  p->SetLoop(false);
  p->SetDuration(0.3f);
  p->SetStartLifetime({0.5f, 1.0f});
  p->SetStartSpeed({3.f, 7.f});
  p->SetStartSize({0.15f, 0.35f});
  p->SetStartColor(Style::kCoinGold, Style::kCoinGoldLight);
  p->SetColorOverLifetime(Style::kCoinGold, Style::kCoinGoldLight.WithAlpha(0));
  p->SetRateOverTime(0);
  p->AddBurst(0, 36);
  p->SetShape(ParticleShape::kCircle);
  p->SetShapeRadius(0.6f);
  p->SetSpritePath("Sprites/star");
  p->SetSortingOrder(30);
  box->openParticleSystem = Ref<ParticleSystem>(p);

  SceneObject* coins = Card(root, "CoinCard", {300, 300}, {-180, -280});
  Image* coin = UiKit::Node("Icon", coins, {150, 150})->AddComponent<Image>();
  RectTransform::Of(*coin->gameObject())->SetAnchoredPosition({0, 40});
  coin->SetSpritePath("Sprites/shop_coins");
  coin->SetRaycastTarget(false);
  Text* count = CardText(coins, "Count", {280, 80}, {0, -90}, TextStyle::kCount);
  count->SetColor(Style::kCoinGoldDark);
  box->coinsContainer = Ref<SceneObject>(coins);
  box->coinCountText = Ref<Text>(count);

  SceneObject* paper = Card(root, "WallPaperCard", {300, 300}, {180, -280});
  SceneObject* thumb = UiKit::Node("Thumbnail", paper, {200, 150});
  RectTransform::Of(*thumb)->SetAnchoredPosition({0, 55});
  box->wallPaperThumbail = Ref<WebRawImage>(thumb->AddComponent<WebRawImage>());
  box->chipCountText =
      Ref<Text>(CardText(paper, "ChipCount", {140, 56}, {80, 110}, TextStyle::kCount));
  SceneObject* bar = UiKit::Node("Progress", paper, {LevelClearBox::maxSize, 44});
  RectTransform::Of(*bar)->SetAnchoredPosition({0, -70});
  Image* track = bar->AddComponent<Image>();
  track->SetSpritePath("Sprites/progress_bg");
  track->SetType(Image::Type::kSliced);
  track->SetRaycastTarget(false);
  SceneObject* mask = UiKit::Node("Mask", bar, {LevelClearBox::minSize, 44});
  RectTransform* maskRect = RectTransform::Of(*mask);
  // Anchor and pivot both sit on the left edge, so when SetProgress changes the width the fill
  // grows to the right and its left end stays put.
  maskRect->SetAnchors({0, 0.5f}, {0, 0.5f});
  maskRect->SetPivot({0, 0.5f});
  maskRect->SetAnchoredPosition({0, 0});
  Image* fill = mask->AddComponent<Image>();
  fill->SetSpritePath("Sprites/progress_fill");
  fill->SetType(Image::Type::kSliced);
  fill->SetRaycastTarget(false);
  box->progressMask = Ref<SceneObject>(mask);
  Text* progress = CardText(bar, "Text", {LevelClearBox::maxSize, 44}, {0, 0}, TextStyle::kCaption);
  progress->SetColor(Style::kTextLight);
  box->progressText = Ref<Text>(progress);
  SceneObject* full = UiKit::Node("Full", paper, {120, 120});
  RectTransform::Of(*full)->SetAnchoredPosition({110, 100});
  Image* fullImage = full->AddComponent<Image>();
  fullImage->SetSpritePath("Sprites/star");
  fullImage->SetColor(Style::kSuccess);
  fullImage->SetRaycastTarget(false);
  full->SetActive(false);
  box->fullProImg = Ref<SceneObject>(full);
  box->wallPaperContainer = Ref<SceneObject>(paper);

  // Cards start from the chest's own place. The centre spot lies midway between the two cards (x
  // -180 and 180) at their height, for an opening that deals a single card.
  box->startPosition = chest->transform().localPosition();
  box->cardCenterPosition = Vector3(0, -280, 0);
  return root;
}

}  // namespace

// Has to run before Create, which finds the template by the same name.
void LevelClearBox::RegisterTemplate() { SceneManager::RegisterTemplate(kTemplate, BuildTemplate); }

LevelClearBox* LevelClearBox::Create(SceneObject* parent) {
  SceneObject* made = SceneManager::InstantiateTemplate(kTemplate, parent);
  if (!made) {
    Log::Once("level-clear-box:none",
              std::string("level clear: no \"") + kTemplate + "\" template");
    return nullptr;
  }
  return made->GetComponent<LevelClearBox>();
}

void LevelClearBox::Init() {
  // The cards' own places must be read before Park overwrites them. A second Init would record the
  // chest's place instead, and the cards would then fly nowhere.
  if (SceneObject* c = wallPaperContainer.get()) wallPaper1Origin = c->transform().localPosition();
  if (SceneObject* c = coinsContainer.get()) coinOrigin = c->transform().localPosition();
  Park(wallPaperContainer.get(), startPosition);
  Park(coinsContainer.get(), startPosition);
  // The wallpaper card stays inactive until OpenBox has chips to show on it.
  if (SceneObject* c = wallPaperContainer.get()) c->SetActive(false);
  if (SceneObject* f = fullProImg.get()) f->SetActive(false);
}

void LevelClearBox::SetProgress(float value) {
  if (!wallpaper_) return;
  const int max = wallpaper_->maxProgress;
  // A wallpaper without pieces reads as complete rather than dividing by zero.
  const float share = max > 0 ? std::clamp(value / static_cast<float>(max), 0.f, 1.f) : 1.f;
  if (Text* t = progressText.get()) {
    t->SetText(std::to_string(static_cast<int>(value + 0.5f)) + "/" + std::to_string(max));
  }
  if (SceneObject* m = progressMask.get()) {
    // The height is written back unchanged; the width alone carries the progress.
    RectTransform* rt = RectTransform::Of(*m);
    rt->SetSizeDelta({share * (maxSize - minSize) + minSize, rt->sizeDelta().y});
  }
}

// A wallpaper of the themes that can still take chips, if any.
std::optional<ChestWallpaper> LevelClearBox::RewardWallPaper() {
  std::shared_ptr<WallPaperInfo> paper = WallpaperManager::Instance().GetRewardWallPaper();
  if (!paper) return std::nullopt;
  return ChestWallpaper{paper->id, paper->currentProgress(), paper->maxProgress,
                        paper->thumbnailUrl};
}

void LevelClearBox::OpenBox(int coins, bool skipDelay, Action callback) {
  coins_ = std::max(coins, 0);
  // With no coins there is nothing to pay, so the flag starts as done and OnDestroy credits
  // nothing.
  coinsGranted_ = coins_ == 0;
  chips_ = 0;
  wallpaper_.reset();
  if (Text* t = coinCountText.get()) t->SetText("+ " + std::to_string(coins_));

  const int draw = Random::Global().Range(0, 100);
  // The draw runs from 0 to 99, so 51 to 99 pass: 49 cases in 100. Passing still gives no chips
  // when no wallpaper can take them.
  if (draw > kWallpaperChanceAbove) {
    if (std::optional<ChestWallpaper> paper = RewardWallPaper()) {
      const int lacking = paper->maxProgress - paper->currentProgress;
      // The upper bound is exclusive, hence the + 1: 2, 3 or 4 chips are drawn.
      const int drawn = Random::Global().Range(kMinChips, kMaxChips + 1);
      // Never more than the wallpaper lacks: at 39 of 40 a draw of 3 gives 1 chip. A full
      // wallpaper gives 0 and is dropped, so wallpaper_ is set exactly when chips_ is above 0.
      chips_ = std::min(drawn, lacking);
      if (chips_ > 0)
        wallpaper_ = paper;
      else
        chips_ = 0;
    }
  }
  // Both ends of the count are fixed before the chips are credited, so the card can count from the
  // old value to the new one afterwards.
  const int oldProgress = wallpaper_ ? wallpaper_->currentProgress : 0;
  const int newProgress = oldProgress + chips_;
  if (wallpaper_) {
    SetProgress(static_cast<float>(oldProgress));
    if (SceneObject* c = wallPaperContainer.get()) c->SetActive(true);
    if (WebRawImage* w = wallPaperThumbail.get()) w->SetWebSprite(wallpaper_->thumbnailUrl);
    if (Text* t = chipCountText.get()) t->SetText("X " + std::to_string(chips_));
    // The chips are credited before the animation starts, unlike the coins, so closing the dialog
    // early does not cost the player any.
    WallpaperManager::Instance().CollectChip(wallpaper_->id, chips_);
  }

  // An earlier opening still running would move the same objects, so it ends first.
  seq.Kill();
  seq = Sequence::Create();
  const Ref<LevelClearBox> self(this);
  const float t0 = skipDelay ? 0.f : 0.5f;
  if (SceneObject* b = boxRectTransform.get()) {
    seq.Insert(t0, DOScale(b->transform(), 0.9f, 0.8f).SetEase(Ease::kOutBack));
  }
  if (Image* backdrop = bg.get()) seq.Insert(t0, DOFade(*backdrop, 0.7f, 0.6f));
  // The chest opens half a second after it has grown: at 1.8 s, or at 1.3 s with skipDelay.
  const float opened = t0 + 0.8f + 0.5f;
  seq.InsertCallback(opened, [self] {
    if (!self) return;
    if (Image* i = self->boxImage.get()) i->SetSpritePath(self->openedBox);
    if (ParticleSystem* p = self->openParticleSystem.get()) p->Play();
    SoundHelper::PlaySound("anim_chest_landing");
  });
  // Example with coins, chips and the delay: the chest opens at 1.8, the coin card lands at 2.4,
  // the wallpaper card flies until 3.0 and counts from 3.2 to 3.8, the coins are paid at 4.3 and
  // the callback runs at 4.6. With coins alone the payment comes at 3.4 and the callback at 3.7.
  float landed = opened;
  float end = opened;
  if (coins_ > 0) {
    // A lone coin card takes the centre, but with skipDelay it keeps its own place on the left.
    const bool alone = !skipDelay && chips_ == 0;
    Fly(seq, opened, coinsContainer.get(), alone ? cardCenterPosition : coinOrigin);
    landed = opened + 0.6f;
    end = landed + 0.5f;
  }
  if (chips_ > 0) {
    // The second card leaves when the first has landed. Without coins landed still equals opened,
    // so this card leaves as the chest opens and takes the centre.
    Fly(seq, landed, wallPaperContainer.get(), coins_ > 0 ? wallPaper1Origin : cardCenterPosition);
    const float counting = landed + 0.6f + 0.2f;
    seq.Insert(counting, DOFloat(
                             *this, [oldProgress] { return static_cast<float>(oldProgress); },
                             [self](float v) {
                               if (self) self->SetProgress(v);
                             },
                             static_cast<float>(newProgress), 0.6f));
    const bool complete = wallpaper_ && newProgress >= wallpaper_->maxProgress;
    seq.InsertCallback(counting + 0.6f, [self, complete, newProgress] {
      if (!self) return;
      // Sets the exact end value once more, so the card does not depend on the last step of the
      // count.
      self->SetProgress(static_cast<float>(newProgress));
      if (SceneObject* f = self->fullProImg.get()) f->SetActive(complete);
    });
    end = std::max(end, counting + 0.6f);
  }
  end += 0.5f;
  if (coins_ > 0) {
    seq.InsertCallback(end, [self] {
      if (self) self->GrantCoins();
    });
    end += 0.3f;
  }
  // Last on the time line, after the coins have been paid, so the caller may hide the chest from
  // here. An empty callback is allowed.
  seq.InsertCallback(end, [self, callback = std::move(callback)] {
    if (self && callback) callback();
  });
  seq.SetLink([self] { return self.alive(); });
}

// Pays once. The flag is set before the call, so OnDestroy no longer pays, even if the box goes
// away while the coins are still flying. They start from the coin card, or from the box itself
// without one.
void LevelClearBox::GrantCoins() {
  if (coinsGranted_) return;
  coinsGranted_ = true;
  Vector3 from = coinsContainer ? coinsContainer->transform().position() : transform().position();
  AddCreditsAction::AddCredits(coins_, from, nullptr, nullptr, false);
}

void LevelClearBox::OnDestroy() {
  // Stopped first, so that no callback of the sequence can still grant what is credited below.
  seq.Kill();
  // Closed before the coins flew: they are still the player's.
  if (!coinsGranted_) {
    coinsGranted_ = true;
    UserItems::AddCredits(coins_, true, true);
  }
}

}  // namespace qv
