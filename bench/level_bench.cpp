// The largest shipped level: building both of its steps, and the cost of a
// frame of its board while every plate falls, against raw Box2D stepping a
// copy of the same world. Aims: both steps built in under 5 ms, a headless frame under
// 2 ms, our frame within 1.2x of the raw step. And a headless start up to the
// built board (aim: under 150 ms).

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <map>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/game_app.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/internal/convex_decomposition.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/scene_manager.h"
#include "game/board/iron.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_manager.h"
#include "game/ui/game_scene.h"

namespace {

constexpr int kLargest = 11;
constexpr int kFallFrames = 60;

struct Board {
  explicit Board(nembrix::RenderTarget render = nembrix::RenderTarget::kNone) {
    dir = std::filesystem::temp_directory_path() / ("nembrix-bench-" + std::to_string(::getpid()));
    nembrix::GameAppOptions options;
    options.headless = true;
    options.dataDir = dir;
    options.render = render;
    game = std::make_unique<nembrix::GameApp>(std::move(options));
    game->context().scenes().Register("Game", game::BuildGameScene);
    game->context().scenes().LoadScene("Game");
    game->app().Frame();
  }
  ~Board() {
    game.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Frames from the request to the ready step; the frame cost of the build itself.
  double BuildSeconds(int step) {
    auto& builder = *game::CreateLevelManager::instance;
    builder.DespamAllItem();
    game->app().Frame();
    double spent = 0;
    bool done = false;
    // As the level manager takes a built root.
    builder.CreateNewLevel(kLargest, step, [](game::Level* level) {
      if (!level) return;
      game::LevelManager::instance->currentLevel = level;
      level->OnInit();
    });
    while (!done) {
      const auto start = std::chrono::steady_clock::now();
      game->app().Frame();
      spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      done = game::CreateLevelManager::StepReady();
    }
    return spent;
  }
  std::filesystem::path dir;
  std::unique_ptr<nembrix::GameApp> game;
};

// A headless start as the program makes it (the mixer on SDL's dummy driver, the start-up
// on its local defaults) up to the first level's board, ready to play.
void BM_HeadlessStartToTheBuiltBoard(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const auto dir = std::filesystem::temp_directory_path() / ("nembrix-bench-start-" + std::to_string(::getpid()));
  for (auto _ : state) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    const auto start = std::chrono::steady_clock::now();
    nembrix::GameAppOptions options;
    options.headless = true;
    options.dataDir = dir;
    options.audio = true;
    options.startGame = true;
    auto game = std::make_unique<nembrix::GameApp>(std::move(options));
    while (!game::CreateLevelManager::StepReady()) game->app().Frame();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_HeadlessStartToTheBuiltBoard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BuildBothStepsOfTheLargestLevel(benchmark::State& state) {
  Board board;
  for (auto _ : state) state.SetIterationTime(board.BuildSeconds(1) + board.BuildSeconds(2));
}
BENCHMARK(BM_BuildBothStepsOfTheLargestLevel)->UseManualTime()->Unit(benchmark::kMillisecond);

// Raw Box2D holding a copy of the game's world: every enabled collider (plates, their hole
// sensors, board holes, screws, keys, the backboard) on the same kind of body at the same
// pose, sensors as sensors, and the game's layer matrix as filter bits; enabled hinges as
// revolute joints. Bodies of the plates in `falling` are dynamic, as they are once freed.
class RawWorld {
 public:
  RawWorld(engine::Context& ctx, const std::vector<game::Iron*>& falling) : world_(b2Vec2(0, -9.81f)) {
    const auto& physics = *ctx.GetSubsystem<engine::Physics2D>();
    b2BodyDef groundDef;
    ground_ = world_.CreateBody(&groundDef);
    for (engine::Collider2D* collider : ctx.FindObjectsOfType<engine::Collider2D>()) {
      if (!collider->enabled()) continue;
      engine::Rigidbody2D* body = collider->attachedRigidbody();
      b2Body* native = body ? BodyOf(*body, falling) : ground_;
      // A body sits at its object's position and turn, without scale.
      const engine::Affine2 bodyFrame =
          body ? engine::Affine2::Trs(body->transform().position().xy(), body->transform().rotation(), {1, 1})
               : engine::Affine2{};
      const engine::Affine2 toBody = bodyFrame.Inverse() * collider->transform().World();
      b2FixtureDef def;
      def.density = 1;
      def.isSensor = collider->isTrigger();
      const int layer = collider->gameObject().layer();
      def.filter.categoryBits = static_cast<std::uint16_t>(1u << (layer % 16));
      def.filter.maskBits = 0;
      for (int other = 0; other < 16; ++other)
        if (!physics.GetIgnoreLayerCollision(layer, other)) def.filter.maskBits |= static_cast<std::uint16_t>(1u << other);
      for (const auto& piece : PiecesOf(*collider, toBody)) {
        std::vector<b2Vec2> points;
        for (auto v : piece) points.emplace_back(v.x, v.y);
        b2PolygonShape shape;
        shape.Set(points.data(), static_cast<int>(points.size()));
        def.shape = &shape;
        native->CreateFixture(&def);
      }
      if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(collider)) {
        b2CircleShape shape;
        const engine::Vec2 c = toBody.Apply(circle->offset());
        shape.m_p.Set(c.x, c.y);
        shape.m_radius = circle->radius() * std::abs(circle->transform().lossyScale().x);
        def.shape = &shape;
        native->CreateFixture(&def);
      }
    }
    for (engine::HingeJoint2D* hinge : ctx.FindObjectsOfType<engine::HingeJoint2D>()) {
      engine::Rigidbody2D* body = hinge->attachedRigidbody();
      if (!hinge->enabled() || !body) continue;
      b2RevoluteJointDef joint;
      b2Body* a = BodyOf(*body, falling);
      b2Body* b = hinge->connectedBody() ? BodyOf(*hinge->connectedBody(), falling) : ground_;
      joint.Initialize(b, a, a->GetWorldPoint(b2Vec2(hinge->anchor().x, hinge->anchor().y)));
      world_.CreateJoint(&joint);
    }
  }
  void Step() { world_.Step(0.02f, 8, 3); }
  int fixtureCount() const {
    int n = 0;
    for (const b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
      for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
  }

 private:
  b2Body* BodyOf(engine::Rigidbody2D& body, const std::vector<game::Iron*>& falling) {
    if (auto it = bodies_.find(&body); it != bodies_.end()) return it->second;
    b2BodyDef def;
    const bool freed = std::any_of(falling.begin(), falling.end(), [&](game::Iron* p) { return p->rb.get() == &body; });
    def.type = freed || body.bodyType() == engine::RigidbodyType2D::Dynamic ? b2_dynamicBody
               : body.bodyType() == engine::RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                       : b2_staticBody;
    const auto p = body.transform().position();
    def.position.Set(p.x, p.y);
    def.angle = body.transform().rotation() * b2_pi / 180;
    return bodies_[&body] = world_.CreateBody(&def);
  }
  // The convex pieces of a polygon or box collider in its body's frame.
  static std::vector<std::vector<engine::Vec2>> PiecesOf(const engine::Collider2D& collider, const engine::Affine2& toBody) {
    std::vector<engine::Vec2> outline;
    if (auto* polygon = dynamic_cast<const engine::PolygonCollider2D*>(&collider)) {
      if (polygon->pathCount() > 0) outline = polygon->GetPath(0);
    } else if (auto* box = dynamic_cast<const engine::BoxCollider2D*>(&collider)) {
      const engine::Vec2 h = box->size() * 0.5f;
      outline = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    }
    for (auto& v : outline) v = toBody.Apply(v + collider.offset());
    return outline.size() < 3 ? std::vector<std::vector<engine::Vec2>>{} : engine::DecomposeConvex(outline);
  }

  b2World world_;
  b2Body* ground_ = nullptr;
  std::map<engine::Rigidbody2D*, b2Body*> bodies_;
};

std::vector<game::Iron*> FreeEveryPlate() {
  std::vector<game::Iron*> plates;
  for (const auto& ref : game::LevelManager::instance->currentLevel->irons)
    if (game::Iron* plate = ref.get()) {
      for (auto& link : plate->screws_holes) link.hasZidud = false;
      plates.push_back(plate);
    }
  return plates;
}

void BM_FrameWhileThePlatesFall(benchmark::State& state) {
  Board board;
  double ours = 0, raw = 0;
  std::int64_t frames = 0;
  int fixtures = 0;
  for (auto _ : state) {
    board.BuildSeconds(1);
    const auto plates = FreeEveryPlate();
    RawWorld world(board.game->context(), plates);
    fixtures = world.fixtureCount();
    for (int i = 0; i < kFallFrames; ++i) {
      auto start = std::chrono::steady_clock::now();
      board.game->app().Frame();
      ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      start = std::chrono::steady_clock::now();
      world.Step();
      raw += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      ++frames;
    }
  }
  state.counters["frame_ms"] = ours / static_cast<double>(frames) * 1e3;
  state.counters["raw_step_ms"] = raw / static_cast<double>(frames) * 1e3;
  state.counters["ours_over_raw"] = raw > 0 ? ours / raw : 0;
  state.counters["raw_fixtures"] = fixtures;
}
BENCHMARK(BM_FrameWhileThePlatesFall)->Unit(benchmark::kMillisecond)->Iterations(30);

// The whole frame of the largest level's first step drawn on the software renderer, as
// headless screenshots and a window without a GPU draw it.
void BM_SoftwareFrameOfTheLargestLevel(benchmark::State& state) {
  Board board(nembrix::RenderTarget::kOffscreen);
  board.BuildSeconds(1);
  for (int i = 0; i < 30; ++i) board.game->app().Frame();  // the camera settles
  for (auto _ : state) board.game->app().Frame();
}
BENCHMARK(BM_SoftwareFrameOfTheLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
