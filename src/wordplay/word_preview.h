#pragma once
// The label above the letter wheel showing the letters being swiped. The wheel fills it while the
// finger moves; the board asks it to play the verdict and it fades away. One per level scene,
// reachable as WordPreview::instance(); it counts as visible only at full opacity.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"

namespace qv {

class CanvasGroup;
class Image;
class RectTransform;
struct Sprite;
class Text;

enum class WordPreviewResult { Normal = 0, Repeat = 1, Wrong = 2, Yes = 3, Bonus = 4 };

class WordPreviewItem : public Component {
 public:
  static constexpr float kLetterWidth = 63;
  static constexpr float kPadding = 100;

  Ref<SceneObject> rect;       // its own object, whose rect it is
  Ref<Image> backgroundImage;  // the own picture when the template leaves it empty
  Ref<Text> letterLabel;

  void Awake() override;
  void SetLetters(const std::string& letters);
  void UpdateBackground(std::shared_ptr<const Sprite> sprite);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;
};

class WordPreview : public Component {
 public:
  static WordPreview* instance() { return instance_.get(); }

  Ref<CanvasGroup> canvasGroup;
  Ref<WordPreviewItem> previewItem;
  std::vector<Ref<Text>> layoutGroupChildren;  // may be empty
  std::vector<std::shared_ptr<const Sprite>> backgroundSprites;
  std::string letters;

  void Awake() override;
  void OnDestroy() override;

  void SetText(const std::optional<std::string>& text);
  void SetLetters(const std::string& value);
  void AddLetter(const std::string& letter);
  const std::string& GetText() const { return letters; }
  void FadeIn();
  void FadeOut();
  void SetActive(bool on);
  bool GetActive() const;
  void SetResult(WordPreviewResult result, std::function<void()> callback = nullptr);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void SetLetterTexts();
  void SetBackground(WordPreviewResult result);
  void KillFade();
  void HandleRepeat(std::function<void()> callback);

  inline static Ref<WordPreview> instance_;
  Sequence fadeSequence;
};

}  // namespace qv
