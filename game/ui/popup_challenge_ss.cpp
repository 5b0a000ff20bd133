/*
 * Fills the screenshot popup and plays its entrance, then waits for Continue. Init sets the
 * picture or its substitute, restarts the settling tweens and rewires the button, so it can be
 * called again on the same popup. A click leads to a delayed hide, and the continuation runs after
 * that.
 */
#include "game/ui/popup_challenge_ss.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"

namespace game {
namespace {

constexpr float kStartScale = 1.5f;
constexpr float kStartTurn = 1;
constexpr float kCloseSeconds = 0.5f;

}  // namespace

std::string PopupChallengeSS::LevelName(const std::string& boardName) {
  return boardName.size() < 3 ? "Unknow" : boardName;
}

void PopupChallengeSS::Init(std::string sprite, const std::string& boardName, std::function<void()> continuation) {
  // Read before `sprite` is moved from below.
  const bool hasPicture = !sprite.empty();
  if (engine::UiImage* image = imgSS.get()) {
    image->sprite = std::move(sprite);
    image->preserveAspect = true;
    image->gameObject().SetActive(hasPicture);
  }
  if (engine::GameObject* none = noPicture.get()) none->SetActive(!hasPicture);
  if (engine::UiText* name = txtLeveName.get()) name->text = LevelName(boardName);
  if (engine::Transform* container = transImgSSContainer.get()) {
    // Tweens left from an earlier Init would pull against the new ones.
    context().tweens().KillTarget(*container);
    container->SetLocalScale({kStartScale, kStartScale, 1});
    container->SetLocalRotation(kStartTurn);
    // With a popup scale of 1 and the default values the picture shrinks from 1.5 to 1.1 in 0.24
    // s, then to 1 in 0.56 s, while the turn runs over the full 0.8 s.
    const float swell = transform().localScale().x * scale;
    engine::Sequence settle = context().tweens().CreateSequence();
    settle.Append(engine::DOScale(*container, swell, dur * 0.3f)).Append(engine::DOScale(*container, 1, dur * 0.7f));
    settle.SetTarget(*container);
    engine::DOLocalRotate(*container, rot, dur).SetTarget(*container);
  }
  engine::Button* button = btContinue.get();
  if (!button) return;
  // Otherwise a second Init would leave the earlier continuation on the button as well.
  button->onClick.RemoveAllListeners();
  engine::Ref<PopupChallengeSS> self = this;
  button->onClick.AddListener([self, continuation = std::move(continuation)] {
    if (!self) return;
    Sound().PlaySound(SOUND_TYPE::UI_CLICK);
    Haptics().TriggerVibrate();
    self->context().tweens().DelayedCall(kCloseSeconds, [self, continuation] {
      // Checked again, as the popup may have been destroyed during the half second.
      if (!self) return;
      self->gameObject().SetActive(false);
      if (continuation) continuation();
    });
  });
}

}  // namespace game
