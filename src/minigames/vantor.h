#pragma once
// Association ("VantorMode"): a word over a target area and picture pieces below; the player
// drags the pieces that belong to the word onto the area, where each settles into its own place,
// turn and size. All of them win the round; a piece that does not belong, dropped on the area,
// loses it. A piece dropped anywhere else goes back.
//
// Paths: Canvas/VantorMode/Board/Piece<i> (tag "Block", `sprite` "WordPictures/<name>"; drag it
// with down/move/up), Canvas/VantorMode/Board/Target (tag "Finish", the drop area, its word in
// Target/Word; placed pieces move under it), Board/CorrectMark, Board/ErrorMark, the guide's
// hands Board/GuideHand and Board/GuideHand2.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/app_event.h"
#include "engine/scene/ref.h"
#include "engine/scene/task.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_hit_test.h"
#include "minigames/misc_levels.h"
#include "minigames/pic2word.h"

namespace qv {

struct PieceImageData {
  std::string image;
  float x = 0, y = 0, rotation = 0, scale = 0;
  int unDrag = 0;
  template <class V>
  void Fields(V& v) {
    v("image", image);
    v("x", x);
    v("y", y);
    v("rotation", rotation);
    v("scale", scale);
    v("unDrag", unDrag);
  }
};

struct VantorLevelConfig {
  std::vector<PieceImageData> pieces;
  std::vector<PieceImageData> answers;
  std::string word;
  template <class V>
  void Fields(V& v) {
    v("pieces", pieces);
    v("answers", answers);
    v("word", word);
  }
};

struct VantorLevels {
  std::vector<VantorLevelConfig> levels;
  template <class V>
  void Fields(V& v) {
    v("levels", levels);
  }
};

class VantorLevelSource : public ClubLevelDeck<VantorLevelConfig> {
 public:
  static constexpr const char* kPath = "Misc/vantor_levels";
  static constexpr const char* kGuideKey = "done_vantor_guide";

  std::string LoadLevels();
  void NewSession() override;
};

class PieceImage : public Component {
 public:
  Ref<Image> image;
  std::function<std::optional<std::string>(const std::string&)> ImageSpriteProvider;
  PieceImageData PieceData;

  void SetPieceData(const PieceImageData& data);
  void Awake() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class PieceOperatingZone : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  // Inside this world box a dragged right piece takes its answer pose.
  static constexpr WorldBox kAnswerPoseBox{{-3, -1.5f}, {3, 10}};
  Ref<Text> targetText;
  Ref<SceneObject> targetArea;
  Ref<PieceImage> draggingImage;
  WorldDrag drag;
  std::shared_ptr<VantorLevelConfig> levelInfo;
  // Indexes into levelInfo->answers of the answers not placed yet.
  std::vector<int> validAnswers;
  std::vector<Ref<PieceImage>> pieceImages;
  std::optional<int> currentAnswerImg;
  bool isReady = false;

  void UpdateLevel(std::shared_ptr<VantorLevelConfig> level);
  std::optional<int> CheckAnswer(const PieceImageData& piece) const;
  std::optional<std::string> GetImageSprite(const std::string& name) const;

  void Press(Vector2 screen);
  void Release(Vector2 screen);
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void Update() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<PieceOperatingZone>();
  }

 private:
  void GeneratePieceImages();
  void Later(float seconds, bool result);
  std::vector<TaskHandle> pending_;
  Tween poseTurn_, poseScale_;
};

class VantorModeController : public TimedRoundController {
 public:
  static constexpr const char* kSceneName = "VantorMode";
  static constexpr const char* kBestScoreKey = "vantor_best_score";
  Ref<PieceOperatingZone> operatingZone;
  std::unique_ptr<VantorLevelSource> levelLoader;
  std::shared_ptr<VantorLevelConfig> level;
  Ref<SceneObject> correctMark, errorMark;
  Ref<SceneObject> guideHand, guideHand2, guideTarget;
  Sequence guideSeq, guideSeq2;
  bool isGuide1Shown = false, isGuide2Shown = false;

  PlayMode Mode() const override { return PlayMode::Imagine; }
  std::string From() const override { return "vantor_mode"; }
  std::string BestScoreKey() const override { return kBestScoreKey; }

  void OnPieceResult(AppEvent<bool>& event);
  void OnPointDown(AppEventBase& event);
  static void RegisterScene();

 protected:
  void Initialize() override;
  void Deinitialize() override;
  std::string LoadLevelSource() override;
  bool HasLevel() const override { return level != nullptr; }
  bool TakeNextLevel() override;
  void FeedBoard() override;
  void AfterFirstRound() override;
  void AfterRoundWillFinish(bool won) override;

 private:
  // Shows a hand over the n-th right piece moving to the target five times.
  Sequence RunHand(const Ref<SceneObject>& hand, int answer);
  bool listening_ = false;
};

}  // namespace qv
