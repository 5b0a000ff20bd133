#pragma once
// Builds the ropes that tie plates: a chain of small rigid segments, each
// hinged to the next, the first hinged to one plate and the last to the
// other; keeps the ropes it built for the step's tear-down.

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"

namespace game {

class ItemRopeController;

enum class LineOverflowMode : std::int32_t { Round = 0, Shrink = 1, Extend = 2 };
enum class SegmentSelectionMode : std::int32_t { RoundRobin = 0, Random = 1 };

class CreateRopeAssetController final : public SingletonComponent<CreateRopeAssetController> {
 public:
  /// The end cap copied under the first and the last segment (prefab name).
  std::string FirstRope = "RopeEnd";
  /// Segment templates (prefab names).
  std::vector<std::string> SegmentsTemplates = {"RopeSegment", "RopeSegmentSide"};
  SegmentSelectionMode SegmentsMode = SegmentSelectionMode::RoundRobin;
  LineOverflowMode OverflowMode = LineOverflowMode::Extend;
  /// Segment spacing = template height × (1 + overlapFactor).
  float overlapFactor = -0.2f;
  /// The root object of every rope built and not yet cleaned.
  std::vector<engine::Ref<engine::Transform>> Ropes;
  bool useBendLimit = true;
  /// Half-width of the allowed bend between segments, degrees.
  std::int32_t bendLimit = 45;

  static CreateRopeAssetController* Instance() { return instance.get(); }

  /// Segments of a span of `length` at spacing `spacing`; 0 when no count can be formed.
  static int SegmentCount(float length, float spacing, LineOverflowMode mode);

  /// Builds one rope under `parent` from `firstPosition` to `lastPosition`, tying the two bodies.
  engine::Routine SetUpRope(engine::Transform& parent, engine::Vec3 firstPosition, engine::Vec3 lastPosition,
                            engine::Rigidbody2D& firstSegment, engine::Rigidbody2D& lastSegment);
  /// Destroys every rope built.
  void CleanRope();

 private:
  float TemplateHeight(const std::string& name);
  std::size_t NextTemplate(std::size_t index);
  void AddJoint(float bend, float anchorSpan, engine::Rigidbody2D& previous, ItemRopeController& segment);
  engine::Routine HangOn(ItemRopeController& end, engine::Rigidbody2D& plate, bool newHinge);

  std::map<std::string, float> heights_;
  std::minstd_rand rng_{1};
};

}  // namespace game
