// The script runner against a live engine: input lands where the reference coordinates say on any
// screen size, commands fail loudly with their line, and nothing after a failure or a quit runs.
#include "script_runner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/ui_scene_fixture.h"
#include "engine/input/input.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"
#include "support/temp_folder.h"
#include "tree_dump.h"

namespace qv {
namespace {

// Runs scripts held in strings through ScriptRunner and checks the exit code, the error text and
// what the scripts did to the engine. Run builds a new runner for each script, while host_ and the
// scene live for the whole test, so frame counts add up until a test sets host_.frames back to 0.
// A script's frames pass through StepFrame, and the count shows which lines ran. Frames steps the
// engine directly and is not counted; tests use it to give new widgets a frame before a script
// taps them.
class FakeHost : public ScriptHost {
 public:
  void StepFrame() override {
    ++frames;
    Engine::Get().Step(1.f / 60.f);
  }
  float frameDelta() const override { return 1.f / 60.f; }
  bool Screenshot(const std::string& path, std::string* error) override {
    shots.push_back(path);
    // Written only on failure. The runner is expected to put this text behind the script name and
    // line, as in "t.script:2: no renderer".
    if (!shot_ok) *error = "no renderer";
    return shot_ok;
  }
  // Reads the application's own quit flag, so a quit asked for by a button's listener ends a
  // script that has no quit line.
  bool ShouldStop() const override { return Application::quitRequested(); }

  int frames = 0;
  bool shot_ok = true;
  std::vector<std::string> shots;
};

// Notes the frames in which the back key was seen going down and up.
class KeyProbe : public Component {
 public:
  // Adds an entry for each frame in which the edge is seen, so an edge that lasted two frames
  // would show up as two entries.
  void Update() override {
    if (Input::GetKeyDown("escape")) downs.push_back(Time::frameCount());
    if (Input::GetKeyUp("escape")) ups.push_back(Time::frameCount());
  }
  std::vector<int> downs, ups;
};

class ScriptRunnerTest : public test::UiSceneFixture {
 protected:
  // The script is read from memory; "t.script" is only the name that the error lines carry.
  // Clearing errors_ first means errors() holds the last run's output alone.
  int Run(const std::string& script) {
    std::istringstream in(script);
    errors_.str("");
    ScriptRunner runner(host_, errors_);
    return runner.Run(in, "t.script");
  }
  std::string errors() const { return errors_.str(); }

  FakeHost host_;
  std::ostringstream errors_;
};

TEST_F(ScriptRunnerTest, TapObjectClicksAndExpectTextChecksTheResult) {
  int clicks = 0;
  Button* button = MakeButton("Play", 400, 800, 280, 120, &clicks);
  Text* label = MakeText("Label", button->gameObject(), "Play");
  // Runs on the same click as the counter that MakeButton added. The new label text is what the
  // third script line looks for.
  button->onClick().AddListener([label] { label->SetText("Again"); });
  Frames(1);

  // Play has no Text of its own, so the first line is answered by its child Label, while the last
  // line names Label directly.
  EXPECT_EQ(Run("expect-text Canvas/Play Play\n"
                "tap-object Canvas/Play\n"
                "expect-text Canvas/Play/Label Again\n"),
            ScriptRunner::kExitOk)
      << errors();
  EXPECT_EQ(clicks, 1);

  // The object's text, else its first child text, is what a path names.
  EXPECT_EQ(Run("expect-text Canvas/Play Play\nframes 5\n"), ScriptRunner::kExitFailed);
  EXPECT_NE(errors().find("t.script:1: expect-text Canvas/Play: expected \"Play\", found "
                          "\"Again\""),
            std::string::npos)
      << errors();
}

// Scripts written on any system read the same: each line end style counts lines alike.
TEST_F(ScriptRunnerTest, EveryLineEndStyleSeparatesLines) {
  for (const char* end : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(::testing::PrintToString(end));
    const std::string e = end;
    host_.frames = 0;
    // The lines are frames 2, a note, an empty line, frames 3 and frames 1, which makes 2 + 3 + 1
    // = 6 frames. The last line has no line end and must still run.
    EXPECT_EQ(Run("frames 2" + e + "# note" + e + e + "frames 3" + e + "frames 1"),
              ScriptRunner::kExitOk)
        << errors();
    EXPECT_EQ(host_.frames, 6);
    host_.frames = 0;
    EXPECT_EQ(Run("frames 1" + e + "jump" + e), ScriptRunner::kExitBadScript);
    EXPECT_NE(errors().find("t.script:2:"), std::string::npos) << errors();
  }
}

TEST_F(ScriptRunnerTest, FirstFailureStopsTheScriptWithItsLine) {
  struct Case {
    const char* script;
    int exit_code;
    const char* message;  // part of the error line
  };
  const Case cases[] = {
      {"frames 2\n# note\n\njump 3\nframes 50\n", ScriptRunner::kExitBadScript,
       "t.script:4: unknown command \"jump\""},
      {"frames 2\ntap 10\nframes 50\n", ScriptRunner::kExitBadScript,
       "t.script:2: tap: missing argument"},
      {"frames 2\ntap-object Canvas/Nothing\nframes 50\n", ScriptRunner::kExitFailed,
       "t.script:2: tap-object: no object \"Canvas/Nothing\""},
      {"frames 2\ntap-object Canvas/Hidden\nframes 50\n", ScriptRunner::kExitFailed,
       "t.script:2: tap-object: object \"Canvas/Hidden\" is inactive"},
      {"frames 2\nexpect-text Canvas/Panel x\nframes 50\n", ScriptRunner::kExitFailed,
       "t.script:2: expect-text: \"Canvas/Panel\" has no text"},
      {"frames 2\nscreenshot x.png\nframes 50\n", ScriptRunner::kExitFailed,
       "t.script:2: no renderer"},
  };
  // Hidden exists but is switched off, so its error must differ from the one for a path that names
  // nothing. Panel is active and has no text in it or below it.
  Place("Hidden", nullptr, 0, 0, 10, 10)->SetActive(false);
  Place("Panel", nullptr, 0, 0, 10, 10);
  host_.shot_ok = false;
  for (const Case& c : cases) {
    host_.frames = 0;
    EXPECT_EQ(Run(c.script), c.exit_code) << c.script;
    EXPECT_NE(errors().find(c.message), std::string::npos) << c.script << " gave: " << errors();
    // Exactly 2 shows three things: the lines before the failure ran even when a later line is
    // malformed, the failing command took no frame, and frames 50 was never reached, which would
    // have given 52.
    EXPECT_EQ(host_.frames, 2) << "lines after the failure ran: " << c.script;
  }
}

TEST_F(ScriptRunnerTest, QuitAndHostStopEndTheScript) {
  EXPECT_EQ(Run("frames 1\nquit\nframes 10\n"), ScriptRunner::kExitOk);
  EXPECT_EQ(host_.frames, 1);

  // The game asks to quit from a click: the rest of the script is not run.
  int clicks = 0;
  // The button covers 0 to 200 on both axes, so the tap at (100, 100) lands in its middle.
  MakeButton("Quit", 0, 0, 200, 200, &clicks)->onClick().AddListener([] { Application::Quit(); });
  Frames(1);
  host_.frames = 0;
  EXPECT_EQ(Run("tap 100 100\nframes 10\n"), ScriptRunner::kExitOk);
  EXPECT_EQ(clicks, 1);
  // An upper bound, since the tap itself may take a frame or two before the quit is noticed. Had
  // frames 10 run, the count would be at least 10.
  EXPECT_LE(host_.frames, 2);
}

TEST_F(ScriptRunnerTest, TapUsesReferenceUnitsOnAnyScreenSize) {
  struct Size {
    int w, h;
  };
  // On 9:16 screens the reference layout is the canvas layout.
  for (Size s : {Size{1080, 1920}, Size{540, 960}, Size{720, 1280}}) {
    Screen::SetSize(s.w, s.h);
    int clicks = 0;
    Button* b = MakeButton("Target", 400, 300, 200, 100, &clicks);
    Frames(1);
    // The target spans x 400 to 600 and y 300 to 400. Of the three taps (500, 350) is its centre,
    // (300, 350) is left of it and (500, 450) is below it, so one click is due. On the 540x960
    // screen the first tap falls on pixel (250, 175).
    EXPECT_EQ(Run("tap 500 350\ntap 300 350\ntap 500 450\n"), ScriptRunner::kExitOk) << errors();
    EXPECT_EQ(clicks, 1) << s.w << "x" << s.h;
    EXPECT_EQ(Run("tap-object Canvas/Target\n"), ScriptRunner::kExitOk) << errors();
    EXPECT_EQ(clicks, 2) << s.w << "x" << s.h;
    // The listener holds the address of this round's clicks, so the button has to go before that
    // variable does. It also leaves Canvas/Target free for the next size.
    SceneObject::DestroyImmediate(b->gameObject());
  }
  // On other aspects reference units stretch to the screen; the dumped rect is in the same units,
  // so tapping its centre hits the object.
  Screen::SetSize(1080, 2340);
  int clicks = 0;
  Button* b = MakeButton("Target", 400, 1500, 200, 100, &clicks);
  Frames(1);
  std::optional<Rect> rect = TreeDump::ReferenceRect(*b->gameObject());
  ASSERT_TRUE(rect.has_value());
  // The button's top is at 1500 on a 2340 high screen, which is 1500 * 1920 / 2340, about 1230.8
  // reference units. One unit is allowed for rounding.
  EXPECT_GT(rect->y, 1500 * 1920.f / 2340 - 1);
  Vector2 c = rect->center();
  // std::to_string writes six decimals, so tap has to accept fractional coordinates.
  EXPECT_EQ(Run("tap " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n"),
            ScriptRunner::kExitOk);
  EXPECT_EQ(Run("tap-object Canvas/Target\n"), ScriptRunner::kExitOk);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ScriptRunnerTest, DragSequenceSpansFramesAndClickNeedsTheSameTarget) {
  int clicks = 0;
  MakeButton("A", 0, 0, 300, 300, &clicks);
  Frames(1);
  // Press on the button, move off it and release elsewhere: no click.
  EXPECT_EQ(Run("down 150 150\nmove 600 900\nup 600 900\n"), ScriptRunner::kExitOk);
  // One frame each for down, move and up, so the game sees the pointer at every stage.
  EXPECT_EQ(host_.frames, 3);
  EXPECT_EQ(clicks, 0);
  // The pointer moves between press and release but stays on the same button, which spans 0 to
  // 300, so it still counts as a click.
  EXPECT_EQ(Run("down 100 100\nup 120 110\n"), ScriptRunner::kExitOk);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRunnerTest, KeyIsDownForOneFrameThenUp) {
  KeyProbe* probe = SceneObject::Create("Probe")->AddComponent<KeyProbe>();
  Frames(1);
  EXPECT_EQ(Run("key escape\n"), ScriptRunner::kExitOk);
  EXPECT_EQ(host_.frames, 2);
  // Must hold before the entries are indexed below; a missing edge would otherwise read past the
  // end of an empty vector.
  ASSERT_EQ(probe->downs.size(), 1u);
  ASSERT_EQ(probe->ups.size(), 1u);
  // The command's two frames are the press and the release, so the release is seen exactly one
  // frame after the press.
  EXPECT_EQ(probe->ups[0], probe->downs[0] + 1);
  EXPECT_FALSE(Input::GetKey("escape"));
}

TEST_F(ScriptRunnerTest, TiltStaysUntilChanged) {
  // The reading is checked after three more frames and after the runner is gone, so it has to be
  // kept by Input and not be reset between frames.
  EXPECT_EQ(Run("tilt 0.6\nframes 3\n"), ScriptRunner::kExitOk);
  EXPECT_FLOAT_EQ(Input::acceleration().x, 0.6f);
  // With a single argument y is expected to be 0; the next script gives both axes.
  EXPECT_FLOAT_EQ(Input::acceleration().y, 0.f);
  EXPECT_EQ(Run("tilt -0.2 0.4\n"), ScriptRunner::kExitOk);
  EXPECT_FLOAT_EQ(Input::acceleration().x, -0.2f);
  EXPECT_FLOAT_EQ(Input::acceleration().y, 0.4f);
}

TEST_F(ScriptRunnerTest, DumpsGoToFilesAndAnUnwritablePathFails) {
  test::TempFolder dir;
  std::string tree = dir.Join("out/tree.json"), prefs = dir.Join("prefs.json");
  // One path is quoted and the other bare; both forms must reach the file unchanged.
  EXPECT_EQ(Run("dump-tree \"" + tree + "\"\ndump-prefs " + prefs + "\n"), ScriptRunner::kExitOk)
      << errors();
  EXPECT_NE(dir.ReadFile("out/tree.json").find("\"Canvas\""), std::string::npos);
  EXPECT_FALSE(dir.ReadFile("prefs.json").empty());
  // A folder where the file should go.
  EXPECT_EQ(Run("dump-tree " + dir.path() + "\n"), ScriptRunner::kExitFailed);
  EXPECT_NE(errors().find("t.script:1: cannot write"), std::string::npos) << errors();
}

TEST(ScriptRunnerFrames, WaitRunsWholeFramesRoundedUp) {
  struct Case {
    double seconds;
    float dt;
    int frames;
  };
  // 0.01 s at 1/60 is 0.6 of a frame and becomes 1; 1 s at 0.3 is 3.33 and becomes 4. As a float
  // 0.02 is slightly too small, so 2 / 0.02f comes out just above 100, and a plain round-up would
  // give 101. A zero step or a negative time gives 0 frames.
  const Case cases[] = {{0, 1.f / 60, 0},    {0.5, 1.f / 60, 30}, {1, 1.f / 60, 60},
                        {0.01, 1.f / 60, 1}, {1, 0.3f, 4},        {2, 0.02f, 100},
                        {1, 0, 0},           {-1, 1.f / 60, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ScriptRunner::FramesFor(c.seconds, c.dt), c.frames) << c.seconds << " @ " << c.dt;
  }
}

}  // namespace
}  // namespace qv
