// SkeletonGraphic stand-in: track queues, delays, callbacks in order, time scales, alpha.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/fx/skeleton_graphic.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/rect_transform.h"

namespace qv {
namespace {

// Each test gets one graphic on a fresh engine, plus a log of what its listeners reported and in
// which frame. The log texts compare both the order of callbacks and the frame they came in, so a
// callback that moves by one frame fails a test.
class SkeletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    // The lengths are open 0.5 s with a burst event at 0.25 s, idle 1 s and shake 0.25 s. They are
    // whole numbers of 1/8 s frames, which floats hold exactly, so events and ends land on a frame
    // and not between two.
    SkeletonGraphic::RegisterData(
        {"chest", {{"open", {0.5f, {{0.25f, "burst"}}}}, {"idle", {1}}, {"shake", {0.25f}}}});
    object_ = SceneObject::CreateWith<RectTransform>("Chest");
    g_ = object_->AddComponent<SkeletonGraphic>();
    g_->SetSkeletonData("chest");
    // The inner lambda keeps the bare pointer it is given, so it must be passed string literals,
    // which outlive the listeners.
    auto note = [this](const char* what) {
      return [this, what](SkeletonTrackEntry& e) { Note(std::string(what) + " " + e.animation()); };
    };
    g_->AddStartListener(note("start"));
    g_->AddCompleteListener(note("complete"));
    g_->AddEndListener(note("end"));
    g_->AddEventListener([this](SkeletonTrackEntry&, const std::string& ev) { Note(ev); });
  }
  void TearDown() override { Engine::Reset(); }

  void Note(const std::string& s) { log_.push_back(s + "@" + std::to_string(Time::frameCount())); }
  // Frames of 1/8 s.
  static void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 1.5 s gives 12.5, cut to 12 steps.
    const int frames = static_cast<int>(seconds * 8 + 0.5f);
    for (int i = 0; i < frames; ++i) Engine::Get().Step(0.125f);
  }

  SceneObject* object_ = nullptr;
  SkeletonGraphic* g_ = nullptr;
  std::vector<std::string> log_;
};

// An entry advances in the frame that starts it, so open stands at 0.125 s after frame 1, 0.25 s
// after frame 2 (burst) and 0.5 s after frame 4 (complete). Idle takes over at frame 4 with no
// time left over from open, so its first loop is complete 8 frames later, at 12.
TEST_F(SkeletonTest, QueuedAnimationFollowsAndCallbacksComeInOrder) {
  g_->SetAnimation(0, "open", false);
  g_->AddAnimation(0, "idle", true, 0);
  Run(1.5f);
  EXPECT_EQ(log_, (std::vector<std::string>{"start open@1", "burst@2", "complete open@4",
                                            "end open@4", "start idle@4", "complete idle@12"}));
  EXPECT_EQ(g_->currentAnimation(), "idle");
  EXPECT_EQ(g_->queuedCount(0), 0);
}

TEST_F(SkeletonTest, WhenAQueuedEntryStarts) {
  struct Case {
    const char* name;
    bool first_loops;
    float delay;
    float starts_at;  // seconds after the first entry started
  };
  const Case cases[] = {
      {"at the end", false, 0, 0.5f},
      {"before the end", false, -0.25f, 0.25f},
      {"after its start", false, 0.375f, 0.375f},  // positive: from the first entry's start
      {"next loop end", true, 0, 0.5f},
      {"next loop end, early", true, -0.125f, 0.375f},
  };
  for (const Case& c : cases) {
    // The fixture's own calls run once around the whole test, so each case repeats them to get a
    // new graphic and a frame count that starts over. Without this the frame numbers of later
    // cases would not match starts_at.
    SetUp();
    g_->SetAnimation(0, "open", c.first_loops);
    Run(0.125f);  // frame 1: open starts
    TrackEntryPtr next = g_->AddAnimation(0, "shake", false, c.delay);
    ASSERT_NE(next, nullptr);
    int started_frame = -1;
    // This is set after the entry is queued but before the next step, which is the earliest moment
    // it could start.
    next->onStart = [&](SkeletonTrackEntry&) { started_frame = Time::frameCount(); };
    Run(1);
    // With starts_at 0.375 the start is expected in frame 3, as the first entry is already at
    // 0.125 s in frame 1.
    EXPECT_EQ(started_frame, static_cast<int>(c.starts_at * 8)) << c.name;
    TearDown();
  }
}

TEST_F(SkeletonTest, SetAnimationEndsTheCurrentAndDropsTheQueue) {
  TrackEntryPtr open = g_->SetAnimation(0, "open", false);
  TrackEntryPtr queued = g_->AddAnimation(0, "idle", true, 0);
  bool queued_started = false;
  queued->onStart = [&](SkeletonTrackEntry&) { queued_started = true; };
  Run(0.125f);
  g_->SetAnimation(0, "shake", false);
  Run(1);
  EXPECT_TRUE(open->HasEnded());
  EXPECT_FALSE(open->IsComplete());
  EXPECT_TRUE(queued->HasEnded());
  EXPECT_FALSE(queued_started);
  EXPECT_EQ(g_->currentAnimation(), "shake");  // a finished entry holds its last frame
  // Open ends inside the SetAnimation call, while the count is still 1, but shake starts only with
  // the next step, at frame 2. The dropped idle leaves no line here, not even an end, although its
  // handle reports HasEnded.
  EXPECT_EQ(log_, (std::vector<std::string>{"start open@1", "end open@1", "start shake@2",
                                            "complete shake@3"}));
}

// The entry's own onComplete replaces the animation while the completion of shake is still being
// reported. The shared listener must still hear that completion, then the end of shake, and idle
// waits for the next frame to start.
TEST_F(SkeletonTest, EntryCallbackRunsBeforeListenersAndMayChainTheNext) {
  TrackEntryPtr e = g_->SetAnimation(0, "shake", false);
  e->onComplete = [this](SkeletonTrackEntry&) {
    Note("entry complete");
    g_->SetAnimation(0, "idle", true);
  };
  Run(0.5f);
  EXPECT_EQ(log_, (std::vector<std::string>{"start shake@1", "entry complete@2", "complete shake@2",
                                            "end shake@2", "start idle@3"}));
}

// The graphic's scale 2 and the entry's 0.5 give a rate of 1, so one second of frames moves the
// track by one second and closes one loop of idle. A graphic scale of 0 then freezes the track
// whatever the entry's scale is.
TEST_F(SkeletonTest, TimeScalesMultiply) {
  g_->SetTimeScale(2);
  TrackEntryPtr e = g_->SetAnimation(0, "idle", true);
  e->SetTimeScale(0.5f);
  Run(1);
  EXPECT_FLOAT_EQ(e->trackTime(), 1);
  EXPECT_EQ(e->completedLoops(), 1);
  g_->SetTimeScale(0);
  Run(1);
  EXPECT_FLOAT_EQ(e->trackTime(), 1);
}

TEST_F(SkeletonTest, LoopingEntryCompletesEveryLoopEvenInOneLongStep) {
  TrackEntryPtr e = g_->SetAnimation(0, "open", true);
  // Advance is called directly, without an engine step, so the frame count stays 0 and the events
  // are logged as "burst@0". In 1.6 s the 0.5 s animation closes three loops and is 0.1 s into the
  // fourth, short of its next burst at 1.75.
  g_->Advance(1.6f);
  EXPECT_EQ(e->completedLoops(), 3);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "burst@0"), 3);  // 0.25, 0.75, 1.25
}

// A refused animation name or a negative track returns null and leaves the playing entry alone.
// Unknown skeleton data goes further: afterwards even idle, which played before, is refused.
TEST_F(SkeletonTest, UnknownAnimationsAndDataChangeNothing) {
  g_->SetAnimation(0, "idle", true);
  EXPECT_EQ(g_->SetAnimation(0, "fly", true), nullptr);
  EXPECT_EQ(g_->AddAnimation(0, "fly", true, 0), nullptr);
  EXPECT_EQ(g_->currentAnimation(), "idle");
  EXPECT_EQ(g_->SetAnimation(-1, "idle", true), nullptr);
  g_->SetSkeletonData("missing");
  EXPECT_EQ(g_->currentAnimation(), "");
  EXPECT_EQ(g_->SetAnimation(0, "idle", true), nullptr);
}

// The delay of 0.25 s uses up frames 1 and 2 with the track time held at 0, and frame 3 brings the
// first 0.125 s. ClearTrack reports the end at once, without another step, so it is logged in
// frame 3.
TEST_F(SkeletonTest, AddOnAnEmptyTrackWaitsItsDelayAndClearEnds) {
  TrackEntryPtr e = g_->AddAnimation(1, "shake", false, 0.25f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(e->trackTime(), 0);
  Run(0.125f);
  EXPECT_FLOAT_EQ(e->trackTime(), 0.125f);
  g_->ClearTrack(1);
  EXPECT_TRUE(e->HasEnded());
  EXPECT_EQ(g_->GetCurrent(1), nullptr);
  EXPECT_EQ(log_.back(), "end shake@3");
}

TEST_F(SkeletonTest, FadesAndCopiesPlayTheirStartingAnimation) {
  DOFade(*g_, 0, 0.5f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(g_->color().a, 0);

  // The copy is checked without a step in between, so it must take over the starting animation and
  // the data name, and begin to play, within Instantiate.
  g_->SetStartingAnimation("idle", true);
  SceneObject* copy = SceneObject::Instantiate(*object_);
  auto* cg = copy->GetComponent<SkeletonGraphic>();
  ASSERT_NE(cg, nullptr);
  EXPECT_EQ(cg->currentAnimation(), "idle");
  EXPECT_EQ(cg->skeletonDataName(), "chest");
}

TEST_F(SkeletonTest, DestroyedFromItsOwnCallbackStopsCleanly) {
  // The handle is kept because it stays readable after the graphic is gone, whereas g_ and object_
  // dangle once the callback has run and must not be used below.
  TrackEntryPtr e = g_->SetAnimation(0, "open", true);
  e->onEvent = [this](SkeletonTrackEntry&, const std::string&) {
    SceneObject::DestroyImmediate(object_);
  };
  g_->Advance(2);  // many events and completes in one step; the first destroys the graphic
  EXPECT_TRUE(e->HasEnded());
  // The first burst comes at 0.25 s, before the first loop end at 0.5 s, so no loop may be counted
  // although the step covers four.
  EXPECT_EQ(e->completedLoops(), 0);
}

}  // namespace
}  // namespace qv
