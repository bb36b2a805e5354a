/*
 * Plays the opening of a bought box as one long tween and credits its pieces to WallpaperManager.
 * The dialog waits kOpenDelay, then calls Init and OpenBox in that order, because Init records
 * where each card rests and moves it to the point the tweens leave from. ChooseRewardsNow fixes
 * the choice once, and both the display and the credit read those stored values. A tap during the
 * animation speeds it up; a tap after it closes the dialog and claims. Dispose and OnDestroy go
 * through the same guarded steps, so several ways out still credit once.
 */
#include "economy/gift_box_dialog.h"

#include <algorithm>
#include <cmath>

#include "core/time/delay_scheduler.h"
#include "economy/add_credits_action.h"
#include "economy/wallpaper_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "services/images/web_raw_image.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/fx/money_fly_animation.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

constexpr const char* kName = "GiftBoxDialog";
constexpr Vector2 kCardSize = {390, 470};

// Never negative: a wallpaper at 12 of 10 misses 0 pieces, not -2.
int Missing(const WallpaperProgress& p) { return std::max(0, p.maxProgress - p.currentProgress); }

// The progress is taken as plain numbers at this moment, so the animation counts up from the old
// value even if pieces are credited meanwhile.
WallpaperProgress Snapshot(const WallPaperInfo& info) {
  return {info.id, info.currentProgress(), info.maxProgress, info.thumbnailUrl};
}

// A missing reference gives the fallback, the zero vector unless the caller passes another.
Vector3 WorldOf(const Ref<SceneObject>& o, Vector3 fallback = {}) {
  return o ? o->transform().position() : fallback;
}

std::string Progress(int value, int maximum) {
  return std::to_string(value) + "/" + std::to_string(maximum);
}

// One wallpaper card: picture, pieces badge and progress bar (the second card's bar optional).
WallPaperGiftBox::Card BuildCard(SceneObject* parent, const char* name, Vector2 at,
                                 bool withProgress) {
  WallPaperGiftBox::Card card;
  SceneObject* root = UiKit::Node(name, parent, kCardSize);
  RectTransform::Of(*root)->SetAnchoredPosition(at);
  card.root = Ref<SceneObject>(root);
  card.group = Ref<CanvasGroup>(root->AddComponent<CanvasGroup>());
  UiKit::Picture(root, "Back", "Sprites/egg_reward_card", kCardSize);
  // Shown until the wallpaper's picture has loaded.
  UiKit::Picture(root, "Placeholder", "Sprites/wallpaper_placeholder", {330, 330}, {0, 45});
  SceneObject* thumb = UiKit::Node("Thumbail", root, {330, 330});
  RectTransform::Of(*thumb)->SetAnchoredPosition({0, 45});
  card.thumbail = Ref<WebRawImage>(thumb->AddComponent<WebRawImage>());
  Image* badge = UiKit::Picture(root, "Badge", "Sprites/counter_bg", {150, 70}, {120, 200});
  UiKit::Picture(badge->gameObject(), "Chip", "Sprites/wallpaper_chip", {52, 52}, {-40, 0});
  card.chipCountText = Ref<Text>(
      UiKit::PlacedLabel(badge->gameObject(), "Count", TextStyle::kOnDark, {90, 60}, {22, 0}, 36));
  // Without a bar, progressMask, progressText and fullProImg stay empty; SetBar, ShowCard and
  // CountCard test each of them before use.
  if (withProgress) {
    SceneObject* bar = UiKit::Node("Progress", root, {360, 40});
    RectTransform::Of(*bar)->SetAnchoredPosition({0, -180});
    UiKit::Picture(bar, "Track", "Sprites/progress_bg", {360, 36});
    Image* fill = UiKit::Picture(bar, "Mask", "Sprites/progress_fill", {18, 36});
    RectTransform* rt = RectTransform::Of(*fill->gameObject());
    // Anchored and pivoted at the left edge, so the fill grows to the right when SetBar widens it.
    // With a centred pivot it would spread both ways.
    rt->SetAnchors({0, 0.5f}, {0, 0.5f});
    rt->SetPivot({0, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    card.progressMask = Ref<Image>(fill);
    card.progressText =
        Ref<Text>(UiKit::PlacedLabel(bar, "Text", TextStyle::kCaption, {360, 40}, {0, 0}, 28));
    Image* full = UiKit::Picture(bar, "Full", "Sprites/star", {56, 56}, {180, 0});
    // Stays hidden until CountCard reaches the maximum.
    full->gameObject()->SetActive(false);
    card.fullProImg = Ref<Image>(full);
  }
  // Cards start inactive and are switched on by OpenBox or ShowCard, so a box with one wallpaper
  // leaves the second card unseen.
  root->SetActive(false);
  return card;
}

}  // namespace

// ---- WallPaperGiftBox ----

GiftBoxChoice WallPaperGiftBox::ChooseRewards(bool fromPurchase, int boxPieces, const Draw& draw) {
  GiftBoxChoice choice;
  WallpaperManager& papers = WallpaperManager::Instance();
  if (fromPurchase) {
    // The manager's picker works with an inclusive upper bound while draw excludes its own, hence
    // the + 1: a request for 0 to 3 becomes draw(0, 4), which can still return 3.
    const std::vector<ChipShare> shares =
        papers.PickPurchaseBox(boxPieces, [&draw](int lo, int hi) { return draw(lo, hi + 1); });
    // An empty list or a share without a wallpaper leaves the optional empty, which OpenBox and
    // OnClaimClick treat as nothing to give.
    if (!shares.empty() && shares[0].info) {
      choice.first = Snapshot(*shares[0].info);
      choice.firstPieces = shares[0].count;
    }
    if (shares.size() >= 2 && shares[1].info) {
      choice.second = Snapshot(*shares[1].info);
      choice.secondPieces = shares[1].count;
    }
    return choice;
  }
  // The draw yields 0 to 99, and 51 to 99 pass, so a box that was not bought holds pieces in 49 of
  // 100 cases.
  if (draw(0, 100) >= 51) {
    if (auto paper = papers.GetRewardWallPaper(); paper && Missing(Snapshot(*paper)) > 0) {
      choice.first = Snapshot(*paper);
      // draw(2, 5) gives 2, 3 or 4, cut to what the wallpaper still needs: a draw of 4 with 1
      // piece missing gives 1. The check above keeps the result from falling to 0.
      choice.firstPieces = std::min(draw(2, 5), Missing(*choice.first));
    }
  }
  return choice;
}

// Puts the cards, shrunk and transparent, at the start point. It must run once and before OpenBox:
// a second run would record the start point as each card's resting place.
void WallPaperGiftBox::Init() {
  Card* cards[3] = {&wallPaperContainer, &wallPaperContainer2, &coinsContainer};
  const Vector3 start = WorldOf(startPosition);
  for (Card* c : cards) {
    SceneObject* o = c->root.get();
    if (!o) continue;
    // Saved before the move below, since fly_in later sends the card back here.
    c->origin = o->transform().position();
    o->transform().SetLocalScale({0, 0, 1});
    o->transform().SetPosition(start);
    if (CanvasGroup* g = c->group.get()) g->SetAlpha(0);
  }
  if (SceneObject* g = chipGroup.get()) g->transform().SetLocalScale({0, 0, 1});
}

// Maps progress to a width between minSize and maxSize. With 18 and 343.5, a value of 5 out of 10
// gives 18 + 0.5 * 325.5 = 180.75. The clamp keeps an overfull wallpaper inside the track, and a
// maximum of 0 or less returns early because it would be the divisor.
void WallPaperGiftBox::SetBar(Card& card, const WallpaperProgress& paper, float value) {
  RectTransform* rt =
      card.progressMask ? RectTransform::Of(*card.progressMask->gameObject()) : nullptr;
  if (!rt || paper.maxProgress <= 0) return;
  const float share = std::clamp(value / paper.maxProgress, 0.f, 1.f);
  rt->SetSizeDelta({minSize + share * (maxSize - minSize), rt->sizeDelta().y});
}

void WallPaperGiftBox::ShowCard(Card& card, const WallpaperProgress& paper, int pieces) {
  if (Text* t = card.progressText.get())
    t->SetText(Progress(paper.currentProgress, paper.maxProgress));
  SetBar(card, paper, static_cast<float>(paper.currentProgress));
  if (SceneObject* o = card.root.get()) o->SetActive(true);
  if (WebRawImage* t = card.thumbail.get()) t->SetWebSprite(paper.thumbnailUrl);
  if (Text* t = card.chipCountText.get()) t->SetText("X " + std::to_string(pieces));
}

// Runs on each tween step. The text rounds up while the bar takes the raw value and so moves
// smoothly: at 9.1 of 10 the label already reads 10/10 and the star is on, with the bar still
// slightly short.
void WallPaperGiftBox::CountCard(Card& card, const WallpaperProgress& paper, float value) {
  const int n = static_cast<int>(std::ceil(value));
  if (Text* t = card.progressText.get()) t->SetText(Progress(n, paper.maxProgress));
  SetBar(card, paper, value);
  if (Image* full = card.fullProImg.get()) full->gameObject()->SetActive(n >= paper.maxProgress);
}

void WallPaperGiftBox::ChooseRewardsNow(bool fromPurchase) {
  // Later calls keep the first choice, so the pieces credited on leaving are those the cards
  // showed.
  if (chosen_) return;
  chosen_ = true;
  const GiftBoxChoice choice = ChooseRewards(fromPurchase, buyBoxChipsCount, [](int lo, int hi) {
    // An empty range returns its lower bound instead of being passed to the generator.
    return hi > lo ? Random::Global().Range(lo, hi) : lo;
  });
  wallPaperReward = choice.first;
  wallPaperRewardNum = choice.first ? choice.firstPieces : 0;
  wallPaperReward2 = choice.second;
  wallPaperReward2Num = choice.second ? choice.secondPieces : 0;
}

void WallPaperGiftBox::OpenBox(int coins, bool fromPurchase, std::function<void()> done) {
  if (Text* t = coinCountText.get()) t->SetText("+ " + std::to_string(coins));
  ChooseRewardsNow(fromPurchase);
  // With no wallpaper to show, no sequence is built and done runs before OpenBox returns, so
  // callers must be ready for it at once.
  if (!wallPaperReward) {
    if (done) done();
    return;
  }
  const int k1 = wallPaperRewardNum, k2 = wallPaperReward2Num;
  ShowCard(wallPaperContainer, *wallPaperReward, k1);
  if (wallPaperReward2) ShowCard(wallPaperContainer2, *wallPaperReward2, k2);
  // The counter on the box starts at the sum and each count_up lowers it. With 7 and 5 pieces it
  // goes from 12 to 5, then to 0.
  total_shown_ = static_cast<float>(k1 + k2);
  if (Text* t = chipCountTxt.get()) t->SetText(std::to_string(k1 + k2));

  // An earlier run is stopped first, or two sequences would drive the same objects.
  sequence.Kill();
  sequence = Sequence::Create();
  if (!fromPurchase) sequence.AppendInterval(0.5f);
  if (SceneObject* box = boxRectTransform.get()) {
    sequence.Append(DOScale(box->transform(), 0.9f, 0.8f).SetEase(Ease::kOutBack));
    // The box moves aside only when coins share the view and an end position is set. The dialog
    // passes 0 coins, so its box stays where it is.
    if (boxEndPosition && coins > 0) {
      sequence.Join(DOMove(box->transform(), WorldOf(boxEndPosition), 0.8f));
      if (Image* bg = backgroundImage.get()) sequence.Join(DOFade(*bg, 0.7f, 0.6f));
    }
  }
  sequence.AppendInterval(0.5f);
  // The callbacks run later, when the component may be gone, so they go through this reference and
  // test it instead of using a raw pointer.
  const Ref<WallPaperGiftBox> self(this);
  sequence.AppendCallback([self] {
    WallPaperGiftBox* b = self.get();
    if (!b) return;
    if (Image* img = b->boxImage.get()) img->SetSpritePath(b->openedBox);
    if (SceneObject* p = b->openParticleSystem.get()) p->SetActive(true);
    SoundHelper::PlaySound("reward_dialog_show");
  });
  if (SceneObject* g = chipGroup.get()) {
    sequence.Join(DOScale(g->transform(), 1, 0.5f).SetEase(Ease::kOutBack));
  }
  const Vector3 center = WorldOf(cardCenterPosition);
  // A card that shares the view flies to its own resting place, a lone one to the centre. The
  // lambda is called only while the sequence is being built, so taking the card by reference is
  // enough.
  auto fly_in = [this, center](Card& card, bool toOrigin) {
    SceneObject* o = card.root.get();
    if (!o) return;
    sequence.Append(DOMove(o->transform(), toOrigin ? card.origin : center, 0.6f));
    sequence.Join(DOScale(o->transform(), 1, 0.6f).SetEase(Ease::kOutBack));
    if (CanvasGroup* g = card.group.get()) sequence.Join(DOFade(*g, 1, 0.6f));
  };
  if (coins > 0) {
    if (SceneObject* o = coinsContainer.root.get()) o->SetActive(true);
    fly_in(coinsContainer, fromPurchase || wallPaperReward.has_value());
    sequence.AppendInterval(0.5f);
  }
  if (k1 > 0) {
    // Without coins, one wallpaper lands in the centre and two land side by side.
    fly_in(wallPaperContainer, wallPaperReward2.has_value() || coins > 0);
    sequence.AppendInterval(0.2f);
  }
  if (wallPaperReward2 && k2 > 0) {
    sequence.AppendInterval(0.5f);
    fly_in(wallPaperContainer2, true);
    if (wallPaperContainer2.progressText) sequence.AppendInterval(0.2f);
  }
  // The pieces fly onto their cards while the cards count up and the box's counter down.
  auto count_up = [this, self](bool second, int from, int pieces, float totalTo) {
    Transform* parent = gameObject()->transform().parent();
    const Vector3 start = WorldOf(startPosition);
    const Vector3 end = WorldOf(second ? rightCardIconPosition : leftCardIconPosition);
    sequence.AppendCallback([parent, pieces, start, end] {
      MoneyFlyAnimation::ShowChip(parent, pieces, start, end, nullptr, nullptr);
    });
    // Getter and setter share this heap value because both outlive the count_up call; a local
    // variable would be gone by the time the tween runs.
    auto value = std::make_shared<float>(static_cast<float>(from));
    sequence.Join(DOFloat(
        *this, [value] { return *value; },
        [self, value, second](float v) {
          *value = v;
          WallPaperGiftBox* b = self.get();
          if (!b) return;
          // The second flag picks both the reward and its card, so the two must be switched
          // together.
          const auto& paper = second ? b->wallPaperReward2 : b->wallPaperReward;
          if (paper)
            b->CountCard(second ? b->wallPaperContainer2 : b->wallPaperContainer, *paper, v);
        },
        static_cast<float>(from + pieces), 1));
    // Reads total_shown_ through a getter, so the second card's countdown carries on from where
    // the first one stopped. It takes half a second against the card's full second, so the box is
    // empty before the card is full.
    sequence.Join(DOFloat(
        *this, [self] { return self ? self->total_shown_ : 0.f; },
        [self](float v) {
          WallPaperGiftBox* b = self.get();
          if (!b) return;
          b->total_shown_ = v;
          const int n = static_cast<int>(std::ceil(v));
          if (Text* t = b->chipCountTxt.get()) {
            // At zero the label goes blank instead of showing 0.
            t->SetText(n > 0 ? std::to_string(n) : std::string());
          }
        },
        totalTo, 0.5f));
  };
  // The first card leaves k2 pieces in the box for the second; with a single wallpaper k2 is 0 and
  // the counter empties here.
  count_up(false, wallPaperReward->currentProgress, k1, static_cast<float>(k2));
  if (wallPaperReward2) count_up(true, wallPaperReward2->currentProgress, k2, 0);
  sequence.AppendInterval(0.5f);
  if (coins > 0) {
    const Vector3 from = coinsContainer.root ? coinsContainer.root->transform().position() : center;
    sequence.AppendCallback(
        [coins, from] { AddCreditsAction::AddCredits(coins, from, nullptr, nullptr, false); });
    sequence.AppendInterval(0.3f);
  }
  // Appended last, so the dialog offers its OK button only after the cards have finished counting.
  sequence.AppendCallback([done] {
    if (done) done();
  });
  LinkTo(sequence, *this);
}

// Credits what ChooseRewardsNow stored, so that must have run before. A call without a choice
// would use up claimed_ and credit nothing.
void WallPaperGiftBox::OnClaimClick() {
  if (claimed_) return;
  claimed_ = true;
  WallpaperManager& papers = WallpaperManager::Instance();
  if (wallPaperReward && wallPaperRewardNum > 0) {
    papers.CollectChip(wallPaperReward->id, wallPaperRewardNum);
  }
  if (wallPaperReward2 && wallPaperReward2Num > 0) {
    papers.CollectChip(wallPaperReward2->id, wallPaperReward2Num);
  }
}

void WallPaperGiftBox::SpeedUpAnim() {
  // Only a running sequence at normal speed is changed, so further taps have no added effect.
  if (sequence.IsActive() && sequence.TimeScale() == 1) sequence.SetTimeScale(4);
}

void WallPaperGiftBox::Dispose() { sequence.Kill(); }

// ---- GiftBoxDialog ----

DialogBase* GiftBoxDialog::ShowDialog() {
  return DialogManager::ShowDialog(kName, nullptr, DialogShowMode::kToast);
}

void GiftBoxDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBase::SetContext(context);
  for (const Ref<Button>& b : {fullButton, okButtonContent}) {
    if (Button* button = b.get()) {
      // Cleared first, so setting the context again does not make one tap call OnTapClick twice.
      button->onClick().RemoveAllListeners();
      button->onClick().AddListener(this, &GiftBoxDialog::OnTapClick);
    }
  }
  if (Button* ok = okButtonContent.get()) {
    // The designed scale is saved before it is set to zero, because the button later grows back to
    // exactly this value.
    ok_scale_ = ok->transform().localScale();
    ok->transform().SetLocalScale({0, 0, 1});
    ok->gameObject()->SetActive(false);
  }
  // Hidden until the delayed opening has started, so the full-screen button cannot be tapped
  // before there is an animation to speed up.
  if (Button* full = fullButton.get()) full->gameObject()->SetActive(false);
  const Ref<GiftBoxDialog> self(this);
  DelayScheduler::Schedule(
      kOpenDelay,
      [self] {
        // The dialog or its box may have gone during the delay; then nothing opens here, and the
        // credit is left to Dispose or OnDestroy.
        GiftBoxDialog* d = self.get();
        WallPaperGiftBox* box = d ? d->clearBox.get() : nullptr;
        if (!box) return;
        box->Init();
        // If the box has no wallpaper, this callback runs inside OpenBox, and the first tap
        // afterwards closes the dialog.
        box->OpenBox(0, true, [self] {
          GiftBoxDialog* dd = self.get();
          if (!dd) return;
          dd->isAnimCompleted = true;
          if (Button* ok = dd->okButtonContent.get()) {
            ok->gameObject()->SetActive(true);
            LinkTo(DOScale(ok->transform(), dd->ok_scale_, 0.5f).SetEase(Ease::kOutBack), *dd);
          }
        });
        if (Button* full = d->fullButton.get()) full->gameObject()->SetActive(true);
      },
      Ref<Component>(this));
}

void GiftBoxDialog::OnTapClick() {
  // Despite its name, isOpen records that the closing tap has happened, not that the box was
  // opened.
  if (isOpen) return;
  WallPaperGiftBox* box = clearBox.get();
  if (!isAnimCompleted) {
    if (box) box->SpeedUpAnim();
    return;
  }
  // Close comes before the flag. Should it reach Dispose before returning, isOpen is still false
  // and Dispose credits the pieces; claimed_ then turns the later OnClaimClick into a no-op.
  Close(true, true);
  isOpen = true;
  if (box) box->OnClaimClick();
}

void GiftBoxDialog::Dispose() {
  for (const Ref<Button>& b : {fullButton, okButtonContent}) {
    if (Button* button = b.get()) button->onClick().RemoveAllListeners();
  }
  if (WallPaperGiftBox* box = clearBox.get()) {
    // Removed before the last tap, even before the box opened: the bought pieces are credited.
    if (!isOpen) {
      // Does nothing if the box was already opened; otherwise it makes the choice now, so that
      // OnClaimClick has pieces to credit.
      box->ChooseRewardsNow(true);
      box->OnClaimClick();
    }
    box->Dispose();
  }
  // Placed after the claim, so the refresh follows the credit.
  WallpaperManager::Instance().RefreshThemeList(false);
  DialogBase::Dispose();
}

void GiftBoxDialog::OnDestroy() {
  // Gone without closing (its scene unloaded): the pieces are credited all the same.
  if (WallPaperGiftBox* box = clearBox.get(); box && !isOpen) {
    box->ChooseRewardsNow(true);
    box->OnClaimClick();
  }
  DialogBase::OnDestroy();
}

void GiftBoxDialog::RegisterTemplate() {
  DialogOptions options = DialogOptions::Bare();
  options.dim = true;
  RegisterDialog<GiftBoxDialog>(kName, options, [](DialogFrame& frame, GiftBoxDialog& d) {
    SceneObject* root = frame.root();
    if (Image* dim = frame.dim()) dim->SetColor(Color(0.05f, 0.04f, 0.13f, 0.86f));
    SceneObject* tap = UiKit::Node("FullButton", root);
    UiKit::Stretch(tap);
    Image* catcher = tap->AddComponent<Image>();
    // Fully transparent: the image gives the full-screen button an area to tap without being seen.
    catcher->SetColor(Color(0, 0, 0, 0));
    d.fullButton = Ref<Button>(tap->AddComponent<Button>());

    SceneObject* view = UiKit::Node("View", root);
    UiKit::Stretch(view);
    d.viewTransform = Ref<SceneObject>(view);
    auto* box = view->AddComponent<WallPaperGiftBox>();
    d.clearBox = Ref<WallPaperGiftBox>(box);

    Text* title = UiKit::PlacedLabel(view, "Title", TextStyle::kTitle, {900, 110}, {0, 700}, 72);
    title->SetText("Wallpaper Pieces");
    title->SetColor(Style::kTextLight);

    Image* rays = UiKit::Picture(view, "OpenParticles", "Sprites/egg_rays", {560, 560}, {0, 330});
    rays->gameObject()->SetActive(false);
    // One full turn in 8 seconds, repeated without end. Linear easing keeps the speed even across
    // the seam between two turns.
    LinkTo(DOLocalRotate(rays->transform(), {0, 0, -360}, 8, RotateMode::kFastBeyond360)
               .SetEase(Ease::kLinear)
               .SetLoops(-1),
           *rays->gameObject());
    box->openParticleSystem = Ref<SceneObject>(rays->gameObject());
    Image* box_image = UiKit::Picture(view, "Box", "Sprites/gift_box", {320, 300}, {0, 330});
    box->boxRectTransform = Ref<SceneObject>(box_image->gameObject());
    box->boxImage = Ref<Image>(box_image);
    box->startPosition = Ref<SceneObject>(UiKit::Node("StartPosition", view, {10, 10}));
    // The same spot as the box picture, so cards and pieces seem to come out of the box.
    RectTransform::Of(*box->startPosition.get())->SetAnchoredPosition({0, 330});

    SceneObject* chips = UiKit::Node("ChipGroup", view, {220, 90});
    RectTransform::Of(*chips)->SetAnchoredPosition({0, 540});
    UiKit::Picture(chips, "Back", "Sprites/counter_bg", {220, 90});
    UiKit::Picture(chips, "Chip", "Sprites/wallpaper_chip", {64, 64}, {-55, 0});
    box->chipCountTxt =
        Ref<Text>(UiKit::PlacedLabel(chips, "Count", TextStyle::kOnDark, {120, 80}, {35, 0}, 48));
    box->chipGroup = Ref<SceneObject>(chips);

    // Cards are 390 wide, so centres at -225 and 225 leave a gap of 60 between them.
    box->wallPaperContainer = BuildCard(view, "WallPaper1", {-225, -210}, true);
    box->wallPaperContainer2 = BuildCard(view, "WallPaper2", {225, -210}, true);
    box->coinsContainer = BuildCard(view, "Coins", {0, -210}, false);
    // The coin card reuses its badge label for the amount, written as "+ 50" instead of a piece
    // count.
    box->coinCountText = box->coinsContainer.chipCountText;
    box->cardCenterPosition = Ref<SceneObject>(UiKit::Node("CardCenter", view, {10, 10}));
    RectTransform::Of(*box->cardCenterPosition.get())->SetAnchoredPosition({0, -210});
    box->leftCardIconPosition = Ref<SceneObject>(UiKit::Node("LeftIcon", view, {10, 10}));
    // The chip on the left card's badge: x is -225 + 120 - 40 = -145 and y is -210 + 200 = -10.
    // The right one is 225 + 120 - 40 = 305. Moving a card or its badge means changing these too.
    RectTransform::Of(*box->leftCardIconPosition.get())->SetAnchoredPosition({-145, -10});
    box->rightCardIconPosition = Ref<SceneObject>(UiKit::Node("RightIcon", view, {10, 10}));
    RectTransform::Of(*box->rightCardIconPosition.get())->SetAnchoredPosition({305, -10});

    Button* ok = UiKit::PrimaryButton(view, "OkButton", "OK");
    RectTransform::Of(*ok->gameObject())->SetAnchoredPosition({0, -700});
    d.okButtonContent = Ref<Button>(ok);
  });
}

}  // namespace qv
