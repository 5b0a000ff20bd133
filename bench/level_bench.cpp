// The largest shipped level: building both of its steps, and the cost of a
// frame of its board while every plate falls, against raw Box2D stepping a
// copy of the same world as the game steps it (0.02 s steps on 1/60 s frames,
// the game's 32-layer filter). Aims: both steps built in under 1 ms, our frame
// within 1.2x of the raw frame, idle or falling; a software-drawn frame under
// 2 ms and within 5x of a full-screen texture copy. And a headless start up to
// the built board, and the exit after the last frame (aim: under 20 ms).

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <SDL.h>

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
#include "bench/bench_timing.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/internal/convex_decomposition.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer_2d.h"
#include "engine/scene/scene_manager.h"
#include "game/board/iron.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_manager.h"
#include "game/ui/game_scene.h"

namespace {

using bench::CpuSecondsOf;
using bench::SecondsOf;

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

// A headless game as the program starts it (the mixer on SDL's dummy driver, the start-up
// on its local defaults), run up to the first level's board, ready to play.
std::unique_ptr<nembrix::GameApp> StartToTheBuiltBoard(const std::filesystem::path& dir) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  nembrix::GameAppOptions options;
  options.headless = true;
  options.dataDir = dir;
  options.audio = true;
  options.startGame = true;
  auto game = std::make_unique<nembrix::GameApp>(std::move(options));
  while (!game::CreateLevelManager::StepReady()) game->app().Frame();
  return game;
}

void BM_HeadlessStartToTheBuiltBoard(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("nembrix-bench-start-" + std::to_string(::getpid()));
  for (auto _ : state) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::unique_ptr<nembrix::GameApp> game;
    state.SetIterationTime(SecondsOf([&] { game = StartToTheBuiltBoard(dir); }));
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_HeadlessStartToTheBuiltBoard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// From the last frame to the program's end, as the program quits: the save, the mixer, the rest.
void BM_ExitAfterTheLastFrame(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("nembrix-bench-exit-" + std::to_string(::getpid()));
  for (auto _ : state) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::unique_ptr<nembrix::GameApp> game = StartToTheBuiltBoard(dir);
    state.SetIterationTime(SecondsOf([&] {
      game->app().Quit();
      game.reset();
    }));
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_ExitAfterTheLastFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BuildBothStepsOfTheLargestLevel(benchmark::State& state) {
  Board board;
  for (auto _ : state) state.SetIterationTime(board.BuildSeconds(1) + board.BuildSeconds(2));
}
BENCHMARK(BM_BuildBothStepsOfTheLargestLevel)->UseManualTime()->Unit(benchmark::kMillisecond);

// Raw Box2D holding a copy of the game's world: every enabled collider (plates, their hole
// sensors, board holes, screws, keys, the backboard) on the same kind of body at the same
// pose, sensors as sensors, and the game's layer matrix as filter bits; enabled hinges as
// revolute joints. The plates in `falling` start as the game holds them (pinned plates are
// static) and turn dynamic in the first frame, as the game turns a plate its last screw left.
class RawWorld {
 public:
  RawWorld(engine::Context& ctx, const std::vector<game::Iron*>& falling) : world_(b2Vec2(0, -9.81f)) {
    const auto& physics = *ctx.GetSubsystem<engine::Physics2D>();
    for (int layer = 0; layer < kLayers; ++layer)
      for (int other = 0; other < kLayers; ++other)
        if (!physics.GetIgnoreLayerCollision(layer, other)) filter_.collidesWith[layer] |= 1u << other;
    world_.SetContactFilter(&filter_);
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
      def.userData.pointer = static_cast<std::uintptr_t>(collider->gameObject().layer());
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
  // One frame of 1/60 s: the 0.02 s steps that fall due in it, as the game's fixed loop takes them.
  void Frame() {
    for (b2Body* body : toFree_) body->SetType(b2_dynamicBody);
    toFree_.clear();
    due_ += 1.0 / 60;
    for (; due_ >= kStep; due_ -= kStep) world_.Step(kStep, 8, 3);
  }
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
    def.type = body.bodyType() == engine::RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : body.bodyType() == engine::RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                       : b2_staticBody;
    const auto p = body.transform().position();
    def.position.Set(p.x, p.y);
    def.angle = body.transform().rotation() * b2_pi / 180;
    b2Body* native = bodies_[&body] = world_.CreateBody(&def);
    if (freed && def.type != b2_dynamicBody) toFree_.push_back(native);
    return native;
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

  static constexpr int kLayers = 32;
  static constexpr float kStep = 0.02f;
  // The game's filter: sensors never meet sensors, layers by the 32 x 32 matrix.
  struct LayerFilter : b2ContactFilter {
    std::uint32_t collidesWith[kLayers] = {};
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
      if (a->IsSensor() && b->IsSensor()) return false;
      const auto la = a->GetUserData().pointer, lb = b->GetUserData().pointer;
      return (collidesWith[la] >> lb) & 1u;
    }
  };

  LayerFilter filter_;
  b2World world_;
  b2Body* ground_ = nullptr;
  std::map<engine::Rigidbody2D*, b2Body*> bodies_;
  std::vector<b2Body*> toFree_;
  double due_ = 0;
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
      ours += SecondsOf([&] { board.game->app().Frame(); });
      raw += SecondsOf([&] { world.Frame(); });
      ++frames;
    }
  }
  state.counters["frame_ms"] = ours / static_cast<double>(frames) * 1e3;
  state.counters["raw_frame_ms"] = raw / static_cast<double>(frames) * 1e3;
  state.counters["ours_over_raw"] = raw > 0 ? ours / raw : 0;
  state.counters["raw_fixtures"] = fixtures;
}
BENCHMARK(BM_FrameWhileThePlatesFall)->Unit(benchmark::kMillisecond)->Iterations(30);

// The same board at rest: every plate held, nothing touched, against the raw world at rest.
void BM_FrameOfTheIdleBoard(benchmark::State& state) {
  Board board;
  board.BuildSeconds(1);
  RawWorld world(board.game->context(), {});
  for (int i = 0; i < 120; ++i) board.game->app().Frame();  // settled
  double ours = 0, raw = 0;
  for (auto _ : state) {
    ours += SecondsOf([&] { board.game->app().Frame(); });
    raw += SecondsOf([&] { world.Frame(); });
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["frame_us"] = ours / frames * 1e6;
  state.counters["raw_frame_us"] = raw / frames * 1e6;
  state.counters["ours_over_raw"] = raw > 0 ? ours / raw : 0;
}
BENCHMARK(BM_FrameOfTheIdleBoard);

// The whole frame of the largest level's first step drawn on the software renderer, as
// headless screenshots and a window without a GPU draw it.
// Beside it, the floors on a software renderer of the same size: a clear, and a clear
// with one full-screen texture copy, each read back as the frame is.
class SoftwareFloor {
 public:
  explicit SoftwareFloor(engine::ScreenSize size)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)),
        texture_(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.width, size.height)) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height), 0x80a0c0ffu);
    SDL_UpdateTexture(texture_, nullptr, pixels.data(), size.width * 4);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  }
  ~SoftwareFloor() {
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  void Clear() {
    SDL_SetRenderDrawColor(renderer_, 20, 30, 40, 255);
    SDL_RenderClear(renderer_);
  }
  void Copy() { SDL_RenderCopy(renderer_, texture_, nullptr, nullptr); }
  void Read() { SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels_.data(), surface_->w * 4); }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  std::vector<std::uint32_t> pixels_ = std::vector<std::uint32_t>(static_cast<std::size_t>(surface_->w) * static_cast<std::size_t>(surface_->h));
};

void BM_SoftwareFrameOfTheLargestLevel(benchmark::State& state) {
  Board board(nembrix::RenderTarget::kOffscreen);
  board.BuildSeconds(1);
  for (int i = 0; i < 30; ++i) board.game->app().Frame();  // the camera settles
  SoftwareFloor floor(board.game->context().GetSubsystem<engine::Renderer2D>()->screenSize());
  double ours = 0, clear = 0, copy = 0;
  for (auto _ : state) {
    // Milliseconds of work, timed by the thread's CPU clock (its read costs a system call,
    // nothing beside a frame this long).
    // An offscreen frame is drawn when its pixels are read: each frame here is, as a
    // headless screenshot reads it, and so is each floor's.
    ours += CpuSecondsOf([&] {
      board.game->app().Frame();
      board.game->context().GetSubsystem<engine::Renderer2D>()->backend().ReadPixels();
    });
    clear += CpuSecondsOf([&] {
      floor.Clear();
      floor.Read();
    });
    copy += CpuSecondsOf([&] {
      floor.Clear();
      floor.Copy();
      floor.Read();
    });
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["frame_ms"] = ours / frames * 1e3;
  state.counters["clear_ms"] = clear / frames * 1e3;
  state.counters["copy_ms"] = copy / frames * 1e3;
  state.counters["ours_over_copy"] = copy > 0 ? ours / copy : 0;
}
BENCHMARK(BM_SoftwareFrameOfTheLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
