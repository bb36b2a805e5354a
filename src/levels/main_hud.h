#pragma once
// The game page's buttons and counters around the board: shuffle, hint, big hint, pause,
// how-to-play, the extra-word bank and the dictionary, the hint counts and prices, and the banner
// for a word length with no answers. The HUD only sends the player's intents (events to the board
// and the level controller, purchase dialogs); the one purchase it makes itself is the big hint.
// Reachable as instance() while its page lives.
//
// Objects under the page (paths the automation uses), from Build:
//   Hud/TopBar/PauseButton                    back to home
//   Hud/TopBar/HowPlayButton                  "HowPlayDialog"
//   Hud/TopBar/CoinCounter                    CreditCanvas: the coins; a tap opens the shop
//   Hud/TopBar/CoinCounter/Count              the number shown
//   Hud/BoosterButtons/HintButton             "onHintButtonClicked"; CountBg/Count, PriceTag
//   Hud/BoosterButtons/BigHintButton          the big hint (120 coins when none is in stock)
//   Hud/BoosterButtons/ExtraButton            the extra words found (the bank)
//   Hud/BoosterButtons/ShuffleButton          "requestShuffle"
//   Hud/BoosterButtons/DictButton             "showDict" (from level 4 on)
//   Hud/TopBar/ChallengeEntry                 the daily challenge (while its entry rules allow)
//   Hud/ErrorBannerArea/ErrorBanner/Label     "No 5 letter words" for a while
#include <functional>
#include <memory>

#include "core/events/app_event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "levels/ports.h"

namespace qv {

class Button;
class CreditCanvas;
class HintButton;
class Image;
class RectTransform;
class SceneObject;
class Text;

enum class HudMode { Main = 0, CrossChallenge = 1, Constellation = 2 };

class MainHud : public Component {
 public:
  static constexpr float kBannerDrop = 133;
  static constexpr float kBannerMove = 0.3f;
  static constexpr float kBannerStay = 2.0f;
  static constexpr float kDictIconHidden = 500;
  static constexpr float kDictIconMove = 0.5f;
  static constexpr int kDictLevel = 3;  // the dictionary joins after this level in the main mode

  static MainHud* instance() { return instance_.get(); }

  // Builds the HUD (and the page's coin counter) under the game page; returns the HUD.
  static MainHud* Build(SceneObject* page);

  Ref<Button> shuffleButton;
  Ref<Button> hintButton;
  Ref<Button> bigHintButton;
  Ref<Button> pauseButton;
  Ref<Button> howPlayButton;
  Ref<Button> extraButton;
  Ref<Button> dictButton;
  // The daily challenge's entry on the game page's top bar (bound where it is built).
  Ref<Button> challengeEntry;
  Ref<Text> hintCountText;
  Ref<SceneObject> HintCountImage;
  Ref<SceneObject> hintPriceModeObj;
  Ref<Image> hintPriceImg;
  Ref<Text> hintFreeText;
  Ref<Text> bigHintCountText;
  Ref<SceneObject> BigHintCountImage;
  Ref<SceneObject> BigHintClock;
  Ref<SceneObject> bighintPriceModeObj;
  Ref<Text> bighintPriceTxt;
  Ref<Image> bighintPriceImg;
  Ref<Text> discoFreeText;
  Ref<SceneObject> errorBannerImg;
  Ref<Text> errorBannerText;
  // "Level <n>" on the top bar.
  Ref<Text> levelText;
  Ref<CreditCanvas> creditCanvas;

  HudMode mode = HudMode::Main;
  int currentLevel = 0;
  bool isShowLevelClear = false;
  bool isBigHintComplete = true;
  bool isHammerHintComplete = true;
  float countDownTemp = 0;
  float errorBannerImgY = 0;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  // Listeners and button bindings on; safe to call again.
  virtual void Initialize();
  virtual void Deinitialize();
  void EnterLevel(int level);
  void SetLevelClearShowStatus(bool showing);
  void BigHintComplete() { isBigHintComplete = true; }
  void HammerHintComplete() { isHammerHintComplete = true; }
  void ActiveDicButton();
  void HideDicLogo();
  bool initialized() const { return initialized_; }

  void RefreshHintButton();
  void RefreshBigHintButton();
  void UpdatePropCounts();
  void RefreshEntries();
  void RefreshBigHintPrice();
  void ShowErrorLengthBanner(int length);
  void ActiveFreeMode();

  void OnShuffleClicked();
  void OnHintClicked();
  void OnBigHintClicked();
  void OnUseBigHintForFree();
  void OnPauseClicked();
  void OnHowPlayClicked();
  void OnExtraClicked();
  void OnDictClicked();
  void OnChallengeEntryClick();
  // Shows the challenge entry in the main mode while its rules allow; true when shown.
  bool TryShowChallengeEntry();

 private:
  void OnHintsChanged(int, int) { RefreshHintButton(); }
  void OnBigHintsChanged(int, int) { RefreshBigHintButton(); }
  void OnBombsChanged(int, int) {}
  void OnUpdateProps(AppEventBase&) { UpdatePropCounts(); }
  void OnErrorLength(AppEvent<int>& e) { ShowErrorLengthBanner(e.data()); }
  void OnActiveDicWord(AppEventBase&) { ActiveDicButton(); }
  void OnUseBigHintForFreeEvent(AppEventBase&) { OnUseBigHintForFree(); }
  void OnPropFreeMode(AppEventBase&) { ActiveFreeMode(); }
  void OnUpdateLogRecord(AppEventBase&) {}
  void Report(const char* action);
  bool FeatureOn(HudFeature feature, int level) const;
  void MoveDictIcon(float y);

  inline static Ref<MainHud> instance_;
  bool initialized_ = false;
  Sequence bannerSeq_;
  Sequence dictSeq_;
};

}  // namespace qv
