/*
 * Drives tweens through hand-fed frames and checks values, callback order and handle state after
 * each stretch of time. A tween is built from a getter, a setter, an end value and a duration,
 * then shaped by chained setters; the shared TweenManager advances it and lets go of it when it
 * ends, unless auto-kill is off. Run plays a span in fixed steps and Frame plays one step of any
 * length. Most spans use steps of 0.125 s, which binary floats hold exactly, so the expected
 * values can be worked out by hand. Because the manager is shared, tests with several cases reset
 * it between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/tween/tween.h"
#include "engine/tween/tween_fixture.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"

namespace qv {
namespace {

class TweenCoreTest : public TweenFixture {
 protected:
  // Builds a tween on x_ with a linear ease, so the value at any moment is plain proportion: 10
  // units over 2 s is at 2.5 after 0.5 s. Two tweens made here in one test write the same x_.
  Tween Linear(float end, float duration) {
    return To([this] { return x_; }, [this](float v) { x_ = v; }, end, duration)
        .SetEase(Ease::kLinear);
  }
  float x_ = 0;
};

TEST_F(TweenCoreTest, DefaultEaseIsOutQuad) {
  To([this] { return x_; }, [this](float v) { x_ = v; }, 1.f, 1.f);
  // Halfway through, the curve gives 1 - 0.5 * 0.5 = 0.75, where a linear ease would give 0.5.
  Run(0.5, 0.125);
  EXPECT_FLOAT_EQ(x_, 0.75f);
}

TEST_F(TweenCoreTest, DelayHoldsTheStartUntilItHasPassed) {
  bool started = false;
  x_ = 2;
  Tween t = Linear(4, 1).SetDelay(0.5f).OnStart([&] { started = true; });
  x_ = 3;  // the start value is read when the tween starts, not when it is made
  Run(0.375, 0.125);
  EXPECT_FALSE(started);
  EXPECT_FLOAT_EQ(x_, 3);
  // 0.75 s in total less the 0.5 s delay leaves a quarter of the way from 3 to 4, so 3.25. Had the
  // start been read at creation, it would be 2.5.
  Run(0.375, 0.125);  // 0.25 s into the tween
  EXPECT_TRUE(started);
  EXPECT_FLOAT_EQ(x_, 3.25f);
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
}

TEST_F(TweenCoreTest, LoopTypes) {
  struct Case {
    LoopType type;
    int loops;
    float at_1_25;  // value 1.25 s in (loop 2, a quarter through)
    float at_end;
  };
  // At 1.25 s the second loop is a quarter through: restart gives 2.5, yoyo runs back from 10 to
  // 7.5, and incremental adds 2.5 to the 10 already covered.
  const Case cases[] = {
      {LoopType::kRestart, 2, 2.5f, 10},
      {LoopType::kYoyo, 2, 7.5f, 0},  // a yoyo of two comes back to the start
      {LoopType::kYoyo, 3, 7.5f, 10},
      {LoopType::kIncremental, 3, 12.5f, 30},  // every loop continues from the last end
  };
  for (const Case& c : cases) {
    TweenManager::Instance().Reset();
    x_ = 0;
    int steps = 0, completes = 0;
    Tween t =
        Linear(10, 1).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
          ++completes;
        });
    Run(1.25, 0.125);
    EXPECT_NEAR(x_, c.at_1_25, 1e-4f) << static_cast<int>(c.type) << " x" << c.loops;
    // Together with the first run this goes 1.25 s past the last loop, so it also shows that the
    // surplus time moves nothing and calls nothing again.
    Run(c.loops, 0.125);
    EXPECT_NEAR(x_, c.at_end, 1e-4f) << static_cast<int>(c.type) << " x" << c.loops;
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenCoreTest, OneLongFrameRunsEveryLoopEndInOrder) {
  Tween t = Linear(10, 0.25f)
                .SetLoops(4, LoopType::kRestart)
                .OnStepComplete(Note("step"))
                .OnComplete(Note("complete"))
                .OnKill(Note("kill"));
  // One 5 s step covers the whole 1 s of four loops. Each loop end must still be reported, with
  // completion after the last step and the kill after that.
  Frame(5);
  EXPECT_EQ(log_, (std::vector<std::string>{"step", "step", "step", "step", "complete", "kill"}));
  EXPECT_FLOAT_EQ(x_, 10);
}

TEST_F(TweenCoreTest, EndlessLoopsCountStepsAndCompleteEndsTheCurrentLoop) {
  int steps = 0;
  Tween t =
      Linear(10, 0.5f).SetLoops(kInfiniteLoops, LoopType::kYoyo).OnStepComplete([&] { ++steps; });
  // 1.75 s holds three full loops of 0.5 s and half of the fourth.
  Frame(1.75f);
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(t.IsPlaying());
  // An endless tween has no total length, so its duration reads as infinity.
  EXPECT_TRUE(std::isinf(t.Duration()));
  bool completed = false;
  t.OnComplete([&] { completed = true; });
  // An endless tween has no last loop to jump to, so completing it finishes the loop it is in.
  // That adds the fourth step.
  t.Complete();
  EXPECT_TRUE(completed);
  EXPECT_EQ(steps, 4);
  EXPECT_FLOAT_EQ(x_, 0);  // the fourth loop (backwards) ended at the start
}

TEST_F(TweenCoreTest, RelativeAndSpeedBased) {
  x_ = 5;
  // The 3 now counts as an offset from the start value: 5 + 3 = 8.
  Linear(3, 1).SetRelative();
  Run(1, 0.125);
  EXPECT_FLOAT_EQ(x_, 8);

  TweenManager::Instance().Reset();
  x_ = 0;
  // The second argument becomes a speed, so the length in seconds follows from the distance: 8 / 4
  // = 2 s. After 1 s the value is 4, and Duration reports the 2 s, not the 4 that was passed.
  Tween t = Linear(8, 4).SetSpeedBased();  // 8 units at 4 per second
  Run(1, 0.125);
  EXPECT_FLOAT_EQ(x_, 4);
  EXPECT_FLOAT_EQ(t.Duration(), 2);
}

TEST_F(TweenCoreTest, KillRunsNoCompletionAndCompleteRunsTheRest) {
  struct Case {
    const char* name;
    std::function<void(Tween&)> stop;
    std::vector<std::string> expected;
    float value;
  };
  // A plain kill leaves the value where it was, 2.5 after a quarter of the way. Kill(true) and
  // Complete both jump to 10 first, and with auto-kill on they end in the same order of callbacks.
  const Case cases[] = {
      {"kill", [](Tween& t) { t.Kill(); }, {"kill"}, 2.5f},
      {"kill+complete", [](Tween& t) { t.Kill(true); }, {"step", "complete", "kill"}, 10},
      {"complete", [](Tween& t) { t.Complete(); }, {"step", "complete", "kill"}, 10},
  };
  for (const Case& c : cases) {
    TweenManager::Instance().Reset();
    x_ = 0;
    log_.clear();
    Tween t = Linear(10, 1)
                  .OnStepComplete(Note("step"))
                  .OnComplete(Note("complete"))
                  .OnKill(Note("kill"));
    Run(0.25, 0.125);
    c.stop(t);
    EXPECT_EQ(log_, c.expected) << c.name;
    EXPECT_FLOAT_EQ(x_, c.value) << c.name;
    EXPECT_FALSE(t.IsActive()) << c.name;
    Run(1, 0.125);
    EXPECT_FLOAT_EQ(x_, c.value) << c.name;  // nothing moves after the stop
  }
}

TEST_F(TweenCoreTest, KeptTweensStayQueryableAndRestart) {
  // With auto-kill off the finished tween stays with the manager. Without this line the handle
  // would be inactive after the run and Restart would have nothing to act on.
  Tween t = Linear(10, 1).SetAutoKill(false);
  Run(1.5, 0.125);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());
  t.Restart();
  // Checked with no frame in between: Restart itself writes the start value back.
  EXPECT_FLOAT_EQ(x_, 0);
  EXPECT_TRUE(t.IsPlaying());
  Run(0.5, 0.125);
  EXPECT_FLOAT_EQ(x_, 5);
}

TEST_F(TweenCoreTest, PausePlayAndGoto) {
  Tween t = Linear(10, 2);
  Run(0.5, 0.125);
  t.Pause();
  // A whole second passes while paused. At 5 units per second it would add 5 if pausing didn't
  // hold the clock.
  Run(1, 0.125);
  EXPECT_FLOAT_EQ(x_, 2.5f);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  Run(0.5, 0.125);
  EXPECT_FLOAT_EQ(x_, 5);

  bool completed = false;
  t.OnComplete([&] { completed = true; });
  t.Goto(1.5f);
  EXPECT_FLOAT_EQ(x_, 7.5f);
  EXPECT_FALSE(t.IsPlaying());  // Goto leaves it paused unless asked to play
  t.Goto(0.5f, true);
  EXPECT_FLOAT_EQ(x_, 2.5f);
  // From 0.5 s this run reaches exactly the 2 s end, so the completion also proves that Goto with
  // true resumed playing.
  Run(1.5, 0.125);
  EXPECT_TRUE(completed);
}

TEST_F(TweenCoreTest, UpdateTypesFollowTheirClock) {
  // One value for each clock, so a tween that follows the wrong one shows up at once.
  float scaled = 0, unscaled = 0, fixed = 0;
  To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.f, 1.f).SetEase(Ease::kLinear);
  To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.f, 1.f)
      .SetEase(Ease::kLinear)
      .SetUpdate(UpdateType::kUnscaled);
  To([&] { return fixed; }, [&](float v) { fixed = v; }, 1.f, 1.f)
      .SetEase(Ease::kLinear)
      .SetUpdate(UpdateType::kFixed);
  // Game time stopped: only the real-time tween moves.
  for (int i = 0; i < 4; ++i) TweenManager::Instance().Update(0, 0.125f);
  EXPECT_FLOAT_EQ(scaled, 0);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
  EXPECT_FLOAT_EQ(fixed, 0);
  // Five steps of 0.02 s make 0.1 s. They move the fixed tween alone; the scaled one must still be
  // at 0.
  for (int i = 0; i < 5; ++i) TweenManager::Instance().FixedUpdate(0.02f);
  EXPECT_FLOAT_EQ(fixed, 0.1f);
  EXPECT_FLOAT_EQ(scaled, 0);
}

TEST_F(TweenCoreTest, TimeScaleOfOneTweenChangesWhileRunning) {
  Tween t = Linear(10, 2);
  Run(0.5, 0.125);
  t.SetTimeScale(3);
  EXPECT_FLOAT_EQ(t.TimeScale(), 3);
  // The 0.25 s count three times over: 0.5 + 0.75 = 1.25 s of a 2 s tween, so 10 * 1.25 / 2 =
  // 6.25. What was played before the change isn't scaled again.
  Run(0.25, 0.125);
  EXPECT_FLOAT_EQ(x_, 6.25f);  // 0.5 + 0.75 s of tween time
}

TEST_F(TweenCoreTest, ALinkedTweenWhoseOwnerDiesStopsWithoutCallbacks) {
  bool owner_alive = true;
  Tween t = Linear(10, 1)
                .SetLink([&] { return owner_alive; })
                .OnComplete(Note("complete"))
                .OnUpdate([&] { log_.push_back("update"); })
                .OnKill(Note("kill"));
  Run(0.5, 0.125);
  // Drops the "update" entries of the first half, so whatever is logged from here on happened
  // after the owner was gone.
  log_.clear();
  owner_alive = false;
  Run(1, 0.125);
  // The kill callback still runs, which leaves room for cleanup, but there is no further update or
  // completion, and x_ stays at the 5 it had.
  EXPECT_EQ(log_, (std::vector<std::string>{"kill"}));
  EXPECT_FLOAT_EQ(x_, 5);
  EXPECT_FALSE(t.IsActive());

  // Complete() on a tween whose owner is gone does not run its completion either.
  TweenManager::Instance().Reset();
  log_.clear();
  owner_alive = true;
  Tween u = Linear(1, 1).SetLink([&] { return owner_alive; }).OnComplete(Note("complete"));
  owner_alive = false;
  // No frame passes between the owner's death and this call, so Complete must ask the link itself
  // instead of relying on an earlier update to have noticed.
  u.Complete();
  EXPECT_TRUE(log_.empty());
  EXPECT_FALSE(u.IsActive());
}

TEST_F(TweenCoreTest, KillByTargetAndId) {
  // Just the addresses matter, as keys for the targets; the ints are not tweened.
  int a = 0, b = 0;
  Linear(1, 1).SetTarget(&a);
  Linear(1, 1).SetTarget(&a).SetId("pulse");
  Tween other = Linear(1, 1).SetTarget(&b).SetId("pulse");
  EXPECT_TRUE(TweenManager::Instance().IsTweening(&a));
  // Both tweens on a go, including the one that also has the id. The one on b shares that id and
  // must survive, which the count of 1 below confirms.
  EXPECT_EQ(TweenManager::Instance().KillTarget(&a), 2);
  EXPECT_FALSE(TweenManager::Instance().IsTweening(&a));
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 1);
  EXPECT_EQ(TweenManager::Instance().KillId(""), 0);
  // The flag asks for completion before the kill, so x_ jumps to 1 although no frame has run.
  EXPECT_EQ(TweenManager::Instance().KillId("pulse", true), 1);
  EXPECT_FLOAT_EQ(x_, 1);  // completed before it was killed
  EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenCoreTest, DeadAndEmptyHandlesAreHarmless) {
  // A default handle refers to no tween. Each call must be a no-op, and the chain still works
  // because the setters hand back a handle.
  Tween empty;
  empty.SetEase(Ease::kInQuad).SetDelay(1).OnComplete([] {});
  empty.Kill();
  empty.Complete();
  empty.Restart();
  EXPECT_FALSE(empty.IsActive());
  EXPECT_EQ(empty.Elapsed(), 0);

  Tween t = Linear(1, 0.25f);
  Run(1, 0.125);
  EXPECT_FALSE(t.IsActive());
  // After its end the handle is no different from an empty one, so the calls below have to cope
  // with a tween that once existed.
  EXPECT_EQ(t.node(), nullptr);  // the manager let go of it
  t.Play();
  t.Goto(0.1f);
  t.SetLoops(3);
  EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenCoreTest, CallbacksMayControlTheirOwnTween) {
  // Restarting from OnComplete loops it; killing from OnUpdate stops it at once.
  int completes = 0;
  Tween t = Linear(10, 0.5f);
  // The callback is set in a second statement because it uses t, which has to exist first.
  t.OnComplete([&] {
    // Completions 1 and 2 restart the tween and the third lets it end. Three plays of 0.5 s take
    // 1.5 s, so they fit in the 2 s run.
    if (++completes < 3) t.Restart();
  });
  Run(2, 0.125);
  EXPECT_EQ(completes, 3);
  EXPECT_FALSE(t.IsActive());

  int updates = 0;
  Tween u = Linear(10, 1);
  u.OnUpdate([&] {
    if (++updates == 2) u.Kill();
  });
  Run(1, 0.125);
  // The kill falls in the second step. The run still has time left, and none of it may bring a
  // third update.
  EXPECT_EQ(updates, 2);
}

std::vector<std::string> g_errors;
void CaptureLog(LogLevel level, const std::string& line) {
  // Keeps errors alone, so other log output can't satisfy the checks.
  if (level == LogLevel::kError) g_errors.push_back(line);
}

TEST_F(TweenCoreTest, AThrowingCallbackIsLoggedAndOthersGoOn) {
  g_errors.clear();
  Log::SetSink(&CaptureLog);
  float y = 0;
  Linear(1, 0.25f).OnComplete([] { throw std::runtime_error("boom"); });
  To([&] { return y; }, [&](float v) { y = v; }, 1.f, 0.5f);
  // Shares the getter on y but never writes it, so the value of y comes from the healthy tween
  // above.
  To([&] { return y; }, [](float) { throw std::runtime_error("bad setter"); }, 1.f, 0.5f);
  Run(1, 0.125);
  // Taken out before the checks, so nothing logged later lands in g_errors.
  Log::SetSink(nullptr);
  EXPECT_FLOAT_EQ(x_, 1);
  EXPECT_FLOAT_EQ(y, 1);
  auto mentions = [](const char* what) {
    return std::any_of(g_errors.begin(), g_errors.end(),
                       [what](const std::string& e) { return e.find(what) != std::string::npos; });
  };
  EXPECT_TRUE(mentions("boom"));
  EXPECT_TRUE(mentions("bad setter"));
}

TEST_F(TweenCoreTest, OtherValueTypes) {
  int count = 0;
  Color color = Color::black();
  Vector2 pos;
  std::vector<int> counted;
  To([&] { return count; },
     [&](int v) {
       count = v;
       counted.push_back(v);
     },
     4, 1.f)
      .SetEase(Ease::kLinear);
  To([&] { return color; }, [&](Color c) { color = c; }, Color(1, 0, 1, 0), 1.f)
      .SetEase(Ease::kLinear);
  // Takes the start as an argument in place of a getter. Halfway between (2, 2) and (4, 0) is (3,
  // 1), whatever pos held before.
  FromTo<Vector2>([&](Vector2 v) { pos = v; }, {2, 2}, {4, 0}, 1.f).SetEase(Ease::kLinear);
  Run(0.5, 0.125);
  EXPECT_EQ(count, 2);
  // Black is opaque and the target has alpha 0, so alpha is halfway too, like the other channels.
  EXPECT_EQ(color, Color(0.5f, 0, 0.5f, 0.5f));
  EXPECT_EQ(pos, Vector2(3, 1));
  Run(0.5, 0.125);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(counted.front(), 1);  // rounded: 0.5 rounds away from zero at 1/8 s
}

TEST_F(TweenCoreTest, ZeroDurationCompletesOnTheFirstUpdate) {
  Tween t = Linear(7, 0).OnComplete(Note("complete"));
  // Making the tween writes nothing, not even with a duration of zero. The jump to 7 waits for the
  // first update.
  EXPECT_FLOAT_EQ(x_, 0);
  Frame(0.016f);
  EXPECT_FLOAT_EQ(x_, 7);
  EXPECT_EQ(log_, (std::vector<std::string>{"complete"}));
}

TEST_F(TweenCoreTest, BrokenTimesDoNoHarm) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  int steps = 0;
  Tween endless = Linear(1, 0.5f).SetLoops(kInfiniteLoops).OnStepComplete([&] { ++steps; });
  float y = 0;
  Tween broken = To([&] { return y; }, [&](float v) { y = v; }, 5.f, nan).SetDelay(nan);
  Tween frozen = Linear(5, 1).SetTimeScale(nan);
  // An unusable time scale is stored as 0, so the tween stands still instead of spreading NaN into
  // x_.
  EXPECT_FLOAT_EQ(frozen.TimeScale(), 0);
  Frame(nan);
  Frame(inf);
  // Neither a NaN nor an infinite frame may advance the clock. Infinity would otherwise mean loop
  // ends without number.
  EXPECT_EQ(steps, 0);
  EXPECT_FLOAT_EQ(x_, 0);
  Frame(0.01f);
  EXPECT_FALSE(broken.IsActive());  // played as instant
  EXPECT_FLOAT_EQ(y, 5);
  // A frame of a billion seconds runs only the latest loop ends of an endless tween.
  Frame(1e9f);
  // 1e9 s hold two billion loops of 0.5 s. Running a callback for each would hang the frame, so
  // the count is capped at 1000 and the tween plays on.
  EXPECT_EQ(steps, 1000);
  EXPECT_TRUE(endless.IsPlaying());
}

TEST_F(TweenCoreTest, CustomCurveAsEase) {
  // A curve that goes up to 1 by half time and stays there.
  AnimationCurve curve({{0, 0, 2, 2}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}});
  Linear(10, 1).SetEase(curve);
  Run(0.25, 0.125);
  EXPECT_NEAR(x_, 10 * curve.Evaluate(0.25f), 1e-4f);
  Run(0.5, 0.125);
  // At 0.75 s the tween itself is not over, but the curve has been at 1 since 0.5 s, so the value
  // is already the end value.
  EXPECT_FLOAT_EQ(x_, 10);
}

}  // namespace
}  // namespace qv
