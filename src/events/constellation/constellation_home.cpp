/*
 * Runs the map screen and its handovers to and from the level view. A tap on play passes the heart
 * check, lets the pages finish their movement, prepares the level and cross-fades to it;
 * BackFromLevel and AddStar bring the map back, the latter with the award. Both returns go through
 * ShowHome, which clears the isPlaying flag that blocks a second start. The main transitions share
 * sequence_, so a new one first kills the old. The panel and level callbacks may be unset, and the
 * map then uses simpler substitutes. The hearts display works apart from this, from the energy
 * store alone.
 */
#include "events/constellation/constellation_home.h"

#include <algorithm>
#include <cstdio>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/scenes/scene_context.h"
#include "core/scenes/scene_navigator.h"
#include "core/storage/prefs_store.h"
#include "core/time/count_down_center.h"
#include "core/time/time_util.h"
#include "core/util/app_globals.h"
#include "economy/bank_config.h"
#include "economy/pig_bank.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/dev_flags.h"
#include "events/constellation/constellation_dialogs.h"
#include "events/constellation/constellation_energy.h"
#include "events/constellation/constellation_manager.h"
#include "events/ports.h"
#include "levels/home_background.h"
#include "levels/level_controller.h"
#include "services/ads/ad_bridge.h"
#include "services/analytics/behavior_log.h"
#include "services/server/activity_detail.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/tip_controller.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->SetText(value);
}

// Marks the current collection activity only if it is a constellation one; another kind, or none,
// is left alone.
void MarkActivityDone() {
  std::shared_ptr<ActivityDetail> activity = events::ports().currentCollectionActivity();
  if (activity && activity->GetSubType() == ActivitySubType::Constellation) {
    activity->SetClickedFinish();
  }
}

void GoHome() { SceneNavigator::GotoHomeScene(true, false); }

}  // namespace

// --- hearts ---

void ConstellationEnergyGroup::Start() {
  RefreshEnergy();
  // The flag pairs one registration with one removal in OnDestroy, even if Start runs again.
  if (!listening_) {
    AppGlobals::EventDispatcher().AddEventListener(EventNames::ENERGY_COUNT_CHANGE, this,
                                                   &ConstellationEnergyGroup::OnEnergyCountChange);
    listening_ = true;
  }
  if (Button* b = button.get()) {
    // Clearing first keeps a repeated Start from making one tap call OnClick twice. It also drops
    // listeners that others put on this button.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &ConstellationEnergyGroup::OnClick);
  }
}

void ConstellationEnergyGroup::OnDestroy() {
  if (listening_) {
    AppGlobals::EventDispatcher().RemoveEventListener(
        EventNames::ENERGY_COUNT_CHANGE, this, &ConstellationEnergyGroup::OnEnergyCountChange);
    listening_ = false;
  }
  if (Button* b = button.get()) b->onClick().RemoveAllListeners();
}

void ConstellationEnergyGroup::Update() {
  // The event reports only changes of the count, so the time text is polled about once a second.
  // Resetting timeCount to 0 drops the overshoot, which does no harm because the text is computed
  // anew from the clock.
  timeCount += Time::deltaTime();
  if (timeCount >= 1) {
    RefreshEnergy();
    timeCount = 0;
  }
}

void ConstellationEnergyGroup::OnEnergyCountChange(AppEvent<int>& /*event*/) { RefreshEnergy(); }

void ConstellationEnergyGroup::RefreshEnergy() {
  ConstellationEnergy& energy = ConstellationEnergy::Instance();
  SetText(energyCount, std::to_string(energy.Hearts()));
  Text* time = energyTime.get();
  if (!time) return;
  if (energy.IsHeartsFull()) {
    time->SetText("");
  } else {
    const int t = energy.GetHeartCountingTimeLeft();
    // A period can be due before the store has turned it into a heart; the text is then empty
    // instead of showing zero or a negative time.
    time->SetText(t < 1 ? std::string() : TimeUtil::TimeFormatInMinSec(t));
  }
  time->SetColor(Color::FromBytes(0xFF, 0xFF, 0xFF));
}

void ConstellationEnergyGroup::OnClick() {
  SoundHelper::Button();
  ConstellationEnergy& energy = ConstellationEnergy::Instance();
  if (!energy.IsHeartsFull()) {
    DialogManager::ShowDialog(DialogNames::ConstellationRefillEnergyDialog, nullptr,
                              DialogShowMode::kToast);
  } else if (TipController* tips = TipController::Instance()) {
    tips->ShowTip("Your lives are full");
  }
  BehaviorLog::recordUserBehavior("Constellation_enery_entry_click",
                                  std::to_string(energy.Hearts()));
}

// --- the map ---

void ConstellationHome::Awake() {
  // AddStar later sets this scale to zero, so the original has to be read beforehand;
  // RestoreButtonGroup grows the buttons back to it.
  if (SceneObject* group = buttonGroup.get()) {
    originButtonGroupScale = group->transform().localScale();
  }
}

void ConstellationHome::Start() {
  ConstellationManager& manager = ConstellationManager::Instance();
  if (manager.HasEvent()) manager.SaveCurrentConstellation();
  // The baseline for CheckComplete: stages already unlocked on entry do not get their dialog
  // again.
  shownStage_ = manager.UnlockStage;
  const Ref<ConstellationHome> self(this);
  if (constellationPanel.Setup) {
    constellationPanel.Setup([self](int seconds) {
      if (self) self->UpdateClockText(seconds);
    });
  } else {
    ShowFallbackMap();
  }
  InitView();
  if (HomeBackground* b = background.get()) {
    b->OnEnter(LevelController::Instance().MaxAvailableLevel());
  }
}

void ConstellationHome::Update() {
  // The tester's pick of constellations, only for developers.
  if (DevFlags::devKeys() && Input::GetKeyDown("t") && !DialogManager::GetTopDialog()) {
    ConstellationTestDialog::ShowDialog();
  }
}

void ConstellationHome::OnDestroy() {
  sequence_.Kill();
  if (CountDownCenter* center = CountDownCenter::DefaultCenter()) {
    // The action is bound to this object, so it must leave the center before the object goes. The
    // same object and method as in ListenDuration identify it.
    center->RemoveCountDownAction(ConstellationManager::countDownKey,
                                  CountdownCallback(this, &ConstellationHome::OnDurationTick));
  }
}

void ConstellationHome::ShowFallbackMap() {
  // Without the pages the map still names the constellation being filled and its picture.
  SceneObject* map = map_.get();
  std::shared_ptr<ConstellationInfo> info = ConstellationManager::Instance().CurrentInfo();
  if (!map || !info) return;
  std::string stem = info->name;
  // The cast to unsigned char matters, since tolower is undefined for negative values. A
  // constellation named Lyra with 3 of 7 nodes filled gives "Textures/Pattern/lyra_0", and with
  // all 7 "lyra_1".
  std::transform(stem.begin(), stem.end(), stem.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const int done = info->CurrentNode() >= info->nodeCount ? 1 : 0;
  UiKit::Picture(map, "Pattern", "Textures/Pattern/" + stem + "_" + std::to_string(done),
                 {760, 760});
  UpdateClockText(info->timeLimit());
}

void ConstellationHome::SetSelfContext(std::shared_ptr<ConstellationSceneContext> context) {
  constellationContext = std::move(context);
}

void ConstellationHome::Show() { gameObject()->SetActive(true); }

void ConstellationHome::InitView() {
  InitStar();
  ListenDuration();
  CheckFinishStatus();
  // Fills the time text at once instead of leaving it until the first tick. The 64-bit time is
  // capped before the cast, so a very long one cannot wrap to a negative number.
  const int64_t left = ConstellationManager::Instance().LeftTime();
  OnDurationTick(static_cast<int>(std::min<int64_t>(left, INT32_MAX)));
}

void ConstellationHome::InitStar() {
  addStarPos.clear();
  restPos_.clear();
  for (const Ref<Image>& ref : stars) {
    Image* star = ref.get();
    if (!star) continue;
    star->gameObject()->SetActive(false);
    // Two positions are kept for each star: the anchored one to put it back after an award has
    // moved it, and the world one as the target of its flight.
    restPos_[star] = RectTransform::Of(*star->gameObject())->anchoredPosition();
    const Vector3 p = star->gameObject()->transform().position();
    addStarPos[star] = {p.x, p.y};
  }
}

void ConstellationHome::RefreshStarPos() {
  // Read once the screen's layout has settled (the first frame's may still be the reference's).
  for (const Ref<Image>& ref : stars) {
    Image* star = ref.get();
    if (!star || !restPos_.count(star)) continue;
    // The anchored position goes first, because an earlier award may have left the star elsewhere
    // and the world position read next depends on it.
    RectTransform::Of(*star->gameObject())->SetAnchoredPosition(restPos_[star]);
    const Vector3 p = star->gameObject()->transform().position();
    addStarPos[star] = {p.x, p.y};
  }
}

void ConstellationHome::ListenDuration() {
  if (CountDownCenter* center = CountDownCenter::DefaultCenter()) {
    center->AddCountDownAction(ConstellationManager::countDownKey,
                               CountdownCallback(this, &ConstellationHome::OnDurationTick));
  }
}

void ConstellationHome::CheckFinishStatus() {
  const bool finished = ConstellationManager::Instance().IsFinished();
  SetText(buttonTxt, finished ? "DONE" : "PLAY");
  if (SceneObject* clock = buttonClock.get()) clock->SetActive(!finished);
  // Recorded at each pass, thus on opening a finished event and again on each return to it from a
  // level.
  if (finished) BehaviorLog::recordUserBehavior("constellation_eventDone", std::string_view{});
}

void ConstellationHome::UpdateClockText(int seconds) {
  SetText(clockTxt, std::to_string(seconds) + "s");
}

void ConstellationHome::OnDurationTick(int seconds) {
  SetText(leftTimeTxt, "Ends in: " + TimeUtil::TimeFormatInHrsMinSec(std::max(0, seconds)));
}

bool ConstellationHome::IsOutOfHearts() const {
  return ConstellationEnergy::Instance().Hearts() == 0;
}

void ConstellationHome::OnPlayClick() {
  SoundHelper::Button();
  if (IsOutOfHearts()) {
    DialogManager::ShowDialog(DialogNames::ConstellationRefillEnergyDialog, nullptr,
                              DialogShowMode::kStack);
    return;
  }
  DoPlayClick();
}

void ConstellationHome::DoPlayClick() {
  if (PrefsStore::GetInt("online_reward_last_time_left_coin", 0) > 50) {
    if (AdBridge* ads = AdBridge::Instance()) ads->LoadAd(AdPosition::RewardCoins);
  }
  // Stops a second tap during the page movement or the fade. ShowHome clears the flag, as does
  // OnEnter when no level can be prepared; any new way out of OnEnter that keeps the map must
  // clear it too.
  if (isPlaying) return;
  isPlaying = true;
  if (PigBank* pig = pigBank.get()) pig->MoveBackOriginPos();
  if (ConstellationManager::Instance().IsFinished()) {
    GoHome();
    MarkActivityDone();
    return;
  }
  Sequence slide;
  // The level waits only if the panel reports a movement and the sequence is really active;
  // OnEnter then follows 0.25 seconds after it. In all other cases the level opens at once.
  if (constellationPanel.CheckPageAction && constellationPanel.CheckPageAction(&slide) &&
      slide.IsActive()) {
    const Ref<ConstellationHome> self(this);
    slide.AppendInterval(0.25f);
    slide.AppendCallback([self] {
      if (self) self->OnEnter();
    });
    return;
  }
  OnEnter();
}

void ConstellationHome::OnEnter() {
  CanvasGroup* home = homeCanvasGroup.get();
  CanvasGroup* game = gameCanvasGroup.get();
  // Prepare takes precedence over WillLoad because it can refuse. It runs before any alpha is
  // touched, so a refusal leaves the map as it was.
  if (constellationController.Prepare) {
    if (!constellationController.Prepare()) {
      // Nothing to play (a damaged level group): the map stays.
      isPlaying = false;
      return;
    }
  } else if (constellationController.WillLoad) {
    constellationController.WillLoad();
  }
  if (game) game->SetAlpha(0);
  sequence_.Kill();
  sequence_ = Sequence::Create();
  LinkTo(sequence_, *this);
  const Ref<ConstellationHome> self(this);
  if (home) sequence_.Join(DOFade(*home, 0, 1));
  if (game) sequence_.Join(DOFade(*game, 1, 1));
  // With neither group to fade, the interval keeps the same one-second wait before the callback.
  if (!home && !game) sequence_.AppendInterval(1);
  sequence_.AppendCallback([self] {
    ConstellationHome* h = self.get();
    if (!h) return;
    // The map is hidden before the handover, since BackFromLevel activates it again; in the
    // reverse order it would end up hidden.
    h->gameObject()->SetActive(false);
    if (h->constellationController.OnDidLoad) {
      h->constellationController.OnDidLoad();
    } else {
      // No level view in this build: the map comes back as after a lost level.
      h->BackFromLevel();
    }
  });
}

void ConstellationHome::OnBackClick() {
  SoundHelper::Button();
  if (ConstellationManager::Instance().IsFinished()) MarkActivityDone();
  const std::string from = constellationContext ? constellationContext->fromScene : std::string();
  // "Main" is tested before "Home", so a scene name with both leads to the current level. With
  // another name, or without a context, no scene change is made.
  if (from.find("Main") != std::string::npos) {
    LevelController::Instance().GotoCurrentLevel();
  } else if (from.find("Home") != std::string::npos) {
    GoHome();
  }
}

void ConstellationHome::OnClickHowToPlay() {
  SoundHelper::Button();
  ConstellationHowToPlayDialog::ShowDialog();
}

void ConstellationHome::ShowHome() {
  isPlaying = false;
  // OnEnter switched the object off at the end of its fade, so it has to be active again before
  // the map can fade in.
  gameObject()->SetActive(true);
  CheckFinishStatus();
}

void ConstellationHome::BackFromLevel() {
  ShowHome();
  sequence_.Kill();
  sequence_ = Sequence::Create();
  LinkTo(sequence_, *this);
  if (CanvasGroup* home = homeCanvasGroup.get()) sequence_.Join(DOFade(*home, 1, 1));
  if (CanvasGroup* game = gameCanvasGroup.get()) sequence_.Join(DOFade(*game, 0, 1));
}

void ConstellationHome::AddStar(int count) {
  ShowHome();
  // Hides the buttons for the length of the award, as ShowHome has already cleared isPlaying. Each
  // path from here therefore has to end in RestoreButtonGroup.
  if (SceneObject* group = buttonGroup.get()) group->transform().SetLocalScale({0, 0, 0});
  sequence_.Kill();
  sequence_ = Sequence::Create();
  LinkTo(sequence_, *this);
  if (CanvasGroup* home = homeCanvasGroup.get()) sequence_.Join(DOFade(*home, 1, 1));
  if (CanvasGroup* game = gameCanvasGroup.get()) sequence_.Join(DOFade(*game, 0, 1));
  if (!homeCanvasGroup && !gameCanvasGroup) sequence_.AppendInterval(1);
  const Ref<ConstellationHome> self(this);
  sequence_.AppendCallback([self, count] {
    ConstellationHome* h = self.get();
    if (!h) return;
    h->RefreshStarPos();
    Sequence award = Sequence::Create();
    LinkTo(award, *h);
    std::vector<Ref<Image>> shown;
    // The loop shows no more stars than the scene has, while the coins below are worked out from
    // the full count.
    for (int i = 0; i < count && i < static_cast<int>(h->stars.size()); ++i) {
      Image* star = h->stars[static_cast<size_t>(i)].get();
      if (!star) continue;
      SceneObject* object = star->gameObject();
      object->SetActive(true);
      RectTransform* rt = RectTransform::Of(*object);
      rt->SetAnchoredPosition({0, 0});
      rt->SetLocalScale({0, 0, 0});
      const Vector2 to = h->addStarPos[star];
      // The flights are staggered: three stars start after 0, 0.15 and 0.3 seconds, and at 0.3
      // seconds each the last one lands at 0.6. Move and scale share the delay, so a star grows
      // while it flies.
      award.Join(DOMove(object->transform(), {to.x, to.y, 0}, 0.3f).SetDelay(i * 0.15f));
      award.Join(DOScale(object->transform(), 1, 0.3f).SetDelay(i * 0.15f));
      shown.emplace_back(star);
    }
    award.AppendInterval(0.5f);
    if (h->constellationPanel.AddStar) {
      award.Append(h->constellationPanel.AddStar(shown, h->addStarPos));
    } else {
      // Without the pages the stars shrink away where they rest.
      bool first = true;
      for (const Ref<Image>& s : shown) {
        Image* star = s.get();
        if (!star) continue;
        Tween shrink = DOScale(star->gameObject()->transform(), 0, 0.5f);
        if (first) {
          // The first shrink is appended and the others join it, so the stars vanish together
          // instead of one after another.
          award.Append(shrink);
        } else {
          award.Join(shrink);
        }
        first = false;
      }
    }
    award.AppendInterval(0.5f);
    award.AppendCallback([self, count] {
      ConstellationHome* home = self.get();
      if (!home) return;
      const int coins = BankConfig::GetConstellationPigRewardCoins(count);
      auto done = [self, coins] {
        ConstellationHome* h2 = self.get();
        // The coins are credited before the map is checked, so they are not lost if the map has
        // gone by the time the pig calls back.
        BankConfig::AddBankCoins(coins, true);
        if (!h2) return;
        if (PigBank* p = h2->pigBank.get()) p->UpgradePig(nullptr);
        h2->CheckComplete();
      };
      PigBank* pig = home->pigBank.get();
      SceneObject* from = home->startPoint.get();
      if (pig && coins > 0) {
        pig->Show(from ? from->transform().position() : Vector3{}, coins, done, -150);
      } else {
        // Without a pig or coins there is no drop to wait for, but the same steps run, so
        // CheckComplete is still reached and the buttons return.
        done();
      }
    });
    // The award takes the place of the finished fade in sequence_, so OnDestroy or the next
    // transition can kill it.
    h->sequence_ = award;
  });
}

void ConstellationHome::CheckComplete() {
  const Ref<ConstellationHome> self(this);
  auto restore = [self] {
    if (self) self->RestoreButtonGroup();
  };
  // A true result means that the panel has taken over and is responsible for calling restore; on
  // false the buttons are restored here.
  if (constellationPanel.CheckComplete && constellationPanel.CheckComplete(restore)) return;
  if (!constellationPanel.CheckComplete) {
    // Without the pages the map opens the unlocked dialog itself.
    const ConstellationManager& m = ConstellationManager::Instance();
    // The old stage is the index of the constellation just completed: going from 0 to 1 shows the
    // dialog for entry 0. shownStage_ moves on first, so the next award without a new stage goes
    // straight to restore.
    const int done = shownStage_;
    shownStage_ = m.UnlockStage;
    if (m.UnlockStage > done && done < static_cast<int>(m.ConstellationInfos.size())) {
      ConstellationUnlockedDialog::ShowDialog(m.ConstellationInfos[static_cast<size_t>(done)],
                                              restore);
      return;
    }
  }
  restore();
}

void ConstellationHome::RestoreButtonGroup() {
  if (SceneObject* group = buttonGroup.get()) {
    // kOutBack overshoots the original scale slightly and settles on it, which gives the buttons a
    // small bounce.
    LinkTo(DOScale(group->transform(), originButtonGroupScale, 0.3f).SetEase(Ease::kOutBack),
           *this);
  }
}

}  // namespace qv
