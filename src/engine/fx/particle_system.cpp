/*
 * Simulate ages, moves and removes particles, then lets Emission add new ones by rate and bursts;
 * DrawWorld turns the survivors into quads. Playing and emitting are tracked apart, so particles
 * can fly on after emission ends or the system is stopped. Random draws are made in a fixed order,
 * which makes a seeded run repeatable.
 */
#include "engine/fx/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_cache.h"
#include "engine/render/world_affine.h"
#include "engine/scene/picture_epoch.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace qv {
namespace {

constexpr std::string_view kDefaultSprite = "Sprites/circle";

// Turns v counter-clockwise about z: (1, 0) by 90 degrees becomes (0, 1).
Vector3 Rotate(Vector3 v, float degrees) {
  const float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

void ParticleSystem::SetColorOverLifetime(Color from, Color to) {
  color_over_lifetime_ = true;
  lifetime_from_ = from;
  lifetime_to_ = to;
}

void ParticleSystem::SetSpritePath(std::string_view path) {
  PictureEpoch::Bump();
  sprite_ = SpriteCache::GetOrEmpty(path);
}

std::unique_ptr<Component> ParticleSystem::Clone() const {
  auto copy = std::make_unique<ParticleSystem>(*this);
  // The copy keeps the settings but none of the run. Were it left playing, Play would skip it and
  // never reseed it.
  copy->state_ = State::kStopped;
  copy->emitting_ = false;
  copy->fresh_ = false;
  copy->elapsed_ = 0;
  copy->rate_carry_ = 0;
  copy->particles_.clear();
  return copy;
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool with_children) {
  std::vector<ParticleSystem*> out{this};
  if (!with_children) return out;
  for (ParticleSystem* p : object().GetComponentsInChildren<ParticleSystem>()) {
    // The search may also return this system, which is already first in the list.
    if (p != this) out.push_back(p);
  }
  return out;
}

void ParticleSystem::Play(bool with_children) {
  for (ParticleSystem* p : Targets(with_children)) {
    if (p->state_ == State::kPaused) {
      // Resuming keeps the elapsed time, the rate carry and the random sequence.
      p->state_ = State::kPlaying;
      continue;
    }
    if (p->state_ == State::kPlaying) continue;
    p->state_ = State::kPlaying;
    p->emitting_ = true;
    p->fresh_ = true;
    p->elapsed_ = 0;
    p->rate_carry_ = 0;
    p->random_.Seed(p->auto_seed_ ? Random::Global().NextU32() : p->seed_);
  }
}

void ParticleSystem::Stop(bool with_children, ParticleStopBehavior behavior) {
  for (ParticleSystem* p : Targets(with_children)) {
    // This applies to a paused system too: its particles move again, since Simulate freezes only
    // the paused state.
    p->state_ = State::kStopped;
    p->emitting_ = false;
    if (behavior == ParticleStopBehavior::kStopEmittingAndClear) p->particles_.clear();
  }
  PictureEpoch::Bump();
}

void ParticleSystem::Pause(bool with_children) {
  for (ParticleSystem* p : Targets(with_children)) {
    if (p->state_ == State::kPlaying) p->state_ = State::kPaused;
  }
}

void ParticleSystem::Clear(bool with_children) {
  for (ParticleSystem* p : Targets(with_children)) p->particles_.clear();
  PictureEpoch::Bump();
}

bool ParticleSystem::IsAlive(bool with_children) const {
  auto alive = [](const ParticleSystem& p) { return p.isEmitting() || !p.particles_.empty(); };
  if (alive(*this)) return true;
  if (!with_children) return false;
  for (ParticleSystem* p : object().GetComponentsInChildren<ParticleSystem>()) {
    if (alive(*p)) return true;
  }
  return false;
}

float ParticleSystem::time() const {
  // With a duration of 5 and 7 s elapsed, a looping system reports 2 and any other 5. SetDuration
  // keeps the divisor at 0.05 or more.
  if (loop_) return static_cast<float>(std::fmod(elapsed_, static_cast<double>(duration_)));
  return static_cast<float>(std::min(elapsed_, static_cast<double>(duration_)));
}

float ParticleSystem::EmitterAngle() const { return transform().eulerAngles().z; }

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (space_ == ParticleSpace::kWorld) return p.position;
  return transform().position() + Rotate(p.position, EmitterAngle());
}

void ParticleSystem::Recolor(Particle& p) const {
  if (!color_over_lifetime_) {
    p.color = p.startColor;
    return;
  }
  const float t = p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1.f;
  p.color = p.startColor * Color::Lerp(lifetime_from_, lifetime_to_, t);
}

void ParticleSystem::Emit(int count) {
  const float angle = EmitterAngle();
  for (int i = 0; i < count; ++i) EmitOne(angle);
}

void ParticleSystem::EmitOne(float world_angle) {
  // A particle refused by the cap draws no random numbers.
  if (static_cast<int>(particles_.size()) >= max_particles_) return;
  Particle p;
  p.lifetime = start_lifetime_.Draw(random_) * lifetime_multiplier_;
  const float speed = start_speed_.Draw(random_);
  p.size = start_size_.Draw(random_);
  p.rotation = start_rotation_.Draw(random_);
  p.startColor = start_color_a_ == start_color_b_
                     ? start_color_a_
                     : Color::Lerp(start_color_a_, start_color_b_, random_.Value01());
  Vector3 dir, pos;
  if (shape_ == ParticleShape::kCone) {
    // 90 degrees is the emitter's up, so an angle of 25 gives directions from 65 to 115.
    const float a = (90.f + random_.Range(-shape_angle_, shape_angle_)) * kDeg2Rad;
    dir = {std::cos(a), std::sin(a), 0};
    pos = {random_.Range(-shape_radius_, shape_radius_), 0, 0};
  } else {
    const float a = random_.Range(0.f, 360.f) * kDeg2Rad;
    dir = {std::cos(a), std::sin(a), 0};
    // The square root spreads particles evenly over the disc; a plain draw would crowd them at the
    // centre.
    pos = dir * (shape_radius_ * std::sqrt(random_.Value01()));
  }
  if (!(p.lifetime > 0)) return;  // drawn anyway, so the random sequence does not depend on it
  p.velocity = dir * speed;
  p.position = pos;
  if (space_ == ParticleSpace::kWorld) {
    // World particles take the emitter's pose once, here; local ones get it in WorldPosition
    // whenever they are drawn.
    p.velocity = Rotate(p.velocity, world_angle);
    p.position = transform().position() + Rotate(pos, world_angle);
  }
  Recolor(p);
  particles_.push_back(p);
  PictureEpoch::Bump();
}

void ParticleSystem::Emission(float dt) {
  const double prev = elapsed_;
  const double now = elapsed_ + dt;
  const double cycle = duration_;
  const double end = loop_ ? now : std::min(now, cycle);
  const float angle = EmitterAngle();

  // Fractions carry over between frames. At rate 10 and 0.016 s a frame adds 0.16, so the seventh
  // reaches 1.12, emits one particle and keeps 0.12.
  rate_carry_ += rate_ * std::max(0.0, end - prev);
  const int from_rate = static_cast<int>(std::floor(rate_carry_));
  rate_carry_ -= from_rate;
  for (int i = 0; i < from_rate; ++i) EmitOne(angle);

  if (!bursts_.empty()) {
    const long first = static_cast<long>(std::floor(prev / cycle));
    // A frame can cross cycles: looping with duration 5, going from 4.9 to 5.1 checks cycles 0 and
    // 1, and a burst at time 0 is due at 5.0.
    const long last = loop_ ? static_cast<long>(std::floor(end / cycle)) : 0;
    for (long k = first; k <= last; ++k) {
      for (const ParticleBurst& b : bursts_) {
        if (b.time < 0 || (b.time >= duration_ && b.time != 0)) continue;
        const double t = static_cast<double>(k) * cycle + b.time;
        // Open at the start, so a burst on a frame border fires once; fresh_ admits the one at the
        // moment of Play.
        const bool due = (t > prev || (fresh_ && t >= prev)) && t <= end;
        if (due) {
          for (int i = 0; i < b.count; ++i) EmitOne(angle);
        }
      }
    }
  }
  fresh_ = false;
  elapsed_ = now;
  if (!loop_ && now >= cycle) emitting_ = false;
}

void ParticleSystem::Simulate(float dt) {
  if (state_ == State::kPaused || !(dt > 0)) return;
  if (!particles_.empty()) PictureEpoch::Bump();  // they move
  Vector3 gravity(0, -kGravity * gravity_modifier_, 0);
  // Local velocities are in the emitter's frame, so gravity is turned back by its angle to keep
  // pulling down in the world.
  if (space_ == ParticleSpace::kLocal) gravity = Rotate(gravity, -EmitterAngle());
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Runs before Emission, so places freed under the cap can be filled in the same step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  for (Particle& p : particles_) Recolor(p);
  if (state_ != State::kPlaying) return;
  if (emitting_) Emission(dt);
  // Reached once a non-looping system has passed its duration and its last particle is gone; a
  // later Play then starts afresh.
  if (!emitting_ && particles_.empty()) state_ = State::kStopped;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::OnEnable() {
  WorldRenderer::OnEnable();
  // Only this system is played; children start from their own OnEnable.
  if (play_on_awake_) Play(false);
}

void ParticleSystem::OnDisable() {
  WorldRenderer::OnDisable();
  Stop(false, ParticleStopBehavior::kStopEmittingAndClear);
}

void ParticleSystem::DrawWorld(UiDrawContext& ctx) {
  if (particles_.empty() || !ctx.sink) return;
  Affine2 world_to_device;
  if (!WorldToDevice(transform(), ctx, &world_to_device)) return;
  if (!sprite_) sprite_ = SpriteCache::GetOrEmpty(kDefaultSprite);
  const float scale = world_to_device.Scale();
  // Local particles turn with the emitter, so its angle is added to their own.
  const float spin = space_ == ParticleSpace::kLocal ? EmitterAngle() : 0.f;
  std::vector<QuadInstance> quads;
  quads.reserve(particles_.size());
  for (const Particle& p : particles_) {
    QuadInstance q;
    q.center = world_to_device.Apply(WorldPosition(p).xy());
    q.size = Vector2(p.size, p.size) * scale;
    q.rotation = p.rotation + spin;
    q.color = p.color;
    q.color.a *= ctx.alpha;
    quads.push_back(q);
  }
  ctx.sink->DrawQuads(sprite_.get(), quads.data(), quads.size());
}

}  // namespace qv
