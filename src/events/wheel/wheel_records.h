#pragma once
// The plain records of the wheel game: a phrase level laid out on the puzzle's four rows, the
// robot's letter weights and behaviour at one AI level, a match participant, a reel outcome, and
// the static events the game's panels, reel, keyboards and robot talk through.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/json_node.h"
#include "engine/ui/ui_event.h"
#include "events/wheel_player_info.h"
#include "ui/widgets/wheel_event.h"

namespace qv {

class Texture;

class WheelLevelInfo {
 public:
  static constexpr int kRows = 4;
  static constexpr int kLineLength = 13;
  static constexpr int kMaxLength = kRows * kLineLength;

  int Id = 0;
  std::string Text;
  std::string Guide;
  // Rows 0..3 always present; a row without a line holds nothing.
  std::map<int, std::optional<std::string>> LineTextDic;
  int EffectiveLetterCount = 0;

  // Null for a phrase that cannot be laid out (a word over 13 letters, over 52 characters) and
  // for a node that is not a level object; *why says which.
  static std::shared_ptr<WheelLevelInfo> Parse(const JsonNode& node, std::string* why = nullptr);

 private:
  std::string NextLine();
  std::vector<std::string> words_;
  size_t placed_ = 0;
};

class WheelLetterPrice {
 public:
  std::string Letter;
  int Weight = 0;
  int Price = 0;
  static WheelLetterPrice Parse(const JsonNode& node);
};

class WheelAiConfig {
 public:
  int Id = 0;
  int Weight = 0;
  std::map<std::string, WheelLetterPrice> LetterInfoDic;
  float FirstSelectVowel = 0;
  float ForceLetterRight = 0;
  float SelectVowel = 0;
  float ForceVowelRight = 0;
  float StartSolveRate = 0;
  float SelectSolveRate = 0;
  float CorrectSolveRate = 0;

  static WheelAiConfig Parse(const JsonNode& node);
  // Each candidate as often as its weight, then a uniform pick; empty when every candidate weighs
  // nothing (or none has an entry).
  std::string GetRandomLetter(const std::vector<std::string>& letters) const;
  // A uniform draw in [0, 1] below p.
  static bool RandomResult(float p);
};

class NameUrlPair {
 public:
  std::string Name;
  std::string Url;
  static NameUrlPair Parse(const JsonNode& node);
};

enum class SpinItemType { Star = 0, Hint = 1, Pass = 2, Bankrupt = 3 };

const char* SpinItemTypeName(SpinItemType type);

class SpinItem {
 public:
  SpinItem() = default;
  SpinItem(SpinItemType type, int count) : count(count), type(type) {}
  int count = 0;
  SpinItemType type = SpinItemType::Star;
  std::string DisplayTxt() const;
  std::string ToString() const;
};

struct WheelSpinAnimNames {
  static constexpr const char* SpinEnter = "spin_enter";
  static constexpr const char* SpinIng = "spin_ing";
  static constexpr const char* SpinExit = "spin_exit";
};

struct CoinAnimCallbacks {
  std::function<void()> onBegin;
  std::function<void()> onAny;
  std::function<void()> onComplete;
};

// One set for the whole run; listeners remove themselves when their object goes.
class WheelGameEvents {
 public:
  static WheelEvent<bool>& GameFinish();
  static WheelEvent<std::string, int>& ClickNormalLetter();
  static WheelEvent<std::string>& ClickVowelLetter();
  static UiEvent<>& DeleteLetter();
  static UiEvent<>& StartSpin();
  static WheelEvent<int>& ShowCursor();
  static UiEvent<>& CloseCursor();
  static WheelEvent<SpinItem>& SpinResult();
  static UiEvent<>& AIThinking();
  // The robot spins without a reel outcome: nothing in the first argument.
  static WheelEvent<std::optional<SpinItem>, std::string>& AISpinResult();
  static WheelEvent<std::string>& AIVowelResult();
  static UiEvent<>& AIPassAction();
  static WheelEvent<WheelAiConfig>& AISolveAction();
};

}  // namespace qv
