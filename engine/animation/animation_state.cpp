/*
 * Plays skeleton animations on numbered tracks and turns their times into a pose. SetAnimation and
 * AddAnimation build an entry through Make, and Start is the single place where a track's current
 * entry changes, so end and start events are raised there. Update moves time on, raises the events
 * it passes and takes the next queued entry when it is due. Apply changes no track: it reads the
 * times Update left, so call it after Update to show the new moment.
 */
#include "engine/animation/animation_state.h"

#include <cmath>

#include "engine/util/log.h"

namespace engine {

namespace {

// The key values of a timeline at a time (linear between keys, held past the ends).
BoneKey Sample(const BoneTimeline& timeline, float time) {
  // No keys give a default BoneKey. With keys at 1 and 3, time 1.5 gives t = 0.25. Keys must be in
  // time order, as the first pair that ends at or after the time is used.
  const auto& keys = timeline.keys;
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front();
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const BoneKey& a = keys[i];
    const BoneKey& b = keys[i + 1];
    if (time > b.time) continue;
    const float t = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1;
    return {time, Vec2::Lerp(a.position, b.position, t), mathf::Lerp(a.rotation, b.rotation, t),
            Vec2::Lerp(a.scale, b.scale, t)};
  }
  return keys.back();
}

// The entry's time within its animation: wrapped when looping, held at the end when not.
float LocalTime(const TrackEntry& e) {
  // A zero duration would make fmod return NaN. With duration 2 and trackTime 5, a looping entry
  // is at 1 and one that does not loop stays at 2.
  if (e.duration <= 0) return 0;
  return e.loop ? std::fmod(e.trackTime, e.duration) : std::min(e.trackTime, e.duration);
}

}  // namespace

std::unique_ptr<TrackEntry> AnimationState::Make(int track, std::string_view animation, bool loop) {
  const SkeletonAnimationDef* def = data_->FindAnimation(animation);
  if (!def) {
    log::Warning("Skeleton '{}' has no animation '{}'", data_->name, animation);
    return nullptr;
  }
  auto entry = std::make_unique<TrackEntry>();
  entry->track = track;
  entry->animation = def->name;
  entry->loop = loop;
  entry->duration = def->duration;
  return entry;
}

// Grows the list up to the index, which must not be negative; callers check that first. Entries
// are held by pointer, so a TrackEntry handed out earlier stays where it is when the list grows.
AnimationState::Track& AnimationState::TrackAt(int track) {
  if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<std::size_t>(track) + 1);
  return tracks_[static_cast<std::size_t>(track)];
}

void AnimationState::Start(Track& track, std::unique_ptr<TrackEntry> entry) {
  // Raised before the replacement, while the old entry still exists and is still the current one.
  // A null new entry leaves the track idle and raises no start.
  if (track.current) end.Invoke(*track.current);
  track.current = std::move(entry);
  track.waited = 0;
  if (track.current) start.Invoke(*track.current);
}

TrackEntry* AnimationState::SetAnimation(int trackIndex, std::string_view animation, bool loop) {
  auto entry = Make(trackIndex, animation, loop);
  if (!entry || trackIndex < 0) return nullptr;
  Track& track = TrackAt(trackIndex);
  // Cleared before Start, so an animation that a start handler queues is not dropped. A failed
  // call returns earlier and leaves the track as it was.
  track.queue.clear();
  Start(track, std::move(entry));
  return track.current.get();
}

TrackEntry* AnimationState::AddAnimation(int trackIndex, std::string_view animation, bool loop, float delay) {
  auto entry = Make(trackIndex, animation, loop);
  if (!entry || trackIndex < 0) return nullptr;
  entry->delay = delay;
  Track& track = TrackAt(trackIndex);
  // Starts at once only on an idle track with nothing queued and no delay to wait for. An idle
  // track with a positive delay counts it down in Update.
  if (!track.current && track.queue.empty() && delay <= 0) {
    Start(track, std::move(entry));
    return track.current.get();
  }
  track.queue.push_back(std::move(entry));
  return track.queue.back().get();
}

void AnimationState::ClearTrack(int trackIndex) {
  if (trackIndex < 0 || trackIndex >= static_cast<int>(tracks_.size())) return;
  Track& track = tracks_[static_cast<std::size_t>(trackIndex)];
  track.queue.clear();
  Start(track, nullptr);
}

void AnimationState::ClearTracks() {
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) {
  if (trackIndex < 0 || trackIndex >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[static_cast<std::size_t>(trackIndex)].current.get();
}

void AnimationState::Advance(TrackEntry& e, float dt) {
  const SkeletonAnimationDef* def = data_->FindAnimation(e.animation);
  const float before = e.trackTime;
  e.trackTime += dt;
  if (!def || e.duration <= 0) return;
  // Every pass crossed in this step: its events, then its completion.
  const int firstPass = static_cast<int>(std::floor(before / e.duration));
  // An entry that does not loop has just pass 0, so once its time reaches the duration, no later
  // step completes it again.
  const int lastPass = e.loop ? static_cast<int>(std::floor(e.trackTime / e.duration)) : 0;
  for (int pass = firstPass; pass <= lastPass; ++pass) {
    const float passStart = static_cast<float>(pass) * e.duration;
    for (const SkeletonEventDef& ev : def->events) {
      const float at = passStart + ev.time;
      // The step excludes its start and includes its end, so a moment on the border of two steps
      // is raised once. With duration 2 and a step from 1.5 to 4.5, an event at 0.5 is raised for
      // 2.5 and 4.5, and complete for 2 and 4.
      if (at > before && at <= e.trackTime) event.Invoke(e, ev.name);
    }
    const float passEnd = passStart + e.duration;
    if (passEnd > before && passEnd <= e.trackTime) complete.Invoke(e);
  }
}

void AnimationState::Update(float dt) {
  for (Track& track : tracks_) {
    if (!track.current) {
      if (track.queue.empty()) continue;
      track.waited += dt * timeScale;
      if (track.waited < track.queue.front()->delay) continue;
      auto next = std::move(track.queue.front());
      track.queue.pop_front();
      Start(track, std::move(next));
      continue;
    }
    TrackEntry& e = *track.current;
    Advance(e, dt * timeScale * e.timeScale);
    if (track.queue.empty()) continue;
    const TrackEntry& next = *track.queue.front();
    // A positive delay counts from the current entry's start; otherwise it counts from the end of
    // its first pass. With duration 2, a delay of -0.5 starts the next entry at 1.5, and 0 starts
    // it at 2.
    const float startAt = next.delay > 0 ? next.delay : e.duration + next.delay;
    if (e.trackTime < startAt) continue;
    auto entry = std::move(track.queue.front());
    track.queue.pop_front();
    Start(track, std::move(entry));
  }
}

void AnimationState::Apply(Skeleton& skeleton) const {
  skeleton.SetToSetupPose();
  for (const Track& track : tracks_) {
    if (!track.current) continue;
    const SkeletonAnimationDef* def = data_->FindAnimation(track.current->animation);
    if (!def) continue;
    const float time = LocalTime(*track.current);
    for (const BoneTimeline& timeline : def->timelines) {
      Bone* bone = skeleton.FindBone(timeline.bone);
      if (!bone) continue;
      const BoneKey k = Sample(timeline, time);
      // Keys are relative to the set-up pose: position and rotation are added, scale is
      // multiplied. Each track starts again from the set-up values, so a higher track replaces a
      // lower one on a shared bone: set-up rotation 30 with keys 15 and then 5 ends at 35, not 50.
      bone->position = bone->def->position + k.position;
      bone->rotation = bone->def->rotation + k.rotation;
      bone->scale = {bone->def->scale.x * k.scale.x, bone->def->scale.y * k.scale.y};
    }
  }
  skeleton.UpdateWorldTransform();
}

}  // namespace engine
