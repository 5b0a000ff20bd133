/*
 * Turns the states of a controller into tween sequences, one playing at a time. Play looks a state
 * up and Enter replaces the running sequence with one built from the state's clip. Triggers wait
 * in a set until TakeTransition finds a transition that fits the current state; it is tried when a
 * trigger is set and again after each Enter. Enabling and disabling resume and pause the sequence,
 * and destruction kills it.
 */
#include "engine/animation/animator.h"

#include <cmath>

#include "engine/core/context.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/util/log.h"

namespace engine {

namespace {

// Sets one property of an object; nothing once it is gone.
void SetProperty(const Ref<GameObject>& target, AnimatedProperty property, float v) {
  GameObject* go = target.get();
  if (!go) return;
  Transform& t = go->transform();
  // The current values are read on each call so that the other axes are kept. Separate tracks for
  // x and y can then run together on one object.
  const Vec3 p = t.localPosition(), s = t.localScale();
  switch (property) {
    case AnimatedProperty::kPositionX: t.SetLocalPosition({v, p.y, p.z}); break;
    case AnimatedProperty::kPositionY: t.SetLocalPosition({p.x, v, p.z}); break;
    case AnimatedProperty::kScale: t.SetLocalScale({v, v, s.z}); break;
    case AnimatedProperty::kScaleX: t.SetLocalScale({v, s.y, s.z}); break;
    case AnimatedProperty::kScaleY: t.SetLocalScale({s.x, v, s.z}); break;
    case AnimatedProperty::kRotation: t.SetLocalRotation(v); break;
    case AnimatedProperty::kAlpha:
      if (auto* group = go->GetComponent<CanvasGroup>()) group->alpha = v;
      else if (auto* graphic = go->GetComponent<Graphic>()) graphic->color.a = v;
      break;
  }
}

}  // namespace

void Animator::Play(std::string_view state) {
  const AnimatorState* found = controller ? controller->FindState(state) : nullptr;
  if (!found) {
    log::Warning("Animator on '{}' has no state '{}'", name(), state);
    return;
  }
  Enter(*found);
}

void Animator::Enter(const AnimatorState& state) {
  // Ends the old clip first, or its tweens would go on writing the same properties as the new
  // ones.
  playing_.Kill();
  state_ = state.name;
  TweenManager& tweens = context().tweens();
  Sequence sequence = tweens.CreateSequence();
  const AnimationClip& clip = state.clip;
  for (const AnimationTrack& track : clip.tracks) {
    Transform* found = track.path.empty() ? &transform() : transform().Find(track.path);
    if (!found || track.keys.empty()) {
      if (!found) log::Warning("Animator on '{}': state '{}' has no object at '{}'", name(), state.name, track.path);
      continue;
    }
    const Ref<GameObject> target(&found->gameObject());
    const AnimatedProperty property = track.property;
    SetProperty(target, property, track.keys.front().value);  // the clip's first frame shows at once
    // A track with one key makes no tween and just holds the value set above.
    for (std::size_t i = 0; i + 1 < track.keys.size(); ++i) {
      const Keyframe& a = track.keys[i];
      const Keyframe& b = track.keys[i + 1];
      Tween step = tweens.Float(a.value, b.value, b.time - a.time,
                                [target, property](float v) { SetProperty(target, property, v); });
      sequence.Insert(a.time, step.SetEase(track.ease));
    }
  }
  for (const AnimationEvent& e : clip.events)
    sequence.InsertCallback(e.time, [this, eventName = e.name] { clipEvent.Invoke(eventName); });
  // Pads the sequence to the clip's full length. A clip whose one key is at 1 second has no tween,
  // yet must last that second before it loops or moves on.
  if (sequence.Duration(false) < clip.length()) sequence.AppendInterval(clip.length() - sequence.Duration(false));
  sequence.SetTarget(gameObject()).SetUpdate(unscaledTime);
  if (clip.loop) sequence.SetLoops(-1);
  else if (!state.next.empty())
    sequence.OnComplete([this, next = state.next] { Play(next); });
  playing_ = sequence;
  if (!isActiveAndEnabled()) playing_.Pause();
  // Must come last: a trigger kept from earlier may enter another state here, and that nested
  // Enter has to find this sequence in playing_ to kill it.
  TakeTransition();
}

void Animator::SetTrigger(std::string_view trigger) {
  triggers_.insert(std::string(trigger));
  TakeTransition();
}

bool Animator::TakeTransition() {
  if (!controller) return false;
  for (const AnimatorTransition& t : controller->transitions) {
    if (!t.from.empty() && t.from != state_) continue;
    const auto kept = triggers_.find(t.trigger);
    if (kept == triggers_.end()) continue;
    // Used up before Play, because Play leads back here through Enter and could otherwise take the
    // same trigger again. The first fitting transition in the controller's order wins.
    triggers_.erase(kept);
    Play(t.to);
    return true;
  }
  return false;
}

float Animator::currentTime() const {
  if (!playing_.IsActive()) return 0;
  const float length = playing_.Duration(false);
  const float elapsed = playing_.Elapsed();
  // With a clip of 2 seconds and 5 elapsed, this gives 1.
  return length > 0 ? std::fmod(elapsed, length) : 0;
}

// Matches the clip's own name, which may differ from the name of its state.
float Animator::GetClipLength(std::string_view clip) const {
  if (!controller) return 0;
  for (const AnimatorState& s : controller->states)
    if (s.clip.name == clip) return s.clip.length();
  return 0;
}

void Animator::OnEnable() {
  if (started_) {
    playing_.Play();
    return;
  }
  started_ = true;
  if (controller && !controller->defaultState.empty()) Play(controller->defaultState);
}

void Animator::OnDisable() { playing_.Pause(); }

// The sequence's callbacks hold this animator's pointer, so they must not run after it is gone.
void Animator::OnDestroy() { playing_.Kill(); }

}  // namespace engine
