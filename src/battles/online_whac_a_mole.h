#pragma once
// The online whac-a-mole battle ("WhacAMoleOnline"): the club's mole board against three robots
// played by the on-device battle server. Every round starts with a 3-2-1 countdown, there is no
// round clock, the first correct hit of anyone ends the round, and leaving costs coins.
//
// Paths: as the club's mole game under Canvas/WhacAMoleOnline (Board/Mole<i> with Word), plus
// Canvas/WhacAMoleOnline/CountDown (`sprite` Sprites/num_<digit> while it counts) and the battle
// panel of battle_performer.h.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "minigames/whac_a_mole.h"

namespace qv {

class BattlePerformer;
class Image;
class OnlineBatterServer;

class OnlineMole : public Mole {
 public:
  // Online moles keep their look when the round's moles are told to go.
  void OnDisappear(AppEventBase& /*event*/) override {}
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class OnlineMoleOperatingZone : public MoleOperatingZone {
 public:
  // A robot's wrong hit only marks its mole; the player's own wrong hit locks the round.
  void OperationWrongMoleLogic(Mole* mole, bool byUser) override;
};

class OnlineWhacAMoleController : public WhacAMoleController {
 public:
  static constexpr const char* kSceneName = "WhacAMoleOnline";
  static constexpr int kChances = 3;
  static constexpr int kTargetCount = 10;
  static constexpr float kNetworkCheckSeconds = 2;

  Ref<OnlineBatterServer> onlineBatterServer;
  Ref<Image> countDownImg;
  std::vector<std::string> countDownSprite;
  Sequence countDownTween;
  bool hasNetwork = false;
  float timeNetwork = 0;

  std::string From() const override { return "mole_online"; }

  void SetContext(const std::shared_ptr<SceneContext>& context) override;
  void OnEscape() override;
  void DidLoad() override;
  void RefreshScoreTexts() override {}
  void OnCorrectHit() override;
  void OnWrongHit() override;
  void OnRoundFinished(AppEvent<bool>& /*event*/) override {}
  void OnGameOver() override {}
  void OnPauseClicked() override { ShowBattlePauseDialog(); }
  void OnHomeClicked() override { ShowBattlePauseDialog(); }
  void FixedUpdate() override;

  void RobotOperation(bool correct);
  void OnlineRefresh(std::function<void()> onComplete);
  void GameEnd();
  void CountDown(std::function<void()> onComplete);
  void ShowBattlePauseDialog();
  // What leaving now costs: 5 coins for each hit still missing, plus 20.
  int LeaveCost() const;

  static void RegisterScene();

 protected:
  void Initialize() override;
  void Deinitialize() override;

 private:
  void OnItemDisappear(AppEventBase& /*event*/) {}
  bool listeningDisappear_ = false;
};

}  // namespace qv
