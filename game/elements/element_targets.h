#pragma once
// Where a moving lock or chocolate may go next from the screw it holds: the
// holes of the plates that screw pins, whose screws are free to be taken.

#include <vector>

namespace game {

class Hole;
class Iron;
class Level;
class Zidud;

/// Who asks: chocolate also passes over ad holes and board locks.
enum class TargetSeeker { MovingLock, Chocolate };

/// The level's plates in play that `held` pins, drawn highest first (ties keep the list order).
std::vector<Iron*> PlatesPinnedBy(const Level& level, const Zidud& held);
/// The candidate holes on `plates`, nearest to `held`'s hole first (ties keep the collection order).
std::vector<Hole*> TargetCandidates(const std::vector<Iron*>& plates, const Zidud& held, TargetSeeker seeker);
/// Some plate of the level (in play or not) has a pinning link to each of the two screws.
bool SharePlate(const Level& level, const Zidud& a, const Zidud& b);

}  // namespace game
