#pragma once
// The level screen as the board sees it: the play state the board reads and
// sets. The level screen implements it and the scene's builder hands it to
// the board; what the board tells the screen goes up as GamePlay's events.

#include "engine/core/component.h"

namespace game {

class PlayScreen : public engine::Component {
 public:
  /// The screen's own play block (popups, the win declaration): the board ignores taps and a found win waits.
  virtual bool IsBlockPlay() const = 0;
  virtual void SetBlockPlay(bool blocked) = 0;
  /// Hammer mode is on.
  virtual bool UsingHammer() const = 0;
  /// The unscrew choice runs.
  virtual bool UsingUnscrew() const = 0;
  /// The running unscrew (or hammer) was granted by a revive or the no-move offer.
  virtual bool UsingReviveUnscrew() const = 0;
};

}  // namespace game
