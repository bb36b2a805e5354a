#pragma once
// The battle above the board: the four participants' slots (picture, name, score), the 60 s clock
// counted in physics steps with its shrinking bar, one column of words per participant, the robots'
// moves, and at the end the ranking (the user wins a tie for first; of two robots tied for first
// one moves ahead by a point), the player's Boggle record and the result dialog.
//
// Paths: Canvas/Boggle/Game/Top/{RemainTime,Bar/Fill}, .../Top/Players/Player<i>/{Head,Name,Score}
// (0 the user), .../Top/Columns/Column<i>/Words (one word a line).
#include <memory>
#include <string>
#include <vector>

#include "battles/boggle_board.h"
#include "battles/boggle_robots.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class RectTransform;
class Text;
class WebRawImage;

class BoggleBattlePlayerItem : public Component {
 public:
  Ref<WebRawImage> headImg;
  Ref<Text> nameText;
  Ref<Text> scoreText;

  void Setup(const BoggleRobotPlayer& participant);
  void Reset();
  void OperationCorrect(int score);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class BoggleUserArea : public Component {
 public:
  std::vector<Ref<BoggleBattlePlayerItem>> battlePlayers;

  void Setup(const std::vector<std::shared_ptr<BoggleRobotPlayer>>& participants);
  void Reset();
  void RobotAction(const BoggleRobotPlayer& participant);
  void ShowResult(const std::vector<std::shared_ptr<BoggleRobotPlayer>>& participants,
                  bool gameOver);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class BoggleTopDisplayArea : public Component {
 public:
  static constexpr float kBarWidth = 890;

  Ref<BoggleUserArea> battlePerformer;
  Ref<BoggleBoard> boggleBoard;
  Ref<Text> remainTimeText;
  Ref<SceneObject> progressMask;  // its rect is the bar
  std::vector<Ref<Text>> foundWordsText;
  std::vector<std::shared_ptr<BoggleRobotPlayer>> playerInfos;
  bool isOpening = false;
  float maxtime = 60;
  float overTime = 60;
  bool finished = false;

  void FixedUpdate() override;

  void Reset();
  void InitPlayerInfo(const std::vector<std::shared_ptr<MatchPlayerInfo>>& players, int fullScore);
  void OpenServer();
  void CloseServer() { isOpening = false; }
  void UserOperation(const ScoredWord& word);
  int TryPositioningAnswer(const std::string& word, int column);
  // One clock step of `dt` seconds.
  void Tick(float dt);
  void MoveRobots();
  void GameEnd();

  // The ranking at the end: best first by the exchange sort, then the tie at the top settled.
  static void RankParticipants(std::vector<std::shared_ptr<BoggleRobotPlayer>>& participants);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void AppendWord(int column, const std::string& word);
};

}  // namespace qv
