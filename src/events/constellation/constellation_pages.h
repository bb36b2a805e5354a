#pragma once
// The map's pages: one cell per constellation of the event, 1080 units apart, paged by the arrows,
// the dots and a swipe. A cell shows the constellation's picture with its lit nodes, its name,
// message and reward, and a lock layer while an earlier constellation is still open. The panel
// keeps the page of the constellation being filled in view, flies won stars onto its next unlit
// nodes and reports a completed constellation. The collect bar shows the whole event's progress.
//
// Objects (under the map, Canvas/ConstellationHome/Map):
//   Pages/Content/Cell<i>            a page (i = stage), with Title, Message, Picture,
//                                    Picture/Node<k> (lit: sprite "Sprites/star"), Reward/Coins,
//                                    Reward/Stars, Lock (shown while locked) and Lock/Text
//   Pages/Dots/Dot<i>, Pages/LeftButton, Pages/RightButton
//   CollectBar/Mask (its width is the progress), CollectBar/Node<i>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/event_handlers.h"
#include "engine/util/math_types.h"
#include "events/constellation/constellation_scene.h"

namespace qv {

class Button;
class ConstellationHome;
class ConstellationInfo;
class Image;
class SceneObject;
class Text;

// The resource paths of a constellation, by its name.
class ConstellationResources {
 public:
  static ConstellationResources& Instance();
  static std::string Stem(const ConstellationInfo& info);
  // "Prefabs/<name>": the cell template (built by the panel for every constellation).
  std::string GetConstellationPrefab(const ConstellationInfo& info) const;
  std::string GetConstellationEvent(const ConstellationInfo& info) const;
  // The pattern picture, open (0) or complete (1).
  std::string GetConstellationPattern(const ConstellationInfo& info, int n) const;
  // The collect mark, not collected (0) or collected (1).
  std::string GetCollectMark(const ConstellationInfo& info, int n) const;
};

class ConstellationNode : public Component {
 public:
  static constexpr const char* kLightDot = "Sprites/star";
  Ref<Image> nodeImg;
  std::string lightDotSprite = kLightDot;

  void Display();
  // A lit node stays lit.
  void Disable() {}
  bool lit() const { return lit_; }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  bool lit_ = false;
};

class ConstellationCell : public Component {
 public:
  static constexpr float kPictureSize = 760;
  // The pattern pictures keep this margin around the figure.
  static constexpr float kPictureMargin = 70;

  Ref<Image> rawImage;
  Ref<Image> pattern;
  Ref<SceneObject> lockGroup;
  Ref<Text> cellTitle, cellMessage, rewardCoinTxt, rewardStarTxt, lockTxt;
  std::vector<Ref<ConstellationNode>> nodes;
  std::shared_ptr<ConstellationInfo> info;
  int unlockPro = 0;

  void Setup(std::shared_ptr<ConstellationInfo> info, const std::string& previousName);
  void Refresh();
  void RefreshInfo();
  void RefreshTexts();
  void Gone() {}
  void LightNextNode();
  // Flies each star to the next unlit node, which lights when it lands; stars with no node left
  // shrink away.
  Sequence AddStar(const std::vector<Ref<Image>>& stars,
                   const std::map<const Image*, Vector2>& positions);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  // The cell of a constellation (its template), nodes where the picture draws them.
  static ConstellationCell* Build(SceneObject* parent, const std::string& name,
                                  const ConstellationInfo& info);
};

class ConstellationPanel : public Component,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
 public:
  static constexpr float kPageWidth = 1080;
  static constexpr float kSwipeStep = 15;

  Ref<ConstellationHome> constellationHome;
  Ref<SceneObject> contentRect;
  std::vector<Ref<Image>> dotList;
  std::vector<std::string> dotSprites{"Sprites/btn_disabled", "Sprites/btn_primary"};
  Ref<Button> leftBtn, rightBtn;
  std::vector<std::shared_ptr<ConstellationInfo>> constellationInfos;
  std::vector<Ref<ConstellationCell>> cells;
  int currentPage = 0;
  std::function<void(int)> updateClockTxt;
  bool canClickDirection = true;
  Vector2 beginDragPos;
  // Screen width in the pointer's pixels (a swipe beyond half of it changes the page).
  float screenWidth = 1080;

  void Setup(std::function<void(int)> action);
  bool CheckPageAction(Sequence* out);
  bool CheckComplete(std::function<void()> action);
  Sequence AddStar(const std::vector<Ref<Image>>& stars,
                   const std::map<const Image*, Vector2>& positions);
  void OnClickLeft();
  void OnClickRight();
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& /*data*/) override {}
  void OnEndDrag(PointerEventData& data) override;
  Sequence OnMoveContent(bool immediate, float extra);
  void RefreshPage(bool immediate, float extra);
  void RefreshDots();
  void RefreshArrows();
  void OnDestroy() override { mainTween_.Kill(); }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  // Builds the pages and the collect bar under the map; the map's panel calls.
  static ConstellationMapPanel Build(SceneObject* map, ConstellationHome* home);
  // Installs the builder for the scene.
  static void Register();

 private:
  void CreateCells();
  std::string GetPreviousName(size_t i) const;
  void PreviousPage();
  void NextPage();
  void ChangePage(float offset);

  Sequence mainTween_;
  Ref<SceneObject> dotsRoot_;
};

class ConstellationCollectNode : public Component {
 public:
  Ref<Image> image;
  Ref<SceneObject> lightImg;
  std::shared_ptr<ConstellationInfo> info;

  void Setup(std::shared_ptr<ConstellationInfo> value) { info = std::move(value); }
  void Setup(float x);
  void Refresh();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class ConstellationCollectBar : public Component {
 public:
  Ref<SceneObject> maxContentRect;
  Ref<SceneObject> maskPro;
  std::vector<Ref<ConstellationCollectNode>> collectNodes;
  float minSize = 0, maxSize = 700;
  int totalNodeCount = 0;

  void Init();
  Sequence RefreshProgress(bool immediate);
  Sequence ComeOver();
  Sequence Gone();
  void OnDestroy() override { mainTween_.Kill(); }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  Sequence mainTween_;
};

}  // namespace qv
