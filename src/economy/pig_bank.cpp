/*
 * Draws a piggy bank entry and animates coins flying into it. Build assembles the objects and
 * Start binds the tap and the update event; from then on each update re-reads the count, the full
 * mark and the pig picture from BankConfig. TryDoAddCoins and Show both note the amount to add and
 * lead to AddCoins, which plays the coin stream and rolls the number up without changing the
 * stored coins. Slides and upgrades run in sequence, the stream in sequence2 and the number in
 * tweener, so one can be restarted without killing the others.
 */
#include "economy/pig_bank.h"

#include <algorithm>
#include <cmath>

#include "core/util/app_globals.h"
#include "economy/bank_config.h"
#include "economy/pig_bank_dialog.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/analytics/behavior_log.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/dialogs/dialog_contexts_economy.h"
#include "ui/fx/diamond_move_path.h"
#include "ui/fx/rotate_animate.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {

// The text turns into kFullText as soon as the value reaches the cap, so a rolling count that ends
// at BANK_MAX_COINS finishes on that text and not on a number.
std::string PigBank::CountText(int value) {
  return value >= BankConfig::BANK_MAX_COINS ? kFullText : std::to_string(value);
}

// Sizes and offsets below follow from the chosen size, so both variants keep the same layout. The
// small one is 220 by 240, which makes its pig 198 wide and about 172 high.
PigBank* PigBank::Build(SceneObject* parent, PigBankScene scene, bool big) {
  const Vector2 size = big ? Vector2{300, 300} : Vector2{220, 240};
  SceneObject* root = UiKit::Node("PigBank", parent, size);
  auto* bank = root->AddComponent<PigBank>();
  bank->scences = scene;
  bank->IsBigEntry = big;
  bank->canvasGroup = Ref<CanvasGroup>(root->AddComponent<CanvasGroup>());

  SceneObject* glow = UiKit::Node("Light", root, size * 1.2f);
  Image* glowImage = glow->AddComponent<Image>();
  glowImage->SetSpritePath("Sprites/ring_highlight");
  glowImage->SetColor(Style::kCoinGoldLight);
  // The pictures around the pig take no raycasts, so a tap on an overlapping glow, heap or ribbon
  // is not caught before it gets to the pig's button.
  glowImage->SetRaycastTarget(false);
  bank->light = Ref<Image>(glowImage);
  bank->lightRotateAnim = Ref<RotateAnimate>(glow->AddComponent<RotateAnimate>());

  SceneObject* pigObject = UiKit::Node("Pig", root, {size.x * 0.9f, size.x * 0.78f});
  RectTransform::Of(*pigObject)->SetAnchoredPosition({0, 20});
  Image* pigImage = pigObject->AddComponent<Image>();
  pigImage->SetSpritePath("Sprites/pig");
  bank->pig = Ref<Image>(pigImage);
  Button* button = pigObject->AddComponent<Button>();
  button->SetTargetGraphic(pigImage);
  bank->btn = Ref<Button>(button);

  SceneObject* heap = UiKit::Node("Coins", root, {90, 90});
  RectTransform::Of(*heap)->SetAnchoredPosition({size.x * 0.32f, -size.y * 0.12f});
  Image* heapImage = heap->AddComponent<Image>();
  heapImage->SetSpritePath("Sprites/shop_coins");
  heapImage->SetRaycastTarget(false);
  bank->coinsContainer = Ref<SceneObject>(heap);

  SceneObject* full = UiKit::Node("FullFlag", root, {140, 56});
  RectTransform::Of(*full)->SetAnchoredPosition({size.x * 0.3f, size.y * 0.38f});
  Image* ribbon = full->AddComponent<Image>();
  ribbon->SetSpritePath("Sprites/rounded");
  ribbon->SetType(Image::Type::kSliced);
  ribbon->SetColor(Style::kDanger);
  ribbon->SetRaycastTarget(false);
  UiKit::Label(full, "Text", "FULL", TextStyle::kButton, {130, 48})
      ->SetFontSize(Style::kFontCaption);
  bank->fullFlag = Ref<SceneObject>(full);

  SceneObject* bottom = UiKit::Node("Bottom", root, {200, 64});
  // The 32 is half the pill's height of 64, which rests it on the lower edge: y is -88 for the
  // small entry and -118 for the big one.
  RectTransform::Of(*bottom)->SetAnchoredPosition({0, -size.y / 2 + 32});
  Image* pill = bottom->AddComponent<Image>();
  pill->SetSpritePath("Sprites/counter_bg");
  pill->SetType(Image::Type::kSliced);
  pill->SetRaycastTarget(false);
  Text* count = UiKit::Label(bottom, "BankCount", "0", TextStyle::kOnDark, {190, 60});
  count->SetFontStyle(FontStyle::kBold);
  count->SetRaycastTarget(false);
  bank->bankCount = Ref<Text>(count);
  bank->bottomContainer = Ref<SceneObject>(bottom);

  // The container has no size because it only marks where the stream starts; AddCoins moves it
  // there and puts the flying coins under it.
  SceneObject* stream = UiKit::Node("CoinContainer", root, {0, 0});
  bank->coinContainer = TransformRef<Transform>(&stream->transform());
  SceneObject* coin = UiKit::Node("Coin", stream, {64, 64});
  Image* coinImage = coin->AddComponent<Image>();
  coinImage->SetSpritePath("Sprites/coin");
  coinImage->SetRaycastTarget(false);
  // The template stays inactive, so it is not seen itself and its copies start hidden until
  // AddCoins reveals them.
  coin->SetActive(false);
  bank->coinPrefab = Ref<SceneObject>(coin);
  return bank;
}

void PigBank::Start() {
  originCoins = BankConfig::GetBankCoins();
  if (Text* t = bankCount.get()) t->SetText(std::to_string(originCoins));
  if (Button* b = btn.get()) {
    // Old listeners are cleared first so that one tap opens the dialog once.
    b->onClick().RemoveAllListeners();
    // The callback holds a Ref and not a bare pointer, so a tap after the entry is gone finds null
    // and does nothing. The tween callbacks further down use the same guard.
    const Ref<PigBank> self(this);
    b->onClick().AddListener([self] {
      if (PigBank* p = self.get()) p->OnClick();
    });
  }
  AppGlobals::EventDispatcher().AddEventListener(BankConfig::PIGGY_BANK_UPDATED, this,
                                                 &PigBank::OnPiggyBankUpdated);
  // Remembered so that OnDestroy removes the listener only if Start has added it.
  listening_ = true;
  RefreshFull();
  RefreshPigSprite();
  // Outside the level finish scene the glow starts hidden; Show turns it on once its slide is
  // done.
  if (scences != PigBankScene::LevelFinish) {
    if (RotateAnimate* r = lightRotateAnim.get()) r->gameObject()->SetActive(false);
  }
}

// The coin heap and the full ribbon exclude each other: exactly one of them is active.
void PigBank::RefreshFull() {
  const bool full = BankConfig::IsBankFull();
  if (SceneObject* c = coinsContainer.get()) c->SetActive(!full);
  if (SceneObject* f = fullFlag.get()) f->SetActive(full);
}

void PigBank::OnClick() {
  // The cast carries the number over unchanged, so the values of PigBankScene have to line up with
  // those of EntryScene.
  PigBankDialog::ShowDialog(std::make_shared<PigBankDialogContext>(
      BehaviorLog::GetPageId(static_cast<EntryScene>(scences))));
  BehaviorLog::recordUserBehavior("pig_entry_clk", std::to_string(BankConfig::GetBankCoins()), "");
}

// originCoins is the number the next rolling count starts from, so it is refreshed together with
// the label. The pill that holds the label is hidden while the bank is empty.
void PigBank::OnPiggyBankUpdated(AppEventBase&) {
  originCoins = BankConfig::GetBankCoins();
  if (Text* t = bankCount.get()) t->SetText(std::to_string(originCoins));
  RefreshFull();
  if (SceneObject* b = bottomContainer.get()) b->SetActive(originCoins > 0);
  RefreshPigSprite();
}

void PigBank::RefreshPigSprite() {
  pigSpritePath =
      IsBigEntry ? BankConfig::GetPigBankImageSprite() : BankConfig::GetPigBankEntrySpritePath();
  if (Image* p = pig.get()) p->SetSpritePath(PigBankDialog::PigSprite(pigSpritePath));
}

// Plays the stream where the entry stands, without a slide. willAddCoins must be set before
// AddCoins, which works out the final number from it.
void PigBank::TryDoAddCoins(Vector3 startPos, int coins, Action onComplete) {
  gameObject()->SetActive(true);
  willAddCoins = coins;
  AddCoins(0, startPos, std::move(onComplete));
}

// Slides the entry in, fades it up and starts the coin stream 0.1 seconds into the slide, so the
// two overlap.
void PigBank::Show(Vector3 startPos, int coins, Action onComplete, int targetX) {
  gameObject()->SetActive(true);
  willAddCoins = coins;
  sequence.Kill();
  sequence = Sequence::Create();
  RectTransform* rt = RectTransform::Of(*gameObject());
  // A targetX of 0 means the mirror image of the current place: an entry waiting at x 180 slides
  // to -180. MoveBackOriginPos relies on this sign to tell that the entry is out.
  if (targetX == 0) targetX = static_cast<int>(-rt->anchoredPosition().x);
  sequence.Append(DOAnchorPosX(*rt, static_cast<float>(targetX), 0.4f).SetEase(Ease::kOutBack));
  if (CanvasGroup* g = canvasGroup.get()) sequence.Join(DOFade(*g, 1, 0.4f));
  // Read now and captured, so an update that arrives during the slide does not change which way
  // the end callback goes.
  const bool fullNow = BankConfig::IsBankFull();
  const Ref<PigBank> self(this);
  // A full bank answers at the end of the slide and the stream ends later: the caller hears once.
  auto called = std::make_shared<bool>(false);
  onComplete = [called, done = std::move(onComplete)] {
    if (*called) return;
    *called = true;
    if (done) done();
  };
  sequence.InsertCallback(0.1f, [self, startPos, onComplete] {
    if (PigBank* p = self.get()) p->AddCoins(0, startPos, onComplete);
  });
  sequence.AppendCallback([self, fullNow, onComplete] {
    PigBank* p = self.get();
    if (!p) return;
    if (RotateAnimate* r = p->lightRotateAnim.get()) {
      r->gameObject()->SetActive(true);
      r->Run();
    }
    if (fullNow) onComplete();
  });
}

// Reverses a slide to a negative x by flipping the sign, so -180 goes back to 180. At zero or
// above the entry counts as already home and nothing moves.
void PigBank::MoveBackOriginPos() {
  RectTransform* rt = RectTransform::Of(*gameObject());
  const float x = rt->anchoredPosition().x;
  if (x >= 0) return;
  sequence.Kill();
  sequence = Sequence::Create();
  sequence.Append(DOAnchorPosX(*rt, -x, 0.4f).SetEase(Ease::kOutBack));
}

// Fades and shrinks the pig away, then brings it back with a small overshoot. When no upgrade is
// due it returns at once and action is not called.
void PigBank::UpgradePig(Action action) {
  if (!BankConfig::ShouldUpgradeBank()) return;
  Transform& t = transform();
  // The scale is read before the tweens start because they end on it: from 1 it goes to 0, up to
  // 1.2 and back to 1.
  const float s = t.localScale().x;
  sequence.Kill();
  sequence = Sequence::Create();
  const Ref<PigBank> self(this);
  sequence.AppendCallback([self] {
    PigBank* p = self.get();
    if (!p) return;
    if (RotateAnimate* r = p->lightRotateAnim.get()) {
      r->Stop();
      r->gameObject()->SetActive(false);
    }
  });
  if (CanvasGroup* g = canvasGroup.get()) sequence.Join(DOFade(*g, 0, 0.4f));
  sequence.Join(DOScale(t, 0, 0.4f));
  sequence.AppendCallback([self] {
    if (PigBank* p = self.get()) p->RefreshPigSprite();
  });
  if (CanvasGroup* g = canvasGroup.get()) sequence.Append(DOFade(*g, 1, 0.4f));
  sequence.Join(DOScale(t, 1.2f * s, 0.4f));
  sequence.Append(DOScale(t, s, 0.1f));
  sequence.OnComplete([self, action] {
    if (PigBank* p = self.get()) {
      if (RotateAnimate* r = p->lightRotateAnim.get()) {
        r->gameObject()->SetActive(true);
        r->Run();
      }
    }
    if (action) action();
  });
  // The level is raised before the event goes out, since listeners re-read BankConfig when they
  // handle it.
  BankConfig::UpgradeBankLevel();
  AppGlobals::EventDispatcher().DispatchEvent(BankConfig::PIGGY_BANK_UPDATED);
}

// Builds the stream on a fresh sequence2. Without a container or coin template no coins fly, but
// the count still rolls and onComplete is still attached.
void PigBank::AddCoins(float delay, Vector3 startPos, Action onComplete) {
  Transform* from = coinContainer.get();
  if (from) from->SetPosition(startPos);
  sequence2.Kill();
  sequence2 = Sequence::Create();
  const Vector3 start = from ? from->position() : startPos;
  const Vector3 end = pig ? pig->transform().position() : transform().position();
  const std::vector<Vector3> path =
      DiamondMovePath::GetDiamondMovePath(start, end, DiamondPathStyle::LeftUp);
  const Ref<PigBank> self(this);
  for (int i = 0; i < kStreamCoins; ++i) {
    SceneObject* tmpl = coinPrefab.get();
    if (!tmpl || !from) break;
    SceneObject* coin = SceneObject::Instantiate(*tmpl, from->gameObject());
    coin->transform().SetPosition(start);
    // Coins leave 0.13 seconds apart. With no delay the fourth (i = 3) starts at 0.39, becomes
    // visible at 0.79 and lands at 1.39, when it is destroyed.
    const float t = 0.13f * static_cast<float>(i) + delay;
    sequence2.Insert(t, DOPath(coin->transform(), path, 1.f, PathType::kCatmullRom, 10));
    const Ref<SceneObject> coinRef(coin);
    sequence2.InsertCallback(t + 0.4f, [coinRef] {
      if (SceneObject* c = coinRef.get()) c->SetActive(true);
    });
    sequence2.InsertCallback(t + 1.f, [self, coinRef] {
      if (SceneObject* c = coinRef.get()) SceneObject::Destroy(c);
      SoundHelper::PlaySound(SoundNames::GET_STAR, 1);
      PigBank* p = self.get();
      // The landing sound plays even if the entry has gone; the bounce needs a living pig and is
      // left out in the level finish scene.
      if (!p || p->scences == PigBankScene::LevelFinish || !p->pig) return;
      Transform& pt = p->pig->transform();
      // These are absolute scales, not factors: a big entry's pig rests at 0.5 and the other at 1,
      // and both swell by a fifth.
      const float up = p->IsBigEntry ? 0.6f : 1.2f;
      const float back = p->IsBigEntry ? 0.5f : 1.f;
      DOScale(pt, up, 0.1f).OnComplete([self, back] {
        if (PigBank* q = self.get(); q && q->pig) DOScale(q->pig->transform(), back, 0.1f);
      });
    });
  }
  // The end is held at the cap: with a cap of 1000, 950 coins plus 80 would roll to 1000 and not
  // 1030.
  const int endValue = std::min(originCoins + willAddCoins, BankConfig::BANK_MAX_COINS);
  const int startValue = originCoins;
  // The roll begins as the first coin lands, one second after the delay. An earlier roll is killed
  // first so that two tweens never write to the same label.
  sequence2.InsertCallback(delay + 1.f, [self, startValue, endValue] {
    PigBank* p = self.get();
    if (!p) return;
    p->tweener.Kill();
    // The getter and setter share this float, which has to outlive the callback that creates it.
    // The label shows it rounded, so 119.6 reads as 120.
    auto value = std::make_shared<float>(static_cast<float>(startValue));
    p->tweener = DOFloat(
        *p, [value] { return *value; },
        [self, value](float v) {
          *value = v;
          PigBank* q = self.get();
          if (q && q->bankCount) q->bankCount->SetText(CountText(static_cast<int>(std::lround(v))));
        },
        static_cast<float>(endValue), 0.8f);
  });
  sequence2.OnComplete([onComplete] {
    if (onComplete) onComplete();
  });
}

// Tweens are killed before the listeners are removed, so the animations do not go on working on an
// entry that is being taken down.
void PigBank::OnDestroy() {
  tweener.Kill();
  sequence.Kill();
  sequence2.Kill();
  lightSeq.Kill();
  if (Button* b = btn.get()) b->onClick().RemoveAllListeners();
  if (listening_) {
    AppGlobals::EventDispatcher().RemoveEventListener(BankConfig::PIGGY_BANK_UPDATED, this,
                                                      &PigBank::OnPiggyBankUpdated);
    listening_ = false;
  }
}

}  // namespace qv
