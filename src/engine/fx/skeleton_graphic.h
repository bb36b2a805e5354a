#pragma once
// Skeletal-animation stand-in for the UI: the playback state machine of a skeleton (tracks of
// animations with queues, loops, time scales and callbacks) without bones. It draws one picture
// per skeleton (the data's sprite, or nothing) into its rect, tinted by its colour, so fades work.
//
// Skeleton data is registered once at setup: a name, the animations with their durations and
// events, and the sprite:
//
//   SkeletonGraphic::RegisterData({"chest", {{"idle", {1.2f}}, {"open", {0.8f, {{0.5f,
//   "burst"}}}}},
//                                  "Sprites/chest"});
//   auto* g = obj->AddComponent<SkeletonGraphic>();
//   g->SetSkeletonData("chest");
//   g->SetAnimation(0, "open", false)->onComplete = [](SkeletonTrackEntry&) { ... };
//   g->AddAnimation(0, "idle", true, 0);
//
// Track rules:
//  - SetAnimation replaces the track's current entry (which ends) and drops its queue.
//  - AddAnimation queues after the last entry. A delay > 0 starts it that many seconds after the
//    previous entry started; a delay <= 0 starts it when the previous entry completes (its next
//    loop end if it loops) plus the delay. On an empty track it starts at once, waiting `delay`.
//  - Each update moves every current entry by dt x graphic time scale x entry time scale and fires,
//    in time order: Start (first update as current), the animation's events, Complete at the end of
//    every loop (once for a non-looping entry, which then holds its last frame), End when the entry
//    is replaced or cleared. Entry callbacks run before the graphic's listeners; what a callback
//    causes (ending the entry by setting another) is reported after that callback's happening.
// Data registrations are process-wide and survive Engine::Reset.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"

namespace qv {

struct SkeletonEvent {
  SkeletonEvent() = default;
  SkeletonEvent(float t, std::string n) : time(t), name(std::move(n)) {}
  float time = 0;
  std::string name;
};

struct SkeletonAnimation {
  SkeletonAnimation() = default;
  SkeletonAnimation(float d, std::vector<SkeletonEvent> e = {})  // NOLINT: a bare duration
      : duration(d), events(std::move(e)) {}
  float duration = 0;
  std::vector<SkeletonEvent> events;
};

struct SkeletonData {
  using Animations = std::map<std::string, SkeletonAnimation, std::less<>>;
  SkeletonData() = default;
  SkeletonData(std::string n, Animations a, std::string s = {})
      : name(std::move(n)), animations(std::move(a)), sprite(std::move(s)) {}
  std::string name;
  Animations animations;
  std::string sprite;  // resource path of the picture drawn for it ("" draws nothing)
};

class SkeletonTrackEntry {
 public:
  using Callback = std::function<void(SkeletonTrackEntry&)>;
  using EventCallback = std::function<void(SkeletonTrackEntry&, const std::string& event)>;

  const std::string& animation() const { return animation_; }
  int trackIndex() const { return track_; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float duration() const { return duration_; }
  float delay() const { return delay_; }
  // Seconds played (across loops), not counting the delay.
  float trackTime() const { return track_time_; }
  float timeScale() const { return time_scale_; }
  void SetTimeScale(float s) { time_scale_ = s < 0 ? 0 : s; }
  // Completed at least one loop.
  bool IsComplete() const { return completed_loops_ > 0; }
  int completedLoops() const { return completed_loops_; }
  // Replaced, cleared or the graphic is gone.
  bool HasEnded() const { return ended_; }

  Callback onStart, onComplete, onEnd;
  EventCallback onEvent;

 private:
  friend class SkeletonGraphic;
  std::string animation_;
  int track_ = 0;
  bool loop_ = false;
  float duration_ = 0;
  float delay_ = 0;
  float delay_left_ = 0;   // while current: waiting before the time starts
  float start_after_ = 0;  // while queued: the previous entry's track time that starts it
  bool start_after_known_ = false;
  bool from_end_ = false;  // queued with delay <= 0: measured from the previous entry's end
  float track_time_ = 0;
  float time_scale_ = 1;
  int completed_loops_ = 0;
  bool started_ = false;
  bool played_ = false;  // some time has been played (events at 0 fire once)
  bool ended_ = false;
  std::vector<SkeletonEvent> events_;
};

using TrackEntryPtr = std::shared_ptr<SkeletonTrackEntry>;

class SkeletonGraphic : public Graphic {
 public:
  static void RegisterData(SkeletonData data);
  static const SkeletonData* FindData(std::string_view name);

  // Unknown names log once and leave a skeleton without animations. Clears every track.
  void SetSkeletonData(std::string_view name);
  const std::string& skeletonDataName() const { return data_name_; }
  bool HasAnimation(std::string_view animation) const;
  // Played on the first enable (and by copies): what a builder sets on a template.
  void SetStartingAnimation(std::string name, bool loop);

  // nullptr (and a log line) for an animation the skeleton does not have.
  TrackEntryPtr SetAnimation(int track, std::string_view animation, bool loop);
  TrackEntryPtr AddAnimation(int track, std::string_view animation, bool loop, float delay);
  TrackEntryPtr GetCurrent(int track) const;
  // Name of the current animation of a track, "" when none.
  std::string currentAnimation(int track = 0) const;
  int queuedCount(int track) const;
  void ClearTrack(int track);
  void ClearTracks();

  float timeScale() const { return time_scale_; }
  void SetTimeScale(float s) { time_scale_ = s < 0 ? 0 : s; }

  void AddStartListener(SkeletonTrackEntry::Callback fn) { on_start_.push_back(std::move(fn)); }
  void AddCompleteListener(SkeletonTrackEntry::Callback fn) {
    on_complete_.push_back(std::move(fn));
  }
  void AddEndListener(SkeletonTrackEntry::Callback fn) { on_end_.push_back(std::move(fn)); }
  void AddEventListener(SkeletonTrackEntry::EventCallback fn) {
    on_event_.push_back(std::move(fn));
  }
  void ClearListeners();

  // Advances every track by `dt` seconds (before time scales), as Update does.
  void Advance(float dt);

  std::unique_ptr<Component> Clone() const override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

 protected:
  void OnDraw(UiDrawContext& ctx, Color color) override;

 private:
  struct Track {
    TrackEntryPtr current;
    std::vector<TrackEntryPtr> queue;
  };
  TrackEntryPtr MakeEntry(int track, std::string_view animation, bool loop);
  Track* TrackAt(int track, bool create);
  void ResolveStart(const SkeletonTrackEntry& previous, SkeletonTrackEntry& next) const;
  // Returns false when a callback changed the track or destroyed the graphic.
  bool AdvanceTrack(int index, float dt);
  // Plays [from, to] of the entry; false when a callback changed the track or destroyed this.
  bool PlaySpan(int index, const TrackEntryPtr& e, float from, float to);
  enum class Call { kStart, kComplete, kEnd, kEvent };
  void End(const TrackEntryPtr& entry);
  // Runs the callbacks of one happening: the entry's, then the listeners'. Happenings caused by a
  // callback wait until the current one has reached every listener.
  void Dispatch(Call call, const TrackEntryPtr& entry, const std::string& event = {});

  std::string data_name_;
  std::string starting_animation_;
  bool starting_loop_ = false;
  bool started_once_ = false;
  float time_scale_ = 1;
  std::vector<Track> tracks_;
  std::vector<SkeletonTrackEntry::Callback> on_start_, on_complete_, on_end_;
  std::vector<SkeletonTrackEntry::EventCallback> on_event_;
  struct Pending {
    Call call;
    TrackEntryPtr entry;
    std::string event;
  };
  std::vector<Pending> pending_;
  bool dispatching_ = false;
};

}  // namespace qv
