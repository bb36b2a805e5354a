#pragma once
// The display side of the online whac-a-mole battle: four participant tracks with heads and
// hearts, a live rank list, the player's progress bar and the trophy at the end. The battle
// server hands it every operation; it tells the controller to replay robot hits, to start the
// next round and to end the board, and opens the result dialog.
//
// Paths: Canvas/WhacAMoleOnline/Battle/Player<i> (i = participant order, 0 the player) with
// Head, Name, Progress (`text`: matched count or "out"), Hearts (fill) and Track/Marker;
// Canvas/WhacAMoleOnline/Battle/Rank/Row<k> with Rank and Name; .../Battle/UserProgress/Fill.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/util/math_types.h"

namespace qv {

class BattlePlayerInfo;
class Image;
class OnlineWhacAMoleController;
class ParticleSystem;
class RawImage;
class RectTransform;
class Text;

using BattlePlayers = std::vector<std::shared_ptr<BattlePlayerInfo>>;

class BattlePlayer : public Component {
 public:
  Ref<SceneObject> robotItem;  // its rect moves along the track
  Ref<RawImage> headImg;
  Ref<Image> heartProImg;
  Ref<Text> proTxt;
  Ref<Text> nameTxt;
  Color failHeadColor = Color(0.45f, 0.45f, 0.5f, 1);
  float maxProSize = 560;
  Ref<Image> matchProImg;
  // 0 the player's marker, 1 a robot's, 2 out.
  std::vector<Color> matchProColors;
  std::shared_ptr<BattlePlayerInfo> playerInfo;
  int totalChance = 3;

  void Setup(std::shared_ptr<BattlePlayerInfo> info);
  void ChangeCompeteProgress(std::function<void()> callback);
  void OperationCorrect(std::function<void()> callback);
  void OperationWrong(std::function<void()> callback);
  void Out();
  void RefreshMatchProImg();
  void Resume();

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class BattleRobot : public BattlePlayer {
 public:
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class BattleRankItem : public Component {
 public:
  Ref<Text> rankTxt;
  Ref<Text> nameTxt;
  Ref<Image> rankBgImg;
  // 0 the player's row, 1 another's.
  Color rankBgColors[2];
  // 0 another's row, 1 the player's.
  Color txtColors[2];

  void Setup(int rank, const std::shared_ptr<BattlePlayerInfo>& info);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

// A small head: "Searching..." until it is given the logged-in user.
class RobotHead : public Component {
 public:
  Ref<Text> name;
  Ref<RawImage> head;

  void Awake() override;
  void SetData(const std::string& userName, const std::string& pictureUrl);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class BattlePerformer : public Component {
 public:
  static constexpr float kRefreshDelay = 0.75f;

  std::vector<Ref<BattlePlayer>> battlePlayers;
  std::vector<Ref<BattleRankItem>> battleRanks;
  Ref<Image> trophyImg;
  Ref<SceneObject> userMatchPro;  // its rect is the fill
  Ref<ParticleSystem> finishParticle;
  float maxSize = 900;
  Ref<OnlineWhacAMoleController> moleController;
  std::shared_ptr<BattlePlayers> players;
  bool notSelectResume = false;

  void Setup(std::shared_ptr<BattlePlayers> list);
  void RobotAction(const std::shared_ptr<BattlePlayerInfo>& participant, bool correct,
                   std::function<void()> onShown);
  void RefreshGame(std::function<void()> onUnlock, bool byRobot);
  void GameEnd();
  void GameFinish(const std::shared_ptr<BattlePlayers>& list, bool withAnimation);
  void UserResume();
  void RefreshRank();
  void RefreshUserProgress();

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void ShowResult(const std::shared_ptr<BattlePlayers>& list, bool gameOver);
  void GameFinishWithAnimation(std::function<void()> callback);
};

}  // namespace qv
