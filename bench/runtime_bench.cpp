// Frame cost of the engine's runtime: idle components and running tweens.

#include <benchmark/benchmark.h>

#include "engine/app/app.h"
#include "engine/core/context.h"
#include "engine/tween/transform_tweens.h"

namespace {

engine::AppOptions SteppedOptions() {
  engine::AppOptions options;
  options.context.frameClock = std::make_unique<engine::SteppedFrameClock>();
  options.context.wallClock = std::make_unique<engine::ManualWallClock>();
  return options;
}

// A component that overrides nothing per frame, like most of the game's.
class Idle : public engine::Component {
 public:
  void Awake() override { ++awake; }
  int awake = 0;
};

// One that does a trivial Update, to see the per-call cost.
class Ticking : public engine::Component {
 public:
  void Update() override { ++ticks; }
  int ticks = 0;
};

template <class C>
void BM_FrameWithComponents(benchmark::State& state) {
  engine::App app(SteppedOptions());
  engine::Context& ctx = app.context();
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) ctx.CreateGameObject("c").AddComponent<C>();
  app.Frame();
  app.Frame();
  for (auto _ : state) app.Frame();
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithComponents<Idle>)->Name("Frame/IdleComponents")->Arg(10000);
BENCHMARK(BM_FrameWithComponents<Ticking>)->Name("Frame/UpdatingComponents")->Arg(10000);

void BM_FrameWithTweens(benchmark::State& state) {
  engine::App app(SteppedOptions());
  engine::Context& ctx = app.context();
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& t = ctx.CreateGameObject("t").transform();
    engine::DOLocalMoveX(t, 10, 1).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutQuad);
  }
  app.Frame();
  for (auto _ : state) app.Frame();
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithTweens)->Name("Frame/RunningTweens")->Arg(1000);

}  // namespace
