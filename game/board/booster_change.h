#pragma once
// What changed in a booster's use, as the board tells the level screen.

#include <cstdint>

namespace game {

enum class BoosterChange : std::uint8_t {
  UnscrewModeLeft,   // the unscrew choice ended without a removal, or with one
  UnscrewUseEnded,   // an unscrew use is over: the booster buttons refresh
  AddHoleUseAsked,   // a tapped ad hole, with keys in stock: the use prompt
  AddHoleBuyAsked,   // a tapped ad hole with no key left: the buy popup
  AdHoleOpened,      // an ad hole took its key: input is free again
  HammerAimingOn,    // the hammer aims: the clock stops
  HammerAimingOff,   // the clock runs again
  HammerReady,       // the hammer may be pointed: input is free again
  HammerStruck,      // a strike: the hammer button goes back
  HammerImpact,      // the blow landed: a granted use is over
  UnscrewOfferShown, // the no-move watcher highlights the unscrew
  UnscrewOfferHidden,
};

}  // namespace game
