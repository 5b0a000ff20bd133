#pragma once
// The stacked shells through which Ziv Arev's popups are made from their
// templates (the invitation, the board, the board leaving room for a banner
// ad, the end popup), and how the race opens them.

#include <string>

#include "engine/fwd.h"
#include "game/ui/popups/singleton_popup.h"

namespace game {

class PopupSystemSkyRaceStart final : public XEOPlugins::SingletonPopup<PopupSystemSkyRaceStart> {};
class PopupSystemSkyRaceDetail final : public XEOPlugins::SingletonPopup<PopupSystemSkyRaceDetail> {};
class PopupSystemSkyRaceDetailAdsBanner final : public XEOPlugins::SingletonPopup<PopupSystemSkyRaceDetailAdsBanner> {};
class PopupSystemSkyRaceLose final : public XEOPlugins::SingletonPopup<PopupSystemSkyRaceLose> {};

/// Registers the race's popup templates with the home popup controller.
void AddSkyRaceTemplates(XEOPlugins::HomePopupController& home);

/// A popup root made from a template: full screen, inactive, animated by the popup states,
/// destroyed once closed, a dark backdrop taking the touches meant for what lies below.
engine::GameObject& BuildSkyRacePopupRoot(engine::Context& context, const std::string& prefab);

/// Creates and shows the board (false when it cannot be made), in the shell that leaves room for a banner ad while one shows.
bool ShowSkyRaceBoard(engine::Context& context);
/// Creates and shows the invitation to join.
bool ShowSkyRaceStart(engine::Context& context);
/// Creates and shows the end popup.
bool ShowSkyRaceLose(engine::Context& context);

}  // namespace game
