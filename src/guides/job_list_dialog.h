#pragma once
// The job-title ladder as a list, last title at the top: each row is a card naming its chapter,
// its title and its levels, with the chapter's state (done, being played, locked); rows up to the
// player's current title open that chapter's level list. The list opens on the current title
// with the row above it, whole rows at the top edge.
//
// Objects: Dialogs/JobListDialog with List (rows "Title<id>", each with Badge, Label, Stars,
// Progress, Picture on title rows or Reward/Gift on level rows, and Done, Selected or Lock).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/dialogs/dialog_base.h"

namespace qv {

class Button;
class DynamicScrollView;
class Image;
class Slider;
class SceneObject;
class Text;
class TitleInfo;

// The two kinds of row share the card; a title row adds the job's picture, a level row its reward
// (a closed gift until it is earned).
struct JobListItemTitle {
  Ref<Image> womanPic;
};
struct JobListItemNormal {
  Ref<Image> rewardImg;
  Ref<Image> giftBox;
};

class JobListItem : public Component {
 public:
  static constexpr float kBarHeight = 16;
  JobListItemTitle unlockTitleItem;
  JobListItemNormal normalItem;
  Ref<Slider> slider;
  Ref<Text> starsCount;
  Ref<Button> btn;
  Ref<Text> jobLevel;
  Ref<SceneObject> lockImg;
  Ref<Image> card, badge;
  Ref<Text> badgeText;
  Ref<SceneObject> doneImg, currentImg;

  // The row of `item`; reached rows open its level list. `stars` is the player's.
  void SetData(const std::shared_ptr<TitleInfo>& item, int currentId, int stars = 0);
  // The stars text and the bar's value of a row: "?" and 0 ahead, full behind, the player's
  // progress on the current one.
  static std::pair<std::string, float> Progress(const TitleInfo& item, int currentId);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;
};

class JobListDialog : public DialogBaseT<DialogContextBase> {
 public:
  static constexpr float TITLE_ITEM_HEIGHT = 264;
  static constexpr float NORMAL_ITEM_HEIGHT = 192;
  static constexpr float kRowWidth = 824;
  static constexpr float kListHeight = 1100;

  Ref<Button> closeButton;
  Ref<DynamicScrollView> scrollView;
  std::vector<std::shared_ptr<TitleInfo>> allItemsData;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;

  // Where the list opens: the top of the row above the current one (index), or the last row top
  // that still fills the list; `heights` are the rows' slots in order.
  static float OpeningOffset(const std::vector<float>& heights, int current, float listHeight);

  static void RegisterTemplate();
};

}  // namespace qv
