#pragma once
// Picture-to-word ("Pic2Word") and the timed round game the three picture games share.
//
// Picture-to-word: a row of picture frames over a row of word frames (the words shuffled); the
// player draws a line from a picture to its word (or back). Every right pair counts, all of them
// win the round, the first wrong pair loses it.
//
// Paths: Canvas/Pic2Word/Board/PicFrame<k> (tag "Block"; its pictures Image<i>, `sprite`
// "WordPictures/<name>"), Canvas/Pic2Word/Board/WordFrame<k> (tag "LetterBox"; its word in `Word`),
// each with its connection point `Dot`; lines are Canvas/Pic2Word/Board/Line, the marks
// Board/CorrectMark and Board/ErrorMark, the guide's hand Board/GuideHand. Press on one frame's
// dot (or anywhere on the frame), move, release on a frame of the other row.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/app_event.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/event_handlers.h"
#include "engine/util/math_types.h"
#include "minigames/club_game.h"

namespace qv {

class Image;
class LineRenderer;
class Text;

// ---- the round game of the picture modes ----

// Seconds of a round's count-down (round 1 has none) for Line, Imagine and Find.
float PictureRoundDuration(PlayMode mode, int round);

// The picture path of a word picture, or nothing when the game has no such picture.
std::optional<std::string> WordPicturePath(const std::string& name);

// Three hearts, 10 points a won round, a count-down from round 2 that any dialog stops, the
// continue and result dialogs. Each mode gives its level source and its board through the hooks.
class TimedRoundController : public ClubRoundController {
 public:
  std::unique_ptr<MiscLevelSource> NewPool() const override { return nullptr; }
  float GetRoundDuration(int round) const override { return PictureRoundDuration(Mode(), round); }
  Task DoAsyncAction() override;

  void WillLoad() override;
  void DidLoad() override;
  void ContinueLoad() override;
  // A new game: score, rounds, hearts and texts reset.
  void NewGame();
  // Round set-up: a new level when asked or when there is none, the board fed, the clock from
  // round 2 on.
  void SetUpRound(bool takeNext);
  virtual void OnRoundWillFinish(AppEvent<bool>& event);
  virtual void OnRoundFinished(AppEvent<bool>& event);
  void OnRoundTimeUp() override;

 protected:
  void Initialize() override;
  void Deinitialize() override;
  // Reads the mode's levels; empty when there is at least one to play, else why not.
  virtual std::string LoadLevelSource() = 0;
  virtual bool HasLevel() const = 0;
  virtual bool TakeNextLevel() = 0;
  virtual void FeedBoard() = 0;
  virtual void AfterFirstRound() {}
  virtual bool StartAnalyticsEveryGame() const { return true; }
  // Time-out: the board ends the round, or the controller raises both round events.
  virtual void TimeOut();
  virtual void AfterRoundWillFinish(bool /*won*/) {}

 private:
  bool listening_ = false;
};

// Shows a tick or a cross over `at` (world), fading in 0.1 s, staying 1 s, fading out 0.1 s.
void ShowRoundMark(const Ref<SceneObject>& mark, std::optional<Vector3> at,
                   std::function<void()> done);

// Scene parts of the picture games: the tick ("CorrectMark") or cross ("ErrorMark") template, a
// guide hand, and the common parts handed to the controller.
SceneObject* MakeMark(SceneObject* parent, bool right);
SceneObject* MakeGuideHand(SceneObject* parent, const std::string& name);

// ---- picture-to-word ----

struct PicElementData {
  std::vector<std::string> images;
  std::string word;
  template <class V>
  void Fields(V& v) {
    v("images", images);
    v("word", word);
  }
};

struct PicLevelConfig {
  std::vector<PicElementData> items;
  template <class V>
  void Fields(V& v) {
    v("items", items);
  }
};

struct PicLevels {
  std::vector<PicLevelConfig> levels;
  template <class V>
  void Fields(V& v) {
    v("levels", levels);
  }
};

class Pic2WordLevelSource {
 public:
  static constexpr const char* kPath = "Misc/pic2word_levels";
  std::vector<std::shared_ptr<PicLevelConfig>> levels;
  int z = 0;
  // A test's own text instead of the packaged file.
  std::optional<std::string> textOverride;

  // Reads the file (levels naming a missing picture are skipped with a log line); the error
  // text, or empty when there are levels.
  std::string LoadLevels();
  void NewSession();
  std::shared_ptr<PicLevelConfig> GetNextLevel();
};

class PicFrame : public Component {
 public:
  Ref<SceneObject> dotTransorm;
  std::vector<Ref<Image>> images;
  std::function<std::optional<std::string>(const std::string&)> spriteProvider;
  PicElementData Config;

  void SetConfig(const PicElementData& data);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class WordFrame : public Component {
 public:
  Ref<SceneObject> dotTransorm;
  Ref<Text> wordText;
  std::string Word;

  void SetWord(const std::string& word);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class Pic2WordOperatingZone : public Component,
                              public IPointerDownHandler,
                              public IPointerUpHandler {
 public:
  static constexpr const char* kGuideKey = "done_pic2word_guide";
  static constexpr float kSlide = 10.8f;
  static constexpr float kSlideTime = 0.25f;
  std::function<SceneObject*(SceneObject* parent)> picFramePrefab;
  std::function<SceneObject*(SceneObject* parent)> wordFramePrefab;
  Ref<SceneObject> correctMark;
  Ref<SceneObject> errorMark;
  Ref<SceneObject> guideHand;
  Ref<LineRenderer> lineRenderer;
  Vector3 startPos;
  bool isConnecting = false;
  Ref<PicFrame> startPicFrame;
  Ref<WordFrame> startWordFrame;
  Ref<PicFrame> guidePicFrame;
  Ref<WordFrame> guideWordFrame;
  std::vector<Ref<SceneObject>> frameCellObjects;
  std::vector<Ref<SceneObject>> lines;
  std::shared_ptr<PicLevelConfig> levelConfig;
  int matchedCount = 0;
  bool roundOver = false;
  // The pairs already joined (each counts once).
  std::vector<std::pair<const PicFrame*, const WordFrame*>> joined;

  void SetData(std::shared_ptr<PicLevelConfig> level);
  void ShowGuide();
  void SetTimeOut();
  std::optional<std::string> GetImageSprite(const std::string& name) const;
  // The pair check; true when it was right.
  bool CheckPair(PicFrame& picture, WordFrame& word);

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void Update() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override;

  // The press and the release by screen point (the pointer handlers and tests).
  void Press(Vector2 screen);
  void Release(Vector2 screen);

 private:
  void ShowMark(bool right, const PicFrame& over, bool over_round);
  Sequence guide_;
};

class Pic2WordController : public TimedRoundController {
 public:
  static constexpr const char* kSceneName = "Pic2Word";
  static constexpr const char* kBestScoreKey = "pic2word_best_score";
  Ref<Pic2WordOperatingZone> operatingZone;
  std::unique_ptr<Pic2WordLevelSource> levelLoader;
  std::shared_ptr<PicLevelConfig> level;

  PlayMode Mode() const override { return PlayMode::Line; }
  std::string From() const override { return "emoji_mode"; }
  std::string BestScoreKey() const override { return kBestScoreKey; }

  static void RegisterScene();

 protected:
  std::string LoadLevelSource() override;
  bool HasLevel() const override { return level != nullptr; }
  bool TakeNextLevel() override;
  void FeedBoard() override;
  void AfterFirstRound() override;
  void TimeOut() override;
};

}  // namespace qv
