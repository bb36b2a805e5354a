#pragma once
// Particle effects: sprites (a circle or star style sprite by default) emitted by rate and bursts,
// flying with a start speed under gravity, coloured from a start colour towards an end colour over
// their lifetime, drawn as quads by the UI renderer among the world renderers (sorting layer and
// order as every WorldRenderer; see world_renderer.h).
//
// Units are world units (100 canvas units each) and seconds, whatever the emitter's parents: a
// particle system inside a canvas uses the same numbers as one in the world, and the emitter's
// scale does not scale its particles. Simulation space:
//  - kLocal: particles move with the emitter (position and rotation) after they are emitted;
//  - kWorld: they stay where they were emitted when the emitter moves.
//
// Life cycle: Play starts (or resumes) emitting; a non-looping system stops emitting after
// `duration` and stops playing once its last particle has died. Stop ends emission and lets the
// particles live out their lifetime (or clears them with kStopEmittingAndClear); Clear removes the
// particles and nothing else; Pause freezes everything. Play, Stop, Pause and Clear act on the
// particle systems of active children as well unless told not to. With playOnAwake the system
// plays each time it becomes enabled; disabling it stops and clears it.
//
// Randomness comes from the system's own generator, reseeded at each Play from a stopped state:
// with useAutoRandomSeed from the global Random (so --seed repeats runs), else from randomSeed, so
// two systems with the same seed and settings produce the same particles.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/world_renderer.h"
#include "engine/scene/picture_epoch.h"
#include "engine/util/math_types.h"
#include "engine/util/random.h"

namespace qv {

// A constant or a range drawn uniformly per particle.
struct ParticleRange {
  float min = 0, max = 0;
  constexpr ParticleRange() = default;
  constexpr ParticleRange(float value) : min(value), max(value) {}  // NOLINT: a constant
  constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
  float Draw(Random& random) const { return min == max ? min : random.Range(min, max); }
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle of `duration`
  int count = 1;
};

enum class ParticleSpace { kLocal, kWorld };
enum class ParticleStopBehavior { kStopEmitting, kStopEmittingAndClear };

enum class ParticleShape {
  kCircle,  // any direction in the plane, from inside a disc of `radius`
  kCone,    // within `angle` degrees of the emitter's up, from a line `radius` either side
};

struct Particle {
  Vector3 position;  // world position, or the offset in the emitter's frame (local space)
  Vector3 velocity;  // world units per second, in the same frame
  float age = 0;
  float lifetime = 1;
  float size = 1;
  float rotation = 0;  // degrees, counter-clockwise
  Color startColor;
  Color color;  // now: the start colour with the lifetime gradient applied
};

class ParticleSystem : public WorldRenderer {
 public:
  static constexpr float kGravity = 9.81f;  // world units per second squared at modifier 1

  ParticleSystem();

  // ---- main settings ----
  float duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds > 0.05f ? seconds : 0.05f; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return play_on_awake_; }
  void SetPlayOnAwake(bool on) { play_on_awake_ = on; }
  ParticleRange startLifetime() const { return start_lifetime_; }
  void SetStartLifetime(ParticleRange seconds) { start_lifetime_ = seconds; }
  float startLifetimeMultiplier() const { return lifetime_multiplier_; }
  void SetStartLifetimeMultiplier(float m) { lifetime_multiplier_ = m; }
  ParticleRange startSpeed() const { return start_speed_; }
  void SetStartSpeed(ParticleRange speed) { start_speed_ = speed; }
  ParticleRange startSize() const { return start_size_; }
  void SetStartSize(ParticleRange size) { start_size_ = size; }
  ParticleRange startRotation() const { return start_rotation_; }
  void SetStartRotation(ParticleRange degrees) { start_rotation_ = degrees; }
  // One colour, or a random mix between two per particle.
  void SetStartColor(Color color) { start_color_a_ = start_color_b_ = color; }
  void SetStartColor(Color a, Color b) { start_color_a_ = a, start_color_b_ = b; }
  Color startColor() const { return start_color_a_; }
  // Multiplies the start colour from `from` at birth to `to` at death (off by default).
  void SetColorOverLifetime(Color from, Color to);
  void DisableColorOverLifetime() { color_over_lifetime_ = false; }
  float gravityModifier() const { return gravity_modifier_; }
  void SetGravityModifier(float m) { gravity_modifier_ = m; }
  ParticleSpace simulationSpace() const { return space_; }
  void SetSimulationSpace(ParticleSpace space) { space_ = space; }
  int maxParticles() const { return max_particles_; }
  void SetMaxParticles(int n) { max_particles_ = n < 0 ? 0 : n; }

  // ---- emission and shape ----
  float rateOverTime() const { return rate_; }
  void SetRateOverTime(float per_second) { rate_ = per_second < 0 ? 0 : per_second; }
  const std::vector<ParticleBurst>& bursts() const { return bursts_; }
  void SetBursts(std::vector<ParticleBurst> bursts) { bursts_ = std::move(bursts); }
  void AddBurst(float time, int count) { bursts_.push_back({time, count}); }
  ParticleShape shape() const { return shape_; }
  void SetShape(ParticleShape shape) { shape_ = shape; }
  float shapeRadius() const { return shape_radius_; }
  void SetShapeRadius(float r) { shape_radius_ = r < 0 ? 0 : r; }
  float shapeAngle() const { return shape_angle_; }
  void SetShapeAngle(float degrees) { shape_angle_ = degrees; }

  // ---- randomness ----
  bool useAutoRandomSeed() const { return auto_seed_; }
  void SetUseAutoRandomSeed(bool on) { auto_seed_ = on; }
  uint32_t randomSeed() const { return seed_; }
  // Also turns useAutoRandomSeed off.
  void SetRandomSeed(uint32_t seed) {
    seed_ = seed;
    auto_seed_ = false;
  }

  // ---- look ----
  // The picture of every particle; a style sprite path such as "Sprites/circle" or "Sprites/star".
  void SetSpritePath(std::string_view path);
  void SetSprite(std::shared_ptr<const Sprite> sprite) {
    sprite_ = std::move(sprite);
    PictureEpoch::Bump();
  }
  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }

  // ---- control ----
  // Particles change only when emitted, simulated or cleared, which count as picture changes.
  bool DrawsFromStateOnly() const override { return true; }

  void Play(bool with_children = true);
  void Stop(bool with_children = true,
            ParticleStopBehavior behavior = ParticleStopBehavior::kStopEmitting);
  void Pause(bool with_children = true);
  void Clear(bool with_children = true);
  // Emits `count` particles now (whatever the state; capped by maxParticles).
  void Emit(int count);
  // Advances this system by `dt` seconds, as Update does with the frame's scaled time.
  void Simulate(float dt);

  bool isPlaying() const { return state_ == State::kPlaying; }
  bool isPaused() const { return state_ == State::kPaused; }
  bool isStopped() const { return state_ == State::kStopped; }
  bool isEmitting() const { return state_ == State::kPlaying && emitting_; }
  // Emitting or with particles left (on this system or, with children, any child system).
  bool IsAlive(bool with_children = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle of `duration`.
  float time() const;
  const std::vector<Particle>& particles() const { return particles_; }
  // A particle's position in world space.
  Vector3 WorldPosition(const Particle& p) const;

  void DrawWorld(UiDrawContext& ctx) override;
  std::unique_ptr<Component> Clone() const override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class State { kStopped, kPlaying, kPaused };
  std::vector<ParticleSystem*> Targets(bool with_children);
  void EmitOne(float world_angle);
  void Emission(float dt);
  float EmitterAngle() const;
  void Recolor(Particle& p) const;

  // Settings.
  float duration_ = 5;
  bool loop_ = true;
  bool play_on_awake_ = true;
  ParticleRange start_lifetime_{5};
  float lifetime_multiplier_ = 1;
  ParticleRange start_speed_{5};
  ParticleRange start_size_{1};
  ParticleRange start_rotation_{0};
  Color start_color_a_ = Color::white();
  Color start_color_b_ = Color::white();
  bool color_over_lifetime_ = false;
  Color lifetime_from_ = Color::white();
  Color lifetime_to_ = Color::white();
  float gravity_modifier_ = 0;
  ParticleSpace space_ = ParticleSpace::kLocal;
  int max_particles_ = 1000;
  float rate_ = 10;
  std::vector<ParticleBurst> bursts_;
  ParticleShape shape_ = ParticleShape::kCircle;
  float shape_radius_ = 0;
  float shape_angle_ = 25;
  bool auto_seed_ = true;
  uint32_t seed_ = 0;
  std::shared_ptr<const Sprite> sprite_;

  // State.
  State state_ = State::kStopped;
  bool emitting_ = false;
  bool fresh_ = false;     // just played: bursts at the start time still due
  double elapsed_ = 0;     // seconds since Play, across cycles
  double rate_carry_ = 0;  // fractional particles owed by the rate
  Random random_{0u};
  std::vector<Particle> particles_;
};

}  // namespace qv
