/*
 * Small helpers for skeleton figures and event timing: QueueState and ClearStates drive track 0 of
 * a figure, LockFigure builds the data such a figure plays, and IERegisterData delays a
 * subscription. A null figure or an empty callback is ignored.
 */
#include "game/elements/element_looks.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"

namespace game {

// The check looks only at the state playing now, so a state already waiting in the queue can be
// added a second time.
void QueueState(engine::SkeletonAnimation* figure, std::string_view state, bool unlessPlaying) {
  if (!figure) return;
  engine::AnimationState& tracks = figure->player().state;
  if (unlessPlaying)
    if (const engine::TrackEntry* now = tracks.GetCurrent(0); now && now->animation == state) return;
  tracks.AddAnimation(0, state, false, 0);
}

void ClearStates(engine::SkeletonAnimation* figure) {
  if (figure) figure->player().state.ClearTrack(0);
}

engine::Routine IERegisterData(std::function<void()> subscribe) {
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  if (subscribe) subscribe();
}

// Opening ends on the pose closing starts from (8 up, -35 degrees) and the reverse holds too, so
// one follows the other without a jump. Breaking starts from the closed pose and shrinks the
// shackle to a fifth.
std::shared_ptr<const engine::SkeletonData> LockFigure(std::string_view name, std::string_view open,
                                                       std::string_view close, std::string_view broken) {
  auto data = std::make_shared<engine::SkeletonData>();
  data->name = std::string(name);
  // A body and a shackle over it; the shackle swings up to open and drops off to break.
  data->bones = {{"body", "", {-14, 4}, 0, {1, 1}, 28}, {"shackle", "body", {6, 2}, 90, {1, 1}, 20}};
  data->skins = {"default"};
  auto pose = [](std::string_view state, float duration, std::vector<engine::BoneKey> keys) {
    engine::SkeletonAnimationDef def;
    def.name = std::string(state);
    def.duration = duration;
    def.timelines = {{"shackle", std::move(keys)}};
    return def;
  };
  data->animations = {
      pose(open, 0.2f, {{0, {0, 0}, 0, {1, 1}}, {0.2f, {0, 8}, -35, {1, 1}}}),
      pose(close, 0.2f, {{0, {0, 8}, -35, {1, 1}}, {0.2f, {0, 0}, 0, {1, 1}}}),
      pose(broken, 0.5f, {{0, {0, 0}, 0, {1, 1}}, {0.5f, {15, -30}, -120, {0.2f, 0.2f}}}),
  };
  return data;
}

}  // namespace game
