/*
 * Plays animation tracks as a state machine: Update calls Advance, which calls AdvanceTrack for
 * each track, which moves the current entry's time, lets PlaySpan report what that time passed
 * over, and hands over to the queue. Happenings go through Dispatch, which runs them one after
 * another from a shared pending list. A callback may replace entries, clear tracks or destroy the
 * graphic, so the playback code holds a Ref to itself and checks it and the current entry after
 * dispatching. Entries copy their duration and events from the process-wide data table when they
 * are made.
 */
#include "engine/fx/skeleton_graphic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/sprite_cache.h"
#include "engine/scene/time.h"
#include "engine/util/log.h"

namespace qv {
namespace {

// std::less<> lets a string_view be looked up without building a string.
std::map<std::string, SkeletonData, std::less<>>& DataTable() {
  static auto* table = new std::map<std::string, SkeletonData, std::less<>>();
  return *table;
}

// Callbacks that start and end entries could hand over forever inside one update.
constexpr int kMaxHandovers = 16;

// An exception stops here, so the remaining listeners still run and Dispatch gets to reset
// dispatching_. Were that flag left set, later happenings would only pile up in pending_.
template <class Fn, class... Args>
void SafeCall(const Fn& fn, const char* what, Args&&... args) {
  if (!fn) return;
  try {
    fn(std::forward<Args>(args)...);
  } catch (const std::exception& e) {
    Log::Error(std::string("skeleton ") + what + " callback threw: " + e.what());
  } catch (...) {
    Log::Error(std::string("skeleton ") + what + " callback threw");
  }
}

}  // namespace

void SkeletonGraphic::RegisterData(SkeletonData data) {
  for (auto& [name, anim] : data.animations) {
    anim.duration = std::max(anim.duration, 0.f);
    // PlaySpan fires events in list order, so they must be sorted by time. Events at equal times
    // keep their registered order.
    std::stable_sort(
        anim.events.begin(), anim.events.end(),
        [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
  }
  std::string key = data.name;
  // Registering a name again replaces its data, but entries already made keep the duration and
  // events they copied.
  DataTable()[key] = std::move(data);
}

const SkeletonData* SkeletonGraphic::FindData(std::string_view name) {
  auto& table = DataTable();
  auto it = table.find(name);
  return it == table.end() ? nullptr : &it->second;
}

void SkeletonGraphic::SetSkeletonData(std::string_view name) {
  ClearTracks();
  data_name_ = std::string(name);
  // The name is kept even if nothing is registered under it. Data is looked up on each use, so
  // registering it later makes it work.
  if (!FindData(name)) {
    Log::Once("skeleton-data:" + data_name_, "skeleton: no data \"" + data_name_ + "\"");
  }
}

bool SkeletonGraphic::HasAnimation(std::string_view animation) const {
  const SkeletonData* d = FindData(data_name_);
  return d && d->animations.find(animation) != d->animations.end();
}

void SkeletonGraphic::SetStartingAnimation(std::string name, bool loop) {
  starting_animation_ = std::move(name);
  starting_loop_ = loop;
}

// The pointer goes into tracks_, so it is invalid once a track is added. Creating track 3 on an
// empty graphic also makes empty tracks 0 to 2.
SkeletonGraphic::Track* SkeletonGraphic::TrackAt(int track, bool create) {
  if (track < 0) return nullptr;
  if (static_cast<size_t>(track) >= tracks_.size()) {
    if (!create) return nullptr;
    tracks_.resize(track + 1);
  }
  return &tracks_[track];
}

TrackEntryPtr SkeletonGraphic::MakeEntry(int track, std::string_view animation, bool loop) {
  const SkeletonData* d = FindData(data_name_);
  auto it = d ? d->animations.find(animation) : decltype(d->animations.end()){};
  // A negative track is refused here too, which is why SetAnimation and AddAnimation use TrackAt's
  // result without a null check.
  if (!d || it == d->animations.end() || track < 0) {
    Log::Once(
        "skeleton-anim:" + data_name_ + "/" + std::string(animation),
        "skeleton: \"" + data_name_ + "\" has no animation \"" + std::string(animation) + "\"");
    return nullptr;
  }
  auto e = std::make_shared<SkeletonTrackEntry>();
  e->animation_ = std::string(animation);
  e->track_ = track;
  e->loop_ = loop;
  e->duration_ = it->second.duration;
  e->events_ = it->second.events;
  return e;
}

TrackEntryPtr SkeletonGraphic::SetAnimation(int track, std::string_view animation, bool loop) {
  TrackEntryPtr e = MakeEntry(track, animation, loop);
  if (!e) return nullptr;
  Track* t = TrackAt(track, true);
  for (auto& q : t->queue) q->ended_ = true;  // never started: no callbacks
  t->queue.clear();
  // The new entry is in place before End runs callbacks, so an end callback sees it as current.
  // Its Start waits for the next advance, which gives the caller time to attach callbacks to the
  // returned entry.
  TrackEntryPtr old = std::exchange(t->current, e);
  if (old) End(old);
  return e;
}

TrackEntryPtr SkeletonGraphic::AddAnimation(int track, std::string_view animation, bool loop,
                                            float delay) {
  TrackEntryPtr e = MakeEntry(track, animation, loop);
  if (!e) return nullptr;
  Track* t = TrackAt(track, true);
  e->delay_ = delay;
  if (!t->current) {
    e->delay_left_ = std::max(delay, 0.f);
    t->current = e;
    return e;
  }
  e->from_end_ = delay <= 0;
  // Only the first queued entry has the current one as its predecessor. Later ones are resolved in
  // AdvanceTrack once they reach the front.
  if (t->queue.empty()) ResolveStart(*t->current, *e);
  t->queue.push_back(e);
  return e;
}

// Turns the delay into a point on the previous entry's track time, so that entry's time scale also
// stretches the wait. Example: a loop of 2 s at track time 3.5 next ends at 2 * (1 + 1) = 4, so a
// delay of -0.5 gives 3.5.
void SkeletonGraphic::ResolveStart(const SkeletonTrackEntry& previous,
                                   SkeletonTrackEntry& next) const {
  next.start_after_known_ = true;
  if (!next.from_end_) {
    next.start_after_ = next.delay_;
    return;
  }
  const float d = previous.duration_;
  float end;
  if (d <= 0) {
    end = previous.track_time_;
  } else if (previous.loop_) {
    end = d * (1 + std::floor(previous.track_time_ / d));
  } else {
    // A finished entry that is holding its last frame counts as ending now, not at its past end.
    end = std::max(d, previous.track_time_);
  }
  next.start_after_ = std::max(0.f, end + next.delay_);
}

TrackEntryPtr SkeletonGraphic::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[track].current;
}

std::string SkeletonGraphic::currentAnimation(int track) const {
  TrackEntryPtr e = GetCurrent(track);
  return e ? e->animation_ : std::string();
}

int SkeletonGraphic::queuedCount(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return 0;
  return static_cast<int>(tracks_[track].queue.size());
}

void SkeletonGraphic::ClearTrack(int track) {
  Track* t = TrackAt(track, false);
  if (!t) return;
  for (auto& q : t->queue) q->ended_ = true;
  t->queue.clear();
  if (TrackEntryPtr old = std::exchange(t->current, nullptr)) End(old);
}

void SkeletonGraphic::ClearTracks() {
  // Uses an index and reads the size again each time, since an end callback may add a track and
  // reallocate tracks_.
  for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

void SkeletonGraphic::ClearListeners() {
  on_start_.clear();
  on_complete_.clear();
  on_end_.clear();
  on_event_.clear();
}

void SkeletonGraphic::End(const TrackEntryPtr& entry) {
  // Keeps End from being reported twice for one entry.
  if (entry->ended_) return;
  entry->ended_ = true;
  Dispatch(Call::kEnd, entry);
}

// Only the outermost call drains the list; a call made from inside a callback adds its happening
// and returns before anyone has heard it. If onComplete calls SetAnimation, the old entry's End is
// queued and goes out after all listeners have heard Complete.
void SkeletonGraphic::Dispatch(Call call, const TrackEntryPtr& entry, const std::string& event) {
  pending_.push_back({call, entry, event});
  if (dispatching_) return;
  dispatching_ = true;
  Ref<SkeletonGraphic> self(this);
  for (size_t i = 0; i < pending_.size(); ++i) {
    const Pending p = pending_[i];  // a copy: callbacks may add more
    SkeletonTrackEntry& e = *p.entry;
    // Stops as soon as a callback destroys the graphic; listener lists are copied so that a
    // callback may add listeners.
    auto run = [&](const auto& own, const auto& listeners, const char* what, auto&&... args) {
      SafeCall(own, what, e, args...);
      if (!self.alive()) return;
      for (auto& fn : std::vector(listeners)) {
        SafeCall(fn, what, e, args...);
        if (!self.alive()) return;
      }
    };
    switch (p.call) {
      case Call::kStart:
        run(e.onStart, on_start_, "start");
        break;
      case Call::kComplete:
        run(e.onComplete, on_complete_, "complete");
        break;
      case Call::kEnd:
        run(e.onEnd, on_end_, "end");
        break;
      case Call::kEvent:
        run(e.onEvent, on_event_, "event", p.event);
        break;
    }
    if (!self.alive()) return;  // destroyed by a callback: nothing of this is left to touch
  }
  pending_.clear();
  dispatching_ = false;
}

bool SkeletonGraphic::PlaySpan(int index, const TrackEntryPtr& e, float from, float to) {
  Ref<SkeletonGraphic> self(this);
  auto still = [&] {
    return self.alive() && static_cast<size_t>(index) < tracks_.size() &&
           tracks_[index].current == e;
  };
  // Spans exclude their start and include their end, so an event on the border of two updates
  // fires once. The first span includes its start as well, or events at time 0 would be lost.
  const bool include_from = !e->played_;
  e->played_ = true;
  auto in_span = [&](double t) { return (t > from || (include_from && t >= from)) && t <= to; };
  const float d = e->duration_;
  // Without a length there are no loops to count and d cannot be a divisor, so the events and
  // Complete fire a single time, even for a looping entry.
  if (d <= 0) {
    if (e->completed_loops_ == 0) {
      for (const SkeletonEvent& ev : e->events_) {
        Dispatch(Call::kEvent, e, ev.name);
        if (!still()) return false;
      }
      e->completed_loops_ = 1;
      Dispatch(Call::kComplete, e);
      if (!still()) return false;
    }
    return true;
  }
  if (e->loop_) {
    // Visits each loop the span touches. With d = 1, from 0.5 to 2.25 gives k = 0 to 2: loops 0
    // and 1 complete at 1 and 2, and loop 2 fires its events up to 2.25. Events at a loop's end
    // come before its Complete, and events at 0 of the next loop after it.
    const long first = std::max(0L, static_cast<long>(std::floor(from / d)));
    const long last = static_cast<long>(std::floor(to / d));
    for (long k = first; k <= last; ++k) {
      for (const SkeletonEvent& ev : e->events_) {
        const double t = static_cast<double>(k) * d + std::clamp(ev.time, 0.f, d);
        if (!in_span(t)) continue;
        Dispatch(Call::kEvent, e, ev.name);
        if (!still()) return false;
      }
      const double loop_end = static_cast<double>(k + 1) * d;
      if (loop_end > from && loop_end <= to) {
        ++e->completed_loops_;
        Dispatch(Call::kComplete, e);
        if (!still()) return false;
      }
    }
    return true;
  }
  for (const SkeletonEvent& ev : e->events_) {
    if (!in_span(std::clamp(ev.time, 0.f, d))) continue;
    Dispatch(Call::kEvent, e, ev.name);
    if (!still()) return false;
  }
  // The track time goes on growing past the end, so the count is what stops a second Complete.
  if (e->completed_loops_ == 0 && to >= d) {
    e->completed_loops_ = 1;
    Dispatch(Call::kComplete, e);
    if (!still()) return false;
  }
  return true;
}

bool SkeletonGraphic::AdvanceTrack(int index, float dt) {
  Ref<SkeletonGraphic> self(this);
  float remaining = dt;
  // One long update can run through several queued entries. When the bound is reached, the time
  // left is dropped and the new current entry starts on the next update.
  for (int handover = 0; handover <= kMaxHandovers; ++handover) {
    if (!self.alive() || static_cast<size_t>(index) >= tracks_.size()) return false;
    TrackEntryPtr e = tracks_[index].current;
    if (!e) return true;
    // Start is sent before the delay is counted down, so it does not wait for the delay to pass.
    if (!e->started_) {
      e->started_ = true;
      Dispatch(Call::kStart, e);
      if (!self.alive() || tracks_[index].current != e) return false;
    }
    float step = remaining * e->time_scale_;
    if (e->delay_left_ > 0) {
      // The delay uses up the step first: a delay of 0.3 and a step of 0.5 leave 0.2 to play.
      const float take = std::min(step, e->delay_left_);
      e->delay_left_ -= take;
      step -= take;
      if (e->delay_left_ > 0) return true;
    }
    Track& t = tracks_[index];
    TrackEntryPtr next = t.queue.empty() ? nullptr : t.queue.front();
    if (next && !next->start_after_known_) ResolveStart(*e, *next);
    const float from = e->track_time_;
    const float to = from + step;
    // A start time already behind the entry means handing over at once, without moving time
    // backwards.
    const float threshold =
        next ? std::max(next->start_after_, from) : std::numeric_limits<float>::infinity();
    // Playing stops at the handover. From 0.9 with a step of 0.3 and a next entry due at 1.0, this
    // entry plays to 1.0 and the other 0.2 goes to the next one.
    const float cut = std::min(to, threshold);
    // Set before PlaySpan so that callbacks read the advanced time.
    e->track_time_ = cut;
    if (!PlaySpan(index, e, from, cut)) return false;
    if (!next || to < threshold) {
      e->track_time_ = to;
      return true;
    }
    // Hand over to the queued entry; it gets the rest of this update.
    Track& t2 = tracks_[index];
    // Callbacks may have changed the queue or reallocated tracks_, hence the fresh reference and
    // this check.
    if (t2.queue.empty() || t2.queue.front() != next) return false;
    t2.queue.erase(t2.queue.begin());
    t2.current = next;
    // Converts the leftover from this entry's time back to the graphic's: 0.4 at an entry scale of
    // 2 is 0.2. The next entry then applies its own scale.
    remaining = e->time_scale_ > 0 ? (to - cut) / e->time_scale_ : 0;
    End(e);
  }
  return true;
}

void SkeletonGraphic::Advance(float dt) {
  // Also rejects NaN. A dt of 0 is valid and still fires Start and, when no delay is pending,
  // events at time 0.
  if (!(dt >= 0)) return;
  Ref<SkeletonGraphic> self(this);
  const float scaled = dt * time_scale_;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    // The result is ignored because a change to one track must not hold up the others; only
    // destruction ends the loop.
    AdvanceTrack(static_cast<int>(i), scaled);
    if (!self.alive()) return;
  }
}

void SkeletonGraphic::Update() { Advance(Time::deltaTime()); }

void SkeletonGraphic::OnEnable() {
  // Enabling again does not restart playback. On the first enable, a starting animation replaces
  // whatever was already set on track 0.
  if (started_once_) return;
  started_once_ = true;
  if (!starting_animation_.empty()) SetAnimation(0, starting_animation_, starting_loop_);
}

// Marks entries ended without calling End, so no callback runs during destruction while holders of
// an entry still see HasEnded.
void SkeletonGraphic::OnDestroy() {
  for (Track& t : tracks_) {
    if (t.current) t.current->ended_ = true;
    for (auto& q : t.queue) q->ended_ = true;
  }
  tracks_.clear();
}

std::unique_ptr<Component> SkeletonGraphic::Clone() const {
  auto copy = std::make_unique<SkeletonGraphic>(*this);
  // The copied tracks point to the same entries as the original, and both graphics would advance
  // them. Resetting started_once_ lets the copy play its own starting animation.
  copy->tracks_.clear();
  copy->started_once_ = false;
  copy->ClearListeners();
  return copy;
}

void SkeletonGraphic::OnDraw(UiDrawContext& ctx, Color color) {
  const SkeletonData* d = FindData(data_name_);
  if (!d || d->sprite.empty() || !ctx.sink) return;
  auto sprite = SpriteCache::GetOrEmpty(d->sprite);
  ImageDraw cmd;
  ctx.PlaceImage(DrawRect(), cmd);
  // The command holds a raw pointer, so the local sprite must stay in scope until DrawImage
  // returns.
  cmd.sprite = sprite.get();
  cmd.color = color;
  cmd.color.a *= ctx.alpha;
  ctx.sink->DrawImage(cmd);
}

}  // namespace qv
