/*
 * Builds the controls around the board, keeps their counts and prices current, and turns taps into
 * events, dialogs or scene changes. Build lays out the objects and binds the references;
 * Initialize then attaches listeners and taps, and Deinitialize takes them off again. EnterLevel
 * sets the level that the visibility rules read and redraws everything that depends on it. Stock
 * changes and a roughly one-second timer redraw the boosters in between. Two flags steer the taps:
 * one holds back both hint buttons while a big hint is running, the other stops pause in the main
 * scene while the level-clear view is up.
 */
#include "levels/main_hud.h"

#include <string>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/scenes/scene_navigator.h"
#include "core/util/app_globals.h"
#include "economy/credit_canvas.h"
#include "economy/purchase_data.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "levels/game_constants.h"
#include "levels/level_controller.h"
#include "levels/play_stats_recorder.h"
#include "levels/ports.h"
#include "platform/platform_bridge.h"
#include "services/account/feature_config.h"
#include "services/analytics/behavior_log.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/dialogs/dialog_contexts.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/ui_kit.h"
#include "wordplay/hint_button.h"
#include "wordplay/main_board_builder.h"
#include "wordplay/word_region.h"

namespace qv {
namespace {

constexpr const char* kElephantBankDialog = "ElephantBankDialog";
// About one digit of a price on a booster button.
constexpr float kPriceDigitWidth = 27;

// Leaves the object alone when its own active flag already matches, so the repeated refreshes
// cause no needless activation changes. A null object is ignored, which lets callers pass
// references that were not bound.
void SetShown(SceneObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}
template <class T>
void SetShown(const Ref<T>& c, bool on) {
  if (T* p = c.get()) SetShown(p->gameObject(), on);
}
void SetShown(const Ref<SceneObject>& o, bool on) { SetShown(o.get(), on); }

// Places a child of a stretched parent by its centre, in canvas units from the parent's centre.
void Place(Component& c, Vector2 at, Vector2 size) {
  // Both anchors sit at the parent's centre, so the size delta is the full size and the position
  // is an offset from that centre.
  RectTransform* rt = RectTransform::Of(c);
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
}

// The font is half the box: a 120 button gets size 60, a 150 button size 75. The best-fit maximum
// is set to the same value so that fitting cannot enlarge the symbol past it. Raycasts are off so
// that the symbol does not take taps meant for the button under it.
Text* Glyph(SceneObject* parent, const char* glyph, float size) {
  Text* t = UiKit::Label(parent, "Glyph", glyph, TextStyle::kButton, {size, size});
  t->SetFontSize(static_cast<int>(size * 0.5f));
  t->SetResizeTextMaxSize(static_cast<int>(size * 0.5f));
  t->SetFontStyle(FontStyle::kBold);
  t->SetRaycastTarget(false);
  return t;
}

// Hangs the name below the button: the anchor is the button's bottom edge and the text's centre
// lies 30 units under it. The field is 60 wider than the button, so a 150 button gets a 210 wide
// caption.
Text* Caption(SceneObject* parent, const char* caption, float width) {
  Text* t = UiKit::Label(parent, "Caption", caption, TextStyle::kOnDark, {width + 60, 44});
  t->SetFontSize(Style::kFontCaption);
  t->SetFontStyle(FontStyle::kBold);
  t->SetRaycastTarget(false);
  RectTransform* rt = RectTransform::Of(*t);
  rt->SetAnchors({0.5f, 0}, {0.5f, 0});
  rt->SetAnchoredPosition({0, -30});
  return t;
}

// A round tool button with a symbol on it and, when given, its name under it.
Button* RoundButton(SceneObject* parent, const char* name, const char* glyph, const char* caption,
                    float side) {
  SceneObject* o = UiKit::Node(name, parent, {side, side});
  Image* image = o->AddComponent<Image>();
  image->SetSpritePath("Sprites/btn_round");
  Button* b = o->AddComponent<Button>();
  b->SetTargetGraphic(image);
  Glyph(o, glyph, side);
  if (caption) Caption(o, caption, side);
  return b;
}

// Turns one of the board builder's booster buttons into a square HUD button with a symbol.
// The price tag moves inside the button, under the symbol.
void Restyle(Button& b, const char* glyph, const char* caption, float side) {
  if (Text* label = UiKit::ButtonLabel(b)) {
    label->SetText(glyph);
    // For a side of 150 this gives 82, since 82.5 is cut to a whole number. The label is then
    // raised by 18 to leave room for the price below it.
    label->SetFontSize(static_cast<int>(side * 0.55f));
    label->SetResizeTextMaxSize(static_cast<int>(side * 0.55f));
    RectTransform* rt = RectTransform::Of(*label);
    rt->SetSizeDelta({side, side});
    rt->SetAnchoredPosition({0, 18});
  }
  if (SceneObject* price = b.gameObject()->FindPath("PriceTag")) {
    RectTransform::Of(*price)->SetAnchoredPosition({0, 32});
    // The icon and its number, centred together on the button: the tag's row is the icon, a
    // gap and a wide left-aligned number field, so it moves right by what the number leaves free.
    if (SceneObject* tag = price->FindPath("Price")) {
      // Without a number field the row is centred as if the number had two digits.
      const Text* count =
          tag->FindPath("Count") ? tag->FindPath("Count")->GetComponent<Text>() : nullptr;
      const float row = RectTransform::Of(*tag)->sizeDelta().x;
      // The icon is taken to be square and as high as the row, so the row's height serves as the
      // icon's width.
      const float icon = RectTransform::Of(*tag)->sizeDelta().y;
      const float digits = count ? static_cast<float>(count->text().size()) : 2;
      // With three digits the number counts as 81 units. If the row were 200 wide and icon, gap
      // and digits took 150, the row would move right by 25, half of the 50 left free.
      const float content = icon + Style::kSpaceS + kPriceDigitWidth * digits;
      RectTransform::Of(*tag)->SetAnchoredPosition({(row - content) / 2, 0});
    }
    if (SceneObject* count = price->FindPath("Price/Count")) {
      count->GetComponent<Text>()->SetColor(Style::kTextLight);
    }
  }
  if (SceneObject* count = b.gameObject()->FindPath("CountBg/Count")) {
    count->GetComponent<Text>()->SetColor(Style::kTextLight);
  }
  Caption(b.gameObject(), caption, side);
}

// Compares the scene name without regard to case. The cast to unsigned char is needed because
// tolower is undefined for negative char values.
bool InMainScene() {
  const std::string name = SceneManager::ActiveSceneName();
  std::string lower;
  for (char c : name)
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lower == "main_new";
}

}  // namespace

// Makes the HUD reachable through instance() even before Initialize has run.
void MainHud::Awake() { instance_ = Ref<MainHud>(this); }

void MainHud::Start() {
  // The level controller initializes the HUD and enters each level; a HUD reached before that
  // still shows the current level's buttons.
  if (!initialized_) {
    // Initialize must come first: it attaches the listeners and refreshes the buttons while
    // currentLevel may still be 0. EnterLevel then repeats the level-dependent refreshes with the
    // real level.
    Initialize();
    EnterLevel(LevelController::Instance().CurrentLevel);
  }
}

// Deinitialize returns at once for a HUD that was never initialized, so the instance is cleared
// here as well. The comparison keeps a newer HUD registered if one has already taken the place.
// Both sequences are stopped because they move objects of this page.
void MainHud::OnDestroy() {
  Deinitialize();
  bannerSeq_.Kill();
  dictSeq_.Kill();
  if (instance_.get() == this) instance_ = Ref<MainHud>();
}

bool MainHud::FeatureOn(HudFeature feature, int level) const {
  return levels::ports().isHudFeatureOn(feature, level);
}

// The guard makes a second call harmless; without it each listener would be attached twice and one
// tap would act twice. The references must be bound beforehand, because a button that is null at
// this point gets no tap handler.
void MainHud::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  instance_ = Ref<MainHud>(this);
  // Stock listeners are identified by object and method; Deinitialize builds the same pairs to
  // remove them, so the two lists must stay in step.
  UserItems::AddHintsListener({this, &MainHud::OnHintsChanged});
  UserItems::AddBigHintsListener({this, &MainHud::OnBigHintsChanged});
  UserItems::AddBombsListener({this, &MainHud::OnBombsChanged});
  AppEventDispatcher& d = AppGlobals::EventDispatcher();
  d.AddEventListener(EventNames::UPDATE_PROPS, this, &MainHud::OnUpdateProps);
  d.AddEventListener(EventNames::USE_BIGHINT_FOR_FREE, this, &MainHud::OnUseBigHintForFreeEvent);
  d.AddEventListener(EventNames::ERROR_LENGTH_WORD, this, &MainHud::OnErrorLength);
  d.AddEventListener(EventNames::ACTIVE_DIC_WORD, this, &MainHud::OnActiveDicWord);
  d.AddEventListener(EventNames::PROP_FREE_MODE, this, &MainHud::OnPropFreeMode);
  d.AddEventListener(EventNames::UPDATE_LOG_RECORD, this, &MainHud::OnUpdateLogRecord);

  if (Button* b = shuffleButton.get()) b->onClick().AddListener(this, &MainHud::OnShuffleClicked);
  if (Button* b = hintButton.get()) b->onClick().AddListener(this, &MainHud::OnHintClicked);
  if (Button* b = bigHintButton.get()) b->onClick().AddListener(this, &MainHud::OnBigHintClicked);
  if (Button* b = pauseButton.get()) b->onClick().AddListener(this, &MainHud::OnPauseClicked);
  if (Button* b = howPlayButton.get()) b->onClick().AddListener(this, &MainHud::OnHowPlayClicked);
  if (Button* b = extraButton.get()) b->onClick().AddListener(this, &MainHud::OnExtraClicked);
  if (Button* b = dictButton.get()) b->onClick().AddListener(this, &MainHud::OnDictClicked);

  RefreshHintButton();
  if (bigHintButton) RefreshBigHintButton();
  UpdatePropCounts();
  RefreshEntries();
  if (FeatureConfig::IsChangeHintPos() && shuffleButton && hintButton) {
    // The two swap sides.
    const Vector2 a = RectTransform::Of(*shuffleButton)->anchoredPosition();
    // Both positions are read before either is written; otherwise the two buttons would end up on
    // the same spot.
    const Vector2 b = RectTransform::Of(*hintButton)->anchoredPosition();
    RectTransform::Of(*shuffleButton)->SetAnchoredPosition(b);
    RectTransform::Of(*hintButton)->SetAnchoredPosition(a);
    shuffleButton->gameObject()->transform().SetAsLastSibling();
    hintButton->gameObject()->transform().SetAsFirstSibling();
  }
  if (SceneObject* banner = errorBannerImg.get()) {
    // The banner's height at this moment becomes the rest height that ShowErrorLengthBanner starts
    // from and returns to.
    errorBannerImgY = RectTransform::Of(*banner)->anchoredPosition().y;
  }
}

// Undoes Initialize and clears the flag, so a later Initialize attaches everything afresh. A
// listener added there needs its counterpart here, or it would go on pointing at a HUD that may be
// gone.
void MainHud::Deinitialize() {
  if (!initialized_) return;
  initialized_ = false;
  UserItems::RemoveHintsListener({this, &MainHud::OnHintsChanged});
  UserItems::RemoveBigHintsListener({this, &MainHud::OnBigHintsChanged});
  UserItems::RemoveBombsListener({this, &MainHud::OnBombsChanged});
  AppEventDispatcher& d = AppGlobals::EventDispatcher();
  d.RemoveEventListener(EventNames::UPDATE_PROPS, this, &MainHud::OnUpdateProps);
  d.RemoveEventListener(EventNames::USE_BIGHINT_FOR_FREE, this, &MainHud::OnUseBigHintForFreeEvent);
  d.RemoveEventListener(EventNames::ERROR_LENGTH_WORD, this, &MainHud::OnErrorLength);
  d.RemoveEventListener(EventNames::ACTIVE_DIC_WORD, this, &MainHud::OnActiveDicWord);
  d.RemoveEventListener(EventNames::PROP_FREE_MODE, this, &MainHud::OnPropFreeMode);
  d.RemoveEventListener(EventNames::UPDATE_LOG_RECORD, this, &MainHud::OnUpdateLogRecord);
  // The challenge entry is left out on purpose of this list: its tap handler is attached in Build,
  // not in Initialize, so clearing it here would lose it for good.
  for (const Ref<Button>* b : {&shuffleButton, &hintButton, &bigHintButton, &pauseButton,
                               &howPlayButton, &extraButton, &dictButton}) {
    if (Button* button = b->get()) button->onClick().RemoveAllListeners();
  }
  if (instance_.get() == this) instance_ = Ref<MainHud>();
}

// currentLevel has to be set first, because the dictionary and booster visibility below are worked
// out from it.
void MainHud::EnterLevel(int level) {
  currentLevel = level;
  if (Text* t = levelText.get()) t->SetText("Level " + std::to_string(level));
  // The hint button's rule is asked with the level controller's current level, not with the
  // parameter.
  SetShown(hintButton, FeatureOn(HudFeature::Hint, LevelController::Instance().CurrentLevel));
  RefreshHintButton();
  RefreshBigHintButton();
  bool anyShown = false;
  if (WordRegion* board = WordRegion::instance()) {
    // One revealed answer is enough to bring the dictionary icon in, as when a level is entered
    // with words already found. Empty slots are skipped, and with no board the icon is hidden.
    for (const auto& slot : board->GetWordAnswers())
      anyShown = anyShown || (slot && slot->IsShown());
  }
  if (anyShown) {
    ActiveDicButton();
  } else {
    HideDicLogo();
  }
  UpdatePropCounts();
  RefreshEntries();
  if (mode == HudMode::Main) {
    TryShowChallengeEntry();
  } else {
    SetShown(challengeEntry, false);
  }
  isShowLevelClear = false;
  // A big hint left unfinished by the previous level must not keep the hint buttons blocked in
  // this one.
  isBigHintComplete = true;
}

// The display mode is not tested here; EnterLevel calls this in the Main mode and hides the entry
// itself in the others. A successful call also clears the shared animation flag and logs the entry
// as shown, so each such level entry is logged.
bool MainHud::TryShowChallengeEntry() {
  if (!levels::ports().shouldShowChallengeEntry()) {
    SetShown(challengeEntry, false);
    return false;
  }
  SetShown(challengeEntry, true);
  AppGlobals::GamePageClgAnim = false;
  BehaviorLog::recordUserBehavior("Challenge_entry_show", std::string_view{});
  return true;
}

void MainHud::OnChallengeEntryClick() {
  AppGlobals::MainPageClgClicked = true;
  SceneNavigator::GotoCrossChallengeScene(true);
  BehaviorLog::recordUserBehavior("Challenge_entry_click", std::string_view{});
}

// While true, OnPauseClicked ignores taps in the main scene. Passing false does not bring the
// dictionary icon back; that takes a call to ActiveDicButton.
void MainHud::SetLevelClearShowStatus(bool showing) {
  isShowLevelClear = showing;
  if (showing) HideDicLogo();
}

void MainHud::RefreshHintButton() {
  if (Button* b = hintButton.get()) {
    // When the button carries its own HintButton component, that component draws the state. The
    // code below covers a hint button without one, using the HUD's own references: a stock of 3
    // shows the badge "3", a stock of 0 shows the price, and free mode shows the free text instead
    // of either.
    if (HintButton* view = b->GetComponent<HintButton>()) {
      view->RefreshView();
      return;
    }
  }
  const int h = UserItems::GetHints();
  if (Text* t = hintCountText.get()) t->SetText(h < 1 ? "" : std::to_string(h));
  SetShown(HintCountImage, h >= 1 && !PurchaseData::IsPropFree());
  SetShown(hintPriceModeObj, h < 1 || PurchaseData::IsPropFree());
  SetShown(hintFreeText, PurchaseData::IsPropFree());
  SetShown(hintPriceImg, !PurchaseData::IsPropFree());
}

// The big hint shows its stock or its price ("free" while boosters cost nothing), never two.
void MainHud::RefreshBigHintButton() {
  if (!bigHintButton || !bigHintCountText) return;
  const HintButton::HintLook look =
      HintButton::Look(UserItems::GetBigHints(), false, false, PurchaseData::IsPropFree());
  const int b = UserItems::GetBigHints();
  bigHintCountText->SetText(look.badge ? std::to_string(b) : "");
  SetShown(BigHintCountImage, look.badge);
  // The coin price and the free text are children of this one object, so it is shown for either of
  // them and the lines below choose between the two.
  SetShown(bighintPriceModeObj, look.price || look.free);
  SetShown(discoFreeText, look.free);
  SetShown(bighintPriceImg, look.price);
  SetShown(bighintPriceTxt, look.price);
}

void MainHud::UpdatePropCounts() {
  RefreshHintButton();
  if (bigHintButton) RefreshBigHintButton();
}

void MainHud::ActiveFreeMode() {
  if (!PurchaseData::IsPropFree()) return;
  RefreshHintButton();
  if (bigHintButton) RefreshBigHintButton();
}

void MainHud::RefreshEntries() {
  if (bigHintButton) {
    SetShown(BigHintClock, false);
    SetShown(bigHintButton, FeatureOn(HudFeature::BigHint, currentLevel));
  }
  if (Button* b = hintButton.get()) b->SetInteractable(true);
  SetShown(HintCountImage, false);
  ActiveFreeMode();
  SetShown(extraButton,
           FeatureOn(HudFeature::Elephant, LevelController::Instance().MaxAvailableLevel()));
  SetShown(howPlayButton, mode != HudMode::CrossChallenge);
}

// Adds up fixed steps and refreshes the big hint's price about once a second. The test comes
// before the addition, so the refresh falls on the step after the sum reaches 1, and any excess
// over 1 is dropped.
void MainHud::FixedUpdate() {
  if (countDownTemp >= 1) {
    countDownTemp = 0;
    RefreshBigHintPrice();
  }
  countDownTemp += Time::fixedDeltaTime();
}

void MainHud::RefreshBigHintPrice() {
  if (!bigHintButton) return;
  // The price is read again on each pass, so a changed value reaches the button without an event.
  if (Text* t = bighintPriceTxt.get()) t->SetText(std::to_string(GameConstants::bigHintPrice));
  const int b = UserItems::GetBigHints();
  if (UserItems::GetCredits() < GameConstants::bigHintPrice && b < 1) {
    SetShown(BigHintCountImage, false);
  } else {
    SetShown(BigHintCountImage, true);
    SetShown(bigHintCountText, true);
  }
  SetShown(bighintPriceModeObj, b < 1);
}

// Sends the level and its shuffle count as one string: level 12 with 3 shuffles gives "12@3".
// Without a platform API nothing is sent.
void MainHud::Report(const char* action) {
  const auto& api = AppGlobals::PlatformAPI;
  if (!api) return;
  const int level = LevelController::Instance().CurrentLevel;
  const int shuffles =
      PlayStatsRecorder::Instance().GetShuffleCount(level, PlayStatsGameType::Main);
  api->ReportEvent("game_page", action, std::to_string(level) + "@" + std::to_string(shuffles));
}

// The letters are not moved here; the event asks for the shuffle and the use is then counted for
// the HUD's level.
void MainHud::OnShuffleClicked() {
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::REQUEST_SHUFFLE);
  PlayStatsRecorder::Instance().RecordUseShuffle(currentLevel, PlayStatsGameType::Main);
}

// A tap is dropped while a big hint is running or the button is boosting. Otherwise only the event
// goes out; no stock or coins are taken in this method.
void MainHud::OnHintClicked() {
  if (!isBigHintComplete) return;
  HintButton* view = hintButton ? hintButton->GetComponent<HintButton>() : nullptr;
  if (view && view->IsBoosting()) return;
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::ON_HINT_BUTTON_CLICKED);
}

// Chooses between free use, stock, purchase and shop. With a price of 120 and no stock, 150 coins
// buy one big hint and leave 30, while 50 coins open the shop with the missing 70. With stock in
// hand no coins are touched.
void MainHud::OnBigHintClicked() {
  if (!isBigHintComplete) return;
  BehaviorLog::recordUserBehavior("Play_super_hint", std::string_view{});
  const int price = GameConstants::bigHintPrice;
  AppEventDispatcher& d = AppGlobals::EventDispatcher();
  // Free mode comes before the stock and coin checks, so it spends neither, and it returns before
  // the closing report.
  if (PurchaseData::IsPropFree()) {
    d.DispatchEventWith(EventNames::SHOW_BIG_HINT, price);
    return;
  }
  const int coins = UserItems::GetCredits();
  if (UserItems::GetBigHints() < 1) {
    if (coins >= price) {
      BehaviorLog::recordUserBehavior("Play_buy_superhint", std::string_view{});
      SoundHelper::PlaySound(SoundNames::COINS_COST);
      // The bought hint goes into the stock before the event is sent, so listeners already find
      // one there. This method does not take it out again.
      UserItems::AddBigHints(1, true, true);
      UserItems::AddCredits(-price, "buy_superhint", true, true);
      levels::ports().addLevelCostCoins(price);
      // Set before the event goes out: if a listener finished the hint during the dispatch and
      // called BigHintComplete, setting it afterwards would leave both hint buttons blocked.
      isBigHintComplete = false;
      d.DispatchEventWith(EventNames::SHOW_BIG_HINT, price);
      PurchaseData::SetPropCosumed();
    } else {
      // The dialog manager plays the opening sound.
      auto context = std::make_shared<ShopDialogContext>(2, 2, "game_props", price - coins);
      if (!DialogManager::ShowDialog(DialogNames::Shop, context, DialogShowMode::kStack)) {
        Log::Once("hud-no-shop", "HUD: the shop dialog is not available yet");
      }
    }
  } else {
    isBigHintComplete = false;
    d.DispatchEventWith(EventNames::SHOW_BIG_HINT, price);
    PlayStatsRecorder::Instance().RecordBigHintLevel(LevelController::Instance().CurrentLevel,
                                                     PlayStatsGameType::Main);
  }
  Report("click_bighint");
}

// Runs a big hint from stock without a tap and does nothing when the stock is empty. The event
// carries the price as it does for the button, but no coins are taken here.
void MainHud::OnUseBigHintForFree() {
  if (UserItems::GetBigHints() <= 0) return;
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::SHOW_BIG_HINT,
                                                  GameConstants::bigHintPrice);
  PlayStatsRecorder::Instance().RecordBigHintLevel(LevelController::Instance().CurrentLevel,
                                                   PlayStatsGameType::Main);
}

// In the main scene leaving is requested by an event, and a tap during the level-clear view
// returns before anything is reported. In other scenes the HUD goes to the home scene directly.
void MainHud::OnPauseClicked() {
  if (InMainScene()) {
    if (isShowLevelClear) return;
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::OUT_GAME_PAGE, false);
  } else {
    SceneNavigator::GotoHomeScene(true, false);
  }
  Report("click_GoHome");
  BehaviorLog::recordUserBehavior("Play_head_pause", std::string_view{});
}

void MainHud::OnHowPlayClicked() {
  if (!DialogManager::ShowDialog(DialogNames::HowPlayDialog, nullptr, DialogShowMode::kStack)) {
    Log::Once("hud-no-howplay", "HUD: the how-to-play dialog is not available yet");
  }
}

void MainHud::OnExtraClicked() {
  const bool constellation = mode == HudMode::Constellation;
  // The arguments follow the mode: Main gives 2, false, true; CrossChallenge gives 2, true, false;
  // Constellation gives 8, true, true.
  auto context = std::make_shared<ElephantBankDialogContext>(
      constellation ? 8 : 2, mode != HudMode::Main, mode != HudMode::CrossChallenge);
  if (!DialogManager::ShowDialog(kElephantBankDialog, context, DialogShowMode::kStack)) {
    // Until the bank's dialog exists, the list of the level's extra words stands in.
    DialogManager::ShowDialog(DialogNames::ExtraWordDialog,
                              std::make_shared<ExtraWordDialogContext>(false, false),
                              DialogShowMode::kToast);
  }
  Report("click_extra");
  BehaviorLog::recordUserBehavior("Play_extra_entry", std::string_view{});
}

void MainHud::OnDictClicked() {
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::CLICK_DICT);
}

// Slides the dictionary's bright icon from wherever it is now to the given height. A slide still
// running is stopped first, or two of them would pull at the same position. Linking ties the
// sequence to this HUD.
void MainHud::MoveDictIcon(float y) {
  SceneObject* button = dictButton ? dictButton->gameObject() : nullptr;
  SceneObject* icon = button ? button->FindPath("Icon") : nullptr;
  if (!icon) return;
  dictSeq_.Kill();
  dictSeq_ = Sequence::Create();
  dictSeq_.Append(DOLocalMoveY(icon->transform(), y, kDictIconMove));
  LinkTo(dictSeq_, *this);
}

// In the main mode the button appears from level 4 on, as the level must exceed 3; the other modes
// show it at any level. Height 0 brings the icon back to the middle of the button.
void MainHud::ActiveDicButton() {
  SetShown(dictButton, mode != HudMode::Main || currentLevel > kDictLevel);
  MoveDictIcon(0);
}

// Moves the icon 500 units up, far outside the 120 unit button whose mask clips it. The button
// itself stays on the bar once the level is past 3, with the faint letters left in view.
void MainHud::HideDicLogo() {
  SetShown(dictButton, currentLevel > kDictLevel);
  MoveDictIcon(kDictIconHidden);
}

void MainHud::ShowErrorLengthBanner(int length) {
  SceneObject* banner = errorBannerImg.get();
  if (!banner || length <= 0) return;
  if (Text* t = errorBannerText.get()) {
    // The size tag enlarges just the number, which needs the rich text support switched on in
    // Build.
    t->SetText("No <size=56>" + std::to_string(length) + "</size> letter words");
  }
  SetShown(banner, true);
  RectTransform* rt = RectTransform::Of(*banner);
  // A second wrong length may arrive while the banner is still out. Stopping the old sequence and
  // returning to the rest height makes each showing start from the same place instead of from
  // halfway.
  bannerSeq_.Kill();
  rt->SetAnchoredPosition({rt->anchoredPosition().x, errorBannerImgY});
  bannerSeq_ = Sequence::Create();
  // Down in 0.3 seconds, 2 seconds at rest and 0.3 seconds back, so one showing lasts 2.6 seconds.
  bannerSeq_.Append(
      DOAnchorPosY(*rt, errorBannerImgY - kBannerDrop, kBannerMove).SetEase(Ease::kOutSine));
  bannerSeq_.AppendInterval(kBannerStay);
  bannerSeq_.Append(DOAnchorPosY(*rt, errorBannerImgY, kBannerMove).SetEase(Ease::kOutSine));
  LinkTo(bannerSeq_, *this);
}

// Creates the objects and fills in the HUD's references, but apart from the challenge entry
// attaches none of the HUD's tap handlers; those come with Initialize. The object names are looked
// up by path here and in the refresh methods, so renaming one means changing its lookups too.
MainHud* MainHud::Build(SceneObject* page) {
  constexpr float kSide = 150;
  // The tools stand in two columns, 440 units left and right of the centre, at heights -330 and
  // -770. Shuffle and hint take the lower corners, extra words and big hint the upper ones.
  constexpr float kColumn = 440;
  constexpr float kUpperRow = -330;
  constexpr float kLowerRow = -770;

  SceneObject* root = UiKit::Node("Hud", page);
  UiKit::Stretch(root);
  MainHud* hud = root->AddComponent<MainHud>();

  SceneObject* bar = UiKit::Node("TopBar", root, {0, 200});
  RectTransform* brt = RectTransform::Of(*bar);
  // The anchors span the parent's full width, so the width of 0 given above means no difference
  // from it. With the pivot at the top, the bar covers the strip from 20 to 220 units below the
  // page's top edge.
  brt->SetAnchors({0, 1}, {1, 1});
  brt->SetPivot({0.5f, 1});
  brt->SetAnchoredPosition({0, -20});
  Button* pause = RoundButton(bar, "PauseButton", "II", nullptr, 120);
  RectTransform* p = RectTransform::Of(*pause);
  p->SetAnchors({0, 0.5f}, {0, 0.5f});
  p->SetAnchoredPosition({100, 0});
  Button* howPlay = RoundButton(bar, "HowPlayButton", "?", nullptr, 120);
  RectTransform* h = RectTransform::Of(*howPlay);
  h->SetAnchors({0, 0.5f}, {0, 0.5f});
  h->SetAnchoredPosition({240, 0});
  Button* dict = RoundButton(bar, "DictButton", "", nullptr, 120);
  RectTransform* drt = RectTransform::Of(*dict);
  drt->SetAnchors({1, 0.5f}, {1, 0.5f});
  drt->SetAnchoredPosition({-480, 0});
  // The mask is what makes the sliding icon vanish at the button's edge instead of crossing the
  // bar.
  dict->gameObject()->AddComponent<RectMask2D>();
  // A faint letter pair stays while the bright one is slid away.
  Glyph(dict->gameObject(), "Aa", 120)->SetColor(Color(1, 1, 1, 0.35f));
  // MoveDictIcon looks this object up by the name "Icon"; the faint letters are not under it and
  // so stay in place.
  SceneObject* dictIcon = UiKit::Node("Icon", dict->gameObject(), {120, 120});
  Glyph(dictIcon, "Aa", 120);
  // The level in play, centred under the bar's buttons and above the board.
  Text* level = UiKit::Label(bar, "LevelText", "", TextStyle::kOnDark, {360, 52});
  level->SetFontSize(Style::kFontBody);
  level->SetFontStyle(FontStyle::kBold);
  level->SetRaycastTarget(false);
  RectTransform* lrt = RectTransform::Of(*level);
  lrt->SetAnchors({0.5f, 0}, {0.5f, 0});
  lrt->SetAnchoredPosition({0, 12});
  hud->levelText = Ref<Text>(level);
  // Between the level's feedback button and the dictionary, above the level text.
  Button* challenge =
      UiKit::MakeButton(bar, "ChallengeEntry", "Daily", ButtonKind::kAccent, {96, 84});
  if (Text* label = UiKit::ButtonLabel(*challenge)) {
    label->SetFontSize(28);
    label->SetResizeTextMaxSize(28);
    label->SetHorizontalOverflow(HorizontalWrapMode::kOverflow);
  }
  RectTransform* chrt = RectTransform::Of(*challenge);
  chrt->SetAnchors({0, 0.5f}, {0, 0.5f});
  chrt->SetAnchoredPosition({490, 26});
  // The handler holds a reference and tests it on each tap instead of keeping a bare pointer to
  // the HUD.
  challenge->onClick().AddListener([h = Ref<MainHud>(hud)] {
    if (MainHud* self = h.get()) self->OnChallengeEntryClick();
  });
  // Stays hidden until TryShowChallengeEntry finds that the entry rules allow it.
  challenge->gameObject()->SetActive(false);
  hud->challengeEntry = Ref<Button>(challenge);
  CreditCanvas* coins = CreditCanvas::Build(bar, EntryScene::Game);
  RectTransform* crt = RectTransform::Of(*coins);
  crt->SetAnchors({1, 0.5f}, {1, 0.5f});
  crt->SetAnchoredPosition({-200, 0});

  SceneObject* row = MainBoardBuilder::BuildBoosterButtons(root);
  UiKit::Stretch(row);
  // The board builder must supply children with exactly these names, each with a Button on it,
  // since the results are used directly.
  Button* hint = row->FindPath("HintButton")->GetComponent<Button>();
  Button* big = row->FindPath("BigHintButton")->GetComponent<Button>();
  Button* extra = row->FindPath("ExtraButton")->GetComponent<Button>();
  Place(*hint, {kColumn, kLowerRow}, {kSide, kSide});
  Restyle(*hint, "\u2726", "Hint", kSide);
  Place(*big, {kColumn, kUpperRow}, {kSide, kSide});
  Restyle(*big, "\u2738", "Big hint", kSide);
  Place(*extra, {-kColumn, kUpperRow}, {kSide, kSide});
  Caption(extra->gameObject(), "Extra", kSide);
  Button* shuffle = RoundButton(row, "ShuffleButton", "", "Shuffle", kSide);
  Place(*shuffle, {-kColumn, kLowerRow}, {kSide, kSide});
  if (Text* g = shuffle->gameObject()->FindPath("Glyph")->GetComponent<Text>())
    g->SetText("\u21C4");

  // The banner slides out from under the top bar; the mask hides it at rest.
  SceneObject* area = UiKit::Node("ErrorBannerArea", root, {0, 160});
  RectTransform* art = RectTransform::Of(*area);
  art->SetAnchors({0, 1}, {1, 1});
  art->SetPivot({0.5f, 1});
  // 220 is the bar's offset of 20 plus its height of 200, so the banner's strip starts right at
  // the bar's lower edge.
  art->SetAnchoredPosition({0, -220});
  area->AddComponent<RectMask2D>();
  Image* bannerImage = UiKit::Panel(area, "ErrorBanner", {760, 110}, "Sprites/toast_bg");
  bannerImage->SetRaycastTarget(false);
  SceneObject* banner = bannerImage->gameObject();
  RectTransform* bnr = RectTransform::Of(*banner);
  bnr->SetAnchors({0.5f, 1}, {0.5f, 1});
  // With its bottom edge on the strip's top edge, the banner rests wholly outside the mask. A drop
  // of 133 brings the 110 high banner to between 23 and 133 units below that edge, inside the
  // strip's 160.
  bnr->SetPivot({0.5f, 0});
  bnr->SetAnchoredPosition({0, 0});
  Text* bannerText = UiKit::Label(banner, "Label", "", TextStyle::kOnDark, {720, 100});
  bannerText->SetSupportRichText(true);
  bannerText->SetRaycastTarget(false);

  HintButton* hintView = hint->GetComponent<HintButton>();
  hud->shuffleButton = Ref<Button>(shuffle);
  hud->hintButton = Ref<Button>(hint);
  hud->bigHintButton = Ref<Button>(big);
  hud->pauseButton = Ref<Button>(pause);
  hud->howPlayButton = Ref<Button>(howPlay);
  hud->extraButton = Ref<Button>(extra);
  hud->dictButton = Ref<Button>(dict);
  // These are the same objects the HintButton component holds, so its own refresh and the HUD's
  // act on one set of labels.
  hud->hintCountText = hintView->hintCountText;
  hud->HintCountImage = hintView->hintCountBg;
  hud->hintPriceModeObj = hintView->hintPriceModeObj;
  hud->hintPriceImg = hintView->hintPriceImg;
  hud->hintFreeText = hintView->hintFreeText;
  SceneObject* bo = big->gameObject();
  // The big hint's parts are found by path within the builder's button; each path must lead to an
  // object with the component asked for.
  hud->bigHintCountText = Ref<Text>(bo->FindPath("CountBg/Count")->GetComponent<Text>());
  hud->BigHintCountImage = Ref<SceneObject>(bo->FindPath("CountBg"));
  hud->BigHintClock = Ref<SceneObject>(bo->FindPath("Clock"));
  hud->bighintPriceModeObj = Ref<SceneObject>(bo->FindPath("PriceTag"));
  hud->bighintPriceTxt = Ref<Text>(bo->FindPath("PriceTag/Price/Count")->GetComponent<Text>());
  hud->bighintPriceImg = Ref<Image>(bo->FindPath("PriceTag/Price/Icon")->GetComponent<Image>());
  hud->discoFreeText = Ref<Text>(bo->FindPath("PriceTag/Free")->GetComponent<Text>());
  hud->errorBannerImg = Ref<SceneObject>(banner);
  hud->errorBannerText = Ref<Text>(bannerText);
  hud->creditCanvas = Ref<CreditCanvas>(coins);
  return hud;
}

}  // namespace qv
