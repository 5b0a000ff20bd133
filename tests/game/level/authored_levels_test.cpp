// Every shipped level keeps the authoring rules and its recorded solution
// frees every plate of both steps, played on the level data.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_script.h"
#include "engine/records/record_json.h"
#include "game/board/cam_control.h"
#include "game/level/level_data.h"
#include "game/level/remote_pool_level_id.h"

namespace {

const std::filesystem::path kSource = NEMBRIX_SOURCE_DIR;
// How far a recorded tap may lie from a hole's centre on each axis, in world units, and still mean
// that hole.
constexpr float kSame = 0.05f;

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

game::RemotePoolLevelIdData ShippedPool() {
  game::RemotePoolLevelIdData pool;
  EXPECT_TRUE(engine::ReadRecordJson(Read(kSource / "assets" / "RemotePoolLevelIdData.json"), pool));
  return pool;
}

// The asset index of every shipped level, in play order.
std::vector<int> ShippedAssets() {
  std::vector<int> assets;
  // Pool ids count from one and asset files from zero, so id 1 names LevelData_0.
  for (const game::LevelIdModel& entry : ShippedPool().levelIdModels) assets.push_back(entry.levelStep1Id - 1);
  return assets;
}

game::LevelGameModel LoadLevel(const std::string& address) {
  game::LevelGameModel level;
  EXPECT_TRUE(engine::ReadRecordJson(Read(kSource / "assets" / "levels" / (address + ".json")), level)) << address;
  return level;
}

// The plate's outline in world units.
std::vector<engine::Vec2> Outline(const game::IronMode& plate) {
  const float a = plate.transModel.rotation.z * 3.14159265f / 180;
  const auto& t = plate.transModel;
  std::vector<engine::Vec2> out;
  for (const auto& p : plate.polygonColliderPoints) {
    // Scale comes before rotation and position last, since the collider points are local to the
    // plate. A local (2, 0) on an unscaled plate turned 90 degrees at (1, 1) ends at (1, 3).
    const float x = p.x * t.localScale.x, y = p.y * t.localScale.y;
    out.push_back({t.position.x + x * std::cos(a) - y * std::sin(a), t.position.y + x * std::sin(a) + y * std::cos(a)});
  }
  return out;
}

// Even-odd test: a ray from p towards larger x flips the answer at each edge it crosses. An edge
// counts when its ends lie on opposite sides of p.y, which also leaves out level edges and so
// keeps the slope division from dividing by zero.
bool Inside(const std::vector<engine::Vec2>& poly, engine::Vec2 p) {
  bool hit = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < poly[i].x + (p.y - poly[i].y) * (poly[j].x - poly[i].x) / (poly[j].y - poly[i].y))
      hit = !hit;
  return hit;
}

// One step as the board plays it: plates pinned through the screw holes inside them.
class StepBoard {
 public:
  explicit StepBoard(const game::StageLevelModel& step) {
    for (const auto& h : step.holeModels) {
      holes_.push_back({h.transModel.position.x, h.transModel.position.y});
      if (h.hasZidud) filled_.insert(holes_.size() - 1);
    }
    for (const auto& p : step.ironModes) {
      Plate plate{Outline(p), {}, {}, false};
      for (std::size_t j = 0; j < holes_.size(); ++j) {
        plate.covers.push_back(Inside(plate.outline, holes_[j]));
        // covers says the hole lies under the plate; hasHole says a screw also stood there at the
        // start, so the plate is drilled at that spot. Both stay fixed for the board's life, since
        // plates here either hold still or are gone.
        plate.hasHole.push_back(plate.covers[j] && filled_.count(j));
      }
      plates_.push_back(std::move(plate));
    }
    Settle();
  }

  /// Moves the screw at `from` to `to`; false when the move is not allowed.
  bool Move(engine::Vec2 from, engine::Vec2 to) {
    const int a = HoleAt(from), b = HoleAt(to);
    // HoleAt gives -1 for a point near no hole. The last test also refuses a tap pair on one and
    // the same hole, which is still filled by the screw being moved.
    if (a < 0 || b < 0 || !filled_.count(a) || filled_.count(b)) return false;
    // A standing plate blocks a hole it covers unless it is drilled there; a fallen one no longer
    // blocks, which is how clearing plates opens up further moves.
    for (const Plate& p : plates_)
      if (!p.fallen && p.covers[b] && !p.hasHole[b]) return false;
    // Both changes come before Settle, or a plate hanging on this one screw would fall even when
    // the screw moves to another of its own holes.
    filled_.erase(a);
    filled_.insert(b);
    Settle();
    return true;
  }
  bool Cleared() const {
    for (const Plate& p : plates_)
      if (!p.fallen) return false;
    return true;
  }
  std::size_t plateCount() const { return plates_.size(); }
  // Counts starting pins, since hasHole doesn't follow the screws as they move.
  std::size_t pinsOf(std::size_t i) const {
    std::size_t n = 0;
    for (std::size_t j = 0; j < holes_.size(); ++j) n += plates_[i].hasHole[j];
    return n;
  }

 private:
  struct Plate {
    std::vector<engine::Vec2> outline;
    std::vector<bool> covers, hasHole;
    bool fallen;
  };
  int HoleAt(engine::Vec2 p) const {
    for (std::size_t j = 0; j < holes_.size(); ++j)
      if (std::abs(holes_[j].x - p.x) < kSame && std::abs(holes_[j].y - p.y) < kSame) return static_cast<int>(j);
    return -1;
  }
  void Settle() {
    for (Plate& p : plates_) {
      bool pinned = false;
      for (std::size_t j = 0; j < holes_.size(); ++j) pinned |= p.hasHole[j] && filled_.count(j);
      // Falling is one-way: a screw put back later in one of the plate's holes doesn't raise it
      // again.
      p.fallen = p.fallen || !pinned;
    }
  }
  std::vector<engine::Vec2> holes_;
  std::set<std::size_t> filled_;
  std::vector<Plate> plates_;
};

TEST(AuthoredLevels, EveryPlateIsPinnedAtTheStartAndTheOfflineCopyMatches) {
  for (int i : ShippedAssets()) {
    SCOPED_TRACE(i);
    const auto online = LoadLevel("LevelData_" + std::to_string(i));
    // Both files are compared after a read and a write, so spacing or key order in the text makes
    // no difference.
    EXPECT_EQ(engine::WriteRecordJson(online), engine::WriteRecordJson(LoadLevel("LevelData_Ofline_" + std::to_string(i))));
    for (const auto* step : {&online.step1, &online.step2}) {
      StepBoard board(*step);
      ASSERT_GT(board.plateCount(), 0u);
      for (std::size_t p = 0; p < board.plateCount(); ++p)
        EXPECT_GE(board.pinsOf(p), 2u) << "plate " << p << " holds still under two screws at the start";
    }
  }
}

TEST(AuthoredLevels, EachRecordedSolutionClearsBothSteps) {
  for (int i : ShippedAssets()) {
    SCOPED_TRACE(i);
    const auto level = LoadLevel("LevelData_" + std::to_string(i));
    engine::InputScript script;
    engine::InputScriptError error;
    ASSERT_TRUE(engine::LoadInputScript(kSource / "tests" / "fixtures" / "solutions" / ("level_" + std::to_string(i) + ".jsonl"),
                                        script, error))
        << error.message;
    // The clicks close popups; the board's moves are the taps in pairs.
    std::vector<engine::ScriptedTap> moves;
    for (const engine::ScriptedTap& tap : script.taps)
      if (tap.click.empty()) moves.push_back(tap);
    ASSERT_EQ(moves.size() % 2, 0u);
    StepBoard steps[] = {StepBoard(level.step1), StepBoard(level.step2)};
    std::size_t s = 0;
    // Moves carry no step number: they go to the first board until it clears, then to the second.
    for (std::size_t t = 0; t + 1 < moves.size(); t += 2) {
      ASSERT_LT(s, 2u) << "taps left after both steps";
      ASSERT_TRUE(moves[t].world);
      EXPECT_TRUE(steps[s].Move(moves[t].point, moves[t + 1].point)) << "move " << t / 2;
      if (steps[s].Cleared()) ++s;
    }
    EXPECT_EQ(s, 2u);
  }
}

// The camera's view of a step (the closer of its two fits) on a 9:16 and a 9:19.5 screen holds
// every plate, as the authoring rules promise; the wide test fixture keeps the rules too.
TEST(AuthoredLevels, EveryPlateLiesInTheCamerasView) {
  std::vector<std::pair<std::string, game::LevelGameModel>> levels;
  for (int i : ShippedAssets()) levels.emplace_back("LevelData_" + std::to_string(i), LoadLevel("LevelData_" + std::to_string(i)));
  game::LevelGameModel wide;
  ASSERT_TRUE(engine::ReadRecordJson(Read(kSource / "tests" / "fixtures" / "levels" / "wide_step.json"), wide));
  levels.emplace_back("wide_step", wide);
  constexpr float kCameraY = 0.25f;
  const engine::Vec2 screens[] = {{360, 640}, {1080, 2340}};
  for (const auto& [name, level] : levels)
    for (const auto* step : {&level.step1, &level.step2})
      for (const engine::Vec2 screen : screens) {
        // size is half the view's height. A boardIncreaseSize of 0.2 multiplies it by 1.2, and
        // anything above 0.5 counts as 0.5.
        const float size = game::CamControl::FitSize(screen.x, screen.y, true) * (1 + std::min(step->boardIncreaseSize, 0.5f));
        // On 360 x 640 a size of 8 gives 8 * 360 / 640 = 4.5 to each side.
        const float halfWidth = size * screen.x / screen.y;
        for (const auto& plate : step->ironModes)
          for (const engine::Vec2 p : Outline(plate)) {
            EXPECT_LE(std::abs(p.x), halfWidth) << name << " plate " << plate.id << " on " << screen.x << "x" << screen.y;
            // The view is centred on x = 0 but on y = 0.25, hence the shift on this axis alone.
            EXPECT_LE(std::abs(p.y - kCameraY), size) << name << " plate " << plate.id;
          }
      }
}

TEST(AuthoredLevels, ThePoolServesEveryShippedLevelInTurn) {
  const game::RemotePoolLevelIdData pool = ShippedPool();
  EXPECT_EQ(pool.levelActive, 1);
  ASSERT_GE(pool.levelIdModels.size(), 12u);
  for (std::size_t i = 0; i < pool.levelIdModels.size(); ++i) {
    const game::LevelIdModel& entry = pool.levelIdModels[i];
    // Entries must stand in the file in index order, from 0 without gaps.
    EXPECT_EQ(entry.index, static_cast<int>(i));
    EXPECT_TRUE(std::filesystem::exists(kSource / "assets" / "levels" /
                                        ("LevelData_" + std::to_string(entry.levelStep1Id - 1) + ".json")));
  }
}

}  // namespace
