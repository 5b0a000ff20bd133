// The largest shipped level: building both of its steps, and the cost of a
// frame of its board while every plate falls, against raw Box2D stepping the
// same plates. Aims: both steps built in under 5 ms, a headless frame under
// 2 ms, our frame within 1.2x of the raw step.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/game_app.h"
#include "engine/physics/convex_decomposition.h"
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
  Board() {
    std::error_code ec;
    dir = std::filesystem::temp_directory_path() / ("nembrix-bench-" + std::to_string(::getpid()));
    nembrix::GameAppOptions options;
    options.headless = true;
    options.dataDir = dir;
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

void BM_BuildBothStepsOfTheLargestLevel(benchmark::State& state) {
  Board board;
  for (auto _ : state) state.SetIterationTime(board.BuildSeconds(1) + board.BuildSeconds(2));
}
BENCHMARK(BM_BuildBothStepsOfTheLargestLevel)->UseManualTime()->Unit(benchmark::kMillisecond);

// Raw Box2D: the same plate outlines, all falling.
class RawPlates {
 public:
  explicit RawPlates(const std::vector<game::Iron*>& plates) : world_(b2Vec2(0, -9.81f)) {
    for (game::Iron* plate : plates) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      const auto p = plate->transform().position();
      def.position.Set(p.x, p.y);
      def.angle = plate->transform().rotation() * b2_pi / 180;
      b2Body* body = world_.CreateBody(&def);
      const auto& outline = plate->colliderIron->GetPath(0);
      for (const auto& piece : engine::DecomposeConvex(outline)) {
        std::vector<b2Vec2> points;
        for (auto v : piece) points.emplace_back(v.x, v.y);
        b2PolygonShape shape;
        shape.Set(points.data(), static_cast<int>(points.size()));
        body->CreateFixture(&shape, 1.f);
      }
    }
  }
  void Step() { world_.Step(0.02f, 8, 3); }

 private:
  b2World world_;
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
  for (auto _ : state) {
    board.BuildSeconds(1);
    const auto plates = FreeEveryPlate();
    RawPlates world(plates);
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
}
BENCHMARK(BM_FrameWhileThePlatesFall)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
