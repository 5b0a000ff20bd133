/*
 * Builds the inbox's screens in code: the list popup, its rows, the detail popup and the home
 * mailbox button. AddInboxTemplates registers the three builders as prefabs by name and lists both
 * popups with the factories that open them. Each builder lays out its elements, adds a controller
 * to the root and hands it references to the parts it drives. Clicks go back to that controller
 * through a checked reference, so a tap on something already destroyed does nothing.
 */
#include "game/server/inbox_popups.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/render/procedural_sprites.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/box_layout_group.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/server/inbox_item_ui_ctrl.h"
#include "game/server/inbox_message_ui.h"
#include "game/server/plugin_popup_manager.h"
#include "game/server/plugin_popups.h"
#include "game/server/popup_edge_line.h"
#include "game/server/popup_inbox_ctrl.h"
#include "game/server/popup_inbox_detail_ctrl.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_scroll_list.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/popup_controllers.h"

namespace game::XEOServerPlugins::Inbox {
namespace {

namespace palette = kit::palette;
namespace type = kit::type;

// These names tie registration to creation: the same constant registers the builder, names the
// popup's frame and fills the factory's template.
constexpr const char* kInboxPrefab = "PopupSystemInBox";
constexpr const char* kRowPrefab = "InboxItemUI";
constexpr const char* kDetailPrefab = "PopupSystemInboxDetail";

constexpr engine::Vec2 kInboxSize{340, 580};
constexpr engine::Vec2 kDetailSize{320, 500};
// The width is the list's 308 less its side padding of 8 and 8.
constexpr engine::Vec2 kRowSize{292, 104};
constexpr engine::Vec2 kRowIconSize{44, 44};
constexpr float kBadge = 16;
// Reward tiles are laid out at full size and drawn smaller.
constexpr engine::Vec2 kTileStrip{480, 84};
// The inbox's two tabs along the content's top, its two answers along the foot; the list between them.
constexpr EdgeLine kTabLine{.edge = Edge::Top, .inset = 2, .cell = {146, 44}, .gap = 10, .count = 2};
// Two cells of 146 and the gap of 10 take 302 units, inside the list's width of 308.
constexpr EdgeLine kAnswerLine{.edge = Edge::Foot, .inset = 2, .cell = {146, 52}, .gap = 10, .count = 2};
// Leaves room for the mark under the selected tab: its centre lies 5 below the button and it is 6
// high, so it reaches 8 down.
constexpr float kListGap = 10;
constexpr engine::Vec2 kListSize{308, 360};
constexpr engine::Vec2 kConfirmSize{280, 160};
constexpr engine::Vec2 kConfirmAnswerSize{120, 52};
// The detail's lines, top down, and its one answer at the foot.
constexpr float kDetailWidth = 280;
constexpr engine::Vec2 kDetailAnswerSize{180, 56};
// The area's height is fixed; a longer text scrolls within it.
constexpr engine::Vec2 kTextAreaSize{kDetailWidth, 100};
constexpr engine::RectOffset kTextAreaPadding{4, 4, 4, 4};

// Server texts are shown as they are: never read as markup.
engine::UiText& PlainLabel(engine::Context& context, const char* name, engine::Transform& parent,
                           const kit::Placement& placement, float size, bool bold,
                           engine::TextAnchor alignment = engine::TextAnchor::kMiddleCenter,
                           engine::Color color = palette::kInk) {
  engine::UiText& label = kit::AddLabel(context, name, parent, placement, "", size, color, bold);
  // Switched off while the label is still empty, before a controller puts a server's text in it.
  label.richText = false;
  label.alignment = alignment;
  return label;
}

// A red dot at a corner of its parent, laid over it (free of any stack).
engine::GameObject& Dot(engine::Context& context, const char* name, engine::Transform& parent, engine::Vec2 anchor,
                        engine::Vec2 position) {
  // The anchor picks the corner, {0, 1} for top left and {1, 1} for top right, and the position
  // shifts the dot from there.
  engine::UiImage& dot = kit::AddImage(context, name, parent, {anchor, position, {kBadge, kBadge}},
                                       engine::sprites::kCircle);
  dot.color = palette::kClose;
  kit::Free(dot);
  return dot.gameObject();
}

engine::Transform& TileStrip(engine::Context& context, engine::Transform& parent, const kit::Placement& placement,
                             float scale) {
  // Drawn scaled, so placed by hand: a stack would count it at its full size.
  engine::RectTransform& strip = kit::AddRect(context, "Rewards", parent, placement);
  // The placement gives the centre at full size, so callers that need a given left edge add half
  // of the scaled width.
  kit::Free(strip);
  // Scaling the strip shrinks the tiles added to it later as well, so they need no size of their
  // own for each popup.
  strip.transform().SetLocalScale({scale, scale, 1});
  auto& row = strip.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  row.spacing = 8;
  row.childAlignment = engine::TextAnchor::kMiddleLeft;
  return strip.transform();
}

template <class F>
engine::Button& Button(engine::Context& context, engine::Transform& parent, kit::ButtonDef def, F onClick) {
  // `def` is a copy so that callers can pass a braced list; the listener is moved in, and with it
  // whatever references it captured.
  engine::Button& button = *kit::AddButton(context, parent, def).button;
  button.onClick.AddListener(std::move(onClick));
  return button;
}

// A message's row: its envelope (or gift) beside its title and time over a line of its text; its rewards
// and its read mark along the foot, and the new dot at the corner, laid over it.
engine::GameObject& BuildRow(engine::Context& context) {
  // Built without a parent, as a prefab's root; whoever creates the row puts it into a list.
  engine::RectTransform& root = engine::CreateUiElement(context, "Row", nullptr);
  root.SetSize(kRowSize);
  const kit::Row row = kit::AsRow(
      root, {.spacing = 10, .padding = {10, 4, 5, 0}, .across = kit::Align::Start, .size = kit::StackSize::Placed});
  kit::RoundedBox& back =
      kit::AddBox(context, "Back", row, kit::Sized(kRowSize), palette::kInset, palette::kPanelEdge, 12);
  // Added first and taken out of the row's layout, so it lies behind the other parts instead of
  // taking a place beside them.
  kit::Free(back);
  auto& ctrl = root.gameObject().AddComponent<InboxItemUICtrl>();
  // Both envelope names go to the controller, while the image below starts with the closed one.
  ctrl.sprMailOpen = std::string(kit::kMailOpenSprite);
  ctrl.sprMailClose = std::string(kit::kMailClosedSprite);
  // One of the two shows, in the same place.
  ctrl.iconMail = &kit::AddImage(context, "Mail", row, kit::Sized(kRowIconSize), kit::kMailClosedSprite);
  ctrl.iconGift = &kit::AddImage(context, "Gift", row, kit::Sized(kRowIconSize), kit::IconSprite(kit::IconKind::Chest))
                       .gameObject();
  // Its centre is 12 in from the top left corner; with a width of 16 it covers 4 to 20.
  ctrl.notifyNewInbox = &Dot(context, "New", row, {0, 1}, {12, -12});
  // Padding of 10 and 4, the icon's 44 and the spacing of 10 leave 224 of the row's 292 for this
  // column.
  const kit::Column lines = kit::AddColumn(context, "Lines", row, {.spacing = 2, .across = kit::Align::Start});
  // The title's 144 and the time's 80 fill those 224 units exactly, so widening one means
  // narrowing the other.
  const kit::Row head = kit::AddRow(context, "Head", lines);
  ctrl.txtTitle = &PlainLabel(context, "Title", head, kit::Sized({144, 26}), type::kBody, true,
                              engine::TextAnchor::kMiddleLeft);
  ctrl.txtTime = &PlainLabel(context, "Time", head, kit::Sized({80, 20}), type::kCaption, false,
                             engine::TextAnchor::kMiddleRight, palette::kInkSoft);
  ctrl.txtContent = &PlainLabel(context, "Content", lines, kit::Sized({220, 26}), type::kCaption, false,
                                engine::TextAnchor::kMiddleLeft);
  // A row previews one line; the detail shows the whole text.
  ctrl.txtTitle->wrap = false;
  // With wrapping on, a long text would run to more lines than the 26 units of height hold.
  ctrl.txtContent->wrap = false;
  // Draws the strip 216 wide (480 * 0.45). Its centre is then at 64 + 108 = 172 and its left edge
  // at 64, in line with the text: 10 padding, 44 icon, 10 spacing.
  constexpr float kStripScale = 0.45f;
  ctrl.bonusItemTrans =
      &TileStrip(context, row, {{0, 0}, {64 + kTileStrip.x * kStripScale / 2, 28}, kTileStrip}, kStripScale);
  engine::UiText& done = kit::AddLabel(context, "Done", row, {{1, 0}, {-34, 18}, {56, 20}}, "Done", type::kCaption,
                                       palette::kPrimaryEdge);
  // Placed from the bottom right corner: the centre 34 in and half the width, 28, leave 6 units to
  // the edge.
  kit::Free(done);
  ctrl.frHasRead = &done.gameObject();
  // The click handler lives on a child of the row and must not hold a bare pointer to the
  // controller.
  engine::Ref<InboxItemUICtrl> self = &ctrl;
  // The button sits on the background, which is as large as the row, so a tap anywhere on it opens
  // the detail.
  back.gameObject().AddComponent<engine::Button>().onClick.AddListener([self] {
    if (InboxItemUICtrl* shown = self.get()) shown->ShowDetail();
  });
  return root.gameObject();
}

// Carries the two parts of a tab that the popup's controller switches; BuildInbox copies them into
// its references at once.
struct Tab {
  engine::GameObject* marker;
  engine::GameObject* badge;
};

Tab AddTab(engine::Context& context, engine::Transform& parent, const char* name, const char* label, int index,
           std::function<void()> onClick) {
  // `index` chooses the cell on the tab line: 0 for the first, 1 for the second.
  engine::Button& button = Button(context, parent,
                                  {name, label, kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0,
                                   kTabLine.Cell(index)},
                                  std::move(onClick));
  // The tab line has already placed it; left in the content's column it would be stacked with the
  // list.
  kit::Free(button);
  // The mark of the tab shown, just under its button.
  engine::RectTransform& marker =
      kit::AddRect(context, "Selected", button.transform(), {{0.5f, 0}, {0, -5}, {120, 6}});
  // Has no sprite, only a colour, and is a child of the button so that it keeps its place under
  // it.
  marker.gameObject().AddComponent<engine::UiImage>().color = palette::kGold;
  Tab tab;
  tab.marker = &marker.gameObject();
  tab.badge = &Dot(context, "New", button.transform(), {1, 1}, {-6, -6});
  return tab;
}

// Assembles frame, tabs, list, delete question and the two answers. The order of creation matters
// where parts overlap, as later siblings lie on top.
engine::GameObject& BuildInbox(engine::Context& context) {
  PluginPopupFrame frame = AddPluginPopupFrame(context, kInboxPrefab, "Inbox", kInboxSize);
  // The list between the tabs' and the answers' lines: scripted runs click the tabs and Claim all as the
  // content's own children.
  const kit::Column content = kit::AsColumn(
      *frame.panel.content,
      {.padding = {0, 0, kTabLine.Band() + kListGap, kAnswerLine.Band()}, .size = kit::StackSize::Placed});
  engine::GameObject& root = *frame.root;
  // Both components belong on the root: the home mailbox creates the popup by PopupSystemInBox,
  // then asks that same object for its PopupInboxCtrl.
  root.AddComponent<PopupSystemInBox>();
  auto& inbox = root.AddComponent<PopupInboxCtrl>();
  engine::Ref<PopupInboxCtrl> self = &inbox;
  // Turns a controller method into a click handler. The reference is checked at each click, so a
  // handler that outlives the popup does nothing.
  auto on = [self](void (PopupInboxCtrl::*action)()) {
    return [self, action] {
      if (PopupInboxCtrl* shown = self.get()) (shown->*action)();
    };
  };
  inbox.popupCtrl = frame.popupCtrl;
  frame.panel.closeButton->onClick.AddListener(on(&PopupInboxCtrl::Close));
  // The order matches the cells: global first, personal second.
  const Tab global = AddTab(context, content, "Global", "Global", 0, on(&PopupInboxCtrl::ShowTabGlobal));
  const Tab person = AddTab(context, content, "Personal", "Personal", 1, on(&PopupInboxCtrl::ShowTabPerson));
  inbox.menuBtnGlobalActive = global.marker;
  inbox.notifyGlobal = global.badge;
  inbox.menuBtnPersonActive = person.marker;
  inbox.notifyPerson = person.badge;

  // Side padding of 8 and 8 leaves 292 of the 308 units, just a row's width. Rows stand 6 apart.
  const kit::ScrollList list = kit::AddScrollList(context, "List", content, kit::Sized(kListSize), {8, 8, 6, 6}, 6);
  inbox.listInboxItemUILayout = list.column;
  // Rows are created by this prefab name, so AddInboxTemplates must have registered it before the
  // list is filled.
  inbox.inboxItemUICtrlTemplate = kRowPrefab;

  // Delete-read asks first, on a small card over the list.
  engine::RectTransform& confirm = kit::AddRect(context, "ConfirmDelete", content, kit::Sized(kConfirmSize));
  // Out of the column, so the card covers the list instead of pushing it down when it appears.
  kit::Free(confirm);
  // The question at the top, the answers side by side at the foot.
  const kit::Column ask =
      kit::AsColumn(confirm, {.padding = {0, 0, 14, 12}, .size = kit::StackSize::Placed});
  // Also kept out of the card's own column; as its first child it lies behind the question and the
  // answers.
  kit::Free(kit::AddBox(context, "Back", confirm.transform(), kit::Sized(kConfirmSize), palette::kPanel,
                        palette::kPanelEdge));
  kit::AddLabel(context, "Question", ask, kit::Sized({250, 40}), "Delete read messages?", type::kBody);
  // Takes up the height left over and so pushes the answers to the foot: of 160 units, padding
  // uses 26, the question 40 and the answers 52, which leaves 42 before any spacing.
  kit::AddSpring(context, ask);
  // 120 + 12 + 120 makes 252, which fits the card's 280.
  const kit::Row answers = kit::AddRow(context, "Answers", ask, {.spacing = 12});
  // Shared by the handlers that show and hide the card; they check it in case the popup has been
  // destroyed.
  engine::Ref<engine::GameObject> card = &confirm.gameObject();
  auto hide = [card] {
    if (engine::GameObject* shown = card.get()) shown->SetActive(false);
  };
  Button(context, answers,
         {"Delete", "Delete", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized(kConfirmAnswerSize)},
         [hide, confirmDelete = on(&PopupInboxCtrl::ConfirmDeleteAction)] {
           // Hiding comes first, so the question is gone before the controller acts on the answer.
           hide();
           confirmDelete();
         });
  // Cancel only hides the card; no controller method runs.
  Button(context, answers,
         {"Cancel", "Cancel", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, kit::Sized(kConfirmAnswerSize)},
         hide);
  // Starts hidden; the "Delete read" button brings it up.
  confirm.gameObject().SetActive(false);

  inbox.btnClearAll = &Button(context, content,
                              {"ClearAll", "Delete read", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0,
                               kAnswerLine.Cell(0)},
                              [card, clearAll = on(&PopupInboxCtrl::ClearAllAction)] {
                                // Runs on the tap itself, before the question shows.
                                // ConfirmDeleteAction is left to the card's own Delete button.
                                clearAll();
                                if (engine::GameObject* shown = card.get()) shown->SetActive(true);
                              });
  inbox.btnClaimAll = &Button(context, content,
                              {"ClaimAll", "Claim all", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0,
                               kAnswerLine.Cell(1)},
                              on(&PopupInboxCtrl::ClaimAllAction));
  // Both answers got their places from kAnswerLine, so the column must leave them alone.
  kit::Free(*inbox.btnClearAll);
  kit::Free(*inbox.btnClaimAll);
  // The two answers were created after the card and would otherwise lie over it.
  confirm.transform().SetAsLastSibling();
  return root;
}

// Assembles the detail as one column of fixed-size lines, with a spring that keeps the answers at
// the foot.
engine::GameObject& BuildDetail(engine::Context& context) {
  PluginPopupFrame frame = AddPluginPopupFrame(context, kDetailPrefab, "", kDetailSize);
  // Top down: when, from whom, the text, its link, the rewards; the one answer that fits at the foot.
  const kit::Column content =
      kit::AsColumn(*frame.panel.content, {.spacing = 4, .padding = {0, 0, 2, 6}, .size = kit::StackSize::Placed});
  engine::GameObject& root = *frame.root;
  root.AddComponent<PopupSystemInboxDetail>();
  auto& detail = root.AddComponent<PopupInboxDetailCtrl>();
  engine::Ref<PopupInboxDetailCtrl> self = &detail;
  // The same guard as in the list popup: a click reaches the controller only while it exists.
  auto on = [self](void (PopupInboxDetailCtrl::*action)()) {
    return [self, action] {
      if (PopupInboxDetailCtrl* shown = self.get()) (shown->*action)();
    };
  };
  detail.popupCtrl = frame.popupCtrl;
  // The frame was given an empty title; the controller fills this label for each message.
  detail.txtTitle = frame.panel.title;
  detail.txtTime = &PlainLabel(context, "Time", content, kit::Sized({kDetailWidth, 20}), type::kCaption, false,
                               engine::TextAnchor::kMiddleCenter, palette::kInkSoft);
  detail.txtName = &PlainLabel(context, "From", content, kit::Sized({kDetailWidth, 24}), type::kBody, true);
  // A long text scrolls inside its area: the text grows to its lines, the scrolled content to the text.
  const kit::ScrollList textArea =
      kit::AddScrollList(context, "ContentArea", content, kit::Sized(kTextAreaSize), kTextAreaPadding, 0);
  // The column's own fitting is turned off because the fitter added next sets the content's
  // height; two of them would compete for it.
  textArea.column->fitToContent = false;
  detail.fitterScroll = &textArea.content->gameObject().AddComponent<engine::ContentSizeFitter>();
  detail.fitterScroll->verticalFit = engine::FitMode::PreferredSize;
  // The width is 280 less 4 and 4 of padding, so 272. The height of 24 is only a start, since the
  // fitter below replaces it.
  detail.txtContent = &PlainLabel(context, "Content", textArea.content->transform(),
                                  kit::Sized({kTextAreaSize.x - kTextAreaPadding.left - kTextAreaPadding.right, 24}),
                                  type::kBody, false);
  // The inner of the two fitters: the text takes the height of its lines, and the scrolled content
  // then takes the text's. The controller gets both.
  detail.fitterText = &detail.txtContent->gameObject().AddComponent<engine::ContentSizeFitter>();
  detail.fitterText->verticalFit = engine::FitMode::PreferredSize;
  detail.txtLinkAttach = &PlainLabel(context, "Link", content, kit::Sized({kDetailWidth, 22}), type::kCaption,
                                     false, engine::TextAnchor::kMiddleCenter, palette::kSecondaryEdge);
  // Fixed, so the lines around it do not depend on how many rewards there are.
  constexpr engine::Vec2 kRewardAreaSize{kDetailWidth, 96};
  engine::RectTransform& rewards = kit::AddRect(context, "RewardArea", content, kit::Sized(kRewardAreaSize));
  kit::AddBox(context, "Back", rewards.transform(), kit::Sized(kRewardAreaSize), palette::kInset, palette::kPanelEdge,
              12);
  // Hung from the area's top right corner; centre 30 in and width 48 leave 6 units to the edge.
  detail.txtListItem = &PlainLabel(context, "Count", rewards.transform(), {{1, 1}, {-30, -12}, {48, 16}},
                                   type::kMinimum, false, engine::TextAnchor::kMiddleRight, palette::kInkSoft);
  // At 0.55 the strip is drawn 264 by about 46, inside the area's 280 by 96.
  detail.bonusItemTrans = &TileStrip(context, rewards.transform(), {{0.5f, 0.5f}, {0, -2}, kTileStrip}, 0.55f);
  // Refers to the whole area, so switching it off takes the backdrop, the count and the tiles with
  // it.
  detail.rewardObj = &rewards.gameObject();
  kit::AddSpring(context, content);
  // All three answers use this size and are ordinary entries of the column, so they would stand
  // one under another if shown together. The controller holds each of them and can switch them one
  // by one.
  const kit::Placement bottom = kit::Sized(kDetailAnswerSize);
  detail.btnClaimItem = &Button(context, content,
                                {"Claim", "Claim", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, bottom},
                                on(&PopupInboxDetailCtrl::ClaimItems));
  detail.btnDelete = &Button(context, content,
                             {"Delete", "Delete", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, bottom},
                             on(&PopupInboxDetailCtrl::DeleteInbox));
  detail.btnClose = &Button(context, content,
                            {"Close", "Close", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, bottom},
                            on(&PopupInboxDetailCtrl::Close));
  detail.btnCloseX = frame.panel.closeButton;
  // The frame's corner button and the Close answer run the same method, so there is one way out to
  // maintain.
  frame.panel.closeButton->onClick.AddListener(on(&PopupInboxDetailCtrl::Close));
  return root;
}

}  // namespace

// Call this before anything opens the inbox, since popups and rows are created from the names
// registered here. The builders are only handed over now; they run when a prefab is needed.
void AddInboxTemplates(XEOPlugins::HomePopupController& home) {
  engine::Prefabs& prefabs = home.context().prefabs();
  prefabs.Register(kInboxPrefab, BuildInbox);
  prefabs.Register(kRowPrefab, BuildRow);
  prefabs.Register(kDetailPrefab, BuildDetail);
  // Appended without a look for an earlier entry, so one call per home controller is enough and a
  // second would list the popups twice.
  home.templates.push_back(XEOPlugins::PopupTemplate::Of<PopupSystemInBox>(kInboxPrefab));
  home.templates.push_back(XEOPlugins::PopupTemplate::Of<PopupSystemInboxDetail>(kDetailPrefab));
  // The plug-ins' own home button opens the same inbox through their factory.
  std::vector<XEOPlugins::PopupTemplate>& plugins = Common::PopupManager::Ins(home.context()).listPopupTemplate;
  // Keyed by PopupInboxCtrl, unlike the home entry, but built from the same prefab, whose root
  // carries both components.
  const XEOPlugins::PopupTemplate inbox = XEOPlugins::PopupTemplate::Of<PopupInboxCtrl>(kInboxPrefab);
  // This list belongs to the plug-in popup manager, not to the home controller, so an entry of the
  // same kind may already be there and is then kept.
  if (std::none_of(plugins.begin(), plugins.end(), [&](const auto& known) { return known.kind == inbox.kind; }))
    plugins.push_back(inbox);
}

InboxMessageUI& AddMailbox(engine::Context& context, engine::Transform& parent) {
  // Hung from the parent's top right corner: the centre 70 in and half the width, 56, leave 14
  // units to the edge.
  engine::RectTransform& holder = kit::AddRect(context, "Mailbox", parent, {{1, 1}, {-70, -110}, {112, 48}});
  // The mailbox hides its button: it lives on the screen, which stays active.
  auto& mailbox = parent.gameObject().AddComponent<InboxMessageUI>();
  engine::Button& button = *kit::AddIconButton(context, holder.transform(),
                                               {"Open", "Inbox", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0,
                                                kit::Sized({112, 48})},
                                               kit::FeatureIcon("Mailbox"))
                                 .button;
  // The plain reference relies on the hierarchy: the button hangs under the very object that
  // carries the mailbox component.
  button.onClick.AddListener([&mailbox] { mailbox.InboxAction(); });
  // The holder is what gets hidden, and the button, badge and count go with it as its children.
  mailbox.btnMailBox = &holder.gameObject();
  engine::UiImage& badge = kit::AddImage(context, "Badge", button.transform(), {{1, 1}, {-4, -4}, {26, 26}},
                                         engine::sprites::kCircle);
  badge.color = palette::kClose;
  // The controller takes lists; this screen has one badge and one label.
  mailbox.notifiInbox = {&badge.gameObject()};
  // Empty until the first count is written. As a child of the badge it shows only while the badge
  // does, so both must be switched on.
  engine::UiText& count = kit::AddLabel(context, "Count", badge.transform(), kit::Sized({24, 20}), "",
                                        type::kCaption, palette::kTextLight);
  mailbox.lblNumbMessage = {&count};
  return mailbox;
}

}  // namespace game::XEOServerPlugins::Inbox
