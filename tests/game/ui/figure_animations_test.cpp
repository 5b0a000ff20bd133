// The drawn figures and their animations: every part is a registered
// drawing, every looping animation closes on the pose it opens with, and
// every hand-over the screens play (a lift-off into its hover, a landing
// into standing) starts from the pose the one before it ends in, so no
// figure jumps.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/skeleton_data.h"
#include "engine/animation/skeleton_player.h"
#include "engine/render/sprite_registry.h"
#include "game/board/board_sprites.h"
#include "game/progression/zidud_skin_characters.h"
#include "game/ui/views/jetpack_figures.h"
#include "game/ui/views/race_ship_figure.h"

namespace game {
namespace {

using Skeleton = std::shared_ptr<const engine::SkeletonData>;

struct FigureCase {
  const char* name;
  std::function<Skeleton()> make;
  /// The animations played looping.
  std::vector<const char*> loops;
  /// Pairs (one-shot animation, the animation the screens play after it).
  std::vector<std::pair<const char*, const char*>> handOvers;
  /// Pairs of animations that must start on the same pose (one takes over from the other's loop).
  std::vector<std::pair<const char*, const char*>> sameStart;
};

std::vector<FigureCase> Figures() {
  namespace a = rider_animations;
  return {
      {"screw character", [] { return LoadZidudCharacter("ZidudSkin_3"); }, {"Idle", "Win"}, {{"Win", "Idle"}}, {}},
      {"race ship", RaceShipSkeleton, {"animation", "Idle"}, {{"Open", "Idle"}, {"Open", "animation"}}, {}},
      {"jetpack rocket", JetpackRocketSkeleton, {"Idle"}, {{"Start", "Idle"}, {"End", "Idle"}}, {}},
      {"jetpack rider",
       [] { return JetpackRiderSkeleton(sprites::kScrewHead); },
       {a::kIdle, a::kFlyIdle, a::kFailIdle},
       {{a::kFlyUp, a::kFlyIdle}, {a::kFlyDown, a::kIdle}, {a::kFail, a::kFailIdle}, {a::kFail, a::kFailDown},
        {a::kFailDown, a::kIdle}, {a::kClaim, a::kIdle}},
       {{a::kFlyIdle, a::kFlyDown}, {a::kFlyIdle, a::kFail}, {a::kFailIdle, a::kFailDown}, {a::kIdle, a::kFlyUp}}},
  };
}

// Every bone's place and turn with `animation` played for `seconds`.
std::vector<engine::Affine2> Pose(const Skeleton& data, const std::string& animation, float seconds) {
  engine::SkeletonPlayer player(data);
  player.state.SetAnimation(0, animation, false);
  player.Step(seconds);
  std::vector<engine::Affine2> pose;
  for (const engine::Bone& bone : player.skeleton.bones()) pose.push_back(bone.world);
  return pose;
}

void ExpectSamePose(const std::vector<engine::Affine2>& a, const std::vector<engine::Affine2>& b,
                    const std::string& what) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (auto [x, y] : {std::pair{a[i].a, b[i].a}, {a[i].b, b[i].b}, {a[i].c, b[i].c}, {a[i].d, b[i].d}})
      EXPECT_NEAR(x, y, 1e-3f) << what << ", bone " << i;
    EXPECT_NEAR(a[i].tx, b[i].tx, 1e-2f) << what << ", bone " << i;
    EXPECT_NEAR(a[i].ty, b[i].ty, 1e-2f) << what << ", bone " << i;
  }
}

class FigureAnimations : public ::testing::TestWithParam<FigureCase> {};

TEST_P(FigureAnimations, EveryPartIsDrawnAndNoHandOverJumps) {
  const FigureCase& figure = GetParam();
  const Skeleton data = figure.make();
  ASSERT_TRUE(data);
  engine::SpriteRegistry sprites;
  RegisterBoardSprites(sprites);
  RegisterZidudSkinSprites(sprites);
  RegisterRaceShipSprites(sprites);
  RegisterJetpackSprites(sprites);
  ASSERT_FALSE(data->attachments.empty());
  for (const engine::AttachmentDef& part : data->attachments)
    EXPECT_TRUE(sprites.Has(part.sprite)) << part.sprite << " on " << part.bone;

  for (const char* loop : figure.loops) {
    const engine::SkeletonAnimationDef* animation = data->FindAnimation(loop);
    ASSERT_TRUE(animation) << loop;
    ExpectSamePose(Pose(data, loop, animation->duration), Pose(data, loop, 0), std::string(loop) + " closes where it opens");
  }
  for (const auto& [from, to] : figure.handOvers) {
    const engine::SkeletonAnimationDef* first = data->FindAnimation(from);
    ASSERT_TRUE(first && data->FindAnimation(to)) << from << " / " << to;
    ExpectSamePose(Pose(data, from, first->duration + 0.5f), Pose(data, to, 0),
                   std::string(from) + " hands over to " + to);
  }
  for (const auto& [one, other] : figure.sameStart)
    ExpectSamePose(Pose(data, one, 0), Pose(data, other, 0), std::string(one) + " and " + other + " start alike");
}

INSTANTIATE_TEST_SUITE_P(Figures, FigureAnimations, ::testing::ValuesIn(Figures()),
                         [](const ::testing::TestParamInfo<FigureCase>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace game
