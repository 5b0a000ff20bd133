/*
 * Presents one element tutorial at a time or several overlapping ones on the same popup. Each
 * ShowTut method packs its panel, delays and lists of elements into a Presentation; Present then
 * clears what a closed popup left behind, blocks play and starts the Run routine, which shows the
 * panel and makes a highlight copy per element. `copies_` remembers those copies for the next
 * clean start, and `closed_` tells that start whether anything has to be cleared. CloseAction
 * undoes the block and the pause.
 */
#include "game/elements/popup_tutorial_item_ui.h"

#include <utility>

#include "engine/core/context.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/board/game_play.h"
#include "game/board/hole.h"
#include "game/board/level.h"
#include "game/elements/element_tutorial_seams.h"
#include "game/elements/tutorial_item_ui.h"
#include "game/ui/form_game.h"
#include "game/ui/popups/level_screen_access.h"
#include "game/ui/form_game_2.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_pause.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// Spent after each element, so highlights appear one by one: eight elements take 2 s.
constexpr float kElementDelay = 0.25f;
constexpr float kKeyDelay = 0.5f;
constexpr float kLateFirstDelay = 0.2f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* live = object.get()) live->SetActive(active);
}

// Without a sprite the picture keeps what it had, so an element lacking artwork does not blank the
// one shown before it.
void TakeSprite(const engine::Ref<engine::UiImage>& image, const std::optional<std::string>& sprite) {
  if (engine::UiImage* live = image.get(); live && sprite) live->sprite = *sprite;
}

}  // namespace

void PopupTutorialItemUI::Start() {
  if (engine::Button* close = btnClose.get()) close->onClick.AddListener([this] { CloseAction(); });
}

// Blocks the board at once, then pauses the screen and brings back the close button after their
// own delays. Both delayed calls are targeted at this popup, which is how CloseAction can cancel
// them together.
void PopupTutorialItemUI::LockAction() {
  if (GamePlay* board = GamePlay::instance.get()) board->blockPlay = true;
  if (engine::Button* close = btnClose.get()) close->gameObject().SetActive(false);
  engine::TweenManager& tweens = context().tweens();
  // The running countdown lifts play blocks about once a second: from its pause on the block holds.
  tweens.DelayedCall(kPauseDelay, [] {
         if (FormGame* screen = LevelScreen()) screen->PauseGame();
         if (GamePlay* board = GamePlay::instance.get()) board->blockPlay = true;
       }).SetTarget(*this);
  tweens.DelayedCall(kCloseDelay, [this] {
         if (engine::Button* close = btnClose.get()) close->gameObject().SetActive(true);
       }).SetTarget(*this);
}

void PopupTutorialItemUI::CloseAction() {
  // A close ends every presentation: none of their delayed steps may stop play again.
  context().tweens().KillTarget(*this);
  if (GamePlay* board = GamePlay::instance.get()) board->blockPlay = false;
  if (FormGame* screen = LevelScreen()) {
    screen->isBlockPlay = false;
    screen->ResumeGame();
  }
  closed_ = true;
  gameObject().SetActive(false);
}

// A presentation after a close starts from nothing: no panel, no copy of the last one.
void PopupTutorialItemUI::StartClean() {
  // A presentation that arrives while the popup is still open joins it: the earlier panel, copies
  // and dimmer stay, and its own are added.
  if (!closed_ && gameObject().activeSelf()) return;
  closed_ = false;
  SetActive(panelBg, false);
  for (engine::GameObject* panel :
       {itemKeyInfo.get(), itemIceZidudInfo.get(), itemLockNumbInfo.get(), itemBoomMoveInfo.get(),
        itemBoomTimeInfo.get(), itemZidudLockKeyInfo.get(), itemZidudSwitchInfo.get(), itemZidudRopeInfo.get(),
        stickyBombMoveInfo.get(), stickyTimeMoveInfo.get(), lockMoveInfo.get(), chocolateInfo.get()})
    if (panel) panel->SetActive(false);
  // A copy may already be gone with its parent, so each Ref is checked; clearing the list keeps a
  // later start from visiting them again.
  for (const engine::Ref<engine::GameObject>& copy : copies_)
    if (engine::GameObject* live = copy.get()) context().Destroy(*live);
  copies_.clear();
  gameObject().SetActive(true);
}

// The order matters: StartClean shows the popup, then LockAction hides its close button. Run takes
// the presentation by value, so the moved lists live in the routine and outlast this call.
void PopupTutorialItemUI::Present(Presentation presentation) {
  StartClean();
  LockAction();
  StartRoutine(Run(std::move(presentation)));
}

bool PopupTutorialItemUI::SettingsShown() {
  // The settings popup is placed in the scene by its own feature; it is known here by its name.
  LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance();
  return registry && registry->ExitsPopupAndActive("PopupSetting");
}

// No level screen or no pause popup counts as not shown, so the wait in Run ends at once.
bool PopupTutorialItemUI::PausePopupShown() {
  FormGame* screen = LevelScreen();
  PopupPause* pause = screen ? screen->context().FindObjectOfType<PopupPause>() : nullptr;
  return pause && pause->IsShown();
}

// For the key tutorial the panel comes after 1 s and the copies 2 s later: with two keys at 0.5 s
// each, highlights appear at 3 and 3.5 s and the first lock's at 4 s. An open settings or pause
// popup, where waited for, shifts everything after it.
engine::Routine PopupTutorialItemUI::Run(Presentation presentation) {
  co_await engine::WaitRealSeconds{presentation.firstDelay};
  const bool levelScreen = UIManager::Exists() && UIManager::instance->formGame_2.exists();
  if (levelScreen) co_await engine::WaitWhile{SettingsShown};
  SetActive(panelBg, true);
  if (presentation.panel) {
    PlacePanel(*presentation.panel, presentation);
    presentation.panel->SetActive(true);
  }
  co_await engine::WaitRealSeconds{presentation.panelDelay};
  if (presentation.waitPausePopup) co_await engine::WaitWhile{PausePopupShown};
  for (CopyRun& run : presentation.runs) {
    for (const engine::Ref<engine::GameObject>& element : run.elements) {
      // The waits leave time for an element to be destroyed. It then gets no copy, but its delay
      // is still spent.
      engine::GameObject* live = element.get();
      engine::Transform* parent = run.copy->parent.get();
      if (live && parent && run.copy->make) {
        TutorialItemUI& copy = run.copy->make(*parent);
        copies_.push_back(&copy.gameObject());
        copy.SetItem(*live);
        if (run.afterCopy) run.afterCopy(*live);
      }
      co_await engine::WaitRealSeconds{run.perElement};
    }
  }
}

// Chooses the low place as soon as one live element lies above the popup's local zero: heights of
// -200 and 30 give the low panel. With no live element it is the high one, and without a camera
// the panel stays where it was.
void PopupTutorialItemUI::PlacePanel(engine::GameObject& panel, const Presentation& presentation) {
  auto* rect = panel.GetComponent<engine::RectTransform>();
  auto* popup = gameObject().GetComponent<engine::RectTransform>();
  const engine::Camera* camera = engine::Camera::main(context());
  if (!rect || !popup || !camera) return;
  bool upper = false;
  for (const CopyRun& run : presentation.runs)
    for (const engine::Ref<engine::GameObject>& element : run.elements)
      if (const engine::GameObject* live = element.get())
        upper = upper || popup->ScreenToLocalPoint(camera->WorldToScreenPoint(live->transform().position()).xy()).y > 0;
  const TutorialPanelPlace& place = upper ? panelLow : panelHigh;
  rect->SetAnchors(place.anchor, place.anchor);
  rect->SetAnchoredPosition(place.position);
}

// The caller passes only the keys; the locked holes are gathered here from the current level.
// Without a level the second run is empty and just the keys are highlighted.
void PopupTutorialItemUI::ShowTutItemKey(Objects keys) {
  Objects locks;
  if (Level* level = Level::Instance.get())
    for (const engine::Ref<Hole>& hole : level->holes)
      if (Hole* live = hole.get(); live && live->hasLock) locks.push_back(&live->gameObject());
  Present({1, itemKeyInfo.get(), 2, false,
           {{&itemKey, std::move(keys), kKeyDelay, {}}, {&itemHoleLock, std::move(locks), kElementDelay, {}}}});
}

void PopupTutorialItemUI::ShowTutItemIceZidud(Objects screws) {
  Present({1, itemIceZidudInfo.get(), 2, false, {{&itemIceZidud, std::move(screws), kElementDelay, {}}}});
}

void PopupTutorialItemUI::ShowTutLockDropNumb(Objects screws) {
  Present({1, itemLockNumbInfo.get(), 2, false, {{&itemLockNumb, std::move(screws), kElementDelay, {}}}});
}

void PopupTutorialItemUI::ShowTutItemBoomMove(Objects bombs) {
  Present({1, itemBoomMoveInfo.get(), 2, false, {{&itemBoomMove, std::move(bombs), kElementDelay, {}}}});
}

void PopupTutorialItemUI::ShowTutItemBoomTime(Objects bombs) {
  Present({1, itemBoomTimeInfo.get(), 2, false, {{&itemBoomTime, std::move(bombs), kElementDelay, {}}}});
}

// The panel ends up with the artwork of the last key screw and the last lock screw.
void PopupTutorialItemUI::ShowTutItemLockKey(Objects keyScrews, Objects lockScrews) {
  // Runs after each key screw's copy is made. Artwork without a key sprite is ignored whole, so
  // the mark is not changed without its key.
  auto keyArt = [this](engine::GameObject& screw) {
    const auto& seam = ElementTutorialSeams::Of(context()).keyArt;
    const std::optional<KeyArtSeen> art = seam ? seam(screw) : std::nullopt;
    if (!art || !art->key) return;
    TakeSprite(imgKey1, art->key);
    TakeSprite(imgKey2, art->keyChild);
  };
  auto lockArt = [this](engine::GameObject& screw) {
    const auto& seam = ElementTutorialSeams::Of(context()).lockSprite;
    TakeSprite(imgLockZidudKey, seam ? seam(screw) : std::nullopt);
  };
  // The one presentation that also waits for the pause popup to go before it makes its copies.
  Present({1, itemZidudLockKeyInfo.get(), 2, true,
           {{&itemKeyRope, std::move(keyScrews), kElementDelay, keyArt},
            {&itemZidudLockKey, std::move(lockScrews), kElementDelay, lockArt}}});
}

void PopupTutorialItemUI::ShowTutItemZidudLock(Objects holes) {
  Present({1, itemZidudSwitchInfo.get(), 2, false, {{&itemTutorialZidudSwitch, std::move(holes), kElementDelay, {}}}});
}

void PopupTutorialItemUI::ShowTutItemZidudRope(Objects screws) {
  Present({1, itemZidudRopeInfo.get(), 2, false, {{&itemTutorialZidudRope, std::move(screws), kElementDelay, {}}}});
}

void PopupTutorialItemUI::ShowTutItemStickyBomb(Objects bombs) {
  Present({kLateFirstDelay, stickyBombMoveInfo.get(), 2, false,
           {{&itemTutorialStickyBomb, std::move(bombs), kElementDelay, {}}}});
}

// Shares the sticky bomb highlight with ShowTutItemStickyBomb; only the panel differs.
void PopupTutorialItemUI::ShowTutItemStickyTime(Objects bombs) {
  Present({kLateFirstDelay, stickyTimeMoveInfo.get(), 2, false,
           {{&itemTutorialStickyBomb, std::move(bombs), kElementDelay, {}}}});
}

// Shorter waits than most kinds: the panel comes after 0.2 s and the first copy at 1.2 s instead
// of 3 s.
void PopupTutorialItemUI::ShowTutItemLockMove(Objects locks) {
  Present({kLateFirstDelay, lockMoveInfo.get(), 1, false,
           {{&itemTutorialLockMove, std::move(locks), kElementDelay, {}}}});
}

void PopupTutorialItemUI::ShowTutItemChocolate(Objects nodes) {
  Present({kLateFirstDelay, chocolateInfo.get(), 1, false,
           {{&itemTutorialChocolate, std::move(nodes), kElementDelay, {}}}});
}

}  // namespace game
