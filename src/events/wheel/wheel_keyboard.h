#pragma once
// The wheel game's keyboard of 28 keys (Q..P, A..L, then pass, Z..M and delete). In guess mode
// one letter press picks the letter, marks it used, locks the keys and closes the panel; in solve
// mode the keys type the phrase and the delete key takes a letter back, the panel showing the
// typed letters' star score and, once every hidden cell is filled, the solve button. The pass key
// ends the turn in both modes. Used letters stay disabled for the rest of the game.
//
// Objects: Canvas/WheelGame/KeyboardPanel/Keys/Row<r>/Key_<letter> (Key_Pass, Key_Delete),
// .../KeyboardPanel/SolveButton, .../KeyboardPanel/StarGroup/Score, .../KeyboardPanel/Banner.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "events/wheel/play_panel.h"
#include "events/wheel_panel_context.h"

namespace qv {

class Button;
class Image;
class Text;

enum class KeyboardLetterType { Normal = 0, Pass = 1, Delete = 2 };

class KeyboardLetter : public Component {
 public:
  Ref<Button> clickBtn;
  Ref<Image> letterMask;
  std::string LetterStr;
  KeyboardLetterType LetterType = KeyboardLetterType::Normal;
  std::function<void()> onClickEvent;

  bool IsSpecialLetter() const { return LetterType != KeyboardLetterType::Normal; }
  virtual void Setup(const std::string& text, KeyboardLetterType kind,
                     std::function<void()> action);
  void Show();
  void Disable();
  bool IsEnabled() const;
  void OnClickEvent();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class NormalLetter : public KeyboardLetter {
 public:
  Ref<Text> letterTxt;
  void Setup(const std::string& text, KeyboardLetterType kind,
             std::function<void()> action) override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class SpecialLetter : public KeyboardLetter {
 public:
  Ref<SceneObject> pass;
  Ref<SceneObject> del;
  void Setup(const std::string& text, KeyboardLetterType kind,
             std::function<void()> action) override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class NormalKeyBoard : public Component {
 public:
  static constexpr std::array<int, 3> lineCapacity{10, 9, 9};
  static const std::array<std::string, 28>& config();
  // The row of key position p (0..27).
  static int RowOf(int p);
  static KeyboardLetterType KindOf(const std::string& text);

  std::vector<Ref<SceneObject>> letterLines;
  std::vector<Ref<KeyboardLetter>> unstableLetters;
  bool isLoaded = false;
  std::shared_ptr<KeyboardPanelContext> context;
  std::map<std::string, Ref<KeyboardLetter>> boardLetters;
  bool isClickLock = false;

  void Show(const std::shared_ptr<KeyboardPanelContext>& ctx);
  void UpdateKeyBoard();
  void OnLetterClick(KeyboardLetter& key);
  KeyboardLetter* Key(const std::string& text) const;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void LoadCells();
  void SetUnstableLetters();
  void DisableSelectedLetters();
};

class KeyboardPanel : public PlayPanelT<KeyboardPanelContext> {
 public:
  Ref<SceneObject> guessReward;
  Ref<SceneObject> guessStarGroup;
  Ref<Image> guessStarImg;
  Ref<Text> guessStarTxt;
  Ref<Button> solveBtn;
  Ref<NormalKeyBoard> keyBoard;
  Ref<Image> banner;
  Ref<Text> bannerTxt;
  int Score = 0;

  using PlayPanelT<KeyboardPanelContext>::Show;
  void Show(const std::shared_ptr<WheelPanelContext>& context) override;
  void Disable() override;
  void UpdateKeyBoard();
  void UpdateSolveScore(int score);
  void StarExplode();
  void SolveComplete(bool shown);
  void OnSolveClickEvent();
  void ShowPassBanner();
  void ShowInaccuracyBanner();
  void HidePassBanner(std::function<void()> action, float delay) {
    HideBanner(std::move(action), delay);
  }
  void HideInaccuracyBanner(std::function<void()> action, float delay) {
    HideBanner(std::move(action), delay);
  }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void ComeOver();
  void Gone();
  void ShowBanner(const std::string& text, Color color, float scale);
  void HideBanner(std::function<void()> action, float delay);
  float homeY_ = 0;
  bool homeKnown_ = false;
};

}  // namespace qv
