/*
 * Plays praise words in turn over a shared highlight. The builder creates the highlight and the
 * words hidden, and registers the view as the current instance. Each PlayVFX stops the previous
 * tweens, picks the next word, resets its pose at the highlight, starts a tilt and a drift, and
 * schedules the hiding of both.
 */
#include "game/ui/views/vfx_txt.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"

namespace game {
namespace {

constexpr const char* kWords[] = {"Great!", "Amazing!", "Awesome!", "Excellent!"};
constexpr engine::Vec2 kWordSize{220, 50};
constexpr engine::Vec2 kHighlightSize{240, 70};

}  // namespace

void VFX_txt::PlayVFX() {
  if (list_text.empty()) return;
  if (engine::GameObject* light = obj_fxHighLight.get()) light->SetActive(true);
  tween1.Kill();
  tween2.Kill();
  // Wraps around the list: with 4 words, index 5 picks word 1, "Amazing!".
  ran = index % static_cast<std::int32_t>(list_text.size());
  ++index;
  engine::GameObject* word = list_text[static_cast<std::size_t>(ran)].get();
  // The index has already moved on, so a word that is gone costs one play and does not block the
  // rest.
  if (!word) return;
  word->SetActive(true);
  engine::Transform& at = word->transform();
  // The pose is reset on each play because the last one left the word tilted and displaced.
  if (const engine::GameObject* light = obj_fxHighLight.get()) at.SetPosition(light->transform().position());
  at.SetLocalScale(startScale);
  at.SetLocalRotation(0);
  // Odd plays lean right, even ones left.
  const float side = index % 2 == 1 ? 1.f : -1.f;
  // The index was raised above, so the first play sees 1: it turns by -20 degrees and heads for x
  // = 200, y = 200. The second mirrors both.
  tween1 = engine::DOLocalRotate(at, -side * kTilt, kSeconds);
  tween2 = engine::DOLocalMove(at, {side * kDrift, kDrift, 0}, kSeconds);
  // Either object may be destroyed before the delay ends, so the callback holds Refs and checks
  // them.
  engine::Ref<engine::GameObject> shown = word;
  engine::Ref<engine::GameObject> light = obj_fxHighLight.get();
  context().tweens().DelayedCall(*this, kShownSeconds, [shown, light] {
    if (engine::GameObject* w = shown.get()) w->SetActive(false);
    if (engine::GameObject* l = light.get()) l->SetActive(false);
  }, false);
}

VFX_txt& BuildVFXTxt(engine::Context& context, engine::Transform& parent) {
  engine::RectTransform& root = kit::AddStretched(context, "VFX_txt", parent);
  auto& vfx = root.gameObject().AddComponent<VFX_txt>();
  VFX_txt::ins = &vfx;
  vfx._transform = &root.transform();
  // A corner radius of half the height, 35, rounds the ends fully.
  kit::RoundedBox& light = kit::AddBox(context, "HighLight", root.transform(), kit::Sized(kHighlightSize),
                                       kit::palette::kGold.WithAlpha(0.35f), kit::palette::kGoldEdge.WithAlpha(0.5f),
                                       kHighlightSize.y / 2);
  light.raycastTarget = false;
  light.gameObject().SetActive(false);
  vfx.obj_fxHighLight = &light.gameObject();
  for (const char* text : kWords) {
    engine::UiText& word = kit::AddLabel(context, text, root.transform(), kit::Sized(kWordSize), text, kit::type::kTitle,
                                         kit::palette::kGold);
    word.raycastTarget = false;
    word.gameObject().SetActive(false);
    vfx.list_text.emplace_back(&word.gameObject());
  }
  return vfx;
}

}  // namespace game
