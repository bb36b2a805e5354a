#pragma once
// The tooth scene ("Tooth"): deals one word set a round onto the tooth board, times the rounds
// from round 2 on with a clock that shortens as the game goes on, and runs the first-play guide
// in round 1. Score, hearts, bar, pause, continue and result are the club's (club_game.h).
//
// Paths: the HUD and bar as in club_game.h under Canvas/Tooth; the board, carriage and plier as in
// tooth.h; the guide as in tooth_guide.h.
#include <memory>
#include <string>

#include "core/events/app_event.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "minigames/club_game.h"
#include "minigames/misc_levels.h"

namespace qv {

class ToothLevelGuide;
class ToothLevelOperatingZone;
class ToothPlatformer;

class ToothLevelController : public ClubRoundController {
 public:
  static constexpr const char* kSceneName = "Tooth";
  static constexpr const char* kBestScoreKey = "tooth_best_score";
  static constexpr float kSlideOut = 0.4f;
  static constexpr float kSlideIn = 0.35f;
  static constexpr float kSettle = 0.3f;

  Ref<ToothLevelOperatingZone> operatingZone;
  Ref<ToothPlatformer> platformer;
  Ref<ToothLevelGuide> guide;
  // The outgoing copy while a slide runs (tests look at it).
  Ref<SceneObject> slidingCopy;

  PlayMode Mode() const override { return PlayMode::Tooth; }
  std::string From() const override { return "tooth_mode"; }
  std::string BestScoreKey() const override { return kBestScoreKey; }
  std::unique_ptr<MiscLevelSource> NewPool() const override {
    return std::make_unique<ToothLevelPool>();
  }
  float GetRoundDuration(int round) const override;

  void WillLoad() override;
  void DidLoad() override;
  void ContinueLoad() override;
  // The HUD's pause button waits until the guide is done.
  void OnHomeClicked() override;
  void RefreshLevel(bool next, bool animate);
  virtual void OnAllReady();
  virtual void OnRoundWillFinish(AppEvent<bool>& event);
  virtual void OnRoundFinished(AppEvent<bool>& event);
  void OnRoundTimeUp() override;
  void OnCanMove(AppEvent<bool>& event);
  void OnInteractable(AppEvent<bool>& event);

  static void RegisterScene();

 protected:
  void Initialize() override;
  void Deinitialize() override;

 private:
  bool listening_ = false;
  Sequence slide_;
  TaskHandle settle_;
};

}  // namespace qv
