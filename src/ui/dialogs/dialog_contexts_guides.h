/*
 * Describes what a tutorial dialog points at and how it behaves, plus the title entry for the
 * level list. Constructors take the essentials, and the remaining options start from defaults that
 * the opener may override before showing the dialog. The target scene objects are held through
 * Ref, which notices their destruction, rather than owned.
 */
#pragma once
// Context records of the tutorial dialogs and the title list.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/math_types.h"
#include "ui/dialogs/dialog_context_base.h"
#include "ui/widgets/guide_attachable.h"

namespace qv {

class TitleInfo;

// One guide step.
class GuideTutorialDialogContext : public DialogContextBase {
 public:
  // isNotGuideObj comes after pos, so a caller that sets it without a position passes std::nullopt
  // for pos.
  GuideTutorialDialogContext(GuideAttachableRef object, SceneObject* targetObject, std::string tip,
                             bool isMustClick = false, float waitTime = 0,
                             std::optional<Vector3> pos = std::nullopt, bool isNotGuideObj = false)
      : Object(object),
        TargetObject(targetObject),
        Tip(std::move(tip)),
        IsMustClick(isMustClick),
        WaitTime(waitTime),
        IsNotGuideObj(isNotGuideObj),
        Pos(pos) {
    // The null test has to come first, as targetObject is dereferenced to look for a
    // RectTransform. Without one the area stays unset.
    if (targetObject && RectTransform::Of(*targetObject)) TargetObjectArea = targetObject;
  }

  GuideAttachableRef Object;      // the guide
  Ref<SceneObject> TargetObject;  // the element to highlight
  std::string Tip;
  bool IsMustClick = false;
  float WaitTime = 0;  // seconds
  float arrowOffset = 0;
  float arrowOffsetY = 0;
  DialogAction Callback;
  DialogAction OnDisposeAction;
  bool IsDoMaskAnim = true;
  bool HideDialogImmediately = false;
  bool IsShowHandGuide = false;
  bool IsNotGuideObj = false;
  // The object whose rect is the highlighted area (the target's own, when it has one).
  Ref<SceneObject> TargetObjectArea;
  float TipViewOffset = 0;
  // Independent of WaitTime: constructing with waitTime 2 leaves this false.
  bool IsWaitTime = false;
  bool ExternalAreaNoClick = false;
  bool HideOkButton = false;
  bool IsTrianglePosLeft = false;
  bool IsHideTriangle = true;
  // Empty means no position was given, which a zero vector could not express.
  std::optional<Vector3> Pos;
};

class LevelListDialogContext : public DialogContextBase {
 public:
  explicit LevelListDialogContext(std::shared_ptr<TitleInfo> item) : Item(std::move(item)) {}
  std::shared_ptr<TitleInfo> Item;
};

class SimpleGuideDialogContext : public DialogContextBase {
 public:
  SimpleGuideDialogContext(std::string message, GuideAttachableRef target)
      : Message(std::move(message)), Target(target) {}
  std::string SortingLayer = "UIGuide";
  int OrderInLayer = 0;
  std::string Message;
  GuideAttachableRef Target;
  DialogAction Callback;
};

}  // namespace qv
