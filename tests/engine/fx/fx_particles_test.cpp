// Particle simulation: bursts and rate, lifetimes, Stop vs Clear, pause, seeds, spaces, children.
#include <gtest/gtest.h>

#include <vector>

#include "engine/fx/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/util/random.h"

namespace qv {
namespace {

// Make and Run are static and work on the global engine, so they still serve after a Reset in the
// middle of a test and inside a lambda that captures nothing.
class ParticlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Random::SetGlobalSeed(1234);
  }
  void TearDown() override { Engine::Reset(); }

  // A system that only emits what the test asks for.
  static ParticleSystem* Make(const char* name = "Fx", SceneObject* parent = nullptr) {
    auto* ps = SceneObject::Create(name, parent)->AddComponent<ParticleSystem>();
    ps->Stop(false, ParticleStopBehavior::kStopEmittingAndClear);  // undo play on awake
    ps->SetRateOverTime(0);
    // Long enough that particles outlive the runs that only count emission; tests about dying set
    // their own lifetime.
    ps->SetStartLifetime(10);
    ps->SetStartSpeed(1);
    return ps;
  }
  // Frames of 1/8 s.
  static void Run(float seconds) {
    // Rounds to the nearest whole frame. A frame of 1/8 s is an exact binary fraction, so frame
    // times add up without drift.
    const int frames = static_cast<int>(seconds * 8 + 0.5f);
    for (int i = 0; i < frames; ++i) Engine::Get().Step(0.125f);
  }
};

TEST_F(ParticlesTest, BurstsAndRateEmitTheRightCounts) {
  struct Case {
    const char* name;
    bool loop;
    float rate;
    int max_particles;
    std::vector<float> checkpoints;  // seconds since Play
    std::vector<int> counts;
  };
  // One cycle emits 10 + 5 = 15. Looping at 2.125 s has two full cycles and the opening burst of
  // the third, 15 + 15 + 10 = 40, which the cap cuts to 30. With a rate of 8, half a second gives
  // 4 + 15 = 19 and the full second 8 + 15 = 23, where a system that does not loop stays.
  const Case cases[] = {
      {"once", false, 0, 1000, {0.125f, 0.75f, 3}, {10, 15, 15}},
      {"looping", true, 0, 1000, {0.125f, 1.125f, 2.125f}, {10, 25, 40}},
      {"capped", true, 0, 30, {2.125f}, {30}},
      {"rate", false, 8, 1000, {0.5f, 1, 2}, {19, 23, 23}},  // bursts plus 8 per second
  };
  for (const Case& c : cases) {
    Engine::Reset();
    ParticleSystem* ps = Make();
    ps->SetDuration(1);
    ps->SetLoop(c.loop);
    ps->SetRateOverTime(c.rate);
    ps->SetMaxParticles(c.max_particles);
    ps->SetBursts({{0, 10}, {0.5f, 5}});
    ps->Play();
    float t = 0;
    for (size_t i = 0; i < c.checkpoints.size(); ++i) {
      // Checkpoints are absolute times and Run takes a length, so only the gap since the last one
      // is run.
      Run(c.checkpoints[i] - t);
      t = c.checkpoints[i];
      EXPECT_EQ(ps->particleCount(), c.counts[i]) << c.name << " at " << t;
    }
  }
}

TEST_F(ParticlesTest, ParticlesDieAtTheEndOfTheirLifetimeAndTheSystemStops) {
  ParticleSystem* ps = Make();
  ps->SetLoop(false);
  ps->SetDuration(0.25f);
  ps->SetStartLifetime(0.5f);
  ps->AddBurst(0, 5);
  ps->Play();
  // The burst appears in the first frame, so at 0.375 s the particles are 0.25 s old, half their
  // lifetime, while the 0.25 s duration is already over. The system counts as playing until the
  // last of them dies, at 0.125 + 0.5 = 0.625 s.
  Run(0.375f);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_FALSE(ps->isEmitting());  // past its duration
  EXPECT_TRUE(ps->isPlaying());
  Run(0.25f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticlesTest, StopLetsParticlesLiveOnClearRemovesThem) {
  ParticleSystem* ps = Make();
  ps->SetStartLifetime(1);
  ps->SetRateOverTime(16);
  ps->Play();
  Run(0.5f);
  const int before = ps->particleCount();
  ASSERT_GT(before, 0);

  ps->Stop();
  // An explicit Stop ends playing at once, even with particles left; IsAlive is what still reports
  // them.
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  // The oldest particle is at most 0.75 s old after this, short of its 1 s lifetime. The further
  // second below outlasts the youngest too.
  Run(0.25f);
  EXPECT_EQ(ps->particleCount(), before);  // no new ones, the old ones still alive
  Run(1);
  EXPECT_EQ(ps->particleCount(), 0);

  ps->Play();
  Run(0.5f);
  ps->Clear();  // particles gone, emission goes on
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isEmitting());
  Run(0.25f);
  EXPECT_GT(ps->particleCount(), 0);

  ps->Stop(true, ParticleStopBehavior::kStopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticlesTest, PauseFreezesAndPlayResumes) {
  ParticleSystem* ps = Make();
  ps->SetRateOverTime(8);
  ps->Play();
  Run(0.5f);
  ps->Pause();
  // A copy, so that it can be compared after more frames. The start speed of 1 from Make would
  // move the particle if the system were still running.
  const Vector3 pos = ps->particles()[0].position;
  const int count = ps->particleCount();
  Run(1);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_EQ(ps->particleCount(), count);
  EXPECT_EQ(ps->particles()[0].position, pos);
  ps->Play();
  Run(0.5f);
  EXPECT_GT(ps->particleCount(), count);
}

TEST_F(ParticlesTest, SameSeedSameParticles) {
  // Position, size and colour all draw on ranges, so the seed shows in each value collected. It is
  // set before Play because the burst at time 0 comes in the first frame.
  auto run = [](uint32_t seed) {
    Engine::Reset();
    ParticleSystem* ps = Make();
    ps->SetStartSpeed({1, 3});
    ps->SetStartSize({0.1f, 0.4f});
    ps->SetStartColor(Color(1, 0, 0), Color(0, 0, 1));
    ps->SetShapeRadius(0.5f);
    ps->AddBurst(0, 20);
    ps->SetRandomSeed(seed);
    ps->Play();
    Run(0.5f);
    std::vector<float> out;
    for (const Particle& p : ps->particles()) {
      out.insert(out.end(), {p.position.x, p.position.y, p.size, p.color.r});
    }
    return out;
  };
  const auto a = run(7);
  // 20 particles with 4 floats each. Without this check two empty runs would pass as equal.
  EXPECT_EQ(a.size(), 80u);
  EXPECT_EQ(run(7), a);
  EXPECT_NE(run(8), a);
}

TEST_F(ParticlesTest, WorldSpaceParticlesStayWhenTheEmitterMovesLocalOnesFollow) {
  for (ParticleSpace space : {ParticleSpace::kWorld, ParticleSpace::kLocal}) {
    Engine::Reset();
    ParticleSystem* ps = Make();
    // With no speed of its own, a particle can change its world position only by following the
    // emitter.
    ps->SetStartSpeed(0);
    ps->SetSimulationSpace(space);
    ps->AddBurst(0, 1);
    ps->Play();
    Run(0.125f);
    // Moved after the particle was born: a world-space particle stays at x = 0, a local one is
    // carried along to 5.
    ps->transform().SetPosition({5, 0, 0});
    const float x = ps->WorldPosition(ps->particles()[0]).x;
    EXPECT_FLOAT_EQ(x, space == ParticleSpace::kWorld ? 0.f : 5.f);
  }
}

TEST_F(ParticlesTest, GravityAndColourOverLifetime) {
  ParticleSystem* ps = Make();
  ps->SetStartSpeed(0);
  ps->SetGravityModifier(1);
  ps->SetStartLifetime(2);
  ps->SetStartColor(Color(1, 1, 1, 1));
  ps->SetColorOverLifetime(Color(1, 1, 1, 1), Color(1, 0, 0, 0));
  ps->AddBurst(0, 1);
  ps->Play();
  Run(0.125f);  // emitted at the end of this frame
  Run(1);
  const Particle& p = ps->particles()[0];
  // The particle has now lived exactly 1 s: one second of gravity gives the speed, and half of its
  // 2 s lifetime puts the colour midway, so alpha and green are both (1 + 0) / 2.
  EXPECT_NEAR(p.velocity.y, -ParticleSystem::kGravity, 1e-4f);
  EXPECT_LT(p.position.y, 0);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
  EXPECT_NEAR(p.color.g, 0.5f, 1e-5f);
}

TEST_F(ParticlesTest, PlayStopAndClearReachChildSystems) {
  ParticleSystem* parent = Make("Effect");
  ParticleSystem* child = Make("Sparks", parent->gameObject());
  for (ParticleSystem* ps : {parent, child}) ps->SetRateOverTime(8);
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  Run(0.5f);
  // False limits the call to this system. Play, Clear and Stop without that argument reach the
  // child as well.
  parent->Stop(false);
  EXPECT_TRUE(child->isEmitting());
  parent->Clear();
  // Clear takes effect at once and no frame has run since, so the child, though still emitting,
  // has nothing to show yet.
  EXPECT_EQ(child->particleCount(), 0);
  parent->Stop();
  EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticlesTest, DeactivationClearsAndPlayOnAwakeRestarts) {
  ParticleSystem* ps = Make();
  ps->SetRateOverTime(8);
  ps->Play();
  Run(0.5f);
  // Unlike Pause, deactivation drops the particles and ends playing, so activation either starts
  // afresh or, without play on awake, leaves the system stopped.
  ps->gameObject()->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->gameObject()->SetActive(true);  // play on awake
  EXPECT_TRUE(ps->isPlaying());
  ps->SetPlayOnAwake(false);
  ps->gameObject()->SetActive(false);
  ps->gameObject()->SetActive(true);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticlesTest, StartLifetimeMultiplierAndZeroLifetime) {
  ParticleSystem* ps = Make();
  ps->SetStartLifetime(0.25f);
  ps->SetStartLifetimeMultiplier(2);
  ps->AddBurst(0, 3);
  ps->Play();
  // Born at 0.125 s, the particles are 0.25 s old here. The unmultiplied lifetime would just have
  // run out; 0.25 * 2 = 0.5 keeps them.
  Run(0.375f);
  EXPECT_EQ(ps->particleCount(), 3);  // 0.5 s lifetime

  ParticleSystem* none = Make("None");
  none->SetStartLifetime(0);
  none->AddBurst(0, 3);
  none->Play();
  Run(0.125f);
  EXPECT_EQ(none->particleCount(), 0);
}

}  // namespace
}  // namespace qv
