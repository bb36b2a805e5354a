#pragma once
// Every dialog is a component derived from DialogBase, opened by DialogManager from its template:
// named (InitWith), given its context (SetContext), pushed and opened (OnOpen: "dialogOpened" and
// the pop-in), possibly hidden and restored while others open over it, and finally closed (Close:
// optional hide animation, off the stack, "dialogClosed", destroyed).
//
// Subclasses change this only through the virtual slots below. Typed dialogs derive from
// DialogBaseT<Context>; pad-adapted ones from IpadAdaptedDialogBase(T), which fit their canvas
// scaler to tablet screens when they are created.
//
// The pop-in and the hide animations run on unscaled time and stop only with the dialog itself, so
// a dialog hidden in the middle of its pop-in comes back at full size.
#include <memory>
#include <string>
#include <string_view>

#include "core/scenes/pad_screen_util.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"
#include "ui/dialogs/dialog_context_base.h"

namespace qv {

class CanvasGroup;
class Transform;

class DialogBase : public Component {
 public:
  // The dialog's visible body, scaled by the pop-in (set on the template).
  Ref<SceneObject> viewTransform;
  // The body's local scale when the dialog was named: where the pop-in ends.
  Vector3 OriginalScaleValue = Vector3::one();
  // The name the dialog was opened with.
  const std::string& DialogName() const { return dialog_name_; }

  // ---- Virtual slots ----
  virtual void SetContext(const std::shared_ptr<DialogContextBase>& /*context*/) {}
  // True keeps the dialog open on the back key (the manager still consumes the key).
  virtual bool IgnoreEscape() const { return false; }
  virtual bool Closable() const { return true; }
  // True for a bubble that talks over the game page while the player goes on playing under it:
  // on top, it does not hold the wheel's swipes.
  virtual bool LetsInputThrough() const { return false; }
  // Another dialog opened over this one in stack mode: hidden by default.
  virtual void OnHide();
  // This one is the top again: shown by default.
  virtual void OnRestore();
  // Another dialog opened over this one in any mode (true), or this one is the top again (false).
  virtual void OnCovered(bool /*covered*/) {}
  // The show animation ended.
  virtual void OpenComplete() {}
  // Called once as the dialog goes away (typed dialogs also dispose their context).
  virtual void Dispose() {}
  // The standard pop-in; an empty Sequence means no show animation (and no OpenComplete).
  virtual Sequence GetShowAnimation();
  // None by default; with one, a close waits for it before the dialog goes.
  virtual Sequence GetHideAnimation() { return Sequence(); }
  // Seconds the pop-in holds the body at scale 0 before it grows.
  virtual float SetShowDelay() { return 0; }

  // ---- Life cycle, driven by the manager ----
  void InitWith(std::string name);
  // Replaced by a dialog opened in replace-current mode: closed at once, silently.
  void OnReplace();
  void OnOpen();
  // The one way a dialog closes itself; buttons call Close(true, true). A second call while the
  // first is under way does nothing.
  void Close(bool animated = true, bool playSound = true);
  void DoCloseAction(bool animated);
  void DidClose();
  void DestroySelf();
  // A short stock fade-out; a subclass may return it as its hide animation.
  Sequence GetFullHideAnimation();
  // Only these dialogs play the "Close" sound.
  static bool PlayCloseSound(std::string_view name);

  // The body's transform (the dialog's own when no body is set).
  Transform& Body() const;
  // The pop-in and the fade out with a dialog's own timing.
  Sequence PopIn(float grow_seconds, float fade_seconds);
  Sequence FadeOut(float seconds);
  bool IsClosing() const { return closing_; }

 private:
  // The canvas group on the dialog's own object, else the one on the body.
  CanvasGroup* FadeTarget() const;

  std::string dialog_name_;
  bool closing_ = false;
  bool did_close_ = false;
};

// A dialog that keeps its context in its own type; a context of another type leaves it empty.
template <class T>
class DialogBaseT : public DialogBase {
 public:
  std::shared_ptr<T> selfContext;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override {
    selfContext = std::dynamic_pointer_cast<T>(context);
    DialogBase::SetContext(context);
  }
  void Dispose() override {
    DialogBase::Dispose();
    if (selfContext) selfContext->Dispose();
  }
};

// Dialogs laid out for phones that must also fit tablets: the nearest canvas scaler matches
// height on a pad-shaped screen and width otherwise, when the dialog is created.
class IpadAdaptedDialogBase : public DialogBase {
 public:
  void Awake() override { OnCreatedAdapt(); }

 protected:
  virtual void OnCreatedAdapt() { PadScreenUtil::HighlyAdapted(*this); }
};

template <class T>
class IpadAdaptedDialogBaseT : public DialogBaseT<T> {
 public:
  void Awake() override { OnCreatedAdapt(); }

 protected:
  virtual void OnCreatedAdapt() { PadScreenUtil::HighlyAdapted(*this); }
};

}  // namespace qv
