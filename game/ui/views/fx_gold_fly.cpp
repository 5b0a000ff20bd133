/*
 * Bursts a ring of coins out of the centre and sends them one by one to a target. Play starts the
 * Fly routine and the playing_ flag keeps a second run from moving the same coins. PlayIdleGoldFly
 * uses that flag to find a free effect among several, and AddFxGoldFly builds one with its coins
 * hidden.
 */
#include "game/ui/views/fx_gold_fly.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"

namespace game {
namespace {

constexpr int kCoins = 8;
constexpr float kCoinSize = 30;
constexpr float kBurstRadius = 46;
constexpr float kPopSeconds = 0.25f;
constexpr float kStagger = 0.06f;
constexpr float kFlySeconds = 0.55f;

}  // namespace

void FxGoldFly::Play() {
  if (playing_) return;
  playing_ = true;
  StartRoutine(Fly());
}

engine::Routine FxGoldFly::Fly() {
  engine::RectTransform* own = gameObject().GetComponent<engine::RectTransform>();
  // The target lies elsewhere in the hierarchy, so its origin goes through screen space into this
  // rect's space, where the coins move. Without a rect or a target the coins fly back to the
  // centre.
  const engine::Vec2 landing =
      own && target ? own->ScreenToLocalPoint(target->LocalToScreenPoint({0, 0})) : engine::Vec2{0, 0};
  // The coins burst out on a ring, then leave one after the other.
  for (std::size_t i = 0; i < coins.size(); ++i) {
    engine::RectTransform* coin = coins[i].get();
    if (!coin) continue;
    // Spreads the coins evenly: with 8 of them the step is 45 degrees, so coin 0 sits at (46, 0)
    // and coin 2 at (0, 46).
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(coins.size());
    coin->SetAnchoredPosition({kBurstRadius * std::cos(angle), kBurstRadius * std::sin(angle)});
    coin->gameObject().SetActive(true);
    coin->transform().SetLocalScale({0, 0, 1});
    engine::DOScale(coin->transform(), 1, kPopSeconds).SetEase(engine::Ease::OutBack).SetTarget(*this);
  }
  // Waits 0.1 s beyond the pop, so the growth has ended before the flight starts a second scale
  // tween on the same coin.
  co_await engine::WaitSeconds{kPopSeconds + 0.1f};
  for (const engine::Ref<engine::RectTransform>& coin : coins) {
    if (!coin) continue;
    // The callbacks keep their own reference and test it on each use, so a coin destroyed in
    // flight is skipped.
    engine::Ref<engine::RectTransform> moved = coin;
    const engine::Vec2 from = coin->anchoredPosition();
    context()
        .tweens()
        .Float(0, 1, kFlySeconds, [moved, from, landing](float t) { if (moved) moved->SetAnchoredPosition(from + (landing - from) * t); })
        .SetEase(engine::Ease::InQuad)
        .OnComplete([moved] { if (moved) moved->gameObject().SetActive(false); })
        .SetTarget(*this);
    engine::DOScale(coin->transform(), 0.6f, kFlySeconds).SetEase(engine::Ease::InQuad).SetTarget(*this);
    co_await engine::WaitSeconds{kStagger};
  }
  // Lets the last coin land. With 8 coins a run lasts 0.35 s of burst, 8 times 0.06 s of stagger
  // and 0.55 s of flight, 1.38 s in all.
  co_await engine::WaitSeconds{kFlySeconds};
  for (const engine::Ref<engine::RectTransform>& coin : coins)
    if (coin) coin->gameObject().SetActive(false);
  // The flag drops only here, so the effect counts as busy until the last coin is down.
  playing_ = false;
}

bool PlayIdleGoldFly(const std::vector<engine::Ref<FxGoldFly>>& effects) {
  for (const engine::Ref<FxGoldFly>& effect : effects) {
    if (!effect || effect->playing()) continue;
    effect->Play();
    return true;
  }
  return false;
}

FxGoldFly& AddFxGoldFly(engine::Context& context, engine::Transform& parent, engine::RectTransform& target) {
  engine::RectTransform& rect = kit::AddStretched(context, "FxGold", parent);
  auto& fx = rect.gameObject().AddComponent<FxGoldFly>();
  fx.target = &target;
  for (int i = 0; i < kCoins; ++i) {
    engine::UiImage& coin = kit::AddImage(context, "Coin" + std::to_string(i), rect.transform(),
                                          kit::Sized({kCoinSize, kCoinSize}), kit::IconSprite(kit::IconKind::Gold));
    // Coins fly over the screen's controls and must not catch their touches.
    coin.raycastTarget = false;
    coin.gameObject().SetActive(false);
    fx.coins.push_back(&coin.rectTransform());
  }
  return fx;
}

}  // namespace game
