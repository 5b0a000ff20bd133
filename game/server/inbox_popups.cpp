#include "game/server/inbox_popups.h"

#include <string>

#include "engine/core/context.h"
#include "engine/render/procedural_sprites.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/box_layout_group.h"
#include "engine/ui/button.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/server/inbox_item_ui_ctrl.h"
#include "game/server/inbox_message_ui.h"
#include "game/server/plugin_popups.h"
#include "game/server/popup_inbox_ctrl.h"
#include "game/server/popup_inbox_detail_ctrl.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/popup_controllers.h"

namespace game::XEOServerPlugins::Inbox {
namespace {

namespace palette = kit::palette;
namespace type = kit::type;

constexpr const char* kInboxPrefab = "PopupSystemInBox";
constexpr const char* kRowPrefab = "InboxItemUI";
constexpr const char* kDetailPrefab = "PopupSystemInboxDetail";

constexpr engine::Vec2 kInboxSize{340, 580};
constexpr engine::Vec2 kDetailSize{320, 500};
constexpr engine::Vec2 kRowSize{292, 104};
constexpr float kBadge = 16;
// Reward tiles are laid out at full size and drawn smaller.
constexpr engine::Vec2 kTileStrip{480, 84};

// Server texts are shown as they are: never read as markup.
engine::UiText& PlainLabel(engine::Context& context, const char* name, engine::Transform& parent,
                           const kit::Placement& placement, float size, bool bold,
                           engine::TextAnchor alignment = engine::TextAnchor::kMiddleCenter,
                           engine::Color color = palette::kInk) {
  engine::UiText& label = kit::AddLabel(context, name, parent, placement, "", size, color, bold);
  label.richText = false;
  label.alignment = alignment;
  return label;
}

engine::GameObject& Dot(engine::Context& context, const char* name, engine::Transform& parent, engine::Vec2 anchor,
                        engine::Vec2 position) {
  engine::UiImage& dot = kit::AddImage(context, name, parent, {anchor, position, {kBadge, kBadge}},
                                       engine::sprites::kCircle);
  dot.color = palette::kClose;
  return dot.gameObject();
}

engine::Transform& TileStrip(engine::Context& context, engine::Transform& parent, const kit::Placement& placement,
                             float scale) {
  engine::RectTransform& strip = kit::AddRect(context, "Rewards", parent, placement);
  strip.transform().SetLocalScale({scale, scale, 1});
  auto& row = strip.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  row.spacing = 8;
  row.childAlignment = engine::TextAnchor::kMiddleLeft;
  return strip.transform();
}

template <class F>
engine::Button& Button(engine::Context& context, engine::Transform& parent, kit::ButtonDef def, F onClick) {
  engine::Button& button = *kit::AddButton(context, parent, def).button;
  button.onClick.AddListener(std::move(onClick));
  return button;
}

engine::GameObject& BuildRow(engine::Context& context) {
  engine::RectTransform& root = engine::CreateUiElement(context, "Row", nullptr);
  root.SetSize(kRowSize);
  engine::Transform& row = root.transform();
  kit::RoundedBox& back =
      kit::AddBox(context, "Back", row, {{0.5f, 0.5f}, {0, 0}, kRowSize}, palette::kInset, palette::kPanelEdge, 12);
  auto& ctrl = root.gameObject().AddComponent<InboxItemUICtrl>();
  ctrl.sprMailOpen = std::string(kit::kMailOpenSprite);
  ctrl.sprMailClose = std::string(kit::kMailClosedSprite);
  ctrl.iconMail = &kit::AddImage(context, "Mail", row, {{0, 0.5f}, {32, 12}, {44, 44}}, kit::kMailClosedSprite);
  ctrl.iconGift = &kit::AddImage(context, "Gift", row, {{0, 0.5f}, {32, 12}, {44, 44}},
                                 kit::IconSprite(kit::IconKind::Chest))
                       .gameObject();
  ctrl.notifyNewInbox = &Dot(context, "New", row, {0, 1}, {12, -12});
  ctrl.txtTitle = &PlainLabel(context, "Title", row, {{0, 1}, {140, -18}, {152, 26}}, type::kBody, true,
                              engine::TextAnchor::kMiddleLeft);
  ctrl.txtTime = &PlainLabel(context, "Time", row, {{1, 1}, {-44, -18}, {80, 20}}, type::kCaption, false,
                             engine::TextAnchor::kMiddleRight, palette::kInkSoft);
  ctrl.txtContent = &PlainLabel(context, "Content", row, {{0, 1}, {174, -46}, {220, 26}}, type::kCaption, false,
                                engine::TextAnchor::kMiddleLeft);
  // A row previews one line; the detail shows the whole text.
  ctrl.txtTitle->wrap = false;
  ctrl.txtContent->wrap = false;
  ctrl.bonusItemTrans = &TileStrip(context, row, {{0, 0}, {64 + kTileStrip.x * 0.225f, 28}, kTileStrip}, 0.45f);
  engine::UiText& done = kit::AddLabel(context, "Done", row, {{1, 0}, {-34, 18}, {56, 20}}, "Done", type::kCaption,
                                       palette::kPrimaryEdge);
  ctrl.frHasRead = &done.gameObject();
  engine::Ref<InboxItemUICtrl> self = &ctrl;
  back.gameObject().AddComponent<engine::Button>().onClick.AddListener([self] {
    if (InboxItemUICtrl* shown = self.get()) shown->ShowDetail();
  });
  return root.gameObject();
}

struct Tab {
  engine::GameObject* marker;
  engine::GameObject* badge;
};

Tab AddTab(engine::Context& context, engine::Transform& parent, const char* name, const char* label, float x,
           std::function<void()> onClick) {
  engine::Button& button = Button(context, parent,
                                  {name, label, kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0,
                                   {{0.5f, 1}, {x, -24}, {146, 44}}},
                                  std::move(onClick));
  engine::RectTransform& marker =
      kit::AddRect(context, "Selected", button.transform(), {{0.5f, 0}, {0, -5}, {120, 6}});
  marker.gameObject().AddComponent<engine::UiImage>().color = palette::kGold;
  Tab tab;
  tab.marker = &marker.gameObject();
  tab.badge = &Dot(context, "New", button.transform(), {1, 1}, {-6, -6});
  return tab;
}

engine::GameObject& BuildInbox(engine::Context& context) {
  PluginPopupFrame frame = AddPluginPopupFrame(context, kInboxPrefab, "Inbox", kInboxSize);
  engine::Transform& content = frame.panel.content->transform();
  engine::GameObject& root = *frame.root;
  root.AddComponent<PopupSystemInBox>();
  auto& inbox = root.AddComponent<PopupInboxCtrl>();
  engine::Ref<PopupInboxCtrl> self = &inbox;
  auto on = [self](void (PopupInboxCtrl::*action)()) {
    return [self, action] {
      if (PopupInboxCtrl* shown = self.get()) (shown->*action)();
    };
  };
  inbox.popupCtrl = frame.popupCtrl;
  frame.panel.closeButton->onClick.AddListener(on(&PopupInboxCtrl::Close));
  const Tab global = AddTab(context, content, "Global", "Global", -78, on(&PopupInboxCtrl::ShowTabGlobal));
  const Tab person = AddTab(context, content, "Personal", "Personal", 78, on(&PopupInboxCtrl::ShowTabPerson));
  inbox.menuBtnGlobalActive = global.marker;
  inbox.notifyGlobal = global.badge;
  inbox.menuBtnPersonActive = person.marker;
  inbox.notifyPerson = person.badge;

  engine::RectTransform& scroll = kit::AddRect(context, "List", content, {{0.5f, 1}, {0, -236}, {308, 360}});
  scroll.gameObject().AddComponent<engine::UiImage>().color = palette::kPanel;
  scroll.gameObject().AddComponent<engine::Mask>();
  auto& scrollRect = scroll.gameObject().AddComponent<engine::ScrollRect>();
  engine::RectTransform& list = engine::CreateUiElement(context, "Content", &scroll.transform());
  list.SetAnchors({0, 1}, {1, 1});
  list.SetPivot({0.5f, 1});
  list.SetSizeDelta({0, 0});
  auto& column = list.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  column.padding = {8, 8, 6, 6};
  column.spacing = 6;
  column.fitToContent = true;
  column.childAlignment = engine::TextAnchor::kUpperCenter;
  scrollRect.content = list;
  inbox.listInboxItemUILayout = &column;
  inbox.inboxItemUICtrlTemplate = kRowPrefab;

  // Delete-read asks first, on a small card over the list.
  engine::RectTransform& confirm = kit::AddRect(context, "ConfirmDelete", content, {{0.5f, 0.5f}, {0, 0}, {280, 160}});
  kit::AddBox(context, "Back", confirm.transform(), {{0.5f, 0.5f}, {0, 0}, {280, 160}}, palette::kPanel,
              palette::kPanelEdge);
  kit::AddLabel(context, "Question", confirm.transform(), {{0.5f, 1}, {0, -34}, {250, 40}}, "Delete read messages?",
                type::kBody);
  engine::Ref<engine::GameObject> card = &confirm.gameObject();
  auto hide = [card] {
    if (engine::GameObject* shown = card.get()) shown->SetActive(false);
  };
  Button(context, confirm.transform(),
         {"Delete", "Delete", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, {{0.5f, 0}, {-66, 38}, {120, 52}}},
         [hide, confirmDelete = on(&PopupInboxCtrl::ConfirmDeleteAction)] {
           hide();
           confirmDelete();
         });
  Button(context, confirm.transform(),
         {"Cancel", "Cancel", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, {{0.5f, 0}, {66, 38}, {120, 52}}},
         hide);
  confirm.gameObject().SetActive(false);

  inbox.btnClearAll = &Button(context, content,
                              {"ClearAll", "Delete read", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0,
                               {{0.5f, 0}, {-78, 28}, {146, 52}}},
                              [card, clearAll = on(&PopupInboxCtrl::ClearAllAction)] {
                                clearAll();
                                if (engine::GameObject* shown = card.get()) shown->SetActive(true);
                              });
  inbox.btnClaimAll = &Button(context, content,
                              {"ClaimAll", "Claim all", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0,
                               {{0.5f, 0}, {78, 28}, {146, 52}}},
                              on(&PopupInboxCtrl::ClaimAllAction));
  confirm.transform().SetAsLastSibling();
  return root;
}

engine::GameObject& BuildDetail(engine::Context& context) {
  PluginPopupFrame frame = AddPluginPopupFrame(context, kDetailPrefab, "", kDetailSize);
  engine::Transform& content = frame.panel.content->transform();
  engine::GameObject& root = *frame.root;
  root.AddComponent<PopupSystemInboxDetail>();
  auto& detail = root.AddComponent<PopupInboxDetailCtrl>();
  engine::Ref<PopupInboxDetailCtrl> self = &detail;
  auto on = [self](void (PopupInboxDetailCtrl::*action)()) {
    return [self, action] {
      if (PopupInboxDetailCtrl* shown = self.get()) (shown->*action)();
    };
  };
  detail.popupCtrl = frame.popupCtrl;
  detail.txtTitle = frame.panel.title;
  detail.txtTime = &PlainLabel(context, "Time", content, {{0.5f, 1}, {0, -12}, {280, 20}}, type::kCaption, false,
                               engine::TextAnchor::kMiddleCenter, palette::kInkSoft);
  detail.txtName = &PlainLabel(context, "From", content, {{0.5f, 1}, {0, -38}, {280, 24}}, type::kBody, true);
  detail.txtContent = &PlainLabel(context, "Content", content, {{0.5f, 1}, {0, -104}, {280, 100}}, type::kBody, false);
  detail.txtLinkAttach = &PlainLabel(context, "Link", content, {{0.5f, 1}, {0, -168}, {280, 22}}, type::kCaption,
                                     false, engine::TextAnchor::kMiddleCenter, palette::kSecondaryEdge);
  engine::RectTransform& rewards = kit::AddRect(context, "RewardArea", content, {{0.5f, 1}, {0, -234}, {280, 96}});
  kit::AddBox(context, "Back", rewards.transform(), {{0.5f, 0.5f}, {0, 0}, {280, 96}}, palette::kInset,
              palette::kPanelEdge, 12);
  detail.txtListItem = &PlainLabel(context, "Count", rewards.transform(), {{1, 1}, {-30, -12}, {48, 16}},
                                   type::kMinimum, false, engine::TextAnchor::kMiddleRight, palette::kInkSoft);
  detail.bonusItemTrans = &TileStrip(context, rewards.transform(), {{0.5f, 0.5f}, {0, -2}, kTileStrip}, 0.55f);
  detail.rewardObj = &rewards.gameObject();
  const kit::Placement bottom{{0.5f, 0}, {0, 34}, {180, 56}};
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
  frame.panel.closeButton->onClick.AddListener(on(&PopupInboxDetailCtrl::Close));
  return root;
}

}  // namespace

void AddInboxTemplates(XEOPlugins::HomePopupController& home) {
  engine::Prefabs& prefabs = home.context().prefabs();
  prefabs.Register(kInboxPrefab, BuildInbox);
  prefabs.Register(kRowPrefab, BuildRow);
  prefabs.Register(kDetailPrefab, BuildDetail);
  home.templates.push_back(XEOPlugins::PopupTemplate::Of<PopupSystemInBox>(kInboxPrefab));
  home.templates.push_back(XEOPlugins::PopupTemplate::Of<PopupSystemInboxDetail>(kDetailPrefab));
}

InboxMessageUI& AddMailbox(engine::Context& context, engine::Transform& parent) {
  engine::RectTransform& holder = kit::AddRect(context, "Mailbox", parent, {{1, 1}, {-70, -110}, {112, 48}});
  // The mailbox hides its button: it lives on the screen, which stays active.
  auto& mailbox = parent.gameObject().AddComponent<InboxMessageUI>();
  engine::Button& button = Button(context, holder.transform(),
                                  {"Open", "Inbox", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0,
                                   {{0.5f, 0.5f}, {0, 0}, {112, 48}}},
                                  [&mailbox] { mailbox.InboxAction(); });
  mailbox.btnMailBox = &holder.gameObject();
  engine::UiImage& badge = kit::AddImage(context, "Badge", button.transform(), {{1, 1}, {-4, -4}, {26, 26}},
                                         engine::sprites::kCircle);
  badge.color = palette::kClose;
  mailbox.notifiInbox = {&badge.gameObject()};
  engine::UiText& count = kit::AddLabel(context, "Count", badge.transform(), {{0.5f, 0.5f}, {0, 0}, {24, 20}}, "",
                                        type::kCaption, palette::kTextLight);
  mailbox.lblNumbMessage = {&count};
  return mailbox;
}

}  // namespace game::XEOServerPlugins::Inbox
