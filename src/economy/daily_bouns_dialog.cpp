/*
 * Runs the egg bonus: nine cards are dealt into a grid, one is smashed, and the claim pays what it
 * held. The clicked card draws the reward itself and sends two events, first the reward and then
 * its index. The dialog keeps both, locks the other cards and later opens them with the remaining
 * rewards. Card and dialog play separate sequences whose delays line up with one another, so a
 * change to one length has to be checked against the rest.
 */
#include "economy/daily_bouns_dialog.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/events/event_names.h"
#include "core/util/app_globals.h"
#include "core/util/collection_ext.h"
#include "economy/add_credits_action.h"
#include "economy/add_landing_reward_action.h"
#include "economy/ports.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "services/analytics/behavior_log.h"
#include "services/images/web_raw_image.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// Also the number of cards, one picture to each. BuildCardPoints lays out three rows of three, so
// the two must change together.
constexpr int kEggPictures = 9;
constexpr Vector2 kHammerPlace = {78, 112};
constexpr float kRestTilt = -40;
constexpr int kShards = 8;

float Rand(float lo, float hi) { return Random::Global().Range(lo, hi); }
int RandInt(int lo, int hiExclusive) { return Random::Global().Range(lo, hiExclusive); }

// These helpers turn an unset or vanished reference into null or into no action, so callers can
// leave out parts of a card's layout.
RectTransform* Rt(SceneObject* o) { return o ? RectTransform::Of(*o) : nullptr; }
template <class C>
RectTransform* Rt(const Ref<C>& c) {
  C* p = c.get();
  return p ? RectTransform::Of(*p->gameObject()) : nullptr;
}
template <class C>
SceneObject* Obj(const Ref<C>& c) {
  C* p = c.get();
  return p ? p->gameObject() : nullptr;
}
// A SceneObject is already the object wanted, not a component sitting on one, so these plain
// overloads take it instead of the templates.
SceneObject* Obj(const Ref<SceneObject>& o) { return o.get(); }
RectTransform* Rt(const Ref<SceneObject>& o) { return Rt(o.get()); }

template <class C>
void SetActive(const Ref<C>& c, bool on) {
  if (SceneObject* o = Obj(c)) o->SetActive(on);
}

void SetText(const Ref<Text>& t, const std::string& value) {
  if (Text* text = t.get()) text->SetText(value);
}

// A canvas of its own above the dialog's, on the dialog's sorting layer.
Canvas* OwnCanvas(SceneObject* o, int order) {
  // The search starts at the parent because the object may already carry a canvas, which must not
  // be taken for the outer one.
  Transform* up = o->transform().parent();
  const Canvas* outer = up ? up->gameObject()->GetComponentInParent<Canvas>() : nullptr;
  Canvas* c = o->GetComponent<Canvas>();
  // Existing components are reused, so a second call on the same object only updates its layer and
  // order.
  if (!c) c = o->AddComponent<Canvas>();
  if (outer) c->SetSortingLayerName(outer->sortingLayerName());
  c->SetOverrideSorting(true);
  c->SetSortingOrder(order);
  if (!o->GetComponent<GraphicRaycaster>()) o->AddComponent<GraphicRaycaster>();
  return c;
}

std::string Progress(int value, int maximum) {
  return std::to_string(value) + "/" + std::to_string(maximum);
}

}  // namespace

// ---- DailyBounsCardAnim ----

DailyBounsCardAnim* DailyBounsCardAnim::Build(SceneObject* parent, std::string name) {
  SceneObject* root = UiKit::Node(std::move(name), parent, kCardSize);
  auto* card = root->AddComponent<DailyBounsCardAnim>();
  for (int i = 0; i < kEggPictures; ++i) {
    // The picture number given to SetEggSprite is an index into this list, from 0 to 8.
    card->eggSprites.push_back("Sprites/egg_" + std::to_string(i));
  }

  // The glow behind a revealed reward, turning slowly.
  Image* rays = UiKit::Picture(root, "LightBg", "Sprites/egg_rays", {340, 340}, kEggPlace);
  // Invisible at first; the last step of PlayShowRewardAnim fades the rays in.
  rays->SetAlpha(0);
  card->lightBg = Ref<Image>(rays);

  Image* egg = UiKit::Picture(root, "GoldenEgg", card->eggSprites[0], {170, 214}, kEggPlace);
  egg->SetRaycastTarget(true);
  card->goldenEgg = Ref<Image>(egg);
  card->myButton = Ref<Button>(egg->gameObject()->AddComponent<Button>());

  // The reward card that pops out of the egg.
  SceneObject* reward = UiKit::Node("Card", root, {220, 250});
  RectTransform::Of(*reward)->SetAnchoredPosition({0, 10});
  card->cardGroup = Ref<CanvasGroup>(reward->AddComponent<CanvasGroup>());
  // The reward card lies over the egg even while it is invisible, so it must let taps through to
  // the egg's button.
  card->cardGroup->SetBlocksRaycasts(false);
  UiKit::Picture(reward, "Back", "Sprites/egg_reward_card", {220, 250});

  SceneObject* other = UiKit::Node("Other", reward, {220, 250});
  card->otherRewardContainer = Ref<SceneObject>(other);
  card->rewardImage =
      Ref<Image>(UiKit::Picture(other, "RewardImage", "Sprites/shop_coins", {130, 120}, {0, 30}));
  card->rewardCount = Ref<Text>(
      UiKit::PlacedLabel(other, "RewardCount", TextStyle::kCount, {200, 64}, {0, -76}, 52));
  card->rewardCount->SetColor(Style::kCoinGoldDark);
  SceneObject* badge = UiKit::Node("Subscript", other, {64, 64});
  RectTransform::Of(*badge)->SetAnchoredPosition({78, 96});
  badge->AddComponent<Image>()->SetSpritePath("Sprites/red_dot");
  card->subscript = Ref<SceneObject>(badge);

  SceneObject* paper = UiKit::Node("WallPaper", reward, {220, 250});
  card->wallPaperContainer = Ref<SceneObject>(paper);
  SceneObject* thumb = UiKit::Node("Thumbail", paper, {150, 150});
  RectTransform::Of(*thumb)->SetAnchoredPosition({0, 36});
  card->thumbail = Ref<WebRawImage>(thumb->AddComponent<WebRawImage>());
  card->chipImg =
      Ref<Image>(UiKit::Picture(paper, "ChipImg", "Sprites/wallpaper_chip", {64, 64}, {-40, -56}));
  card->chipCount = Ref<Text>(
      UiKit::PlacedLabel(paper, "ChipCount", TextStyle::kCount, {110, 56}, {30, -56}, 44));
  SceneObject* progress = UiKit::Node("Progress", paper, {190, 36});
  RectTransform::Of(*progress)->SetAnchoredPosition({0, -100});
  card->progressGroup = Ref<SceneObject>(progress);
  UiKit::Picture(progress, "Track", "Sprites/progress_bg", {190, 30});
  Image* fill = UiKit::Picture(progress, "ProMask", "Sprites/progress_fill", {card->minSize, 30});
  RectTransform* fill_rt = RectTransform::Of(*fill->gameObject());
  // Anchored and pivoted at the left edge, so a change of width moves only the right end of the
  // bar.
  fill_rt->SetAnchors({0, 0.5f}, {0, 0.5f});
  fill_rt->SetPivot({0, 0.5f});
  fill_rt->SetAnchoredPosition({5, 0});
  card->proMask = Ref<Image>(fill);
  card->proIcon = Ref<Image>(
      UiKit::Picture(progress, "ProIcon", "Sprites/wallpaper_chip", {44, 44}, {-100, 0}));
  card->progressTxt = Ref<Text>(
      UiKit::PlacedLabel(progress, "ProgressTxt", TextStyle::kCaption, {190, 36}, {0, 0}, 26));
  card->fullProImg =
      Ref<Image>(UiKit::Picture(progress, "FullProImg", "Sprites/star", {48, 48}, {100, 0}));
  card->fullProImg->gameObject()->SetActive(false);

  // The flash of the smash.
  SceneObject* light = UiKit::Node("LightParent", root, {260, 260});
  RectTransform::Of(*light)->SetAnchoredPosition(kEggPlace);
  card->lightParent = Ref<SceneObject>(light);
  card->lightGroup = Ref<CanvasGroup>(light->AddComponent<CanvasGroup>());
  Image* glow = UiKit::Picture(light, "Glow", "Sprites/egg_glow", {260, 260});
  (void)glow;
  card->LightRing =
      Ref<Image>(UiKit::Picture(light, "LightRing", "Sprites/ring_highlight", {260, 260}));
  card->LightRing->SetColor(Style::kCoinGoldLight);

  SceneObject* shards = UiKit::Node("EggParticles", root, {10, 10});
  RectTransform::Of(*shards)->SetAnchoredPosition(kEggPlace);
  for (int i = 0; i < kShards; ++i) {
    UiKit::Picture(shards, "Shard" + std::to_string(i), "Sprites/egg_shard", {44, 44});
  }
  // Hidden until PlayEggParticles switches the shards on.
  shards->SetActive(false);
  card->goldenEggParticles = Ref<SceneObject>(shards);

  Image* hammer = UiKit::Picture(root, "Hammer", "Sprites/hammer", {150, 150}, kHammerPlace);
  hammer->transform().SetLocalEulerAngles({0, 0, kRestTilt});
  hammer->gameObject()->SetActive(false);
  card->hammer = Ref<Image>(hammer);
  return card;
}

// Throws the shards outwards from the egg's place, spread around a circle. `reach` is the rough
// distance in layout units: 170 for the smashed egg and 110 for the others.
void DailyBounsCardAnim::PlayEggParticles(float reach) {
  SceneObject* shards = goldenEggParticles.get();
  if (!shards) return;
  shards->SetActive(true);
  // With no shards the loop below does not run, so the division by n is never reached with 0.
  const int n = shards->transform().childCount();
  for (int i = 0; i < n; ++i) {
    Transform* shard = shards->transform().GetChild(i);
    auto* image = shard->gameObject()->GetComponent<Image>();
    RectTransform* rt = RectTransform::Of(*shard->gameObject());
    // Old tweens are stopped before the reset; one left running would go on moving the shard away
    // from its starting values.
    DOKill(*shard);
    rt->SetAnchoredPosition({0, 0});
    shard->SetLocalScale({1, 1, 1});
    if (image) image->SetAlpha(1);
    // Eight shards stand 45 degrees apart. A jitter of up to 15 degrees each way still leaves at
    // least 15 degrees between neighbours.
    const float angle = (360.f / n) * i + Rand(-15, 15);
    // A reach of 170 gives distances from 127.5 to 187.
    const float distance = reach * Rand(0.75f, 1.1f);
    const Vector2 to = {distance * std::cos(angle * kDeg2Rad),
                        distance * std::sin(angle * kDeg2Rad)};
    LinkTo(DOAnchorPos(*rt, to, 0.55f).SetEase(Ease::kOutQuad), *this);
    LinkTo(DOLocalRotate(*shard, {0, 0, Rand(-240, 240)}, 0.55f, RotateMode::kFastBeyond360),
           *this);
    LinkTo(DOScale(*shard, 0.4f, 0.55f).SetEase(Ease::kInQuad), *this);
    if (image) LinkTo(DOFade(*image, 0, 0.55f).SetEase(Ease::kInQuad), *this);
  }
}

void DailyBounsCardAnim::SetOrder(int order) {
  if (Canvas* c = myCanvas.get()) c->SetSortingOrder(base_order_ + order);
}

void DailyBounsCardAnim::Init(int index, int eggPicture) {
  cardIndex = index;
  if (CanvasGroup* g = cardGroup.get()) {
    // The reward card stays transparent and at zero scale until PlayShowRewardAnim or
    // ShowEggReward brings it up.
    g->SetAlpha(0);
    g->transform().SetLocalScale({0, 0, 1});
  }
  SetActive(subscript, false);
  // The card draws above its dialog; the dialog's canvas order is the base.
  const Canvas* parent_canvas = gameObject()->GetComponentInParent<Canvas>();
  // Has to be read before OwnCanvas gives the card a canvas, or the search could find the card's
  // own order instead of the dialog's.
  base_order_ = parent_canvas ? parent_canvas->sortingOrder() : 0;
  myCanvas = Ref<Canvas>(OwnCanvas(gameObject(), base_order_ + DailyBounsDialog::kCardOrder));
  // The resting place from which PlayHammerAnim measures its swings.
  if (RectTransform* h = Rt(hammer)) hammerPos = h->anchoredPosition();
  SetEggSprite(eggPicture);
  if (SceneObject* l = lightParent.get()) l->transform().SetLocalScale({0, 0, 1});
  if (CanvasGroup* g = lightGroup.get()) g->SetAlpha(1);
  if (Button* b = myButton.get()) {
    // Cleared first, so that calling Init again does not leave two handlers drawing two rewards on
    // one tap.
    b->onClick().RemoveAllListeners();
    const Ref<DailyBounsCardAnim> self(this);
    b->onClick().AddListener([self] {
      if (DailyBounsCardAnim* c = self.get()) c->OnEggClicked();
    });
  }
}

void DailyBounsCardAnim::SetEggSprite(int picture) {
  Image* egg = goldenEgg.get();
  if (!egg || eggSprites.empty()) return;
  RectTransform* rt = RectTransform::Of(*egg->gameObject());
  // The egg keeps standing on the same spot whatever the picture's height.
  const Vector2 at = rt->anchoredPosition();
  const float old_height = rt->sizeDelta().y;
  // An out-of-range picture number falls back to the first or last sprite.
  egg->SetSpritePath(eggSprites[std::clamp(picture, 0, static_cast<int>(eggSprites.size()) - 1)]);
  egg->SetNativeSize();
  const float new_height = rt->sizeDelta().y;
  // Half the height difference keeps the bottom edge still with a centred pivot. Going from 214 to
  // 180 lowers the centre by 17, and the bottom stays at 107 below the old centre.
  rt->SetAnchoredPosition({at.x, at.y - (old_height - new_height) / 2});
  // The idle animation takes its moves from this corrected position, so it must be stored after
  // the shift.
  eggPos = rt->anchoredPosition();
}

void DailyBounsCardAnim::OnEggClicked() {
  // The draw comes first because it also fills the card's layout and sets rewardNum, which the
  // event below passes on.
  dailyEggRewardItem = DrawReward();
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::GET_DAILT_BONUS_REWARD,
                                                  dailyEggRewardItem, rewardNum);
  SetOrder(DailyBounsDialog::kPickedOrder);
  PlayShowRewardAnim();
  // Sent after the reward event because DailyBonusClicked looks up the drawn reward in order to
  // take it off the list for the other eggs.
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::IS_DAILY_BONUS_CLICKED, cardIndex);
  // The dialog disposes every card but the picked one, so the picked card has to drop its own tap
  // handler.
  if (Button* b = myButton.get()) b->onClick().RemoveAllListeners();
}

void DailyBounsCardAnim::SetProgress(int value, int maximum) {
  // The text shows the raw numbers while the bar is limited to its full width: 7 of 5 reads "7/5"
  // over a full bar.
  SetText(progressTxt, Progress(value, maximum));
  if (RectTransform* rt = Rt(proMask)) {
    // A maximum of zero or less gives an empty share, which also avoids dividing by zero.
    const float share = maximum > 0 ? std::clamp(value / static_cast<float>(maximum), 0.f, 1.f) : 0;
    // The share covers only the range between minSize and maxSize, so at 0 the bar still shows its
    // minSize stub.
    rt->SetSizeDelta({minSize + (maxSize - minSize) * share, rt->sizeDelta().y});
  }
}

void DailyBounsCardAnim::ShowChipLayout(const std::optional<WallpaperProgress>& paper, int chips) {
  // Without a wallpaper only the progress bar is hidden; the chip count is still shown.
  SetActive(progressGroup, paper.has_value());
  SetActive(wallPaperContainer, true);
  SetActive(otherRewardContainer, false);
  if (paper) {
    SetProgress(paper->currentProgress, paper->maxProgress);
    if (WebRawImage* t = thumbail.get()) t->SetWebSprite(paper->thumbnailUrl);
  }
  SetText(chipCount, "x " + std::to_string(chips));
}

// `spriteIndex` must be a valid place in rewardSprites; callers pass 0 for coins and 1 for hints.
void DailyBounsCardAnim::ShowItemLayout(int spriteIndex, int amount) {
  SetActive(progressGroup, false);
  SetActive(wallPaperContainer, false);
  SetActive(otherRewardContainer, true);
  if (Image* img = rewardImage.get()) {
    img->SetSpritePath(rewardSprites[spriteIndex]);
    img->SetNativeSize();
  }
  SetText(rewardCount, "+ " + std::to_string(amount));
}

EggReward DailyBounsCardAnim::DrawReward() {
  const EggReward reward = VideoRewardPolicy::GetEggReward();
  if (reward.type == EggRewardType::WallPaperChip) {
    // Kept on the card because OnClaimClicked credits the chips to this very wallpaper, the one
    // the player saw.
    paperInfo = DailyBonus::RewardWallPaper();
    ShowChipLayout(paperInfo, reward.chip);
    rewardNum = reward.chip;
    const Ref<DailyBounsCardAnim> self(this);
    frameSeq.Kill();
    frameSeq = Sequence::Create();
    // PlayShowRewardAnim, started right after the draw, takes 1.9 + 0.25 + 0.25 + 0.1 + 0.4 = 2.9
    // s, so the chip starts to fly just after the reveal is over.
    frameSeq.AppendInterval(3).AppendCallback([self] {
      if (DailyBounsCardAnim* c = self.get()) c->WallPaperCollectAnimation();
    });
  } else if (reward.type == EggRewardType::Coin) {
    ShowItemLayout(0, reward.coin);
    rewardNum = reward.coin;
  } else {
    ShowItemLayout(1, reward.hint);
    rewardNum = reward.hint;
  }
  return reward;
}

void DailyBounsCardAnim::PlayShowRewardAnim() {
  PlayHammerAnim();
  const Ref<DailyBounsCardAnim> self(this);
  showSeq.Kill();
  showSeq = Sequence::Create();
  // The hammer's last swing runs from 1.75 to 2.0 s in PlayHammerAnim, so the hit sound and the
  // flash at 1.9 s fall inside it.
  showSeq.AppendInterval(1.9f);
  showSeq.AppendCallback([] { SoundHelper::DailyBonusHammer(); });
  if (SceneObject* l = lightParent.get()) {
    showSeq.Append(DOScale(l->transform(), 1.5f, 0.25f).SetEase(Ease::kInQuad));
  }
  if (CanvasGroup* g = lightGroup.get()) {
    // Set right away, not as a step of the sequence, so the flash is already transparent during
    // the 1.9 s wait.
    g->SetAlpha(0);
    showSeq.Join(DOFade(*g, 1, 0.05f).SetEase(Ease::kInQuad));
  }
  if (Image* ring = LightRing.get()) {
    ring->SetAlpha(0);
    showSeq.Join(DOScale(ring->transform(), 0, 0.2f).SetEase(Ease::kInQuad));
    showSeq.Join(DOFade(*ring, 1, 0.12f).SetEase(Ease::kInQuad));
  }
  // Runs at about 2.15 s, when the flash is at its largest. The egg is swapped for the reward card
  // under it, which hides the change.
  showSeq.AppendCallback([self] {
    DailyBounsCardAnim* c = self.get();
    if (!c) return;
    c->PlayLightRotateAnim();
    if (CanvasGroup* g = c->cardGroup.get()) {
      g->SetAlpha(1);
      g->transform().SetLocalScale({1, 1, 1});
    }
    if (SceneObject* w = c->wallPaperContainer.get()) w->transform().SetLocalScale({0.8f, 0.8f, 1});
    if (Image* egg = c->goldenEgg.get()) egg->SetAlpha(0);
    c->PlayEggParticles(170);
  });
  if (SceneObject* l = lightParent.get()) {
    // Only now does the flash shrink and fade, uncovering the reward card.
    showSeq.Append(DOScale(l->transform(), 0, 0.25f).SetEase(Ease::kInQuad));
  }
  if (CanvasGroup* g = lightGroup.get()) showSeq.Join(DOFade(*g, 0, 0.25f).SetEase(Ease::kInQuad));
  showSeq.AppendInterval(0.1f);
  if (Image* rays = lightBg.get()) showSeq.Append(DOFade(*rays, 1, 0.4f));
  LinkTo(showSeq, *this);
}

void DailyBounsCardAnim::PlayHammerAnim() {
  Image* h = hammer.get();
  if (!h) return;
  RectTransform* rt = RectTransform::Of(*h->gameObject());
  Transform& t = h->transform();
  // A hammer sequence still running would pull on the same transform, so it is ended before the
  // new one is built.
  hammerSeq.Kill();
  hammerSeq = Sequence::Create();
  const Ref<Image> head = hammer;
  hammerSeq.AppendCallback([head] { SetActive(head, true); });
  // Every target is written relative to hammerPos rather than to the current place, so the hammer
  // ends where it began however often this plays.
  hammerSeq.Append(DOAnchorPos(*rt, hammerPos + Vector2(65, 85), 0.6f).SetEase(Ease::kInBack));
  hammerSeq.Join(DOLocalRotate(t, {0, 0, -100}, 0.6f).SetEase(Ease::kInBack));
  hammerSeq.Append(DOAnchorPos(*rt, hammerPos, 0.25f).SetEase(Ease::kOutQuad));
  hammerSeq.Join(DOLocalRotate(t, {0, 0, kRestTilt}, 0.25f).SetEase(Ease::kOutQuad));
  hammerSeq.AppendInterval(0.15f);
  // The wide backswing before the real blow. The 0.6, 0.25 and 0.15 s steps before it put its
  // start at 1.0 s and its end at 1.75 s.
  hammerSeq.Append(DOAnchorPos(*rt, hammerPos + Vector2(225, 230), 0.75f).SetEase(Ease::kInBack));
  hammerSeq.Join(DOLocalRotate(t, {0, 0, -145}, 0.75f).SetEase(Ease::kInBack));
  hammerSeq.AppendCallback([] { SoundHelper::DailyBonusHammerWave(); });
  hammerSeq.Append(DOAnchorPos(*rt, hammerPos, 0.25f).SetEase(Ease::kOutBack));
  hammerSeq.Join(DOLocalRotate(t, {0, 0, kRestTilt}, 0.25f).SetEase(Ease::kOutBack));
  // Hidden again at 2.0 s, shortly before the reward card appears.
  hammerSeq.AppendCallback([head] { SetActive(head, false); });
  LinkTo(hammerSeq, *this);
}

void DailyBounsCardAnim::PlayLightRotateAnim() {
  Image* rays = lightBg.get();
  if (!rays) return;
  Transform& t = rays->transform();
  rotateSeq.Kill();
  rotateSeq = Sequence::Create();
  // Two linear half turns make one full turn in 15 s. Since -360 degrees looks the same as 0, the
  // restart of the loop does not show.
  rotateSeq.Append(
      DOLocalRotate(t, {0, 0, -180}, 7.5f, RotateMode::kFastBeyond360).SetEase(Ease::kLinear));
  rotateSeq.Append(
      DOLocalRotate(t, {0, 0, -360}, 7.5f, RotateMode::kFastBeyond360).SetEase(Ease::kLinear));
  rotateSeq.SetLoops(-1);
  LinkTo(rotateSeq, *this);
}

void DailyBounsCardAnim::WallPaperCollectAnimation() {
  Image* chip = chipImg.get();
  Image* icon = proIcon.get();
  // Without a wallpaper there is no bar to fill, so the chip stays where it is.
  if (!chip || !icon || !paperInfo) return;
  Transform* parent = chip->transform().parent();
  if (!parent) return;
  const Vector3 from = chip->transform().localPosition();
  // The chip and the progress icon have different parents, so the icon's world position is
  // converted into the space the chip moves in.
  const Vector3 to = parent->InverseTransformPoint(icon->transform().position());
  Vector3 middle = (from + to) * 0.5f;
  // Pushes the middle point to the left so the path bends. From (-40, -56) to (-100, -100) the
  // middle is (-70, -78), and it becomes (-170, -78).
  middle.x -= 100;
  // The callback gets copies, so what it shows does not depend on later changes to paperInfo or
  // rewardNum.
  const WallpaperProgress paper = *paperInfo;
  const int chips = rewardNum;
  const Ref<DailyBounsCardAnim> self(this);
  RectTransform* icon_rt = RectTransform::Of(*icon->gameObject());
  // The chip ends at the icon's visible size, its scale included: with a scale of 1 it shrinks
  // from 64 to 44.
  const Vector2 icon_size = icon_rt->sizeDelta() * icon->transform().localScale().x;
  frameSeq.Kill();
  frameSeq = Sequence::Create();
  frameSeq.Append(DOLocalPath(chip->transform(), {from, middle, to}, 1, PathType::kCatmullRom, 10));
  if (Text* count = chipCount.get()) frameSeq.Join(DOScale(count->transform(), 0, 0.5f));
  frameSeq.Join(DOSizeDelta(*RectTransform::Of(*chip->gameObject()), icon_size, 1));
  frameSeq.AppendCallback([self, paper, chips] {
    DailyBounsCardAnim* c = self.get();
    if (!c) return;
    // Limited to the maximum for display: 3 of 5 plus 4 chips shows 5/5.
    const int m = std::clamp(paper.currentProgress + chips, 0, paper.maxProgress);
    SetText(c->progressTxt, Progress(m, paper.maxProgress));
    if (RectTransform* rt = Rt(c->proMask)) {
      const float share = paper.maxProgress > 0 ? m / static_cast<float>(paper.maxProgress) : 0;
      // The flight has reached its last step here, so its field can be reused. Keeping the bar's
      // growth in frameSeq lets Dispose stop it too.
      c->frameSeq = Sequence::Create();
      c->frameSeq.Append(
          DOSizeDelta(*rt, {c->minSize + (c->maxSize - c->minSize) * share, rt->sizeDelta().y}, 1));
      // The full mark follows what is stored: the chips are stored only at the claim.
      const bool stored_full = paper.maxProgress > 0 && paper.currentProgress >= paper.maxProgress;
      const Ref<Image> full = c->fullProImg;
      c->frameSeq.AppendCallback([full, stored_full] { SetActive(full, stored_full); });
      LinkTo(c->frameSeq, *c);
    }
  });
  LinkTo(frameSeq, *this);
}

// Opens an egg that was not picked, without hammer or flash. The dialog has already disposed the
// card by then, so its idle movement is stopped and its tap handler gone.
void DailyBounsCardAnim::ShowEggReward(int hint, int coin, int chip, EggRewardType type) {
  if (CanvasGroup* g = cardGroup.get()) {
    g->SetAlpha(1);
    g->transform().SetLocalScale({1, 1, 1});
  }
  if (Image* egg = goldenEgg.get()) egg->SetAlpha(0);
  PlayEggParticles(110);
  if (SceneObject* w = wallPaperContainer.get()) w->transform().SetLocalScale({1, 1, 1});
  if (type == EggRewardType::Hint) {
    ShowItemLayout(1, hint);
  } else if (type == EggRewardType::Coin) {
    ShowItemLayout(0, coin);
  } else {
    const auto paper = DailyBonus::RewardWallPaper();
    ShowChipLayout(paper, chip);
    // Must follow ShowChipLayout, which turns the progress bar on whenever a wallpaper exists;
    // these chips are not won, so no progress is shown.
    SetActive(progressGroup, false);
  }
  eggRewardItem = {hint, coin, chip, type};
  // The others pop in with a little bounce so the grid reads as one reveal.
  if (CanvasGroup* g = cardGroup.get()) {
    // Replaces the full scale set at the top as the starting point of the bounce.
    g->transform().SetLocalScale({0.6f, 0.6f, 1});
    LinkTo(DOScale(g->transform(), 1, 0.3f).SetEase(Ease::kOutBack), *this);
  }
}

// Plays one short wiggle and a rest, then calls itself again. Starting over instead of looping
// lets each round draw new random values and a new style.
void DailyBounsCardAnim::PlayCardIdleAnim() {
  Image* egg = goldenEgg.get();
  if (!egg) return;
  RectTransform* rt = RectTransform::Of(*egg->gameObject());
  Transform& t = egg->transform();
  const float shift = static_cast<float>(RandInt(10, 20));
  const float tilt = static_cast<float>(RandInt(4, 10));
  const float move = Rand(0.1f, 0.15f);
  const float turn = Rand(0.06f, 0.085f);
  const float pause = Rand(3, 5);
  // Targets are computed from the stored home position, not from where the egg is now, so small
  // errors cannot add up over many rounds.
  const Vector2 home = eggPos;
  Sequence seq = Sequence::Create();
  // An even choice between a sideways shake and a hop. The shake takes four steps of move / 1.5
  // and one of move / 3, three times `move` in total: 0.3 s when `move` is 0.1.
  if (RandInt(0, 2) == 0) {
    const float xs[4] = {-15, 15, -15, 15};
    const float zs[4] = {15, -15, 15, -15};
    for (int i = 0; i < 4; ++i) {
      seq.Append(DOAnchorPosX(*rt, home.x + xs[i], move / 1.5f).SetEase(Ease::kLinear));
      seq.Join(DOLocalRotate(t, {0, 0, zs[i]}, move / 1.5f).SetEase(Ease::kLinear));
    }
    seq.Append(DOAnchorPosX(*rt, home.x, move / 3).SetEase(Ease::kLinear));
    seq.Join(DOLocalRotate(t, {0, 0, 0}, move / 3).SetEase(Ease::kLinear));
  } else {
    seq.Append(DOAnchorPosY(*rt, home.y + shift, move));
    seq.Join(DOLocalRotate(t, {0, 0, tilt}, move));
    seq.Append(DOLocalRotate(t, {0, 0, 0}, turn));
    seq.Append(DOAnchorPosY(*rt, home.y, move));
    seq.Join(DOLocalRotate(t, {0, 0, -tilt}, move));
    seq.Append(DOLocalRotate(t, {0, 0, 0}, turn));
  }
  // The rest before the next round: with a pause of 4 s and a `move` of 0.1 it lasts 4.5 s.
  seq.AppendInterval(pause + 5 * move);
  const Ref<DailyBounsCardAnim> self(this);
  seq.AppendCallback([self] {
    if (DailyBounsCardAnim* c = self.get()) c->PlayCardIdleAnim();
  });
  idleSeq = seq;
  LinkTo(idleSeq, *this);
}

// Stops all movement and taps on the card but leaves its objects in place. The dialog also calls
// it on the eggs not picked, which are shown again later.
void DailyBounsCardAnim::Dispose() {
  for (Sequence* s : {&idleSeq, &showSeq, &frameSeq, &hammerSeq, &rotateSeq}) s->Kill();
  if (Image* egg = goldenEgg.get()) {
    RectTransform::Of(*egg->gameObject())->SetAnchoredPosition(kEggPlace);
    // A killed sequence leaves the egg tilted as it was in mid-wiggle, so it is set upright by
    // hand.
    egg->transform().SetLocalEulerAngles({0, 0, 0});
  }
  if (Button* b = myButton.get()) b->onClick().RemoveAllListeners();
  // The shards fly on tweens of their own that belong to none of the sequences above, so each has
  // to be stopped separately.
  if (SceneObject* shards = goldenEggParticles.get()) {
    for (int i = 0; i < shards->transform().childCount(); ++i)
      DOKill(*shards->transform().GetChild(i));
  }
}

// ---- DailyBounsDialog ----

int DailyBounsDialog::BaseOrder() const {
  const Canvas* c = GetComponent<Canvas>();
  return c ? c->sortingOrder() : 0;
}

void DailyBounsDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<DailyBounsDialogContext>::SetContext(context);
  auto& events = AppGlobals::EventDispatcher();
  events.AddEventListener(EventNames::GET_DAILT_BONUS_REWARD, this,
                          &DailyBounsDialog::OnRewardDrawn);
  events.AddEventListener(EventNames::IS_DAILY_BONUS_CLICKED, this,
                          &DailyBounsDialog::DailyBonusClicked);
  listening_ = true;
  if (RectTransform* rt = Rt(presentBg)) {
    // The final place is noted before the panel is moved 600 down; GetShowAnimation slides it back
    // up to this height.
    presentPos = rt->anchoredPosition();
    rt->SetAnchoredPosition(presentPos - Vector2(0, 600));
  }
  if (Image* m = mask.get()) m->SetAlpha(0);
  // The six hours count from opening, so a dialog closed without a claim uses up the offer as
  // well.
  DailyBonus::RecordShown();
  economy::ports().recordEggRewardDisabled();
  // TryOpenFromPlayButton checks this and does not offer the dialog again.
  AppGlobals::isShowDailyBounsDialog = true;

  std::vector<int> pictures(kEggPictures);
  // The numbers 0 to 8 are shuffled, so each egg picture appears exactly once, in random order.
  std::iota(pictures.begin(), pictures.end(), 0);
  CollectionExt::Shuffle(pictures);
  DailyBounsCardAnim* templ = cardAnim.get();
  SceneObject* view = viewRect.get();
  // The cards become siblings of the view, not its children, so a fade or scale of the view does
  // not carry over to them. Without a view or a parent for it they go under the dialog itself.
  SceneObject* parent =
      view && view->transform().parent() ? view->transform().parent()->gameObject() : gameObject();
  const Vector2 start = templ ? Rt(cardAnim)->anchoredPosition() : Vector2(0, 0);
  const float width = DailyBounsCardAnim::kCardSize.x;
  cardAnims.clear();
  for (int i = 0; i < kEggPictures; ++i) {
    DailyBounsCardAnim* card = DailyBounsCardAnim::Build(parent, "Card" + std::to_string(i));
    // Gives -1, 0 or 1. Cards with the same column start on top of each other, three to a pile,
    // and all at the template's height.
    const float column = static_cast<float>(i % 3 - 1);
    Rt(card->gameObject())->SetAnchoredPosition({start.x + column * width, start.y});
    cardAnims.emplace_back(card);
    // Needs the card to be in the dialog's tree already, because Init looks upwards for the canvas
    // its order is based on.
    card->Init(i, pictures[i]);
  }
  // The claim button sits above the mask that dims the eggs not picked.
  if (Button* b = claimButton.get()) {
    OwnCanvas(b->gameObject(), BaseOrder() + kClaimOrder);
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &DailyBounsDialog::OnClaimClicked);
  }
  // Must be done before the deal starts, since DealAnim skips any card that has no point.
  BuildCardPoints();
  BehaviorLog::recordUserBehavior("Egg_show", "", "");
}

void DailyBounsDialog::BuildCardPoints() {
  const Vector2 size = DailyBounsCardAnim::kCardSize;
  const float rows[3] = {kMiddleRowY + size.y + kRowGap, kMiddleRowY,
                         kMiddleRowY - size.y - kRowGap};
  const float columns[3] = {-(size.x + kColumnGap), 0, size.x + kColumnGap};
  cardPoints.clear();
  // Row by row from the top, left to right: card 0 goes to the top left, card 4 to the middle and
  // card 8 to the bottom right.
  for (float y : rows) {
    for (float x : columns) cardPoints.push_back({x, y});
  }
}

Sequence DailyBounsDialog::GetShowAnimation() {
  if (Button* b = claimButton.get()) b->transform().SetLocalScale({0, 0, 1});
  if (RectTransform* rt = Rt(titleBg)) {
    // DealAnim later takes the same 500 off again, so the two numbers must stay equal.
    rt->SetAnchoredPosition(rt->anchoredPosition() + Vector2(0, 500));
  }
  // A group on the dialog itself is preferred. Only when the view's group is used instead is its
  // alpha set to 0 here.
  CanvasGroup* fade = GetComponent<CanvasGroup>();
  if (!fade && viewRect) {
    fade = viewRect->GetComponent<CanvasGroup>();
    if (fade) fade->SetAlpha(0);
  }
  tweener.Kill();
  tweener = Sequence::Create();
  if (fade) tweener.Append(DOFade(*fade, 1, 0.25f));
  const Ref<DailyBounsDialog> self(this);
  tweener.AppendCallback([self] {
    if (DailyBounsDialog* d = self.get()) d->DealAnim();
  });
  tweener.AppendInterval(0.15f);
  if (RectTransform* rt = Rt(presentBg)) {
    tweener.Append(DOAnchorPosY(*rt, presentPos.y, 0.6f).SetEase(Ease::kOutBack));
  }
  LinkTo(tweener, *this);
  // The base class's animation is what the caller gets; the sequence built above runs on its own
  // beside it.
  return DialogBaseT<DailyBounsDialogContext>::GetShowAnimation();
}

void DailyBounsDialog::DealAnim() {
  dealSeq.Kill();
  dealSeq = Sequence::Create();
  dealSeq.InsertCallback(0.35f, [] { SoundHelper::DailyBonusStart(); });
  float move_time = 0.5f;
  float at = 0;
  // Dealt from the last card to the first, so the bottom row fills first and the top row last.
  for (int i = kEggPictures - 1; i >= 0; --i) {
    // A longer gap opens the second and third rows. The starts are 0.15, 0.3 and 0.45 s, then
    // 0.95, 1.1 and 1.25 s, then 1.75, 1.9 and 2.05 s.
    at += (i == 5 || i == 2) ? 0.5f : 0.15f;
    DailyBounsCardAnim* card =
        i < static_cast<int>(cardAnims.size()) ? cardAnims[i].get() : nullptr;
    if (!card || i >= static_cast<int>(cardPoints.size())) continue;
    RectTransform* rt = Rt(card->gameObject());
    const Vector2 point = cardPoints[i];
    const float own_wait = Rand(0, 1.2f);
    Sequence deal = Sequence::Create();
    deal.Append(DOAnchorPos(*rt, point, move_time).SetEase(Ease::kInQuad));
    // The landing: a dip of 55 and back up, 0.15 s in all.
    deal.Append(DOAnchorPosY(*rt, point.y - 55, 0.075f).SetEase(Ease::kLinear));
    deal.Append(DOAnchorPosY(*rt, point.y, 0.075f).SetEase(Ease::kLinear));
    // A random wait of up to 1.2 s keeps the eggs from wiggling in step.
    deal.AppendInterval(own_wait);
    const Ref<DailyBounsCardAnim> ref(card);
    deal.AppendCallback([ref] {
      if (DailyBounsCardAnim* c = ref.get()) c->PlayCardIdleAnim();
    });
    card->cardPos = point;
    dealSeq.Insert(at, deal);
    // Applied after card 5 and again after card 2, so cards 8 to 5 travel for 0.5 s, 4 to 2 for
    // 0.35 s, and 1 and 0 for 0.2 s.
    if (i % 3 == 2 && i != kEggPictures - 1) move_time -= 0.15f;
  }
  if (RectTransform* rt = Rt(titleBg)) {
    // The last card lands at about 2.25 s, so the title drops in as the deal finishes.
    dealSeq.Insert(2.2f,
                   DOAnchorPosY(*rt, rt->anchoredPosition().y - 500, 0.5f).SetEase(Ease::kOutBack));
  }
  LinkTo(dealSeq, *this);
}

void DailyBounsDialog::OnRewardDrawn(AppEvent<EggReward, int>& event) {
  // Once an egg has been picked, a later event must not replace the reward that will be claimed.
  if (picked()) return;
  dailyEggRewardItem = event.Value().Item1;
  rewardNum = event.Value().Item2;
}

void DailyBounsDialog::DailyBonusClicked(AppEvent<int>& event) {
  if (picked()) return;
  const int index = event.data();
  eggRewardItems = VideoRewardPolicy::GetEggRewardList();
  const auto same =
      std::find_if(eggRewardItems.begin(), eggRewardItems.end(), [this](const EggReward& r) {
        return r.type == dailyEggRewardItem.type && r.hint == dailyEggRewardItem.hint &&
               r.coin == dailyEggRewardItem.coin;
      });
  // Only one entry is taken out, so if the list holds the same reward twice, another egg can still
  // show it.
  if (same != eggRewardItems.end()) eggRewardItems.erase(same);
  CollectionExt::Shuffle(eggRewardItems);
  getRewardIndex = index;
  // At once, so that no second egg can be smashed in the same moment.
  for (int i = 0; i < static_cast<int>(cardAnims.size()); ++i) {
    if (i == index) continue;
    // This is what locks the other eggs: Dispose removes their tap handlers.
    if (DailyBounsCardAnim* c = cardAnims[i].get()) c->Dispose();
  }
  maskSeq.Kill();
  maskSeq = Sequence::Create();
  if (Image* m = mask.get()) {
    m->gameObject()->SetActive(true);
    OwnCanvas(m->gameObject(), BaseOrder() + kMaskOrder);
    maskSeq.Append(DOFade(*m, 0.7f, 0.3f));
  }
  // With the 0.3 s fade before it, the board's pulse starts at 2.2 s, just after the picked card's
  // reward appears at about 2.15 s.
  maskSeq.AppendInterval(1.9f);
  const Ref<DailyBounsDialog> self(this);
  Sequence pulse = Sequence::Create();
  // The board takes a breath: the eggs and the view dip and swell together.
  auto pulse_to = [this, &pulse](float scale, float seconds) {
    // The scales inside a step are joined so that they run together, and the steps are appended
    // one after another. The cards are scaled one by one because they are not children of the
    // view.
    Sequence step = Sequence::Create();
    for (const auto& ref : cardAnims) {
      if (DailyBounsCardAnim* c = ref.get()) step.Join(DOScale(c->transform(), scale, seconds));
    }
    if (SceneObject* v = viewRect.get()) step.Join(DOScale(v->transform(), scale, seconds));
    pulse.Append(step);
  };
  pulse_to(0.9f, 0.1f);
  pulse_to(1.1f, 0.15f);
  pulse_to(1.f, 0.15f);
  maskSeq.Append(pulse);
  maskSeq.AppendCallback([self] {
    DailyBounsDialog* d = self.get();
    if (!d) return;
    // At about 2.6 s the hint text makes room for the claim button, which is placed at the same
    // height.
    SetText(d->presentText, "");
    if (Button* b = d->claimButton.get()) {
      LinkTo(DOScale(b->transform(), 1, 0.4f).SetEase(Ease::kOutBack), *d);
    }
  });
  // Gives the claim button a second on its own before the other eggs open at about 3.6 s.
  maskSeq.AppendInterval(1);
  maskSeq.AppendCallback([self] {
    if (DailyBounsDialog* d = self.get()) d->ShowOthers();
  });
  LinkTo(maskSeq, *this);
}

void DailyBounsDialog::ShowOthers() {
  size_t next = 0;
  for (int i = 0; i < static_cast<int>(cardAnims.size()); ++i) {
    if (i == getRewardIndex) continue;
    DailyBounsCardAnim* c = cardAnims[i].get();
    if (!c || next >= eggRewardItems.size()) continue;
    // The list advances only for cards that get opened. When rewards run out, the remaining eggs
    // stay closed.
    const EggReward& r = eggRewardItems[next++];
    c->ShowEggReward(r.hint, r.coin, r.chip, r.type);
  }
}

void DailyBounsDialog::OnClaimClicked() {
  // Only a picked egg can be claimed, and only once.
  if (!picked() || claimed_) return;
  claimed_ = true;
  SoundHelper::PlaySound("daily_bonus_collect");
  // The code below still reads the dialog's members, so it relies on the object outliving this
  // call.
  Close(true, true);
  const EggReward reward = dailyEggRewardItem;
  if (reward.type == EggRewardType::WallPaperChip) {
    const DailyBounsCardAnim* won = getRewardIndex < static_cast<int>(cardAnims.size())
                                        ? cardAnims[getRewardIndex].get()
                                        : nullptr;
    // The drawn chips are credited only here. When no wallpaper was found at the draw, nothing is
    // credited.
    if (won && won->paperInfo) DailyBonus::CollectChip(won->paperInfo->id, rewardNum);
    BehaviorLog::recordUserBehavior("daily_egg_claim", "walpap_" + std::to_string(rewardNum), "");
  }
  if (selfContext && selfContext->From == DailyBonus::kFromPlayButton) {
    if (reward.type != EggRewardType::WallPaperChip) {
      // Not paid here: PayPendingBonus reads the kind and the number on the game page. Chips are
      // left out because they have just been credited above.
      DailyBonus::dailyEggBonus = reward;
      AppGlobals::dailyEggBonusNum = rewardNum;
    }
    if (selfContext->closeCallback) {
      // The copy keeps the callable alive even if running it lets go of the context.
      DialogAction action = selfContext->closeCallback;
      action();
    }
    // Without this return the reward would be paid here and then again on the game page.
    return;
  }
  if (reward.type == EggRewardType::Hint) {
    AddLandingRewardAction::AddItem(rewardNum, Vector3(0, 0, 0), RewardItemType::Hint, nullptr,
                                    nullptr, false);
    BehaviorLog::recordUserBehavior("daily_egg_claim", "", "");
  } else if (reward.type == EggRewardType::Coin) {
    // Built before the payment because BuildClaimInfo adds the coins to the current credits
    // itself.
    const std::string info = DailyBonus::BuildClaimInfo(rewardNum);
    AddCreditsAction::AddCredits(rewardNum, false, nullptr, nullptr, false);
    BehaviorLog::SendEvent("daily_egg_claim", info);
  }
}

void DailyBounsDialog::Dispose() {
  // The flag makes a second Dispose, or one without a SetContext before it, skip the removal.
  if (listening_) {
    listening_ = false;
    auto& events = AppGlobals::EventDispatcher();
    events.RemoveEventListener(EventNames::GET_DAILT_BONUS_REWARD, this,
                               &DailyBounsDialog::OnRewardDrawn);
    events.RemoveEventListener(EventNames::IS_DAILY_BONUS_CLICKED, this,
                               &DailyBounsDialog::DailyBonusClicked);
  }
  for (const auto& ref : cardAnims) {
    if (DailyBounsCardAnim* c = ref.get()) c->Dispose();
  }
  DialogBaseT<DailyBounsDialogContext>::Dispose();
  maskSeq.Kill();
  if (Button* b = claimButton.get()) b->onClick().RemoveAllListeners();
}

void DailyBounsDialog::RegisterTemplate() {
  DialogOptions options = DialogOptions::Bare();
  options.dim = true;
  RegisterDialog<DailyBounsDialog>(
      DialogNames::DailyBouns, options, [](DialogFrame& frame, DailyBounsDialog& d) {
        SceneObject* root = frame.root();
        // Darker than other dialogs: the gold eggs should stand alone.
        if (Image* dim = frame.dim()) dim->SetColor(Color(0.05f, 0.04f, 0.13f, 0.86f));
        SceneObject* view = UiKit::Node("View", root);
        UiKit::Stretch(view);
        // The group GetShowAnimation fades in when the dialog object has none of its own.
        view->AddComponent<CanvasGroup>();
        d.viewRect = Ref<SceneObject>(view);
        d.viewTransform = Ref<SceneObject>(view);

        SceneObject* title = UiKit::Node("TitleBg", view, {760, 170});
        RectTransform::Of(*title)->SetAnchoredPosition({0, 640});
        d.titleBg = Ref<SceneObject>(title);
        UiKit::Picture(title, "Ribbon", "Sprites/egg_ribbon", {760, 170});
        Text* heading = UiKit::PlacedLabel(title, "Title", TextStyle::kTitle, {700, 110}, {0, 10});
        heading->SetText("Daily Bonus");
        heading->SetColor(Style::kTextLight);

        SceneObject* present = UiKit::Node("PresentBg", view, {780, 120});
        RectTransform::Of(*present)->SetAnchoredPosition({0, -700});
        d.presentBg = Ref<SceneObject>(present);
        Text* pill = UiKit::Pill(present, "PresentText", "Tap an egg to smash it!", {780, 120});
        d.presentText = Ref<Text>(pill);

        // Where the eggs are dealt from: below the screen's bottom edge.
        DailyBounsCardAnim* templ = DailyBounsCardAnim::Build(view, "CardAnim");
        // SetContext uses only this card's position as the starting point; the nine real cards are
        // built fresh, so the template stays inactive.
        RectTransform::Of(*templ->gameObject())->SetAnchoredPosition({0, -1250});
        templ->gameObject()->SetActive(false);
        d.cardAnim = Ref<DailyBounsCardAnim>(templ);

        SceneObject* mask_node = UiKit::Node("Mask", root);
        UiKit::Stretch(mask_node);
        Image* mask = mask_node->AddComponent<Image>();
        mask->SetColor(Color(0.07f, 0.05f, 0.15f, 0));
        // The mask only dims and does not catch taps; the eggs beneath it are locked by their
        // Dispose.
        mask->SetRaycastTarget(false);
        d.mask = Ref<Image>(mask);
        d.maskCanvas = Ref<Canvas>(mask_node->AddComponent<Canvas>());
        // Switched on in DailyBonusClicked, which also puts its canvas at the right order.
        mask_node->SetActive(false);

        Button* claim = UiKit::PrimaryButton(root, "ClaimButton", "Claim");
        RectTransform::Of(*claim->gameObject())->SetAnchoredPosition({0, -700});
        d.claimButton = Ref<Button>(claim);
      });
}

}  // namespace qv
