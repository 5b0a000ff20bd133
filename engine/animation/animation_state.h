#pragma once
// What a skeleton plays: tracks, each with a current animation and a queue.
// An animation is set (replacing the track's now) or queued with a loop flag
// and a delay; the state raises start, complete (each pass), end and the
// animations' named events, and poses the skeleton.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/skeleton.h"
#include "engine/util/event.h"

namespace engine {

struct TrackEntry {
  int track = 0;
  std::string animation;
  bool loop = false;
  /// Seconds before it starts: after the start of the one before it, or (0 and below)
  /// from the end of that one's pass.
  float delay = 0;
  /// Seconds played.
  float trackTime = 0;
  /// Multiplies the state's time scale for this entry.
  float timeScale = 1;
  /// Seconds of one pass.
  float duration = 0;
};

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

  /// Multiplies every track's time.
  float timeScale = 1;

  /// Raised when an entry starts, completes a pass, ends (replaced or cleared), and at its events.
  Event<const TrackEntry&> start;
  Event<const TrackEntry&> complete;
  Event<const TrackEntry&> end;
  Event<const TrackEntry&, const std::string&> event;

  /// Plays an animation on a track now, dropping what the track played and queued; null for an unknown name.
  TrackEntry* SetAnimation(int track, std::string_view animation, bool loop);
  /// Queues an animation after the track's last one; null for an unknown name.
  TrackEntry* AddAnimation(int track, std::string_view animation, bool loop, float delay);
  /// Stops a track and drops its queue.
  void ClearTrack(int track);
  void ClearTracks();
  /// The track's playing entry, or null.
  TrackEntry* GetCurrent(int track);

  /// Advances every track by `dt` seconds (times the time scales).
  void Update(float dt);
  /// Poses the skeleton from its set-up pose and the tracks, lowest track first.
  void Apply(Skeleton& skeleton) const;

 private:
  struct Track {
    std::unique_ptr<TrackEntry> current;
    std::deque<std::unique_ptr<TrackEntry>> queue;
    float waited = 0;  // time toward the first queued entry when nothing plays
  };

  std::unique_ptr<TrackEntry> Make(int track, std::string_view animation, bool loop);
  Track& TrackAt(int track);
  void Start(Track& track, std::unique_ptr<TrackEntry> entry);
  void Advance(TrackEntry& entry, float dt);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
};

}  // namespace engine
