/*
 * Builds a complete game page for each test and drives it by hand in fixed frames, so time passes
 * only when a test steps it. SetUp clears the engine, prepares storage, sound, screen and random
 * numbers, then builds the scene and initializes the pan; TearDown takes these down again. A test
 * usually deals a level first, which hands the pan the level and the shared progress record. It
 * then feeds pointer events, each followed by one frame, or calls the wheel's objects directly.
 * Results are read from those objects and from the recorded sounds.
 */
#pragma once
// The game page's wheel as the scene builds it (real templates, pools, recognizer, line, preview,
// demonstration and hammer) on the reference screen, with silent recorded audio, a fresh data
// folder and seeded random numbers. Levels are made from letters and words; the progress the
// wheel reads is a plain record the test changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/app_globals.h"
#include "engine/audio/audio_backend_null.h"
#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/build_scope.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/resources.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_frame.h"
#include "engine/util/random.h"
#include "levels/main_controller.h"
#include "levels/main_new_scene.h"
#include "levels/word_level_info.h"
#include "support/temp_folder.h"
#include "ui/audio/audio_controller.h"
#include "ui/dialogs/tip_controller.h"
#include "ui/kit/ui_kit.h"
#include "wordplay/letter_box.h"
#include "wordplay/mono_util.h"
#include "wordplay/pan.h"
#include "wordplay/wheel_templates.h"

namespace qv::test {

// The getters return the fields as they stand at the time of the call, so a test can change them
// between steps.
struct TestProgress : IPanProgress {
  int level = 1;
  std::string removed, unfrozen;
  int currentLevel() const override { return level; }
  std::string removedLetters() const override { return removed; }
  std::string unfrozenLetters() const override { return unfrozen; }
};

// A level with the fields the readers set (guide flag, useless letters) open to the test.
class TestLevel : public WordLevelInfo {
 public:
  // Useless letters go after the real ones and count towards the total: "ABCD" with useless "XY"
  // gives the letters "ABCDXY", the removable letters "XY" and a count of 6. Words are added as
  // answers in the order given.
  static std::shared_ptr<TestLevel> Make(const std::string& letters,
                                         const std::vector<std::string>& words,
                                         const std::string& useless = "", bool guide = false) {
    auto level = std::make_shared<TestLevel>();
    level->set_letters(letters + useless);
    level->set_removableLetters(useless);
    level->set_NumLetters(static_cast<int>(letters.size() + useless.size()));
    level->set_isGuideLevel(guide);
    for (const std::string& w : words) {
      auto a = std::make_shared<AnswerInfo>();
      a->word = w;
      level->AddAnswerInfo(a);
    }
    return level;
  }
  // The flag is derived from the string so that the two can't disagree; an empty string turns
  // freezing off again.
  void Chain(const std::string& frozen) {
    frozenLetters = frozen;
    HasFrozen = !frozen.empty();
  }
};

class WheelFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.f / 60.f;

  void SetUp() override {
    // The reset comes first so that nothing from an earlier test remains when the new objects are
    // made.
    Engine::Reset();
    UiFrame::EnsureInstalled();
    DataFolder::Set(data_.path());
    PlayerPrefs::DeleteAll();
    Resources::SetAssetsRoot("");
    audio_ = &AudioListener::UseNullBackend();
    // Clips are registered with their folder prefix, while tests ask Plays() for the bare name, as
    // in Plays("HammerUseless").
    for (const char* name : {"link_1", "link_2", "link_3", "link_4", "link_back_1", "link_back_2",
                             "link_back_3", "link_back_4", "chain_shake", "chain_show", "Shuffle",
                             "GameStart", "hammer", "HammerUseless", "useless_word_show"}) {
      audio_->AddClip(std::string("Sounds/Effect/") + name);
    }
    AudioController::Create();
    Screen::SetSize(1080, 1920);
    // A fixed seed makes random draws repeat from run to run, so a failure can be reproduced.
    Random::SetGlobalSeed(7);
    {
      // The scope closes before the pan is initialized, by which time the page, the tip controller
      // and the event system all exist.
      BuildScope scope;
      SceneObject* canvas = MainNewScene::BuildBackdrop();
      page_ = UiKit::Node("GamePage", canvas);
      UiKit::Stretch(page_);
      wheel_ = WheelTemplates::Build(page_);
      TipController::Create();
      SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    pan_ = wheel_.pan;
    InstallPanProgress(*pan_);
    pan_->Initialize();
    Frames(1);
  }
  void TearDown() override {
    // A test may have destroyed the pan, and then pan_ must not be touched. Otherwise it is
    // deinitialized while the engine's objects are still there, hence before the reset.
    if (Pan::instance()) pan_->Deinitialize();
    Engine::Reset();
    PlayerPrefs::DeleteAll();
    DataFolder::Set("");
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Step(kDt);
  }
  // Adding 0.999 rounds a part frame up without letting a tiny float error add a whole one: 0.2 s
  // gives 12 frames, and 0.01 s, which is 0.6 of a frame, gives 1.
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.999f)); }

  // Deals the level and lets the boxes fly out.
  void Deal(std::shared_ptr<TestLevel> level, bool fly = true) {
    level_ = level;
    pan_->SetInfo(progress_, level, false);
    // Passing false leaves the boxes before their flight, for tests that look at that state or
    // start the animation themselves.
    if (fly) {
      pan_->AnimBoxes();
      Seconds(1.0f);
    }
  }

  PanRecognizer& Recognizer() { return *pan_->recognizer; }
  LetterBox& Box(int position) { return *pan_->letterBoxes[static_cast<size_t>(position)]; }
  // The wheel position showing this letter (the first one).
  int PositionOf(char letter) {
    for (int p = 0; p < static_cast<int>(pan_->letterBoxes.size()); ++p) {
      if (Box(p).letter == std::string(1, letter)) return p;
    }
    // This result must not be passed on to Box(), which expects a position from 0 to one below the
    // number of boxes.
    return -1;
  }
  Vector2 ScreenOf(int position) { return ScreenAt(Box(position).transform().position()); }
  static Vector2 ScreenAt(Vector3 world) {
    // The box's world position goes through the main camera, since pointer events are fed in
    // screen coordinates; the depth is dropped.
    Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Down(Vector2 at, int id = 0) {
    // Stepping a frame after each event lets the press be handled before the next event is fed.
    Input::FeedPointerDown(id, at);
    Frames(1);
  }
  void Move(Vector2 at, int id = 0) {
    Input::FeedPointerMove(id, at);
    Frames(1);
  }
  void Up(Vector2 at, int id = 0) {
    Input::FeedPointerUp(id, at);
    Frames(1);
  }
  // Down on the first letter, over the others, up on the last.
  void Swipe(const std::vector<int>& positions) {
    // At least one position is needed. {0, 1, 2} takes four frames: down on 0, moves to 1 and 2,
    // then up at 2. A single position becomes a plain tap.
    Down(ScreenOf(positions[0]));
    for (size_t i = 1; i < positions.size(); ++i) Move(ScreenOf(positions[i]));
    Up(ScreenOf(positions.back()));
  }
  int Plays(const std::string& clip) const {
    int n = 0;
    // Each comparison adds 0 or 1. The record isn't cleared here, so to count the plays of one
    // step, take the difference between two calls.
    for (const auto& r : audio_->played()) n += r.clip == clip;
    return n;
  }

  TempFolder data_;
  // The raw pointers here are filled by SetUp and don't own their objects; they are not to be used
  // after the engine reset in TearDown.
  NullAudioBackend* audio_ = nullptr;
  SceneObject* page_ = nullptr;
  GamePageWheel wheel_;
  Pan* pan_ = nullptr;
  // One record serves all the levels dealt within a test, so its values carry over from one Deal()
  // to the next.
  std::shared_ptr<TestProgress> progress_ = std::make_shared<TestProgress>();
  std::shared_ptr<TestLevel> level_;
};

}  // namespace qv::test
