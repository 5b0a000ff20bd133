#pragma once
// The colour-sort board's screenshot: the picture drops in tilted and
// settles, with the board's name under it; Continue closes it.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class PopupChallengeSS final : public engine::Component {
 public:
  engine::Ref<engine::UiImage> imgSS;
  engine::Ref<engine::UiText> txtLeveName;
  /// Shown instead of the picture when none could be taken.
  engine::Ref<engine::GameObject> noPicture;
  engine::Ref<engine::Transform> transImgSSContainer;
  /// The picture's last turn, degrees (upright: a turned picture shows seams between its pixel runs);
  /// the seconds it settles in; how far it swells first.
  float rot = 0;
  float dur = 0.8f;
  float scale = 1.1f;
  engine::Ref<engine::Button> btContinue;

  /// Shows the sprite `sprite` (empty: no picture) of the board `boardName`; `continuation` runs once it closes.
  void Init(std::string sprite, const std::string& boardName, std::function<void()> continuation);
  /// The name shown: the board's, or "Unknow" for one shorter than 3 characters.
  static std::string LevelName(const std::string& boardName);
};

}  // namespace game
