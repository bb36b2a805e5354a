#pragma once
// A letter cell of the answer board: one letter of an answer, hidden, found, given at the start or
// opened by a booster, with the animation that brings the letter in. Its
// letter label holds the letter only while the cell shows it. A tap buys the word's explanation
// (the mark on the last hidden cell) or, on a found word, opens the dictionary.
//
// Children of the template (BuildTemplate): "Frame" (picture shown with the letter, popping),
// "Frame/Letter" (the letter), "Star" (a star letter while hidden), "Explain" with "Explain/Mark"
// (the explanation mark), "Highlight".
#include <functional>
#include <memory>
#include <string>

#include "core/events/app_event.h"
#include "core/player/play_stats_game_type.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"
#include "wordplay/answer_info.h"
#include "wordplay/show_type.h"

namespace qv {

class Button;
class CanvasGroup;
class Image;
class RectTransform;
class SceneObject;
class Text;

// The cell as an answer slot sees it.
class ILetterCell {
 public:
  virtual ~ILetterCell() = default;
  virtual bool IsShown() const = 0;
  virtual void SetInfo(const BonusLetter& letter) = 0;
  virtual ShowType TryRestore(ShowType type) = 0;
  virtual ShowType GetSaveData() const = 0;
  virtual void Show() = 0;
  virtual void SetShowAnswer() = 0;
  virtual void Animate(float delay) = 0;
  virtual void ShowAnimate(SceneObject* effect) = 0;
  virtual void ShowHint() = 0;
  virtual void ShowHammerHintAnim(SceneObject* effect) = 0;
  virtual void ShowBigHint(int index, int total) = 0;
  virtual void ShowHintAnim(SceneObject* trail) = 0;
  virtual void ShowBigHintAnim(SceneObject* sphere) = 0;
  virtual void ShowCarHintAnim(SceneObject* car) = 0;
  virtual void ShowHintAnimate(bool isLast) = 0;
  virtual ShowType GetShowType() const = 0;
};

class LetterCell : public Component, public ILetterCell {
 public:
  static constexpr float kOriginalCellSize = 159;
  static constexpr float kPopScale = 1.2f;
  static constexpr float kFastSpeed = 5;
  static constexpr int kExplainPrice = 10;
  // The explanation badge's side and its inset from the corner, as shares of the cell's width.
  static constexpr float kBadgeShare = 0.3f;
  static constexpr float kBadgeInset = 0.06f;
  // The explanation price chip at the original cell size.
  static constexpr Vector2 kPriceChip{96, 44};
  static constexpr float kExplainIdle = 5;

  // A cell template under `parent`, switched off (the pool copies it).
  static LetterCell* BuildTemplate(SceneObject* parent);
  static void RegisterMessages();

  // Template parts.
  Ref<Image> frameImage;
  Ref<Image> backgroundImage;
  Ref<Image> starImage;
  Ref<SceneObject> explainImg;
  Ref<SceneObject> explainQuestion;
  Ref<SceneObject> explainPrice;
  Ref<Text> alphabet;
  Ref<Image> highlightBgImage;
  Ref<Image> explainBorder;
  Ref<CanvasGroup> canvasGroup;
  Ref<Button> letterCellButton;

  // ILetterCell.
  bool IsShown() const override { return showType_ != ShowType::None; }
  void SetInfo(const BonusLetter& letter) override { SetInfoByWordLine(letter, false, false); }
  ShowType TryRestore(ShowType type) override;
  ShowType GetSaveData() const override { return showType_; }
  void Show() override;
  void SetShowAnswer() override;
  void Animate(float delay) override;
  void ShowAnimate(SceneObject* effect) override;
  void ShowHint() override;
  void ShowHammerHintAnim(SceneObject* effect) override;
  void ShowBigHint(int index, int total) override;
  void ShowHintAnim(SceneObject* trail) override;
  void ShowBigHintAnim(SceneObject* sphere) override;
  void ShowCarHintAnim(SceneObject* car) override;
  void ShowHintAnimate(bool isLast) override;
  ShowType GetShowType() const override { return showType_; }

  void SetInfoByWordLine(const BonusLetter& letter, bool isLast, bool hasExplanation);
  void ReplaceInfo(const BonusLetter& letter, bool isLast, bool hasExplanation, bool markAnswer);
  // The found-word flight's landing: shows the letter, fading in when `animate`.
  void AnimShowLetter(bool animate, std::function<void()> done);
  const BonusLetter& GetLetterInfo() const { return letterInfo_; }
  void SetParentAnswer(std::string word) { parentAnswer_ = std::move(word); }
  const std::string& parentAnswer() const { return parentAnswer_; }
  void SetGameType(PlayStatsGameType type);
  void SetHightlight(bool on);
  void SetAlphabetSize(float size);
  // Fits the explanation badge and price to a cell of this width.
  void FitToSize(float width);
  // The explanation's price, shown until the word's meaning is bought.
  void ShowExplainPrice(bool on);
  void SetExplainClickAction() {}
  bool HasExplain() const;
  bool isAnimating() const { return isAnimating_; }
  bool isFirstShowCollectionAnim() const { return isFirstShowCollectionAnim_; }
  int bigHintIndex() const { return bigHintIndex_; }
  void Recycle();
  void Dispose();

  void OnShowExplainMarkAnim(AppEventBase& event);
  void OnClick();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override;
  void OnCloned(const CloneMap& map) override;

 private:
  void ApplyShowType(ShowType type);
  void StopReveal();
  void ShowLetterNow();
  void TryShowCollectionAnim();
  void ShakeExplainMark();
  void ResetExplainMark();
  void SetExplainMark(bool on);
  void SetScale(float s);
  // A reveal running at kFastSpeed until `slowAt` of its own time.
  Sequence FastSequence(float slowAt);
  void OnExplainClick(class WordLine& line);

  BonusLetter letterInfo_;
  std::string parentAnswer_;
  ShowType showType_ = ShowType::None;
  Sequence tweener_;
  Ref<SceneObject> part_;
  bool isAnimating_ = false;
  bool isFirstShowCollectionAnim_ = true;
  int bigHintIndex_ = 0;
  int maxHintCount_ = 0;
  Sequence explainSequence_;
  float accumulatedTime_ = 0;
  bool listening_ = false;
};

}  // namespace qv
