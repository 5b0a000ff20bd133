/*
 * Builds the card album screen and fills it from the save and the CollectionManager.
 * BuildCardCollection creates the widgets, one row per category among them, and stores references
 * to them in the album and row components; counts and prize amounts stay empty until Open fills
 * them. Open reads the level and the collection phase, chooses between the locked notice and the
 * rows, and refreshes rewards, counts and badges. The first visit runs from Open through
 * ie_lanDauMoThe to the tutorial, and closing that may hand out a gift pack.
 * PlaceCollectionTutorial supplies the tutorial in a separate call.
 */
#include "game/ui/cards/popup_card_collecton.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/box_layout_group.h"
#include "engine/ui/button.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/progression/collection_manager.h"
#include "game/ui/cards/card_sprites.h"
#include "game/ui/cards/popup_card_star.h"
#include "game/ui/cards/popup_category_card.h"
#include "game/ui/cards/popup_open_card.h"
#include "game/ui/cards/press_feedback.h"
#include "game/ui/cards/reward_look.h"
#include "game/ui/form_home_2.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/pass/tutorial_master_pass.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

namespace palette = kit::palette;
namespace type = kit::type;

// Space kept free at the top of the panel; the body, the list and the lock cover all start below
// it.
constexpr float kTopBar = 72;
constexpr float kMenuBar = 70;
// The banner's room under the menu bar while ads show.
constexpr float kBanner = 50;
constexpr engine::Color kAlbumBackground = engine::Color::FromRgb(0x5B86B8);
constexpr float kGap = 8;
constexpr float kHeaderHeight = 40;
constexpr float kSummaryHeight = 84;
constexpr engine::Vec2 kRowSize{340, 78};
constexpr engine::Vec2 kArtSize{50, 70};
constexpr engine::Vec2 kBarSize{150, 14};

// Cards and Data can both come back null, and the code below checks for that before using them.
CollectionManager* Cards() { return CollectionManager::ins.get(); }
const SaveData* Data() { return DataManager::LiveData(); }

// A progress bar: its track, its fill (returned) and its label over both.
engine::UiImage& AddBar(engine::Context& ctx, engine::Transform& parent, const kit::Placement& at,
                        engine::UiText*& label) {
  engine::RectTransform& bar = kit::AddRect(ctx, "Bar", parent, at);
  // A corner radius of half the height gives the track round ends.
  kit::AddBox(ctx, "Track", bar.transform(), kit::Sized(at.size), palette::kInset, palette::kPanelEdge, at.size.y / 2);
  engine::UiImage& fill = kit::AddImage(ctx, "Fill", bar.transform(), kit::Sized(at.size - engine::Vec2{4, 4}), "");
  fill.color = palette::kGreen;
  // The filled type lets Open show progress by setting fillAmount from 0 to 1 instead of resizing
  // the image.
  fill.type = engine::ImageType::kFilled;
  label = &kit::AddLabel(ctx, "Count", bar.transform(), kit::Sized({at.size.x, at.size.y + 8}), "", type::kCaption,
                         palette::kInk);
  return fill;
}

UI_Card_Category& AddCategoryRow(engine::Context& ctx, engine::Transform& list, std::int32_t id) {
  kit::RoundedBox& box = kit::AddBox(ctx, "Category" + std::to_string(id), list, kit::Sized(kRowSize), palette::kPanel,
                                     palette::kPanelEdge, 14);
  auto& row = box.gameObject().AddComponent<UI_Card_Category>();
  row.category = id;
  engine::Transform& t = box.transform();
  row.img_bg = &kit::AddImage(ctx, "Art", t, {{0, 0.5f}, {36, 0}, kArtSize}, CategorySprite(id));
  row.txt_name = &kit::AddLabel(ctx, "Name", t, {{0, 0.5f}, {145, 16}, {150, 26}}, "", type::kBody);
  // The bar sits in a rect of its own so that Open can hide bar and count together; the done label
  // is placed at the same (145, -14) and takes over the spot.
  engine::RectTransform& progress = kit::AddRect(ctx, "Progress", t, {{0, 0.5f}, {145, -14}, {kBarSize.x, 24}});
  engine::UiText* count = nullptr;
  row.img_progress = &AddBar(ctx, progress.transform(), kit::Sized(kBarSize), count);
  row.txt_progress = count;
  row.obj_progress = &progress.gameObject();
  row.obj_done = &kit::AddLabel(ctx, "Done", t, {{0, 0.5f}, {145, -14}, {150, 24}}, kit::Term(ctx, "cards_complete"),
                                type::kBody, palette::kPrimaryEdge)
                      .gameObject();
  // The category's reward of each phase, side by side in one place: only the phase's shows.
  engine::RectTransform& rewards = kit::AddRect(ctx, "Rewards", t, {{1, 0.5f}, {-48, 0}, {72, 64}});
  // Open picks the look by child index, so phase 0 must come first and nothing else may be added
  // under Rewards.
  for (std::int32_t phase : {0, 1})
    AddRewardLook(ctx, rewards.transform(), "Phase" + std::to_string(phase + 1),
                  CollectionManager::CategoryReward(id, phase), {64, 64});
  row.parentReward = &rewards;
  kit::RoundedBox& badge =
      kit::AddBox(ctx, "NewCards", t, {{0, 1}, {60, -6}, {30, 24}}, palette::kClose, palette::kCloseEdge, 12);
  row.txt_numNewCard =
      &kit::AddLabel(ctx, "Count", badge.transform(), kit::Sized({26, 20}), "", type::kCaption, palette::kTextLight);
  row.obj_notiNewCard = &badge.gameObject();
  // The handler holds a Ref rather than the row itself, so a click after the row is gone does
  // nothing.
  engine::Ref<UI_Card_Category> self = &row;
  box.gameObject().AddComponent<engine::Button>().onClick.AddListener([self] {
    if (self) self->Btn_ShowDetailCategory();
  });
  return row;
}

}  // namespace

// ---- A row ----

void UI_Card_Category::Btn_ShowDetailCategory() {
  PressFeedback(SOUND_TYPE::POPUP_CLICK);
  if (PopupCategoryCard* detail = popupCategoryCard.get()) detail->Open(category);
}

// Sets only the art and the name; counts, reward and done state come from Open. Without a manager
// or a model for the category the row keeps what it showed.
void UI_Card_Category::ReloadUI() {
  const CollectionManager* cards = Cards();
  const CardCollectionTypeModel* model = cards ? cards->catalogue.GetCardData(category) : nullptr;
  if (!model) return;
  if (img_bg) img_bg->sprite = CategorySprite(category);
  if (txt_name) txt_name->text = model->name;
}

// A count of 0 only hides the badge; its old number stays unseen until a positive count replaces
// it.
void UI_Card_Category::ShowNotWatchedCard(std::int32_t count) {
  if (obj_notiNewCard) obj_notiNewCard->SetActive(count > 0);
  if (count > 0 && txt_numNewCard) txt_numNewCard->text = std::to_string(count);
}

// ---- The album ----

void PopupCardCollecton::Open() {
  // Without save data or a manager nothing is touched, so the screen keeps its last state.
  const SaveData* data = Data();
  CollectionManager* cards = Cards();
  if (!data || !cards) return;
  // firstVisitRunning_ keeps a second Open during the routine's wait from starting it again.
  if (!data->doneFisrtOpenCollection && data->level >= CollectionManager::kOpenLevel && !firstVisitRunning_ &&
      gameObject().activeInHierarchy())
    StartRoutine(ie_lanDauMoThe());
  // Phase 0 is the first round of the album, 1 the second, and from 2 on the total gives way to
  // the done label. The chest look and the row rewards split only into 0 and not 0, so a finished
  // album keeps the second ones.
  const std::int32_t phase = data->collectionPhase;
  if (obj_progress) obj_progress->SetActive(phase < 2);
  if (obj_done) obj_done->SetActive(phase >= 2);
  const bool open = data->level >= CollectionManager::kOpenLevel;
  if (obj_lock) obj_lock->SetActive(!open);
  if (obj_unlock) obj_unlock->SetActive(open);
  const GrandPrize prize = CollectionManager::GrandPrizeOf(phase);
  for (const engine::Ref<engine::UiText>& gold : txt_golds)
    if (gold) gold->text = std::to_string(prize.gold);
  for (const engine::Ref<engine::UiText>& boosts : txt_boosters)
    if (boosts) boosts->text = "x" + std::to_string(prize.boosts);
  if (obj_pha1) obj_pha1->SetActive(phase == 0);
  if (obj_pha2) obj_pha2->SetActive(phase != 0);
  for (const engine::Ref<UI_Card_Category>& row : uI_Card_Categories) {
    if (!row) continue;
    row->ReloadUI();
    // Read from the save, not from the count: a row at 9/9 keeps its bar until its status is set.
    // The category is used as an index here, so it must be a valid category id.
    const bool claimed = data->categoryStatus[row->category];
    if (row->obj_done) row->obj_done->SetActive(claimed);
    if (row->obj_progress) row->obj_progress->SetActive(!claimed);
    const std::int32_t owned = cards->OwnedIn(row->category);
    if (row->txt_progress) row->txt_progress->text = std::to_string(owned) + "/" + std::to_string(kCardsPerCategory);
    // The cast keeps this from being an integer division: 4 of 9 fills 0.44 instead of 0.
    if (row->img_progress) row->img_progress->fillAmount = static_cast<float>(owned) / kCardsPerCategory;
    if (engine::RectTransform* rewards = row->parentReward.get())
      for (int child = 0; child < rewards->transform().childCount(); ++child)
        rewards->transform().GetChild(child)->gameObject().SetActive(child == (phase == 0 ? 0 : 1));
  }
  CheckWatchedCard();
  const std::int32_t owned = cards->OwnedCards();
  if (txt_progressAll) txt_progressAll->text = std::to_string(owned) + "/" + std::to_string(kCollectionCardCount);
  if (img_progressAll) img_progressAll->fillAmount = static_cast<float>(owned) / kCollectionCardCount;
  // Replaces the bottom offset given at build time: 70 for the menu bar, or 70 + 50 = 120 when ads
  // show.
  if (ScrollViewTrans) ScrollViewTrans->SetOffsetMin({0, FormHome_2::HasAds() ? kMenuBar + kBanner : kMenuBar});
  CheckNotiStarChest();
}

void PopupCardCollecton::CheckWatchedCard() {
  const CollectionManager* cards = Cards();
  if (!cards) return;
  for (const engine::Ref<UI_Card_Category>& row : uI_Card_Categories)
    if (row) row->ShowNotWatchedCard(cards->NotWatchedIn(row->category));
}

// The dot shows once duplicateCardStar reaches kStarsForChest on an open album; with no save data
// it is switched off rather than left as it was.
void PopupCardCollecton::CheckNotiStarChest() {
  const SaveData* data = Data();
  // A locked album shows no dot through its cover.
  if (obj_notiChest)
    obj_notiChest->SetActive(data && data->level >= CollectionManager::kOpenLevel &&
                             data->duplicateCardStar >= kStarsForChest);
}

// The thresholds choose the unit and integer division drops the rest: 90000 s passes 25 hours to
// FormatDDHH, 4000 s passes 66 minutes to FormatHHMM, and 59 s goes to FormatTimeMMSS as it is.
// Exactly 86400 already takes the first of these.
void PopupCardCollecton::ShowTimeLeft(std::int32_t seconds) {
  engine::UiText* label = txt_time.get();
  if (!label) return;
  // The season clock runs once internet time is known.
  if (seconds <= 0)
    label->text = "";
  else if (seconds >= 86400)
    label->text = GameHelper::FormatDDHH(seconds / 3600);
  else if (seconds >= 3600)
    label->text = GameHelper::FormatHHMM(seconds / 60);
  else
    label->text = GameHelper::FormatTimeMMSS(seconds);
}

// Holds input for 0.6 s after the album first opens, then shows the tutorial, whose close handler
// carries on the visit.
engine::Routine PopupCardCollecton::ie_lanDauMoThe() {
  firstVisitRunning_ = true;
  UIManager* shell = UIManager::instance.get();
  if (shell) shell->BlockInput();
  co_await engine::WaitSeconds{0.6f};
  // The shell is looked up afresh because it may have been destroyed during the wait, which would
  // leave the earlier pointer dangling.
  if (UIManager* still = UIManager::instance.get()) still->UnblockInput();
  firstVisitRunning_ = false;
  if (popupTutorial) popupTutorial->gameObject().SetActive(true);
}

void PopupCardCollecton::Btn_openCardStar() {
  PressFeedback();
  if (PopupCardStar* chests = popupCardStar.get()) chests->Open();
}

void PopupCardCollecton::Btn_openCollectionTutorial() {
  PressFeedback();
  if (popupTutorial) popupTutorial->gameObject().SetActive(true);
}

// Serves both the first visit and a later reading through the help button: when GiveFirstVisitGift
// returns false, hiding the tutorial is all that happens.
void PopupCardCollecton::Btn_closeCollectionTutorial() {
  if (popupTutorial) popupTutorial->gameObject().SetActive(false);
  CollectionManager* cards = Cards();
  PopupOpenCard* pack = popupOpenCard.get();
  // The pack popup is checked before the gift is given, because the conditions run left to right:
  // with no popup to show it, the gift is not handed out.
  if (!cards || !pack || !cards->GiveFirstVisitGift()) return;
  pack->Show();
  pack->FlyPack(RewardChestType::packCard_4, nullptr, CollectionManager::kFirstVisitPlace);
  // Titles 0 and 1 belong to the same popup; this opening shows the second.
  if (pack->obj_title[0]) pack->obj_title[0]->SetActive(false);
  if (pack->obj_title[1]) pack->obj_title[1]->SetActive(true);
}

// Runs each frame because scrolling moves the rows. A row's button is enabled while some part of
// the row overlaps the list's view, so one scrolled wholly out takes no presses.
void PopupCardCollecton::LateUpdate() {
  if (!ScrollViewTrans) return;
  const engine::ScreenRect view = ScrollViewTrans->screenRect();
  for (const engine::Ref<UI_Card_Category>& row : uI_Card_Categories) {
    if (!row) continue;
    const engine::ScreenRect r = engine::RequireRectTransform(row->gameObject()).screenRect();
    // Touching edges do not count: with a view from 70 to 470, a row 78 high at y -8 ends at 70
    // and is out, while at -7 it is in.
    const bool inView = r.y + r.height > view.y && r.y < view.y + view.height;
    if (engine::Button* button = row->gameObject().GetComponent<engine::Button>()) button->SetEnabled(inView);
  }
}

// ---- The builder ----

namespace {

// The grand prize of the phase: the chest, its gold and its two boosts.
void GrandPrizeBox(engine::Context& ctx, kit::Row& summary, PopupCardCollecton& album) {
  kit::RoundedBox& box = kit::AddBox(ctx, "GrandPrize", summary, kit::Sized({150, kSummaryHeight}), palette::kInset,
                                     palette::kPanelEdge, 14);
  engine::Transform& t = box.transform();
  kit::AddLabel(ctx, "Title", t, {{0.5f, 1}, {0, -12}, {140, 20}}, kit::Term(ctx, "cards_grand_prize"), type::kCaption);
  // Two looks of the chest: gold for the first phase, purple for the second.
  album.obj_pha1 =
      &kit::AddImage(ctx, "Phase1", t, {{0, 0.5f}, {30, -8}, {44, 44}}, kit::IconSprite(kit::IconKind::Chest))
           .gameObject();
  engine::UiImage& second =
      kit::AddImage(ctx, "Phase2", t, {{0, 0.5f}, {30, -8}, {44, 44}}, kit::IconSprite(kit::IconKind::Chest));
  second.color = engine::Color::FromRgb(0xC9A8FF);
  album.obj_pha2 = &second.gameObject();
  // The flag sends each label to the album's gold or boost list, where Open writes the amounts.
  const struct {
    const char* name;
    kit::IconKind icon;
    float y;
    bool gold;
  } lines[] = {{"Gold", kit::IconKind::Gold, 2, true}, {"Boosts", kit::IconKind::Lightning, -24, false}};
  for (const auto& line : lines) {
    kit::AddImage(ctx, std::string(line.name) + "Icon", t, {{0, 0.5f}, {68, line.y}, {22, 22}},
                  kit::IconSprite(line.icon));
    engine::UiText& label = kit::AddLabel(ctx, line.name, t, {{0, 0.5f}, {110, line.y}, {60, 22}}, "", type::kCaption);
    (line.gold ? album.txt_golds : album.txt_boosters).push_back(&label);
  }
  kit::AddImage(ctx, "HourglassIcon", t, {{1, 0.5f}, {-14, -24}, {18, 18}}, kit::IconSprite(kit::IconKind::Hourglass));
}


}  // namespace

PopupCardCollecton& BuildCardCollection(engine::Context& ctx, engine::RectTransform& panel) {
  auto& album = panel.gameObject().AddComponent<PopupCardCollecton>();
  engine::Ref<PopupCardCollecton> self = &album;
  // Turns an album method into a click handler that does nothing once the album is gone.
  auto on = [self](void (PopupCardCollecton::*action)()) {
    return [self, action] {
      if (PopupCardCollecton* shown = self.get()) (shown->*action)();
    };
  };
  // Under Home's top bar (its gold and lives stay in sight), above its menu bar.
  engine::RectTransform& body = kit::AddStretched(ctx, "Body", panel.transform());
  body.SetOffsetMax({0, -kTopBar});
  body.gameObject().AddComponent<engine::UiImage>().color = kAlbumBackground;
  kit::Column column =
      kit::AsColumn(body, {.spacing = kGap, .padding = {10, 10, kGap, 0}, .size = kit::StackSize::Placed});

  kit::Row header = kit::AddRow(ctx, "Header", column, {.spacing = 8});
  kit::AddButton(
      ctx, header,
      {"Help", "?", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, kit::Sized({kHeaderHeight, kHeaderHeight})})
      .button->onClick.AddListener(on(&PopupCardCollecton::Btn_openCollectionTutorial));
  kit::AddLabel(ctx, "Title", header, kit::Sized({150, 36}), kit::Term(ctx, "cards_collection"), type::kHeading,
                palette::kTextLight);
  kit::RoundedBox& season =
      kit::AddBox(ctx, "Season", header, kit::Sized({130, 36}), palette::kPill, palette::kPill, 14);
  album.txt_time =
      &kit::AddLabel(ctx, "Time", season.transform(), kit::Sized({120, 30}), "", type::kCaption, palette::kTextLight);

  kit::Row summary = kit::AddRow(ctx, "Summary", column, {.spacing = 8});
  GrandPrizeBox(ctx, summary, album);
  kit::RoundedBox& total =
      kit::AddBox(ctx, "Total", summary, kit::Sized({104, kSummaryHeight}), palette::kInset, palette::kPanelEdge, 14);
  kit::AddLabel(ctx, "Title", total.transform(), {{0.5f, 1}, {0, -14}, {96, 20}}, kit::Term(ctx, "cards_cards"),
                type::kCaption);
  engine::UiText* count = nullptr;
  album.img_progressAll = &AddBar(ctx, total.transform(), {{0.5f, 0.5f}, {0, -8}, {90, 18}}, count);
  album.txt_progressAll = count;
  // Open shows either this box or the label below; both are 104 by 84, so the swap leaves the
  // summary's width alone.
  album.obj_progress = &total.gameObject();
  album.obj_done = &kit::AddLabel(ctx, "AllDone", summary, kit::Sized({104, kSummaryHeight}),
                                  kit::Term(ctx, "cards_album_complete"), type::kBody, palette::kTextLight)
                        .gameObject();
  kit::RoundedBox& chest = kit::AddBox(ctx, "StarChests", summary, kit::Sized({70, kSummaryHeight}), palette::kPurple,
                                       palette::kPurpleEdge, 14);
  kit::AddImage(ctx, "Icon", chest.transform(), {{0.5f, 0.5f}, {0, 8}, {48, 48}}, kit::IconSprite(kit::IconKind::Star));
  kit::AddLabel(ctx, "Label", chest.transform(), {{0.5f, 0}, {0, 14}, {64, 20}}, kit::Term(ctx, "cards_chests"),
                type::kCaption, palette::kTextLight);
  chest.gameObject().AddComponent<engine::Button>().onClick.AddListener(on(&PopupCardCollecton::Btn_openCardStar));
  album.obj_notiChest =
      &kit::AddBox(ctx, "Dot", chest.transform(), {{1, 1}, {-6, -6}, {18, 18}}, palette::kClose, palette::kCloseEdge, 9)
           .gameObject();

  // The rows scroll in what is left above the menu bar.
  engine::RectTransform& scroll = kit::AddRect(ctx, "List", panel.transform(), {});
  scroll.SetAnchors({0, 0}, {1, 1});
  // The list is not part of the column, so its top is added up by hand: 72 + 8 + 40 + 8 + 84 + 8 =
  // 220. Another row placed above it must be added here too.
  scroll.SetOffsetMax({0, -(kTopBar + kGap + kHeaderHeight + kGap + kSummaryHeight + kGap)});
  scroll.SetOffsetMin({0, kMenuBar});
  scroll.gameObject().AddComponent<engine::UiImage>().color = engine::Color::Clear();
  scroll.gameObject().AddComponent<engine::Mask>();
  auto& scrollRect = scroll.gameObject().AddComponent<engine::ScrollRect>();
  engine::RectTransform& list = engine::CreateUiElement(ctx, "Content", &scroll.transform());
  // Anchored and pivoted at the top edge, the content grows downwards as rows are added. Fifteen
  // rows of 78 with fourteen gaps of 8 make 1282 before padding, and fitToContent takes care of
  // that height.
  list.SetAnchors({0, 1}, {1, 1});
  list.SetPivot({0.5f, 1});
  list.SetSizeDelta({0, 0});
  auto& rows = list.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  rows.padding = {10, 10, 4, 10};
  rows.spacing = 8;
  rows.fitToContent = true;
  rows.childAlignment = engine::TextAnchor::kUpperCenter;
  scrollRect.content = list;
  album.ScrollViewTrans = &scroll;
  // Open hides the whole scrolling list through obj_unlock while the album is locked.
  album.obj_unlock = &scroll.gameObject();
  for (std::int32_t c = 0; c < kCardCategories; ++c)
    album.uI_Card_Categories[c] = &AddCategoryRow(ctx, list.transform(), c);

  // Locked, the album shows neither its prize nor its rows: only the level that opens it.
  engine::RectTransform& locked = kit::AddStretched(ctx, "Locked", panel.transform());
  // Starts at 72 + 8 + 40 + 8 = 128, just under the header, so the help button and the clock stay
  // in sight while summary and list are covered.
  locked.SetOffsetMax({0, -(kTopBar + kGap + kHeaderHeight + kGap)});
  locked.gameObject().AddComponent<engine::UiImage>().color = kAlbumBackground;
  kit::RoundedBox& lock = kit::AddBox(ctx, "Notice", locked.transform(), {{0.5f, 0.5f}, {0, 0}, {300, 160}},
                                      palette::kPanel, palette::kPanelEdge);
  kit::AddImage(ctx, "Pack", lock.transform(), {{0.5f, 1}, {0, -50}, {60, 60}}, CardPackSprite("blue"));
  kit::AddLabel(ctx, "Text", lock.transform(), {{0.5f, 0}, {0, 40}, {270, 56}}, kit::Term(ctx, "cards_locked"),
                type::kBody);
  album.obj_lock = &locked.gameObject();
  return album;
}

// Needs the album from BuildCardCollection. Until this has run popupTutorial is empty, and the
// methods that use it skip the step.
void PlaceCollectionTutorial(engine::Context& ctx, engine::Transform& parent, PopupCardCollecton& album) {
  engine::Ref<PopupCardCollecton> self = &album;
  album.popupTutorial = &BuildPopupTutorialPass(ctx, parent, "cards_tutorial_title",
                                                {{kit::IconKind::CardPack, "cards_tutorial_1"},
                                                 {kit::IconKind::Chest, "cards_tutorial_2"},
                                                 {kit::IconKind::Star, "cards_tutorial_3"},
                                                 {kit::IconKind::Gold, "cards_tutorial_4"}},
                                                "cards_got_it", [self] {
                                                  // Closing goes through the album's own method, not a
                                                  // plain hide, since that is where the first-visit
                                                  // gift is given.
                                                  if (self) self->Btn_closeCollectionTutorial();
                                                });
}

}  // namespace game
