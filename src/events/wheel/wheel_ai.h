#pragma once
// The wheel game's seats and the robot's decisions: the player's seat, the robot's seat and brain
// (think, then solve, pass, or spin and call a letter by its AI configuration), the base of the
// game's play panels, and a small coins-and-hints account kept in the preferences.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "events/wheel/wheel_records.h"
#include "ui/widgets/transform_ref.h"
#include "ui/widgets/wheel_event.h"

namespace qv {

class CanvasGroup;
class SceneObject;
class Image;
class RawImage;
class RectTransform;
class Text;
class WheelPanelContext;

// What the robot reads of the running game; the game controller hands it a source of these.
struct WheelAiBoard {
  int emptyCount = 0;
  std::shared_ptr<WheelLevelInfo> level;
  // The alphabet in order, true while a letter has not been called in this puzzle.
  std::vector<std::pair<std::string, bool>> letterStatus;
};

// The robot's choice on its turn.
enum class WheelAiAction { Solve, Pass, Spin };

struct WheelAiDecision {
  WheelAiAction action = WheelAiAction::Pass;
  std::string letter;  // for a spin
};

// The decision alone, without the seat: what GenerateNextAction acts on.
WheelAiDecision DecideWheelAiAction(const WheelAiConfig& config, const WheelAiBoard& board,
                                    bool spinFinish);
// The called letter of a spin: from the phrase with ForceLetterRight, else by the weights.
std::string PickWheelAiLetter(const WheelAiConfig& config, const WheelAiBoard& board);

enum class PlayPanelState { None = 0, Enable = 1, Changing = 2, Disable = 3 };

class PlayPanel : public Component {
 public:
  PlayPanelState state = PlayPanelState::None;

  virtual void ChangeState(PlayPanelState s) { state = s; }
  virtual void Show(const std::shared_ptr<WheelPanelContext>& context, bool flag);
  virtual void Show(const std::shared_ptr<WheelPanelContext>& context);
  virtual void Show();
  virtual void Show(bool flag);
  virtual void Disable();
  bool IsChange() const { return state != PlayPanelState::Changing; }
};

class PlayerController : public Component {
 public:
  TransformRef<RectTransform> selfRect;
  Ref<CanvasGroup> selfCanvasGroup;
  Ref<SceneObject> frameLight;
  Ref<RawImage> headerImg;
  Ref<Image> headerSprite;
  Ref<Text> nameTxt;
  TransformRef<RectTransform> starRect;
  Ref<Text> starCountTxt;

  void Start() override { Refresh(); }
  void Setup(const WheelPlayerInfo& participant);
  int StarCount() const { return starCount_; }
  void AddStarCount(int n, bool refresh);
  void Refresh();
  void Bankrupt();

 private:
  int starCount_ = 0;
};

class AIController : public Component {
 public:
  TransformRef<RectTransform> selfRect;
  Ref<CanvasGroup> selfCanvasGroup;
  TransformRef<RectTransform> starRect;
  Ref<SceneObject> frameLight;
  Ref<RawImage> headerImg;
  Ref<Image> headerSprite;
  Ref<Text> nameTxt;
  Ref<Text> starCountTxt;

  WheelAiConfig AiConfigInfo;
  NameUrlPair AiUserInfo;
  bool SpinFinish = false;
  bool VowelFinish = false;
  // The running game as the robot sees it; set by the game controller.
  std::function<WheelAiBoard()> boardSource;

  void Awake() override;
  void Setup(const WheelPlayerInfo& participant);
  int StarCount() const { return starCount_; }
  void AddStarCount(int n);
  void Bankrupt();
  void ResetWork() { SpinFinish = VowelFinish = false; }
  // Lights the seat, says it is thinking after 0.5 s and decides 2 to 5 s later.
  void Thinking();
  void GenerateNextAction();

 private:
  void Refresh();
  std::string DisplayName() const;
  int starCount_ = 0;
};

class AccountRecord {
 public:
  static constexpr const char* kCoinsKey = "coins";
  static constexpr const char* kHintsKey = "hints";
  static constexpr int kHintCoins = 50;
  static constexpr int kVowelCoins = 25;

  static AccountRecord& Instance();
  static void ResetInstance();

  int Coins = 0;
  int Hints = 0;
  WheelEvent<int> OnCoinsChangeEvent;
  WheelEvent<int> OnHintChangeEvent;

  bool TryUserHint();
  bool TryUserVowel();
  void AddCoins(int n);
  void AddHint(int n);
  void Save();

 private:
  AccountRecord();
};

}  // namespace qv
