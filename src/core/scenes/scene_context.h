#pragma once
// The parameters of one scene change: the name of the scene to load plus what that scene needs.
// The navigator builds one per navigation and hands it, by shared pointer, to the scenes
// controller and then to the new scene's controller.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qv {

class MatchPlayerInfo;
class WheelPlayerInfo;

class SceneContext {
 public:
  explicit SceneContext(std::string buildName) : BuildName(std::move(buildName)) {}
  virtual ~SceneContext() = default;

  std::string BuildName;
};

// The home parameters. Never loaded by itself: it travels inside a GameSceneContext for
// "Main_New" and is what the home controller receives.
class HomeNewContext : public SceneContext {
 public:
  static constexpr const char* kBuildName = "Home_New";
  HomeNewContext() : SceneContext(kBuildName) {}

  bool IsFirstPassed = false;
  bool isBackMinigameList = false;  // home reopens the mini-game list
  std::string from;                 // where the player comes from; empty when not given
};

class GameSceneContext : public SceneContext {
 public:
  static constexpr const char* kMainScene = "Main_New";
  explicit GameSceneContext(std::string buildName) : SceneContext(std::move(buildName)) {}

  bool fromLevelClearGuide = false;
  std::shared_ptr<HomeNewContext> homeNewContext;  // may be empty
};

class MiniGameSceneContext : public SceneContext {
 public:
  explicit MiniGameSceneContext(std::string buildName) : SceneContext(std::move(buildName)) {}

  bool IsInTryMode = false;  // entered as a free try
  bool IsFromGame = false;   // entered from the level-play page
};

using MatchPlayerList = std::vector<std::shared_ptr<MatchPlayerInfo>>;

class BoggleSceneContext : public MiniGameSceneContext {
 public:
  static constexpr const char* kBuildName = "Boggle";
  BoggleSceneContext() : MiniGameSceneContext(kBuildName) {}
  explicit BoggleSceneContext(std::shared_ptr<MatchPlayerList> players)
      : MiniGameSceneContext(kBuildName), playerInfos(std::move(players)) {}

  // The matched players of an online battle; empty for the offline game.
  std::shared_ptr<MatchPlayerList> playerInfos;
};

class MoleOnlineSceneContext : public MiniGameSceneContext {
 public:
  static constexpr const char* kBuildName = "WhacAMoleOnline";
  explicit MoleOnlineSceneContext(std::shared_ptr<MatchPlayerList> players)
      : MiniGameSceneContext(kBuildName), playerInfos(std::move(players)) {}

  std::shared_ptr<MatchPlayerList> playerInfos;
};

class CrossChallengeSceneContext : public GameSceneContext {
 public:
  static constexpr const char* kBuildName = "CrossChallenge";
  CrossChallengeSceneContext() : GameSceneContext(kBuildName) {}
};

class ConstellationSceneContext : public GameSceneContext {
 public:
  static constexpr const char* kBuildName = "Constellation";
  explicit ConstellationSceneContext(std::string fromScene)
      : GameSceneContext(kBuildName), fromScene(std::move(fromScene)) {}

  std::string fromScene;
};

class WheelGameContext : public SceneContext {
 public:
  static constexpr const char* kBuildName = "WheelGame";
  WheelGameContext(std::string fromScene, std::shared_ptr<WheelPlayerInfo> user,
                   std::shared_ptr<WheelPlayerInfo> robot1)
      : SceneContext(kBuildName),
        fromScene(std::move(fromScene)),
        user(std::move(user)),
        robot1(std::move(robot1)) {}

  std::string fromScene;
  std::shared_ptr<WheelPlayerInfo> user;
  std::shared_ptr<WheelPlayerInfo> robot1;
};

}  // namespace qv
