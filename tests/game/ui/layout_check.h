#pragma once
// What a player would see as broken on the screen as it stands, found from
// rectangles (the UI tree's rects, the measured extents of texts, the board's
// plates in screen space), never from pixels. Each check lists its faults as
// readable lines, empty when the screen is sound.

#include <string>
#include <vector>

#include "engine/fwd.h"
#include "engine/render/render_backend.h"

namespace game {

/// Texts whose lines, at the size they draw with, reach past their box.
std::vector<std::string> TextsOutsideTheirBox(engine::Ui& ui);

/// Texts that do not fit their box even at their smallest size, so they draw cut short with an ellipsis.
std::vector<std::string> TextsCutShort(engine::Ui& ui);

/// Pairs of upright texts whose inks overlap on screen, unless something opaque is drawn between the two.
std::vector<std::string> OverlappingTexts(engine::Ui& ui);

/// Texts of a panel that come nearer its close button than a finger's edge.
std::vector<std::string> TitlesUnderCloseButtons(engine::Context& context, engine::Ui& ui);

/// Pairs of buttons a player can reach whose rects overlap.
std::vector<std::string> OverlappingButtons(engine::Context& context, engine::Ui& ui);

/// Buttons that reach past the screen's edges (a button scrolled out of its list's window is left out).
std::vector<std::string> ButtonsOffScreen(engine::Context& context, engine::ScreenSize screen);

/// Plates of the board in play that are not wholly on screen between the level HUD's top bar and its
/// booster bar (the whole screen when the HUD is hidden).
std::vector<std::string> PlatesOutsideTheBand(engine::Context& context);

/// Every fault of every check above, each line led by its check.
std::vector<std::string> LayoutFaults(engine::Context& context);

}  // namespace game
