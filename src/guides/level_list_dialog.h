#pragma once
// The levels of one chapter (a job title's levels): the reachable ones can be tapped to play
// again, later ones are locked, the highest available one is marked. A tap closes every dialog
// and announces "gotoTargetLevel" with the level; the home page goes there. The current chapter
// (or a later one) runs past its nominal end up to the highest available level.
//
// Objects: Dialogs/LevelListDialog with Title, LevelRange and List (a recycling list whose rows
// are LevelListItem cards named "Level<n>", each with Badge, Label, and Done (passed), Selected
// (the highest available level) or Lock).
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_guides.h"

namespace qv {

class Button;
class DynamicScrollView;
class Image;
class SceneObject;
class Text;
class TitleInfo;

class LevelListItem : public Component {
 public:
  Ref<Text> levelText;
  Ref<Button> btn;
  Ref<SceneObject> selectedImg;
  Ref<SceneObject> lockImg;
  Ref<SceneObject> doneImg;
  Ref<Image> card, badge;
  Ref<Text> badgeText;
  int level = 0;

  void SetData(int n);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;
};

class LevelListDialog : public DialogBaseT<LevelListDialogContext> {
 public:
  static constexpr float kRowWidth = 824;
  static constexpr float kRowHeight = 156;
  static constexpr float kListHeight = 1000;
  static constexpr float kHideSeconds = 0.1f;

  Ref<Button> closeButton;
  Ref<Text> title;
  Ref<Text> levelRange;
  Ref<DynamicScrollView> scrollView;
  std::shared_ptr<TitleInfo> TitleItem;

  // Rows of the chapter for the player's highest available level and current title (its id).
  static int RowCount(const TitleInfo& chapter, int maxAvailable, int currentId);
  int rows() const { return rows_; }

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  Sequence GetHideAnimation() override;
  void Dispose() override;

  static void RegisterTemplate();

 private:
  int rows_ = 0;
};

}  // namespace qv
