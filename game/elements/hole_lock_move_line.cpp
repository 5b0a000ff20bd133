/*
 * Keeps a two-point line stretched between two transforms and pulses its alpha. ShowLine and
 * HideLine only store the ends and a flag; Update reads these every frame, turns the renderer on
 * or off and moves both points. The pulse is a separate endless routine. Start, OnEnable and
 * ShowLine each stop all routines before starting it, so two pulses do not fight over the alpha.
 */
#include "game/elements/hole_lock_move_line.h"

#include <algorithm>
#include <memory>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/hole.h"
#include "game/board/zidud.h"

namespace game {

void HoleLockMoveLine::Start() {
  if (!lineRenderer) {
    auto& line = gameObject().AddComponent<engine::LineRenderer>();
    line.startWidth = startWidth;
    line.endWidth = endWidth;
    lineRenderer = &line;
  }
  engine::LineRenderer& line = *lineRenderer;
  if (lineMove) {
    line.positions.assign(2, {});
    line.useWorldSpace = true;
    line.startWidth = startWidth;
    line.endWidth = endWidth;
    // An existing material is cloned so that the scrolling in Update moves this line's dashes
    // only, not those of other lines using the same material.
    auto material = line.material ? line.material->Clone() : std::make_shared<engine::Material>("GuideLine");
    material->mainTexture = std::string(engine::kDashTexture);
    material->mainTextureScale = {1 / dashLength, 1};
    line.material = material;
  }
  StopAllRoutines();
  StartRoutine(FadeLoop());
}

void HoleLockMoveLine::OnEnable() {
  // Without a renderer there is nothing to pulse yet; Start makes one and starts the pulse itself.
  if (!lineRenderer) return;
  StopAllRoutines();
  StartRoutine(FadeLoop());
}

void HoleLockMoveLine::ShowLine(engine::Transform& start, Zidud& end) {
  startPoint = &start;
  endPoint = &end.transform();
  showLine = true;
  if (engine::LineRenderer* line = lineRenderer.get()) {
    // One order below the screw and on its sorting layer, so the line's end lies under the screw's
    // head.
    line->sortingOrder = end.sortingOrder - 1;
    if (const engine::SpriteRenderer* picture = end.spriteZidud.get()) line->sortingLayerName = picture->sortingLayerName;
  }
  StopAllRoutines();
  // While the object is inactive only the ends and the flag are kept; OnEnable starts the pulse
  // later.
  if (gameObject().activeInHierarchy() && lineRenderer) StartRoutine(FadeLoop());
}

void HoleLockMoveLine::HideAll(const std::vector<engine::Ref<HoleLockMoveLine>>& lines) {
  for (const auto& line : lines)
    if (HoleLockMoveLine* l = line.get()) l->HideLine();
}

void HoleLockMoveLine::ShowToTargets(const std::vector<engine::Ref<HoleLockMoveLine>>& lines, engine::Transform& from,
                                     const std::vector<engine::Ref<Hole>>& targets) {
  // Pairing stops at the shorter list, and a line without a usable target is left as it was rather
  // than hidden.
  for (std::size_t i = 0; i < targets.size() && i < lines.size(); ++i)
    if (Hole* target = targets[i].get(); target && target->zidud)
      if (HoleLockMoveLine* line = lines[i].get()) line->ShowLine(from, *target->zidud);
}

void HoleLockMoveLine::Update() {
  engine::LineRenderer* line = lineRenderer.get();
  if (!line) return;
  const bool shown = showLine && startPoint && endPoint;
  line->SetEnabled(shown);
  if (!shown) return;
  line->positions.resize(2);
  line->SetPosition(0, startPoint->position());
  line->SetPosition(1, endPoint->position());
  // Taken from the running time, not added up per frame: at the default speed of 0.1 the texture
  // shifts by one full repeat in 10 seconds.
  if (lineMove && line->material) line->material->mainTextureOffset = {-dashSpeed * static_cast<float>(context().time.time), 0};
}

void HoleLockMoveLine::SetAlpha(float alpha) {
  if (engine::LineRenderer* line = lineRenderer.get()) {
    line->startColor.a = alpha;
    line->endColor.a = alpha;
  }
}

engine::Routine HoleLockMoveLine::Fade(float from, float to) {
  for (float elapsed = 0; elapsed < fadeDuration; elapsed += context().time.deltaTime) {
    SetAlpha(from + (to - from) * std::min(1.f, elapsed / fadeDuration));
    co_await engine::NextFrame{};
  }
  // The loop ends before the exact final value is set. With a fadeDuration of 0 it is skipped
  // altogether, so nothing is divided by zero.
  SetAlpha(to);
}

engine::Routine HoleLockMoveLine::FadeLoop() {
  for (;;) {
    co_await Fade(0.3f, 0.7f);
    co_await engine::WaitSeconds{delayBetweenFades};
    co_await Fade(0.7f, 0.3f);
    co_await engine::WaitSeconds{delayBetweenFades};
  }
}

}  // namespace game
