#pragma once
// The job-title ladder as a list, last title at the top: each row names its chapter and title;
// rows up to the player's current title open that chapter's level list, later ones are locked.
//
// Objects: Dialogs/JobListDialog with List (rows "Title<id>", each with Label and Lock).
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/dialogs/dialog_base.h"

namespace qv {

class Button;
class DynamicScrollView;
class SceneObject;
class Text;
class TitleInfo;

class JobListItem : public Component {
 public:
  Ref<Button> btn;
  Ref<Text> jobLevel;
  Ref<SceneObject> lockImg;

  // The row of `item`; reached rows open its level list.
  void SetData(const std::shared_ptr<TitleInfo>& item, int currentId);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;
};

class JobListDialog : public DialogBaseT<DialogContextBase> {
 public:
  static constexpr float TITLE_ITEM_HEIGHT = 368;
  static constexpr float NORMAL_ITEM_HEIGHT = 208;
  static constexpr float kRowWidth = 824;
  static constexpr float kListHeight = 1100;

  Ref<Button> closeButton;
  Ref<DynamicScrollView> scrollView;
  std::vector<std::shared_ptr<TitleInfo>> allItemsData;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;

  static void RegisterTemplate();
};

}  // namespace qv
