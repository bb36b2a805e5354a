/*
 * Exercises sequences of tweens: where items land in time, the order callbacks fire in, and how
 * loops, easing, links, jumps and kills act on the whole. A typical test builds a sequence from
 * linear tweens on plain floats and logging callbacks, drives the shared manager in fixed frames,
 * then compares the floats and the log with values worked out by hand. The manager is a single
 * instance, so tests that loop over cases reset it for each one. Many step by 0.125 s, which
 * binary floats hold exactly, so events fall on frame boundaries.
 */
#include "engine/tween/tween_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/tween_fixture.h"
#include "engine/tween/tween_manager.h"

namespace qv {
namespace {

using Log = std::vector<std::string>;

class SequenceTest : public TweenFixture {
 protected:
  // A linear tween of `value` to `end`.
  static Tween Move(float& value, float end, float duration) {
    // Both lambdas hold a reference, so the float must stay in place for as long as the tween can
    // run. The linear ease lets progress be read straight from the value.
    return To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::kLinear);
  }
  float x_ = 0;
  float y_ = 0;
};

TEST_F(SequenceTest, PlacementOfAppendJoinInsertAndIntervals) {
  struct Op {
    char kind;  // A append, J join, I insert at `a`, i interval, p prepend interval
    float a;
    float duration = 0.5f;
    float delay = 0;
  };
  struct Case {
    const char* name;
    std::vector<Op> ops;
    std::vector<double> starts;  // of the tweens, in the order they were made
    double duration;
  };
  // Append starts at the current end, Join at the start of the item added last: 0.25 in "insert
  // then join", not 1.0. In "intervals" the first tween is placed at 0.25, the prepended 0.5
  // pushes it to 0.75, and the second runs from 1.25 to 1.75.
  const Case cases[] = {
      {"append", {{'A', 0}, {'A', 0, 0.25f}}, {0, 0.5}, 0.75},
      {"join", {{'A', 0}, {'J', 0, 0.25f}}, {0, 0}, 0.5},
      {"join after appends", {{'A', 0}, {'A', 0}, {'J', 0, 0.25f}}, {0, 0.5, 0.5}, 1.0},
      {"insert then append", {{'I', 1.0f}, {'A', 0}}, {1.0, 1.5}, 2.0},
      {"insert then join", {{'A', 0, 1.0f}, {'I', 0.25f}, {'J', 0}}, {0, 0.25, 0.25}, 1.0},
      {"intervals", {{'i', 0.25f}, {'A', 0}, {'p', 0.5f}, {'A', 0}}, {0.75, 1.25}, 1.75},
      {"own delay", {{'A', 0, 0.5f, 0.25f}, {'A', 0}}, {0.25, 0.75}, 1.25},
  };
  for (const Case& c : cases) {
    TweenManager::Instance().Reset();
    // One slot per op, sized up front: the tweens keep references into this vector, and growing it
    // later would leave them dangling.
    std::vector<float> values(c.ops.size(), 0.f);
    std::vector<Tween> tweens;
    Sequence s = Sequence::Create();
    for (size_t i = 0; i < c.ops.size(); ++i) {
      const Op& op = c.ops[i];
      if (op.kind == 'i') {
        s.AppendInterval(op.a);
        continue;
      }
      if (op.kind == 'p') {
        s.PrependInterval(op.a);
        continue;
      }
      Tween t = Move(values[i], 1, op.duration).SetDelay(op.delay);
      tweens.push_back(t);
      if (op.kind == 'A') s.Append(t);
      if (op.kind == 'J') s.Join(t);
      if (op.kind == 'I') s.Insert(op.a, t);
    }
    EXPECT_NEAR(s.Duration(), c.duration, 1e-6) << c.name;
    // A tween's start is the sequence time less its own elapsed time, taken when it has begun.
    std::vector<double> starts(tweens.size(), -1);
    // 400 frames are 4 s, twice the longest case. A tween that never starts keeps -1 and fails the
    // check below.
    for (int frame = 0; frame < 400 && s.IsActive(); ++frame) {
      Frame(0.01f);
      for (size_t i = 0; i < tweens.size(); ++i) {
        // Recorded once per tween. With the sequence at 0.26 and the delayed tween at 0.01 the
        // start is 0.25, so elapsed time leaves out the tween's own delay.
        if (starts[i] < 0 && tweens[i].Elapsed() > 0) {
          starts[i] = s.Elapsed() - tweens[i].Elapsed();
        }
      }
    }
    ASSERT_EQ(starts.size(), c.starts.size()) << c.name;
    for (size_t i = 0; i < starts.size(); ++i) {
      EXPECT_NEAR(starts[i], c.starts[i], 1e-4) << c.name << " tween " << i;
    }
  }
}

TEST_F(SequenceTest, CallbacksFireInTimeOrderWhateverTheFrameSize) {
  // C starts at 0.32 and steps at 0.52 and 0.72, with the nested callback at 0.6 + 0.1 = 0.7
  // between them. B ends at 0.75 and A at 1.0, where the appended callback follows A's completion.
  const Log expected = {"A start", "B start", "C start", "cb 0.5", "C step", "inner 0.7",
                        "C step",  "C done",  "B done",  "A done", "cb end", "seq done"};
  for (float dt : {0.01f, 0.3f, 10.f}) {
    TweenManager::Instance().Reset();
    log_.clear();
    Sequence inner = Sequence::Create();
    inner.InsertCallback(0.1f, Note("inner 0.7")).AppendInterval(0.2f);
    Sequence s = Sequence::Create();
    s.Append(Move(x_, 1, 1).OnStart(Note("A start")).OnComplete(Note("A done")))
        .InsertCallback(0.5f, Note("cb 0.5"))
        .Insert(0.25f, Move(y_, 1, 0.5f).OnStart(Note("B start")).OnComplete(Note("B done")))
        .Insert(0.32f, Move(y_, 1, 0.2f)
                           .SetLoops(2)
                           .OnStart(Note("C start"))
                           .OnStepComplete(Note("C step"))
                           .OnComplete(Note("C done")))
        .Insert(0.6f, inner)
        .AppendCallback(Note("cb end"));
    s.OnComplete(Note("seq done"));
    // With 10 s frames, 2 / 10 would round to no frames, so the run is stretched to one, which
    // must produce the entire log.
    Run(std::max(2.f, dt), dt);
    EXPECT_EQ(log_, expected) << "frames of " << dt;
  }
}

TEST_F(SequenceTest, KillRunsNothingMoreAndCompleteRunsTheRestInOrder) {
  struct Case {
    const char* name;
    std::function<void(Sequence&)> stop;
    Log expected;
  };
  // After 0.3 s just the 0.2 callback has fired. Completing plays the tween's end at 0.6 between
  // the callbacks at 0.5 and 0.9, then OnComplete, then OnKill.
  const Case cases[] = {
      {"kill", [](Sequence& s) { s.Kill(); }, {"0.2", "kill"}},
      {"complete",
       [](Sequence& s) { s.Complete(); },
       {"0.2", "0.5", "tween done", "0.9", "done", "kill"}},
      {"kill+complete",
       [](Sequence& s) { s.Kill(true); },
       {"0.2", "0.5", "tween done", "0.9", "done", "kill"}},
  };
  for (const Case& c : cases) {
    TweenManager::Instance().Reset();
    log_.clear();
    x_ = 0;
    Sequence s = Sequence::Create();
    s.InsertCallback(0.2f, Note("0.2"))
        .InsertCallback(0.5f, Note("0.5"))
        .Insert(0, Move(x_, 4, 0.6f).OnComplete(Note("tween done")))
        .InsertCallback(0.9f, Note("0.9"));
    s.OnComplete(Note("done")).OnKill(Note("kill"));
    Run(0.3, 0.1);
    c.stop(s);
    EXPECT_EQ(log_, c.expected) << c.name;
    // The std::string makes this a comparison of text; two char pointers would be compared by
    // address.
    EXPECT_FLOAT_EQ(x_, c.name == std::string("kill") ? 2.f : 4.f) << c.name;
    EXPECT_FALSE(s.IsActive()) << c.name;
  }
}

TEST_F(SequenceTest, UnscaledSequencesRunWhileGameTimeIsStopped) {
  Sequence real = Sequence::Create();
  real.Append(Move(x_, 1, 0.5f)).AppendCallback(Note("real done"));
  real.SetUpdate(UpdateType::kUnscaled);
  Sequence game = Sequence::Create();
  game.Append(Move(y_, 1, 0.5f).OnStart(Note("game start")));
  // Calls the manager directly because Run moves both clocks. The tween inside follows the update
  // type set on its sequence.
  for (int i = 0; i < 10; ++i) TweenManager::Instance().Update(0, 0.1f);
  EXPECT_FLOAT_EQ(x_, 1);
  EXPECT_EQ(log_, (Log{"real done"}));
  EXPECT_FLOAT_EQ(y_, 0);
  EXPECT_TRUE(game.IsPlaying());
}

TEST_F(SequenceTest, StartValuesAreCapturedWhenEachItemStarts) {
  Sequence s = Sequence::Create();
  // Both items act on x_, which is 0 here. With starts read at this point the second would run
  // from 0 to 0, and the check at 1.5 s would find 0.
  s.Append(Move(x_, 10, 1)).Append(Move(x_, 0, 1));
  x_ = 2;  // changed after building: the first item starts from here
  Run(0.5, 0.125);
  EXPECT_FLOAT_EQ(x_, 6);
  Run(1, 0.125);
  EXPECT_FLOAT_EQ(x_, 5);  // the second item started from 10, where the first one ended

  // A relative item is relative to the value when it starts.
  TweenManager::Instance().Reset();
  x_ = 0;
  Sequence r = Sequence::Create();
  r.Append(Move(x_, 3, 0.5f)).Append(Move(x_, 1, 0.5f).SetRelative());
  Run(1, 0.125);
  EXPECT_FLOAT_EQ(x_, 4);
}

TEST_F(SequenceTest, NestedSequenceTiming) {
  std::vector<std::pair<std::string, double>> starts;
  auto mark = [&](std::string name) {
    return [&starts, this, name] { starts.emplace_back(name, now_); };
  };
  float a = 0, b = 0, c = 0;
  Sequence inner = Sequence::Create();
  inner.Append(Move(a, 1, 0.5f).OnComplete(mark("a end")))
      .AppendInterval(0.25f)
      .Append(Move(b, 1, 0.5f).OnStart(mark("b start")).OnComplete(mark("b end")));
  inner.SetLoops(2).SetDelay(0.25f);
  Sequence outer = Sequence::Create();
  outer.Append(Move(c, 1, 1)).Append(inner).AppendCallback(mark("outer end"));
  // 1 + delay 0.25 + two loops of 1.25.
  EXPECT_FLOAT_EQ(outer.Duration(), 3.75f);
  Run(5, 0.125);
  // The inner sequence begins at 1.25, after its delay, and loops at 2.5 without repeating the
  // delay. "b start" appears once because OnStart fires on the first pass alone, while a nested
  // tween's OnComplete fires on both passes.
  const std::vector<std::pair<std::string, double>> expected = {
      {"a end", 1.75}, {"b start", 2.0}, {"b end", 2.5},
      {"a end", 3.0},  {"b end", 3.75},  {"outer end", 3.75}};
  ASSERT_EQ(starts.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(starts[i].first, expected[i].first) << i;
    EXPECT_NEAR(starts[i].second, expected[i].second, 1e-6) << i;
  }
}

TEST_F(SequenceTest, AnEaseOnTheWholeSequenceBendsItsTime) {
  Sequence s = Sequence::Create();
  s.Append(Move(x_, 1, 0.5f)).Append(Move(y_, 1, 0.5f));
  // The ease squares the progress of the whole 1 s, so 0.5 becomes 0.25. The items stay linear
  // within that bent time.
  s.SetEase(Ease::kInQuad);
  Run(0.5, 0.125);
  EXPECT_FLOAT_EQ(x_, 0.5f);  // sequence time 0.25 of 1
  EXPECT_FLOAT_EQ(y_, 0);
  Run(0.25, 0.125);
  EXPECT_FLOAT_EQ(x_, 1);
  EXPECT_NEAR(y_, 0.125f, 1e-5f);  // 0.5625 - 0.5 of 0.5
}

TEST_F(SequenceTest, TimeScaleChangedWhileRunning) {
  Sequence s = Sequence::Create();
  s.Append(Move(x_, 2, 2)).AppendCallback(Note("done"));
  Run(0.5, 0.125);
  // The new scale counts from here on: 0.5 + 0.5 * 2 = 1.5 s of sequence time at the next check,
  // then 2.0 after another 0.25 s.
  s.SetTimeScale(2);
  Run(0.5, 0.125);
  EXPECT_FLOAT_EQ(x_, 1.5f);
  EXPECT_TRUE(log_.empty());
  Run(0.25, 0.125);
  EXPECT_EQ(log_, (Log{"done"}));
}

TEST_F(SequenceTest, LoopsOfASequence) {
  struct Case {
    LoopType type;
    Log expected;
    float at_1_5;
    float at_end;
  };
  // Half way through the second loop both types read 5, one rising and one falling; the end value
  // and the log tell them apart.
  const Case cases[] = {
      {LoopType::kRestart, {"a", "b", "a", "b"}, 5, 10},
      {LoopType::kYoyo, {"a", "b", "b", "a"}, 5, 0},  // callbacks run again on the way back
  };
  for (const Case& c : cases) {
    TweenManager::Instance().Reset();
    log_.clear();
    x_ = 0;
    Sequence s = Sequence::Create();
    s.Append(Move(x_, 10, 1)).InsertCallback(0.25f, Note("a")).InsertCallback(0.75f, Note("b"));
    s.SetLoops(2, c.type);
    Run(1.5, 0.125);
    EXPECT_FLOAT_EQ(x_, c.at_1_5) << static_cast<int>(c.type);
    Run(1, 0.125);
    EXPECT_FLOAT_EQ(x_, c.at_end) << static_cast<int>(c.type);
    EXPECT_EQ(log_, c.expected) << static_cast<int>(c.type);
  }
}

TEST_F(SequenceTest, InstantItemsRunAgainOnEveryLoop) {
  // Set to 0 at once, wait, fade in; repeat forever.
  Sequence s = Sequence::Create();
  // The zero-length move has to run anew on each pass, or x_ would stay at 1 through the second
  // loop's wait.
  s.Append(Move(x_, 0, 0)).AppendInterval(0.5f).Append(Move(x_, 1, 0.5f));
  s.SetLoops(kInfiniteLoops);
  x_ = 0.7f;
  Run(0.25, 0.125);
  EXPECT_FLOAT_EQ(x_, 0);
  Run(0.5, 0.125);
  EXPECT_FLOAT_EQ(x_, 0.5f);
  Run(0.5, 0.125);  // 1.25: second loop, back at 0
  EXPECT_FLOAT_EQ(x_, 0);
  Frame(2.5f);  // one long frame across two loop ends, to 0.75 into the fourth loop
  EXPECT_FLOAT_EQ(x_, 0.5f);
  s.Kill();
}

TEST_F(SequenceTest, ALinkedItemWhoseOwnerDiesStopsAndTheRestGoesOn) {
  bool owner_alive = true;
  Sequence s = Sequence::Create();
  // Once the link reports false this item freezes at 0.5 without OnComplete, while the joined
  // tween and the sequence run on.
  s.Append(Move(x_, 1, 1).SetLink([&] { return owner_alive; }).OnComplete(Note("x done")))
      .Join(Move(y_, 1, 1).OnComplete(Note("y done")));
  s.OnComplete(Note("seq done"));
  Run(0.5, 0.125);
  owner_alive = false;
  Run(1, 0.125);
  EXPECT_FLOAT_EQ(x_, 0.5f);
  EXPECT_FLOAT_EQ(y_, 1);
  EXPECT_EQ(log_, (Log{"y done", "seq done"}));

  // A linked sequence dies as a whole.
  TweenManager::Instance().Reset();
  log_.clear();
  owner_alive = true;
  Sequence t = Sequence::Create();
  t.Append(Move(x_, 5, 1).OnComplete(Note("inner done")));
  t.SetLink([&] { return owner_alive; }).OnComplete(Note("done")).OnKill(Note("kill"));
  Run(0.25, 0.125);
  owner_alive = false;
  Run(1, 0.125);
  EXPECT_EQ(log_, (Log{"kill"}));
}

TEST_F(SequenceTest, GotoJumpsWithoutCallbacksAndRestartRewinds) {
  Sequence s = Sequence::Create();
  s.Append(Move(x_, 10, 1)).AppendCallback(Note("half")).Append(Move(y_, 10, 1));
  // Without this the sequence would be gone once complete, and IsComplete and Restart below need
  // it alive.
  s.SetAutoKill(false);
  s.Goto(1.5f);
  EXPECT_FLOAT_EQ(x_, 10);
  EXPECT_FLOAT_EQ(y_, 5);
  EXPECT_TRUE(log_.empty());
  s.Goto(0.5f, true);
  EXPECT_FLOAT_EQ(x_, 5);
  EXPECT_FLOAT_EQ(y_, 0);
  Run(1.5, 0.125);
  EXPECT_EQ(log_, (Log{"half"}));
  EXPECT_TRUE(s.IsComplete());
  s.Restart();
  EXPECT_FLOAT_EQ(x_, 0);
  EXPECT_FLOAT_EQ(y_, 0);
  Run(2, 0.125);
  EXPECT_EQ(log_, (Log{"half", "half"}));
}

TEST_F(SequenceTest, AStartedSequenceRefusesNewItems) {
  Sequence s = Sequence::Create();
  s.Append(Move(x_, 1, 1));
  Frame(0.1f);
  Tween late = Move(y_, 1, 1);
  s.Append(late);
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  EXPECT_TRUE(late.IsActive());  // it was left to run on its own
  Run(1, 0.125);
  EXPECT_FLOAT_EQ(y_, 1);

  // Nor can a sequence go inside itself.
  Sequence a = Sequence::Create();
  Sequence b = Sequence::Create();
  a.Append(b);
  // With b inside a, this would make the two contain each other. No frame has run since they were
  // made, so neither has started.
  b.Append(a);
  a.Append(a);
  EXPECT_FLOAT_EQ(a.Duration(), 0);
  EXPECT_FLOAT_EQ(b.Duration(), 0);
}

TEST_F(SequenceTest, ACallbackThatKillsTheSequenceStopsTheRest) {
  Sequence s = Sequence::Create();
  s.InsertCallback(0.2f, Note("first"));
  s.InsertCallback(0.3f, [&] {
    log_.push_back("kill it");
    s.Kill();
  });
  s.InsertCallback(0.4f, Note("never"));
  // One frame spans all three callbacks, so the kill comes in the middle of an update and must
  // take effect before 0.4 is reached.
  Frame(1);
  EXPECT_EQ(log_, (Log{"first", "kill it"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, InstantSequencesCompleteOnTheFirstUpdate) {
  Sequence empty = Sequence::Create();
  empty.OnComplete(Note("empty done"));
  Sequence calls = Sequence::Create();
  calls.AppendCallback(Note("call")).OnComplete(Note("calls done"));
  Frame(0.016f);
  EXPECT_EQ(log_, (Log{"empty done", "call", "calls done"}));
  Run(1, 0.125);
  EXPECT_EQ(log_.size(), 3u);  // nothing runs twice
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(SequenceTest, ControlCallsOnANestedTweenAreIgnored) {
  Tween child = Move(x_, 1, 1);
  Sequence s = Sequence::Create();
  s.Append(child);
  // Once appended, the tween is controlled through its sequence; a kill or pause that took effect
  // here would leave x_ short of 1.
  child.Kill();
  child.Pause();
  Run(1, 0.125);
  EXPECT_FLOAT_EQ(x_, 1);
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

}  // namespace
}  // namespace qv
