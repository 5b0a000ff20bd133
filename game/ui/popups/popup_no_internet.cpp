/*
 * Builds the no-internet popup and answers its buttons. Only when a level manager is given does
 * the builder add the retry and home buttons and the loading mark. From then on two views
 * alternate: ready shows Home, a running retry shows the mark. Enabling the popup restores the
 * ready view, and a press on retry flips it before the level manager is asked to load.
 */
#include "game/ui/popups/popup_no_internet.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/level/level_manager.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/scenes.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// Skips an empty reference: built without a level manager, the popup has neither loading nor Home,
// yet OnEnable still gets here through ShowRetryLoadLevel.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* live = object.get()) live->SetActive(active);
}

constexpr engine::Vec2 kPanel{300, 280};
constexpr engine::Vec2 kMessage{260, 60};
constexpr engine::Vec2 kButton{220, 56};

}  // namespace

void PopupNoInternet::ShowRetryLoadLevel() {
  SetActive(loading, false);
  SetActive(Home, true);
}

void PopupNoInternet::RetryLoadLevel() {
  // The view flips before the manager is called, so if ShowRetryLoadLevel runs during that call,
  // its ready view stays.
  SetActive(loading, true);
  SetActive(Home, false);
  if (LevelManager* manager = levelManager.get()) manager->RetryLoadLevel();
}

void PopupNoInternet::GoHome() {
  if (UIManager* shell = UIManager::instance.get()) shell->ChangeScene(Scene::Home, false);
}

void PopupNoInternet::Close() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  SetActive(popupGO, false);
}

PopupNoInternet& BuildPopupNoInternet(engine::Context& context, engine::Transform& parent, LevelManager* levelManager) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupNoInternet", "No internet", kPanel);
  // The dimmer is added after the frame's own children, so it is moved to first place for the
  // panel to be drawn over it.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  auto& popup = frame.root->gameObject().AddComponent<PopupNoInternet>();
  popup.popupGO = &frame.root->gameObject();
  popup.levelManager = levelManager;
  kit::Column content = kit::AsColumn(*frame.content, {.spacing = 12, .padding = {0, 0, 16, 16}});
  kit::AddLabel(context, "Body", content, kit::Sized(kMessage), "Connect to the internet and try again",
                kit::type::kBody);
  frame.closeButton->onClick.AddListener([&popup] { popup.Close(); });
  if (levelManager) {
    kit::KitButton retry = kit::AddButton(
        context, content, {"Retry", "Try again", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized(kButton)});
    retry.button->onClick.AddListener([&popup] { popup.RetryLoadLevel(); });
    kit::KitButton home = kit::AddButton(
        context, content, {"Home", "Home", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, kit::Sized(kButton)});
    home.button->onClick.AddListener([&popup] { popup.GoHome(); });
    popup.Home = &home.button->gameObject();
    // Shares its space with Home. Both at once would need 60 + 56 + 56 + 60 plus three gaps of 12
    // and 32 of padding, 300 in a panel 280 high.
    engine::UiText& mark = kit::AddLabel(context, "Loading", content, kit::Sized(kMessage), "Loading...", kit::type::kBody);
    popup.loading = &mark.gameObject();
    mark.gameObject().SetActive(false);
  }
  frame.root->gameObject().SetActive(false);
  return popup;
}

}  // namespace game
