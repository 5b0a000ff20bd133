// The physics step through our layer against raw Box2D, on the same scene in
// the same run. Each iteration builds both worlds afresh and runs one second
// of play (settling included); the counters give the cost of one step and
// our overhead as a ratio.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

#include "engine/core/context.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

namespace {

using engine::Vec2;

constexpr float kStep = 0.02f;
constexpr int kStepsPerRun = 50;

struct Plate {
  Vec2 position;
  Vec2 size;
  std::vector<Vec2> pins;  // hinge anchors to the world, plate-local
};

/// 30 plates held by 3 screws each, a board's worth.
std::vector<Plate> ThreePinPlates() {
  std::vector<Plate> plates;
  for (int i = 0; i < 30; ++i)
    plates.push_back({{float(i % 6) * 3.f, float(i / 6) * 2.f}, {2.5f, 1.2f}, {{-1, 0}, {1, 0}, {0, 0.4f}}});
  return plates;
}

/// 200 plates swinging on one screw each, close enough to knock into each other.
std::vector<Plate> SwingingPlates() {
  std::vector<Plate> plates;
  for (int i = 0; i < 200; ++i)
    plates.push_back({{float(i % 20) * 1.6f, float(i / 20) * 1.6f}, {2.f, 0.5f}, {{-0.9f, 0}}});
  return plates;
}

class RawWorld {
 public:
  explicit RawWorld(const std::vector<Plate>& plates) : world_(b2Vec2(0, -9.81f)) {
    b2BodyDef groundDef;
    b2Body* ground = world_.CreateBody(&groundDef);
    for (const Plate& p : plates) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(p.position.x, p.position.y);
      b2Body* body = world_.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(p.size.x / 2, p.size.y / 2);
      body->CreateFixture(&box, 1.f / (p.size.x * p.size.y));  // mass 1, as our bodies have
      for (Vec2 pin : p.pins) {
        b2RevoluteJointDef joint;
        joint.Initialize(ground, body, body->GetWorldPoint(b2Vec2(pin.x, pin.y)));
        world_.CreateJoint(&joint);
      }
    }
  }
  void Step() { world_.Step(kStep, 8, 3); }

 private:
  b2World world_;
};

class OurWorld {
 public:
  explicit OurWorld(const std::vector<Plate>& plates) : physics_(context_.AddSubsystem<engine::Physics2D>()) {
    for (const Plate& p : plates) {
      engine::GameObject& go = context_.CreateGameObject("plate");
      go.transform().SetPosition({p.position, 0});
      go.AddComponent<engine::Rigidbody2D>();
      go.AddComponent<engine::BoxCollider2D>().SetSize(p.size);
      for (Vec2 pin : p.pins) go.AddComponent<engine::HingeJoint2D>().SetAnchor(pin);
    }
  }
  void Step() { physics_.FixedStep(kStep); }

 private:
  engine::Context context_;
  engine::Physics2D& physics_;
};

template <class World>
double SecondsToRun(World& world) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kStepsPerRun; ++i) world.Step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void PhysicsStep(benchmark::State& state, std::vector<Plate> (*scene)()) {
  const std::vector<Plate> plates = scene();
  double raw = 0, ours = 0;
  for (auto _ : state) {
    RawWorld rawWorld(plates);
    OurWorld ourWorld(plates);
    const double rawSeconds = SecondsToRun(rawWorld);
    const double ourSeconds = SecondsToRun(ourWorld);
    raw += rawSeconds;
    ours += ourSeconds;
    state.SetIterationTime(ourSeconds);  // one second of play through our layer
  }
  const double steps = double(state.iterations()) * kStepsPerRun;
  state.counters["raw_us"] = raw / steps * 1e6;
  state.counters["ours_us"] = ours / steps * 1e6;
  state.counters["overhead_ratio"] = ours / raw;
}

BENCHMARK_CAPTURE(PhysicsStep, plates30_hinges3, &ThreePinPlates)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PhysicsStep, plates200, &SwingingPlates)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
