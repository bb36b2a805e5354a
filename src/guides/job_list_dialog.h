#pragma once
// The job-title ladder as a list, last title at the top. A row that starts a new job title is a
// tall title row (chapter, name, the job's picture); the others are short level rows (their number
// and the reward they give). Each row's progress bar runs down to the middle of the row below, so
// the bars join into one ladder. Rows up to the player's current title open that chapter's level
// list; the current row shows the player's stars.
//
// Objects: Dialogs/JobListDialog with List (rows "Title<id>", each with TitleRow or LevelRow shown;
// see README for their parts).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/math_types.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class Button;
class DynamicScrollView;
class Image;
class Slider;
class SceneObject;
class Text;
class TitleInfo;

// The parts both kinds of row have.
class JobListRowView : public Component {
 public:
  Ref<Button> btn;
  Ref<Text> jobLevel;
  Ref<SceneObject> lockImg;
  Ref<Image> bgImg;
  // The round mark on the bar, coloured by the row's place.
  Ref<Image> node;
  Color normalBg = Color::white();
  Color currentBg = Color::white();
  Ref<Slider> slider;
  TransformRef<RectTransform> sliderRectTransform;
  Ref<Text> starsCount;
  Ref<Text> currentStarsCount;
  Ref<SceneObject> currentStarContainer;

  void OnCloned(const CloneMap& map) override;

  // The stars text and the bar's value of a row: "?" and 0 ahead, full behind, the player's
  // progress on the current one.
  static std::pair<std::string, float> Progress(const TitleInfo& item, int currentId);

 protected:
  enum class Place { kLater, kEarlier, kCurrent };
  // Where the row stands against the player's current title; titles restart their levels with
  // every job name, so the ladder's order is the rows' ids.
  static Place PlaceOf(const TitleInfo& row);
  // The bar's bottom reaches the middle of the row below.
  void SetBarBottom(float y);
  // Stars, bar, lock, the current-star group and the click, by the row's place.
  void ShowPlace(const std::shared_ptr<TitleInfo>& row, Place place);
};

class JobListItemTitle : public JobListRowView {
 public:
  Ref<Text> jobTitle;
  Ref<Image> womanPic;
  // Titles ahead draw their picture in this tint.
  Color womanGrayMaterial = Color::white();
  Ref<SceneObject> starFlag;

  void SetData(int index, const std::shared_ptr<TitleInfo>& row,
               const std::shared_ptr<TitleInfo>& below);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;
};

class JobListItemNormal : public JobListRowView {
 public:
  Ref<Image> rewardImg;
  Ref<Image> giftBox;
  Ref<Text> rewardCount;

  void SetData(int index, const std::shared_ptr<TitleInfo>& row,
               const std::shared_ptr<TitleInfo>& below);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;
};

class JobListItem : public Component {
 public:
  Ref<JobListItemNormal> normalItem;
  Ref<JobListItemTitle> unlockTitleItem;

  // Shows the title view for a row that starts a new title, else the level view.
  void SetData(int index, const std::shared_ptr<TitleInfo>& row,
               const std::shared_ptr<TitleInfo>& below);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;
};

class JobListDialog : public DialogBaseT<DialogContextBase> {
 public:
  static constexpr float TITLE_ITEM_HEIGHT = 368;
  static constexpr float NORMAL_ITEM_HEIGHT = 208;
  static constexpr float CHANGED_SLIDER_ITEM_HEIGHT = 80;
  static constexpr float kRowWidth = 824;
  static constexpr float kListHeight = 1100;
  // A bar's bottom below its row: to the middle of a title row or of a level row.
  static constexpr float kBarToTitle = -TITLE_ITEM_HEIGHT / 2;
  static constexpr float kBarToLevel = kBarToTitle + CHANGED_SLIDER_ITEM_HEIGHT;

  Ref<Button> closeButton;
  Ref<DynamicScrollView> scrollView;
  std::vector<std::shared_ptr<TitleInfo>> allItemsData;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  Sequence GetShowAnimation() override;
  Sequence GetHideAnimation() override;
  void Dispose() override;

  // Puts the list where it opens: on the current title (OpeningOffset of the screen's height).
  void ScrollToCurrentTitle();
  // The rows' heights from the top down to and including the one with `currentId`, plus the
  // list's 1100, less the screen's height.
  static float OpeningOffset(const std::vector<std::shared_ptr<TitleInfo>>& rows, int currentId,
                             float screenHeight);

  static void RegisterTemplate();
};

}  // namespace qv
