// The win streak's plate markers: how many plates get one by the saved win
// streak and step, which plates (the top ones of the plain shapes), their
// icons, the special treasure's rainbow plates, and the starting lightnings
// that burn the chosen plates past the marked ones.

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/game_play.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/events/big_event_treasure_manager.h"
#include "game/events/win_streak_ingame.h"
#include "game/events/win_streak_manager.h"
#include "game/level/level_manager.h"

namespace game {
namespace {

// The plain shapes: the only plates a marker goes on.
constexpr int kPlainShape = 0;
constexpr int kPlainShapeAlt = 15;
constexpr int kRainbowPlates = 3;

bool Plain(int shape) { return shape == kPlainShape || shape == kPlainShapeAlt; }

// The index of the plate's drawing among the marker shapes, or -1.
int ShapeOf(const Iron& plate, const GameManager& central) {
  const auto& shapes = central.sprites_lightnings;
  const auto found = std::find(shapes.begin(), shapes.end(), plate.spriteName);
  return found == shapes.end() ? -1 : static_cast<int>(found - shapes.begin());
}

// The icon of a shape; narrow plain plates get the smaller icons.
int IconIndex(int shape, const Iron& plate) {
  if (Plain(shape)) {
    const float width = plate.transform().localScale().x;
    return width < 0.4f ? 15 : width < 0.6f ? 14 : 0;
  }
  if (shape == 14) return 1;
  return shape;
}

// How many plates the streak marks on this step; the three first streaks set the counts too.
int MarkerCount(WinStreakManager& streak, std::int32_t winStreak, bool isStep1) {
  struct Row {
    int lightning, hourGlass, plates;
  };
  // By saved win streak 1 to 3: first step, then second step (plates beyond the starting lightnings).
  static constexpr Row kFirst[] = {{0, 1, 1}, {1, 1, 2}, {1, 1, 2}};
  static constexpr Row kSecond[] = {{0, 0, 0}, {0, 0, 0}, {1, 1, 2}};
  if (winStreak >= 1 && winStreak <= 3) {
    const Row& row = (isStep1 ? kFirst : kSecond)[winStreak - 1];
    streak.streak_lightning = row.lightning;
    streak.streak_hourGlass = row.hourGlass;
    return row.plates + (isStep1 ? 0 : streak.starting_lightning);
  }
  return streak.streak_lightning + streak.streak_hourGlass + (isStep1 ? 0 : streak.starting_lightning);
}

// The icon under the plate, its first child, keeping its own size whatever the plate's scale.
engine::GameObject* PlaceIcon(Level& level, Iron& plate, const std::vector<std::string>& templates, int index) {
  if (index < 0 || index >= static_cast<int>(templates.size()) || templates[static_cast<std::size_t>(index)].empty())
    return nullptr;
  engine::GameObject& icon = level.GetInstanceObj(templates[static_cast<std::size_t>(index)], &plate.transform());
  icon.transform().SetLocalPosition({0, 0, 0});
  icon.transform().SetAsFirstSibling();
  const engine::Vec3 scale = plate.transform().localScale();
  const engine::Vec3 undo{scale.x != 0 ? 1 / scale.x : 1, scale.y != 0 ? 1 / scale.y : 1, 1};
  for (int i = 0; i < icon.transform().childCount(); ++i) icon.transform().GetChild(i)->SetLocalScale(undo);
  return &icon;
}

// Deepest drawn first: by sorting group, else by depth layer; then the plate with more parts.
bool DrawnAbove(const engine::Ref<Iron>& a, const engine::Ref<Iron>& b) {
  const engine::SortingGroup* ga = a->sortingGroup.get();
  const engine::SortingGroup* gb = b->sortingGroup.get();
  if (ga && gb && ga->sortingOrder != gb->sortingOrder) return ga->sortingOrder > gb->sortingOrder;
  if (!(ga && gb) && a->layer != b->layer) return a->layer > b->layer;
  return a->transform().childCount() > b->transform().childCount();
}

}  // namespace

void Level::CheckHammer(std::string_view /*fireWoods*/, bool isStep1) {
  WinStreakManager* streak = WinStreakManager::ins.get();
  const GameManager* central = GameManager::instance.get();
  const SaveData* data = DataManager::LiveData();
  if (!streak || !central || !data) return;
  const int n = central->isChallenge ? 0 : MarkerCount(*streak, data->winStreak, isStep1);
  if (n > 0 && static_cast<int>(listIronBurn.size()) < n) GetBurningIron();
  std::erase_if(listIronBurn, [](const engine::Ref<Iron>& p) { return !p; });
  std::stable_sort(listIronBurn.begin(), listIronBurn.end(), DrawnAbove);
  // Every plate of the list is filtered, the last one too.
  std::erase_if(listIronBurn, [central](const engine::Ref<Iron>& p) { return !Plain(ShapeOf(*p, *central)); });
  if (static_cast<int>(listIronBurn.size()) > n) listIronBurn.resize(static_cast<std::size_t>(std::max(0, n)));

  for (std::size_t i = 0; i < listIronBurn.size(); ++i) {
    Iron& plate = *listIronBurn[i];
    const int icon = IconIndex(ShapeOf(plate, *central), plate);
    if (static_cast<int>(i) < streak->streak_lightning) {
      plate.icon_lightning = PlaceIcon(*this, plate, central->obj_lightnings, icon);
      plate.hasLightning = true;
    } else if (static_cast<int>(i) < streak->streak_lightning + streak->streak_hourGlass) {
      plate.icon_hourGlass = PlaceIcon(*this, plate, central->obj_hourGlass, icon);
      plate.hasHourGlass = true;
    }
  }

  const BigEventTreasureManager* treasure = BigEventTreasureManager::ins.get();
  if (isStep1 || !treasure || treasure->timeLeftSpecialTreasure < 1) return;
  const LevelManager* manager = LevelManager::instance.get();
  int marked = 0;
  for (const auto& ref : irons) {
    Iron* plate = ref.get();
    if (!plate || plate->hasLightning || plate->hasHourGlass || !Plain(ShapeOf(*plate, *central))) continue;
    plate->hasRainbow = true;
    if (engine::SpriteRenderer* sprite = plate->spriteRenderer.get(); sprite && manager) sprite->material = manager->rainbowMat;
    if (++marked == kRainbowPlates) break;
  }
}

void Level::GetBurningIron() {
  listIronBurn.clear();
  // Depth layers run 1 to 9: every group of plates by layer goes in, deepest first.
  std::map<std::int32_t, std::vector<engine::Ref<Iron>>, std::greater<>> byLayer;
  for (const auto& ref : irons)
    if (ref) byLayer[ref->layer].push_back(ref);
  for (const auto& [layer, plates] : byLayer) listIronBurn.insert(listIronBurn.end(), plates.begin(), plates.end());
}

void Level::BurnStarting() {
  const WinStreakManager* streak = WinStreakManager::ins.get();
  const GamePlay* board = GamePlay::instance.get();
  const WinStreakIngame* effects = board ? board->winStreakIngame.get() : nullptr;
  if (!streak || !effects) return;
  const auto marked = static_cast<std::size_t>(std::max(0, streak->streak_lightning + streak->streak_hourGlass));
  // Each burn takes its plate off the list as it starts: burn from a copy.
  const std::vector<engine::Ref<Iron>> chosen = listIronBurn;
  for (std::size_t i = marked; i < chosen.size(); ++i)
    if (chosen[i]) StartRoutine(BurnSelectedIron(effects->obj_lightning, chosen[i], 0));
}

}  // namespace game
