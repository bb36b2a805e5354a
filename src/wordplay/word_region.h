#pragma once
// The main mode's answer board: the generic board over plain answers, with the found-answer
// analytics, the board progress saved through the level side, the swipe-demonstration timer and the
// star collection effect. One per main scene, reachable as WordRegion::instance().
//
// Init(level, levelNumber) sets up a level on it: the level's saved board is made current, a fresh
// page layout builds the rows, saved rows are restored and the rows appear.
#include <functional>
#include <memory>
#include <string>

#include "wordplay/display_zone.h"
#include "wordplay/normal_display_zone_layout.h"

namespace qv {

class Image;

// The star that flies up when a star letter is revealed.
class Collection : public Component {
 public:
  Ref<Image> collectionImage;
  Ref<SceneObject> collectionRect;
  Image* CollectionImage() const { return collectionImage.get(); }
  RectTransform* CollectionRect() const;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;
};

class WordRegion : public DisplayZone<AnswerInfo> {
 public:
  static constexpr float kWaitTime = 5;
  static constexpr int kMakeItMisses = 4;

  static WordRegion* instance() { return instance_.get(); }

  Ref<Collection> collection;
  // Ends the swipe demonstration when the player starts swiping; set with the wheel.
  std::function<void()> swipeDemonstrationDone;

  void Init(std::shared_ptr<LevelInfo<AnswerInfo>> level, int levelNumber);
  NormalDisplayZoneLayout<AnswerInfo>* NormalLayout() const {
    return dynamic_cast<NormalDisplayZoneLayout<AnswerInfo>*>(Layout());
  }

  void ShowSwipeToFormAWord();
  void ResetCurrentTime(float seconds) { currentTime_ = seconds; }
  float currentTime() const { return currentTime_; }
  std::string GetGuideWord() const;
  void ShowCollectionAnim(Vector2 size, Vector3 position, Vector3 scale);

  void OnCreated() override;
  void Deinitialize() override;
  bool canShowMakeIt() override { return comboMiss_ > kMakeItMisses; }
  void Update() override;
  void OnApplicationQuit() override { ReportCurrentMiss(); }
  void OnApplicationPause(bool /*paused*/) override { ReportCurrentMiss(); }

 protected:
  void OnMatchAnswers(const SlotList& slots) override;
  void OnHint() override;
  void OnOperationBegan() override;
  void OnCheckAnswer(CheckEvent& e) override;
  void SaveLevelProgress() override;
  void ClearLevelProgress() override;

 private:
  inline static Ref<WordRegion> instance_;
  float currentTime_ = -1;
};

}  // namespace qv
