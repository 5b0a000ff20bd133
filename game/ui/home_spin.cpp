// Home's lucky spin button: the wins toward the free spin, the marks of a
// free or an ad spin, and the press that opens the wheel or tells how many
// wins the free spin still needs.

#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/localization/localization.h"
#include "engine/render/procedural_sprites.h"
#include "engine/ui/rect_transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/progression/free_spin_progress.h"
#include "game/progression/lucky_spin_manager.h"
#include "game/ui/form_home_2.h"
#include "game/ui/home_spins.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_spin.h"
#include "game/ui/tag_info_hard.h"

namespace game {
namespace {

// Seconds the bar takes to grow from its old fill to the new one after a counted win.
constexpr float kFillSeconds = 1;
// A fill this full counts as the target reached.
constexpr float kFullFill = 0.99f;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// Without a LuckySpinManager this is false: the ad mark stays hidden and only a reached target
// opens the wheel.
bool AdSpinAvailable() {
  LuckySpinManager* gate = LuckySpinManager::instance.get();
  return gate && gate->CanSpinAds();
}

// The flag sits on DataManager itself, not in the SaveData that holds the win count, so each check
// of the count must write it again.
void SetFreeSpin(bool due) {
  if (DataManager* saves = DataManager::instance.get()) saves->freeSpin = due;
}

}  // namespace

// Redraws the button from the saved count at once, with no win counted and no tween. With 3 wins
// saved and a target of 5 the label reads "3/5", the bar stands at 0.6 and the free mark stays
// hidden, which leaves room for the ad mark.
void FormHome_2::CheckSomSpin() {
  const SaveData* data = DataManager::LiveData();
  const GameManager* central = GameManager::instance.get();
  if (!data || !central) return;
  // Kept in the member because Btn_OpenSpin compares against it later without working it out
  // again.
  targetLevel = FreeSpinTarget(central->countLevelSpin, data->indexSpin);
  const float fill = static_cast<float>(data->processSpin) / static_cast<float>(targetLevel);
  if (engine::UiText* label = txt_processSpin.get())
    label->text = std::to_string(data->processSpin) + "/" + std::to_string(targetLevel);
  if (engine::UiImage* bar = img_processSpin.get()) bar->fillAmount = fill;
  // For targets below 100 only a count at or past the target gets this far: 4 of 5 is 0.8. The
  // margin absorbs rounding in the division.
  const bool due = fill >= kFullFill;
  SetShown(obj_notiSpin, due);
  SetFreeSpin(due);
  // Both marks sit on the same corner of the button, so the free spin takes precedence and the ad
  // mark shows only when none is due.
  SetShown(obj_notiSpin_ads, !due && AdSpinAvailable());
}

// Draws the saved count first, then counts one win if the level has risen. With 2 of 5 saved and a
// win, the saved count becomes 3, the bar grows from 0.4 to 0.6, and only then do the label read
// "3/5" and the marks change.
void FormHome_2::CheckSpin() {
  SaveData* data = DataManager::LiveData();
  const GameManager* central = GameManager::instance.get();
  if (!data || !central) return;
  targetLevel = FreeSpinTarget(central->countLevelSpin, data->indexSpin);
  const auto showProgress = [this](std::int32_t wins) {
    if (engine::UiText* label = txt_processSpin.get())
      label->text = std::to_string(wins) + "/" + std::to_string(targetLevel);
  };
  showProgress(data->processSpin);
  engine::UiImage* bar = img_processSpin.get();
  if (bar) bar->fillAmount = static_cast<float>(data->processSpin) / static_cast<float>(targetLevel);
  // Hidden until the outcome is known; the tween's end or the last lines of this method decide on
  // it again.
  SetShown(obj_notiSpin_ads, false);
  const bool won = central->oldLevel < data->level;
  if (won && data->processSpin < targetLevel) {
    SetShown(obj_notiSpin, false);
    // Counted before the tween starts, so the live save holds the win even if the animation never
    // reaches its end.
    ++data->processSpin;
    // Copied so that the completion judges the numbers this tween was started with, whatever the
    // save holds by then.
    const std::int32_t wins = data->processSpin;
    const std::int32_t target = targetLevel;
    const auto done = [this, wins, target, showProgress] {
      showProgress(wins);
      const bool due = wins == target;
      SetShown(obj_notiSpin, due);
      SetShown(obj_notiSpin_ads, !due && AdSpinAvailable());
      SetFreeSpin(due);
    };
    // With no bar there is nothing to animate, so the end state is applied straight away.
    if (!bar) return done();
    const float from = bar->fillAmount;
    const float to = static_cast<float>(wins) / static_cast<float>(target);
    engine::Ref<engine::UiImage> filling = bar;
    context()
        .tweens()
        .Float(from, to, kFillSeconds, [filling](float value) {
          if (filling) filling->fillAmount = value;
        })
        .SetTarget(*bar)
        .OnComplete(*this, done);
    // Leaves the marks and the free spin flag to the completion; falling through would set them
    // before the bar has filled.
    return;
  }
  // A win below the target has already returned above, so `won` here means the count was at or
  // past the target before this win, and the free spin is still due.
  const bool due = won || data->processSpin == targetLevel;
  SetFreeSpin(due);
  SetShown(obj_notiSpin, due);
  SetShown(obj_notiSpin_ads, !due && AdSpinAvailable());
}

// The free spin is used up before the redraw, so that CheckSpin reads the save as UseFreeSpin
// leaves it.
void FormHome_2::CheckAfterSpin() {
  if (SaveData* data = DataManager::LiveData()) UseFreeSpin(*data);
  CheckSpin();
}

// Relies on targetLevel from an earlier CheckSomSpin or CheckSpin. A reached target or an
// available ad spin opens the wheel; otherwise the bubble with the target is shown.
void FormHome_2::Btn_OpenSpin() {
  if (!FeaturePressed(false)) return;
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  if (data->processSpin >= targetLevel || AdSpinAvailable()) {
    LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance();
    if (PopupSpin* wheel = registry ? registry->CheckInstancePopupPrebab<PopupSpin>() : nullptr)
      wheel->Show();
    // Returns even when the registry or the popup is absent, so the bubble never stands in for a
    // wheel that could have been spun.
    return;
  }
  engine::GameObject* info = obj_infoSpin.get();
  if (!info) return;
  if (engine::UiText* text = txt_infoSpin.get())
    if (const auto* terms = context().GetSubsystem<engine::Localization>())
      text->text = terms->Format("spin_info", {std::to_string(targetLevel)});
  info->SetActive(true);
  if (TagInfoHard* bubbles = tagInfoHard.get()) bubbles->ShowInfo(*info);
}

}  // namespace game

namespace game {
namespace {

constexpr engine::Vec2 kMarkSize{16, 16};
constexpr engine::Vec2 kInfoSize{200, 60};

// A round mark at the button's upper-right corner.
engine::GameObject& CornerMark(engine::Context& ctx, engine::Transform& button, const char* name, engine::Color color) {
  engine::RectTransform& mark = kit::AddRect(ctx, name, button, {{1, 1}, {-4, -4}, kMarkSize});
  mark.gameObject().AddComponent<engine::UiImage>(engine::sprites::kCircle).color = color;
  // Stays hidden until CheckSomSpin or CheckSpin decides which mark applies.
  mark.gameObject().SetActive(false);
  return mark.gameObject();
}

}  // namespace

// Fills the fields of `bar` that the methods above draw into. Without a spin button they stay
// unset and those methods skip them, but the popups are still placed.
void PlaceHomeSpin(engine::Context& ctx, engine::Transform& root, FormHome_2& bar, LoadPopupHomeManager& registry) {
  if (engine::GameObject* button = bar.obj_buttonSpin.get()) {
    engine::Transform& t = button->transform();
    bar.obj_notiSpin = &CornerMark(ctx, t, "NotiFree", kit::palette::kClose);
    bar.obj_notiSpin_ads = &CornerMark(ctx, t, "NotiAds", kit::palette::kAdBadge);
    const kit::IconButtonBar progress = kit::AddIconButtonBar(ctx, *button, "Count");
    bar.img_processSpin = progress.fill;
    bar.txt_processSpin = progress.text;
    // Anchored to the middle of the button's right edge: half the width plus 8 is 108, which
    // leaves a gap of 8 between the button and the bubble.
    kit::RoundedBox& info = kit::AddBox(ctx, "SpinInfo", t, {{1, 0.5f}, {kInfoSize.x / 2 + 8, 0}, kInfoSize},
                                        kit::palette::kPill, kit::palette::kPill);
    bar.txt_infoSpin = &kit::AddLabel(ctx, "Text", info.transform(), kit::Sized(kInfoSize - engine::Vec2{12, 8}), "",
                                      kit::type::kCaption, kit::palette::kTextLight);
    bar.obj_infoSpin = &info.gameObject();
    info.gameObject().SetActive(false);
  }
  PlaceSpinPopups(ctx, root, registry);
  // An ad spin that becomes due while Home is open redraws the button.
  if (LuckySpinManager* gate = LuckySpinManager::instance.get())
    gate->OnAdSpinStateChanged.Add(&bar, [&bar] { bar.CheckSpin(); });
}

}  // namespace game
