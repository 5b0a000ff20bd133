/*
 * Draws a card pack and plays its opening, from the pack flying in to the duplicates' stars flying
 * into a chest. FlyPack resets the popup, draws the cards and starts the flight; Btn_OpenPack
 * deals them, and Btn_skip jumps straight to the dealt state. Btn_close clears the cards away and
 * ends with FinishPack, which lets the pack queue go on. The drawn ids, the card views and the
 * stars share one index. Moves, scales and fades are collected in tweens_, so that Reset and
 * Btn_skip can kill whatever is still running.
 */
#include "game/ui/cards/popup_open_card.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/progression/collection_manager.h"
#include "game/ui/cards/card_sprites.h"
#include "game/ui/cards/press_feedback.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_type_name.h"

namespace game {
namespace {

constexpr engine::Vec2 kPackSize{150, 210};
constexpr engine::Vec2 kPackRest{0, 10};
// Where the pack slides once opened; the cards are dealt from this same point.
constexpr engine::Vec2 kPackOpened{0, -190};
// Where the flight starts when the caller gives no pack on screen to start from.
constexpr engine::Vec2 kOffScreen{-1000, 0};
constexpr float kPackScaleFar = 0.3f;
constexpr float kCardStartScale = 0.3f;
constexpr float kStarSide = 40;
// Place of the star chest, and the stars' target if the chest's rect is missing.
constexpr engine::Vec2 kChestAt{140, -135};
// Darker than a popup's dimmer: the cards are the only thing to look at.
constexpr float kBackdropAlpha = 0.85f;

// Copies of the card in the live save, or 0 without a save or for an id out of range. The draw is
// saved before any card shows, so the new copy is already counted: 1 means the card is new, 2 or
// more a duplicate.
std::int32_t CountOf(std::int32_t card) {
  const SaveData* data = DataManager::LiveData();
  return data && card >= 0 && static_cast<std::size_t>(card) < data->status_cardCollection.size()
             ? data->status_cardCollection[card]
             : 0;
}

// The result is dereferenced without a test, so the object must have a RectTransform; the builder
// gives one to the popup and to each card.
engine::RectTransform& RectOf(engine::Component& c) { return *c.gameObject().GetComponent<engine::RectTransform>(); }

}  // namespace

// ---- One card ----

void AnimCardOpen::SetCard(std::int32_t card, bool fresh) {
  const CollectionManager* collection = CollectionManager::ins.get();
  const Card_data* info = collection ? collection->catalogue.GetCardInfoNoSprite(card) : nullptr;
  // An id the catalogue does not know leaves the slot's look and rating untouched.
  if (!info) return;
  ShowCard(view, *info);
  // Kept for the closing step, where a duplicate's star shows it as points.
  star = info->star;
  // The tag also serves as the record of newness: isNew reads it back when the popup closes.
  if (view.newTag) view.newTag->SetActive(fresh);
}

void AnimCardOpen::Reset() {
  hasBack = false;
  ShowFace(false);
  if (view.newTag) view.newTag->SetActive(false);
  gameObject().SetActive(false);
}

// The back lies over the front, so hiding it is enough to show the face. Note that hasBack is true
// while the face is showing, not the back.
void AnimCardOpen::ShowFace(bool face) {
  hasBack = face;
  if (back) back->gameObject().SetActive(!face);
}

// Reads what SetCard decided. A card without a tag counts as a duplicate.
bool AnimCardOpen::isNew() const { return view.newTag && view.newTag->activeSelf(); }

// ---- The popup ----

const std::array<std::vector<engine::Vec2>, 4>& PopupOpenCard::posPacks() {
  // Slot centres measured from the middle of the stage, for packs of 2, 3, 4 and 6 cards. Columns
  // stand 112 apart in pairs and 104 apart in threes.
  static const std::array<std::vector<engine::Vec2>, 4> rows = {{
      {{-56, 40}, {56, 40}},
      {{-104, 40}, {0, 40}, {104, 40}},
      {{-56, 120}, {56, 120}, {-56, -28}, {56, -28}},
      {{-104, 120}, {0, 120}, {104, 120}, {-104, -28}, {0, -28}, {104, -28}},
  }};
  return rows;
}

// Out-of-range input still gives a valid slot: the row is clamped to 0..3 and the card index to
// the row's last entry. With indexPos 1 and i 4, the three-card row gives its third slot, {104,
// 40}.
engine::Vec2 PopupOpenCard::SlotOf(std::int32_t i) const {
  const std::vector<engine::Vec2>& row = posPacks()[std::clamp(indexPos, 0, 3)];
  return row[std::min<std::size_t>(static_cast<std::size_t>(i), row.size() - 1)];
}

// Tweens a factor from 0 to 1 and blends between the position at the time of the call and the
// target. An ease of the Back family takes the factor outside 0..1, which makes the overshoot:
// from 0 to 100, a factor of -0.1 gives -10.
void PopupOpenCard::MoveTo(engine::RectTransform& rect, engine::Vec2 to, float seconds, engine::Ease ease) {
  // A Ref rather than the reference itself, since the rect may be gone before the tween ends.
  engine::Ref<engine::RectTransform> moved = &rect;
  const engine::Vec2 from = rect.anchoredPosition();
  tweens_.push_back(context()
                        .tweens()
                        .Float(0, 1, seconds,
                               [moved, from, to](float t) {
                                 if (moved) moved->SetAnchoredPosition(from + (to - from) * t);
                               })
                        .SetEase(ease)
                        .SetTarget(rect));
}

// Stores the tween in tweens_, so a skip or reset can kill it even while its delay is running.
void PopupOpenCard::ScaleTo(engine::Transform& t, float to, float seconds, engine::Ease ease, float delay) {
  tweens_.push_back(engine::DOScale(t, to, seconds).SetEase(ease).SetDelay(delay));
}

// Sets the scale to zero as well as switching off, so that a later Pop grows from nothing.
void PopupOpenCard::Hide(engine::RectTransform* rect) {
  if (!rect) return;
  rect->transform().SetLocalScale({0, 0, 1});
  rect->gameObject().SetActive(false);
}

// The end state of a Pop without the animation, for when a skip has killed the tween halfway.
void PopupOpenCard::ShowNow(engine::RectTransform* rect) {
  if (!rect) return;
  rect->gameObject().SetActive(true);
  rect->transform().SetLocalScale({1, 1, 1});
}

// Growing in needs the object active from the start; shrinking out switches it off when the tween
// completes, so the shrink can be seen.
void PopupOpenCard::Pop(engine::RectTransform* rect, bool in, float seconds, engine::Ease ease) {
  if (!rect) return;
  engine::Ref<engine::RectTransform> popped = rect;
  if (in) rect->gameObject().SetActive(true);
  tweens_.push_back(engine::DOScale(rect->transform(), in ? 1.f : 0.f, seconds).SetEase(ease).OnComplete([popped, in] {
    if (popped && !in) popped->gameObject().SetActive(false);
  }));
}

// Only makes the popup visible; FlyPack sets up its contents but does not activate it.
void PopupOpenCard::Show() { gameObject().SetActive(true); }

void PopupOpenCard::Reset() {
  // Killed before anything is set below, or a running tween would write its own values over the
  // reset ones.
  for (engine::Tween& tween : tweens_) tween.Kill();
  tweens_.clear();
  if (obj_title[0]) obj_title[0]->SetActive(true);
  if (obj_title[1]) obj_title[1]->SetActive(false);
  idChoose.clear();
  closed = false;
  for (const engine::Ref<AnimCardOpen>& card : animCardOpens)
    if (card) {
      card->Reset();
      // Cards start small, so they grow while they travel from the pack to their slots.
      card->transform().SetLocalScale({kCardStartScale, kCardStartScale, 1});
    }
  if (obj_buttonClose) obj_buttonClose->SetActive(false);
  Hide(txtTapToClose_trans.get());
  if (obj_skip) obj_skip->SetActive(true);
  for (std::size_t i = 0; i < stars.size(); ++i) {
    if (stars[i]) {
      // Active but at zero scale: ie_flyStar only scales its star up, and switches it off again
      // after landing.
      stars[i]->gameObject().SetActive(true);
      stars[i]->transform().SetLocalScale({0, 0, 1});
    }
    // The points label was faded out with the last star and has to be opaque again.
    if (txt_stars[i]) txt_stars[i]->color = txt_stars[i]->color.WithAlpha(1);
  }
  // Counts the stars that have set off, which spaces out their landings.
  coutDelay = 0;
}

void PopupOpenCard::FlyPack(RewardChestType packType, const engine::RectTransform* packTrans,
                            const std::string& place) {
  placeOpen = place;
  Reset();
  engine::RectTransform* pack = anim_pack_down.get();
  if (pack) {
    pack->gameObject().SetActive(true);
    if (packTrans) {
      // The source pack may sit in another part of the layout, so its centre goes through screen
      // space into this popup's coordinates. The flight then starts exactly over it.
      pack->SetAnchoredPosition(RectOf(*this).ScreenToLocalPoint(packTrans->LocalToScreenPoint({0, 0})));
      pack->transform().SetLocalScale(packTrans->transform().localScale());
    } else {
      pack->SetAnchoredPosition(kOffScreen);
      pack->transform().SetLocalScale({kPackScaleFar, kPackScaleFar, 1});
    }
  }
  CollectionManager* collection = CollectionManager::ins.get();
  if (const CardPackRule* rule = collection ? collection->catalogue.PackRule(packType) : nullptr) {
    // The number of cards in the pack, which the flight waits for and the deal is limited to. The
    // layout row picks the matching set of slots.
    soThe = rule->cards;
    indexPos = rule->layoutRow;
    if (packImage) packImage->sprite = CardPackSprite(CardPackSkin(packType));
  }
  // Routines left over from an earlier pack would go on moving cards or finish the new pack, so
  // they stop before the new flight starts.
  StopAllRoutines();
  // Drawn and saved now, before any card shows.
  if (collection) idChoose = collection->OpenPackCard(packType, place);
  if (idChoose.empty()) {
    // Nothing to show (a pack no grant kept): the queue goes on rather than waiting on an empty pack.
    gameObject().SetActive(false);
    if (collection) collection->FinishPack();
    return;
  }
  StartRoutine(ie_FlyPack());
}

// Brings the pack to the centre and then offers the tap. The open button stays off during the
// flight, about 0.77 s with the short wait before it.
engine::Routine PopupOpenCard::ie_FlyPack() {
  Hide(title_trans.get());
  Hide(txtTapToOpen_trans.get());
  if (obj_buttonOpen) obj_buttonOpen->SetActive(false);
  co_await engine::WaitSeconds{0.1f};
  Pop(title_trans.get(), true, 0.5f, engine::Ease::OutBack);
  if (engine::RectTransform* pack = anim_pack_down.get()) {
    // The move and the scale take the same 0.6665 s as the wait below, so the pack arrives at full
    // size just as the wait ends.
    MoveTo(*pack, kPackRest, 0.6665f, engine::Ease::OutSine);
    ScaleTo(pack->transform(), 1, 0.6665f, engine::Ease::InOutQuad);
  }
  co_await engine::WaitSeconds{0.6665f};
  // The tap is offered only when at least soThe cards have been drawn, so the deal has a card for
  // each slot it fills.
  co_await engine::WaitUntil{[this] { return static_cast<std::int32_t>(idChoose.size()) >= soThe; }};
  if (obj_buttonOpen) obj_buttonOpen->SetActive(true);
  Pop(txtTapToOpen_trans.get(), true, 0.3f, engine::Ease::OutBack);
}

// Sorts the drawn ids by the copies held, then starts the deal. Counts of 1, 3, 1, 2 become 3, 2,
// 1, 1; the stable sort keeps the drawn order within each group. From here on, position i in
// idChoose is also the card view and slot i.
void PopupOpenCard::Btn_OpenPack() {
  // Duplicates first, new cards last: the new ones turn together at the end.
  std::stable_sort(idChoose.begin(), idChoose.end(),
                   [](std::int32_t a, std::int32_t b) { return CountOf(a) > 1 && CountOf(b) == 1; });
  PressFeedback();
  // Switched off at once, so a second tap cannot start the deal twice.
  if (obj_buttonOpen) obj_buttonOpen->SetActive(false);
  Pop(txtTapToOpen_trans.get(), false, 0.2f, engine::Ease::InBack);
  StartRoutine(ie_animOpenPack());
}

engine::Routine PopupOpenCard::ie_animOpenPack() {
  engine::RectTransform* pack = anim_pack_down.get();
  if (pack) {
    ScaleTo(pack->transform(), 1.12f, 0.35f, engine::Ease::OutQuad);
    // Delayed by the length of the swell, so the two scales run one after the other and together
    // fill the 0.7 s wait.
    ScaleTo(pack->transform(), 1, 0.35f, engine::Ease::InQuad, 0.35f);
  }
  co_await engine::WaitSeconds{0.7f};
  if (pack) MoveTo(*pack, kPackOpened, 0.45f, engine::Ease::OutQuad);
  co_await engine::WaitSeconds{0.45f};
  // No more cards than the pack holds or the draw returned; the loops also stop at the number of
  // card views built.
  const std::int32_t count = std::min<std::int32_t>(soThe, static_cast<std::int32_t>(idChoose.size()));
  for (std::int32_t i = 0; i < count && i < static_cast<std::int32_t>(animCardOpens.size()); ++i) {
    AnimCardOpen& card = *animCardOpens[i];
    card.gameObject().SetActive(true);
    // All cards wait at the opened pack, face down and still small from Reset, before the first
    // one leaves.
    RectOf(card).SetAnchoredPosition(kPackOpened);
  }
  co_await engine::WaitSeconds{0.3f};
  for (std::int32_t i = 0; i < count && i < static_cast<std::int32_t>(animCardOpens.size()); ++i) {
    AnimCardOpen& card = *animCardOpens[i];
    const bool isNew = CountOf(idChoose[i]) == 1;
    card.SetCard(idChoose[i], isNew);
    ScaleTo(card.transform(), 1, 0.4f, engine::Ease::OutQuad);
    MoveTo(RectOf(card), SlotOf(i), 0.4f, engine::Ease::InQuad);
    // Each card is drawn over the ones dealt before it.
    card.transform().SetAsLastSibling();
    // The wait shrinks by 0.28 s per card, the same step as the deal, so new cards turn at the
    // same moment. With three cards, dealt at 0, 0.28 and 0.56 s, the waits are 0.56, 0.28 and 0
    // s: any new one turns 0.8 s later, at 1.36 s.
    StartRoutine(ie_RotateCard(card, isNew, static_cast<float>(count - 1 - i) * 0.28f));
    co_await engine::WaitSeconds{0.28f};
  }
  co_await engine::WaitSeconds{0.4f};
  // Moves the emptied pack a further 500 down, from y -190 to -690.
  if (pack) MoveTo(*pack, kPackOpened + engine::Vec2{0, -500}, 0.5f, engine::Ease::InBack);
  co_await engine::WaitSeconds{0.4f};
  // Closing opens 1.08 s after the last card was dealt, about when new cards finish their turn
  // (0.8 s wait plus 0.3 s). Skip goes away at the same time, as there is nothing left to jump
  // over.
  if (obj_buttonClose) obj_buttonClose->SetActive(true);
  if (obj_skip) obj_skip->SetActive(false);
  Pop(txtTapToClose_trans.get(), true, 0.3f, engine::Ease::OutBack);
}

engine::Routine PopupOpenCard::ie_RotateCard(AnimCardOpen& card, bool isNew, float wait) {
  engine::Ref<AnimCardOpen> turned = &card;
  // Only new cards use the wait passed in. A duplicate turns 0.45 s after it is dealt, just after
  // its 0.4 s flight ends.
  co_await engine::WaitSeconds{isNew ? wait + 0.8f : 0.45f};
  // The turn: the back narrows to nothing, the face widens from it.
  constexpr float kHalfTurn = 0.15f;
  // The factor runs from 1 to -1 and its absolute value is the width: full at 1, nothing at 0,
  // full again at -1.
  tweens_.push_back(context()
                        .tweens()
                        .Float(1, -1, kHalfTurn * 2,
                               [turned](float x) {
                                 if (!turned) return;
                                 engine::Transform& t = turned->transform();
                                 // The turn leaves the y scale alone, so it still holds the card's
                                 // size; x is being narrowed and cannot be used for that.
                                 const float s = t.localScale().y;
                                 t.SetLocalScale({std::abs(x) * s, s, 1});
                                 // Swaps at the first step at or past the middle, when the card is
                                 // at its narrowest. The hasBack test keeps it to one swap.
                                 if (x <= 0 && !turned->hasBack) turned->ShowFace(true);
                               })
                        .SetTarget(card));
  co_await engine::WaitSeconds{kHalfTurn * 2};
  // Duplicates end with the turn; new cards go on to swell.
  if (!turned || !isNew) co_return;
  ScaleTo(turned->transform(), 1.15f, 0.4f, engine::Ease::OutQuad);
  // Longer than the 0.4 s swell, so the card holds its larger size for 0.15 s before it settles.
  co_await engine::WaitSeconds{0.55f};
  if (turned) ScaleTo(turned->transform(), 1, 0.18f, engine::Ease::OutBack);
}

// Works at any stage, even before the pack is opened, because the cards were drawn and saved in
// FlyPack. It sets the same end state the deal would reach.
void PopupOpenCard::Btn_skip() {
  Haptics().TriggerVibrate();
  for (engine::Tween& tween : tweens_) tween.Kill();
  tweens_.clear();
  // Without this the deal would go on after the skip, moving cards and starting new turns.
  StopAllRoutines();
  const std::int32_t count = std::min<std::int32_t>(soThe, static_cast<std::int32_t>(idChoose.size()));
  for (std::int32_t i = 0; i < count && i < static_cast<std::int32_t>(animCardOpens.size()); ++i) {
    AnimCardOpen& card = *animCardOpens[i];
    // Set again here because the skip may come before the deal has filled this card.
    card.SetCard(idChoose[i], CountOf(idChoose[i]) == 1);
    card.transform().SetLocalScale({1, 1, 1});
    RectOf(card).SetAnchoredPosition(SlotOf(i));
    card.gameObject().SetActive(true);
    card.ShowFace(true);
  }
  if (engine::RectTransform* pack = anim_pack_down.get()) pack->gameObject().SetActive(false);
  if (obj_buttonOpen) obj_buttonOpen->SetActive(false);
  Hide(txtTapToOpen_trans.get());
  // The title may have been hidden or caught in mid-growth when its tween was killed.
  ShowNow(title_trans.get());
  if (obj_skip) obj_skip->SetActive(false);
  if (obj_buttonClose) obj_buttonClose->SetActive(true);
  ShowNow(txtTapToClose_trans.get());
}

void PopupOpenCard::Btn_close() {
  // Stays set until the next Reset, so repeated taps cannot start the closing twice and finish the
  // pack more than once.
  if (closed) return;
  PressFeedback();
  closed = true;
  StartRoutine(ie_waitClaim());
  Pop(txtTapToClose_trans.get(), false, 0.3f, engine::Ease::InBack);
  Pop(title_trans.get(), false, 0.3f, engine::Ease::InBack);
}

// Clears the cards away: duplicates shrink and turn into stars for the chest, new ones just
// shrink. Then it hides the popup and finishes the pack.
engine::Routine PopupOpenCard::ie_waitClaim() {
  const std::int32_t count = std::min<std::int32_t>(soThe, static_cast<std::int32_t>(animCardOpens.size()));
  bool anyNew = false, anyDuplicate = false;
  // The condition picks which of the two flags is set, so one pass finds out whether each kind is
  // present.
  for (std::int32_t i = 0; i < count; ++i) (animCardOpens[i]->isNew() ? anyNew : anyDuplicate) = true;
  const bool both = anyNew && anyDuplicate;
  if (anyDuplicate && chestTrans) ScaleTo(chestTrans->transform(), 1.2f, 0.3f, engine::Ease::OutBack);
  for (std::int32_t i = 0; i < count; ++i) {
    AnimCardOpen& card = *animCardOpens[i];
    if (card.isNew()) {
      // When both kinds are present, new cards stay 0.6 s longer, so the duplicates leave first.
      ScaleTo(card.transform(), 0, 0.4f, engine::Ease::InBack, both ? 0.6f : 0);
    } else {
      ScaleTo(card.transform(), 0, 0.3f, engine::Ease::InBack);
      StartRoutine(ie_flyStar(RectOf(card).anchoredPosition(), i, card.star));
    }
  }
  // Leaves time for the stars: the first lands after 0.3 + 0.8 + 0.5 = 1.6 s and each later one
  // 0.1 s after the one before. A sixth would land at 2.1 s, still within the extra 0.5 s below.
  co_await engine::WaitSeconds{both ? 2.5f : 1.9f};
  if (anyDuplicate && chestTrans) ScaleTo(chestTrans->transform(), 1, 0.3f, engine::Ease::InQuad);
  co_await engine::WaitSeconds{0.5f};
  // Hidden before FinishPack, so that a next pack shown by that call is not switched off again.
  gameObject().SetActive(false);
  if (CollectionManager* collection = CollectionManager::ins.get()) collection->FinishPack();
}

// Shows one duplicate's star with its points where the card was, then flies it to the chest. The
// star is tested again after each wait, as it may be gone by then.
engine::Routine PopupOpenCard::ie_flyStar(engine::Vec2 at, std::int32_t i, std::int32_t points) {
  if (i >= static_cast<std::int32_t>(stars.size()) || !stars[i]) co_return;
  engine::Ref<engine::RectTransform> star = stars[i];
  // As long as the duplicate's shrink, so the star appears when the card has vanished.
  co_await engine::WaitSeconds{0.3f};
  if (!star) co_return;
  star->SetAnchoredPosition(at);
  star->transform().SetAsLastSibling();
  ScaleTo(star->transform(), 1, 0.3f, engine::Ease::OutBack);
  engine::Ref<engine::UiText> label = txt_stars[i];
  if (label) label->text = "+" + std::to_string(points);
  co_await engine::WaitSeconds{0.8f};
  // The points fade in 0.3 s, while the star itself is already on its way.
  if (label)
    tweens_.push_back(context()
                          .tweens()
                          .Float(1, 0, 0.3f,
                                 [label](float a) {
                                   if (label) label->color = label->color.WithAlpha(a);
                                 })
                          .SetTarget(*label));
  // Stars set off together but fly for 0.5, 0.6, 0.7 s and so on, so they land one after another.
  const float d = static_cast<float>(coutDelay) * 0.1f + 0.5f;
  ++coutDelay;
  if (!star) co_return;
  ScaleTo(star->transform(), 0.3f, d, engine::Ease::InSine);
  MoveTo(*star, chestTrans ? chestTrans->anchoredPosition() : kChestAt, d, engine::Ease::InBack);
  co_await engine::WaitSeconds{d};
  if (star) star->gameObject().SetActive(false);
}

// ---- The builder ----

PopupOpenCard& PlacePopupOpenCard(engine::Context& context, engine::Transform& parent, LoadPopupHomeManager& registry) {
  engine::RectTransform& root = kit::AddStretched(context, "PopupOpenCard", parent);
  engine::GameObject& object = root.gameObject();
  if (auto* dim = kit::AddDimmer(context, root.transform()).GetComponent<engine::UiImage>())
    dim->color = dim->color.WithAlpha(kBackdropAlpha);
  auto& popup = object.AddComponent<PopupOpenCard>();
  engine::Ref<PopupOpenCard> self = &popup;
  // Turns a method of the popup into a click handler. It holds a Ref, so a click after the popup
  // is gone does nothing.
  auto on = [self](void (PopupOpenCard::*action)()) {
    return [self, action] {
      if (PopupOpenCard* shown = self.get()) (shown->*action)();
    };
  };
  // Everything is placed from the screen's centre, where the cards' slots are.
  engine::RectTransform& stage = kit::AddRect(context, "Stage", root.transform(), kit::Sized(kit::kScreen));
  engine::Transform& s = stage.transform();

  popup.title_trans = &kit::AddRect(context, "Title", s, {{0.5f, 0.5f}, {0, 250}, {320, 48}});
  // Same order as obj_title: index 0 is the title Reset shows, index 1 the one it hides.
  const char* titles[] = {"cards_new_cards", "cards_gift_title"};
  for (int i = 0; i < 2; ++i)
    popup.obj_title[i] =
        &kit::AddLabel(context, i == 0 ? "Normal" : "Gift", popup.title_trans->transform(), kit::Sized({320, 44}),
                       kit::Term(context, titles[i]), kit::type::kTitle, kit::palette::kTextLight)
             .gameObject();

  engine::RectTransform& pack = kit::AddRect(context, "Pack", s, kit::Sized(kPackSize));
  popup.anim_pack_down = &pack;
  popup.packImage = &kit::AddImage(context, "Body", pack.transform(), kit::Sized(kPackSize), CardPackSprite("blue"));
  // A child of the pack, so the tap area moves and scales with it.
  engine::RectTransform& open = kit::AddStretched(context, "Open", pack.transform());
  open.gameObject().AddComponent<engine::UiImage>().color = engine::Color::Clear();
  open.gameObject().AddComponent<engine::Button>().onClick.AddListener(on(&PopupOpenCard::Btn_OpenPack));
  popup.obj_buttonOpen = &open.gameObject();
  popup.txtTapToOpen_trans =
      &kit::AddLabel(context, "TapToOpen", s, {{0.5f, 0.5f}, {0, -150}, {300, 32}},
                     kit::Term(context, "cards_tap_to_open"), kit::type::kBody, kit::palette::kTextLight)
           .rectTransform();

  for (int i = 0; i < PopupOpenCard::kMaxCards; ++i) {
    engine::RectTransform& slot = kit::AddRect(context, "Card" + std::to_string(i), s, kit::Sized(kCardViewSize));
    auto& card = slot.gameObject().AddComponent<AnimCardOpen>();
    // The front is added before the back, which therefore covers it until ShowFace hides the back.
    card.view = AddCardView(context, slot.transform(), "Front");
    card.back = &kit::AddImage(context, "Back", slot.transform(), kit::Sized(kCardViewSize), kCardBackSprite);
    slot.gameObject().SetActive(false);
    popup.animCardOpens.push_back(&card);
  }

  kit::KitButton skip = kit::AddButton(context, s,
                                       {"Skip",
                                        kit::Term(context, "cards_skip"),
                                        kit::ButtonStyle::Secondary,
                                        kit::ButtonBadge::None,
                                        0,
                                        {{0.5f, 0.5f}, {126, 212}, {96, 40}}});
  skip.button->onClick.AddListener(on(&PopupOpenCard::Btn_skip));
  popup.obj_skip = &skip.button->gameObject();

  // The whole screen closes the pack once its cards are shown.
  engine::RectTransform& close = kit::AddStretched(context, "Close", s);
  close.gameObject().AddComponent<engine::UiImage>().color = engine::Color::Clear();
  close.gameObject().AddComponent<engine::Button>().onClick.AddListener(on(&PopupOpenCard::Btn_close));
  popup.obj_buttonClose = &close.gameObject();
  popup.txtTapToClose_trans =
      &kit::AddLabel(context, "TapToClose", s, {{0.5f, 0.5f}, {-20, -170}, {240, 32}},
                     kit::Term(context, "cards_tap_to_continue"), kit::type::kBody, kit::palette::kTextLight)
           .rectTransform();

  engine::RectTransform& chest = kit::AddRect(context, "StarChest", s, {{0.5f, 0.5f}, kChestAt, {64, 64}});
  kit::AddImage(context, "Icon", chest.transform(), kit::Sized({60, 60}), kit::IconSprite(kit::IconKind::Chest));
  popup.chestTrans = &chest;
  // One star per card view, at the same index, since ie_flyStar looks both the star and its label
  // up by the card's position.
  for (int i = 0; i < PopupOpenCard::kMaxCards; ++i) {
    engine::RectTransform& star =
        kit::AddRect(context, "Star" + std::to_string(i), s, kit::Sized({kStarSide, kStarSide}));
    kit::AddImage(context, "Icon", star.transform(), kit::Sized({kStarSide, kStarSide}),
                  kit::IconSprite(kit::IconKind::Star));
    // A child of the star, so the points grow and travel with it.
    popup.txt_stars.push_back(&kit::AddLabel(context, "Points", star.transform(), {{0.5f, 0.5f}, {0, 30}, {60, 26}}, "",
                                             kit::type::kHeading, kit::palette::kTextLight));
    star.transform().SetLocalScale({0, 0, 1});
    popup.stars.push_back(&star);
  }
  // Built switched off; the popup is shown later through Show.
  object.SetActive(false);
  registry.popupConfigModels.push_back({FullTypeName<PopupOpenCard>(), &object});
  return popup;
}

}  // namespace game
