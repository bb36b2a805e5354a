#pragma once
// The short announcement after a guessed or bought letter: the letter's card, how often it
// stands in the phrase and the stars it earns (or that it is not there), then the dialog closes
// itself and the caller reveals the letters. The back key does nothing on it.
//
// Objects: CheckLetterDialog/View/LetterGroup/Card/Letter, .../View/Count ("X<n>"),
// .../View/Message ("Good job!" or "There is no <letter>…"), .../View/Stars/Count.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_events.h"

namespace qv {

class Image;
class Text;

class CheckLetterDialog : public IpadAdaptedDialogBaseT<CheckLetterDialogContext> {
 public:
  static constexpr const char* kName = "CheckLetterDialog";
  static constexpr float kLength = 2.8f;

  Ref<Text> letterTxt;
  Ref<Text> countTxt;
  Ref<Text> txtMessage;
  Ref<SceneObject> letterGroup;
  Ref<SceneObject> starGroup;
  Ref<Text> starCount;
  Ref<Image> letterCardBg;
  Ref<SceneObject> letterCardRect;
  Ref<SceneObject> correctParticleSystem;
  Vector3 oriStarScale{1, 1, 1};
  Sequence sequence;

  static DialogBase* ShowDialog(const std::string& letter, int count, int starCount,
                                std::function<void()> onClose);
  static std::string MessageFor(const std::string& letter, int count);

  void Awake() override;
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override { return true; }
  void Dispose() override;
  float SetShowDelay() override { return 0.5f; }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  static void RegisterTemplate();
};

}  // namespace qv
