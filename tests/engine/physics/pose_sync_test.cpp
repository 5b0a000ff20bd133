// A body's pose written back from the simulation needs no check of its own; anything the
// game writes afterwards, and any body carried along by an outer body's write-back, still
// reaches the simulation before the next step and the next query.

#include <functional>
#include <iterator>
#include <vector>

#include "tests/engine/physics/physics_test_scene.h"

namespace nembrix::testing {
namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;

bool Near(Vec2 a, Vec2 b) { return (a - b).Length() < 1e-3f; }

class PoseSync : public PhysicsScene {
 protected:
  PoseSync() {
    physics().SetGravity({0, 0});
    holder = &Object("holder", {0, 0});
    ball = &ctx().CreateGameObject("ball", &holder->transform());
    body = &Body(*ball, RigidbodyType2D::Dynamic);
    Circle(*ball, 0.5f);
    body->SetVelocity({1, 0});
    t.step(3);  // moving, so each step writes its pose back
  }
  // The ball's collider answers a query where its transform now is.
  bool FoundAt(Vec2 point) {
    for (engine::Collider2D* c : physics().OverlapPointAll(point))
      if (&c->gameObject() == ball) return true;
    return false;
  }

 public:
  GameObject& StaticBox(GameObject& go) {
    Body(go, RigidbodyType2D::Static);
    Box(go, {0.5f, 0.5f});
    return go;
  }

  GameObject* holder = nullptr;
  GameObject* ball = nullptr;
  Rigidbody2D* body = nullptr;
  using PhysicsScene::Object;
  using PhysicsScene::ctx;
  using PhysicsScene::t;
};

struct GameWrite {
  const char* name;
  std::function<void(PoseSync&)> apply;
};

const GameWrite kGameWrites[] = {
    {"OwnPositionWritten", [](PoseSync& s) { s.ball->transform().SetPosition({5, 3, 0}); }},
    {"OwnTurnWritten", [](PoseSync& s) { s.ball->transform().SetRotation(45); }},
    {"HolderMoved", [](PoseSync& s) { s.holder->transform().SetPosition({-4, 2, 0}); }},
    {"HolderTurned", [](PoseSync& s) { s.holder->transform().SetRotation(90); }},
    {"MovedUnderAnotherObject",
     [](PoseSync& s) {
       GameObject& moved = s.ctx().CreateGameObject("elsewhere");
       moved.transform().SetPosition({0, -6, 0});
       s.ball->transform().SetParent(&moved.transform(), false);
     }},
};

class EveryGameWrite : public PoseSync, public ::testing::WithParamInterface<int> {};

TEST_P(EveryGameWrite, ReachesTheBodyAfterTheWriteBack) {
  const GameWrite& write = kGameWrites[GetParam()];
  t.step();  // a step's write-back, then the game's own write in the same frame
  write.apply(*this);
  const Vec2 at = ball->transform().position().xy();
  const float turn = ball->transform().rotation();
  EXPECT_TRUE(FoundAt(at)) << "a query right after the write";
  EXPECT_TRUE(Near(body->position(), at));
  EXPECT_NEAR(body->rotation(), turn, 1e-3f);
  t.step(2);
  const Vec2 later = ball->transform().position().xy();
  EXPECT_GT(later.x, at.x) << "and it moves on from there";
  EXPECT_LT(later.x, at.x + 0.2f);
  EXPECT_TRUE(FoundAt(later));
}

INSTANTIATE_TEST_SUITE_P(Writes, EveryGameWrite, ::testing::Range(0, static_cast<int>(std::size(kGameWrites))),
                         [](const ::testing::TestParamInfo<int>& info) { return kGameWrites[info.param].name; });

// A static body inside a moving one is carried by the outer body's write-back alone: its
// own simulated pose must follow, however it came to be inside.
struct Nesting {
  const char* name;
  // The inner object, with its static body, inside a moving body.
  std::function<GameObject&(PoseSync&)> build;
};

const Nesting kNestings[] = {
    {"BuiltInside",
     [](PoseSync& s) -> GameObject& {
       GameObject& inner = s.ctx().CreateGameObject("inner", &s.ball->transform());
       inner.transform().SetLocalPosition({0, 2, 0});
       return s.StaticBox(inner);
     }},
    {"MovedInside",
     [](PoseSync& s) -> GameObject& {
       GameObject& inner = s.StaticBox(s.Object("inner", {0, 5}));
       s.t.step(2);
       inner.transform().SetParent(&s.ball->transform(), true);
       return inner;
     }},
    {"BodyAddedAbove",
     [](PoseSync& s) -> GameObject& {
       GameObject& carrier = s.Object("carrier", {0, 5});
       GameObject& inner = s.StaticBox(s.ctx().CreateGameObject("inner", &carrier.transform()));
       s.t.step(2);
       auto& outer = carrier.AddComponent<Rigidbody2D>();
       outer.SetBodyType(RigidbodyType2D::Kinematic);
       outer.SetVelocity({1, 0});
       return inner;
     }},
};

class EveryNesting : public PoseSync, public ::testing::WithParamInterface<int> {};

TEST_P(EveryNesting, AnInnerBodyFollowsTheOuterBodysWriteBack) {
  GameObject& inner = kNestings[GetParam()].build(*this);
  const Vec2 start = inner.transform().position().xy();
  t.step(30);
  const Vec2 at = inner.transform().position().xy();
  EXPECT_GT(at.x, start.x + 0.3f) << "carried along";
  const std::vector<engine::Collider2D*> found = physics().OverlapPointAll(at);
  ASSERT_EQ(found.size(), 1u) << "its box is where its transform is";
  EXPECT_EQ(&found[0]->gameObject(), &inner);
  EXPECT_TRUE(Near(inner.GetComponent<Rigidbody2D>()->position(), at));
}

INSTANTIATE_TEST_SUITE_P(Nestings, EveryNesting, ::testing::Range(0, static_cast<int>(std::size(kNestings))),
                         [](const ::testing::TestParamInfo<int>& info) { return kNestings[info.param].name; });

}  // namespace
}  // namespace nembrix::testing
