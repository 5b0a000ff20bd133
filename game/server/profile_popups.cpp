#include "game/server/profile_popups.h"

#include <string>

#include "engine/core/context.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/server/popup_edit_profile.h"
#include "game/server/popup_profile.h"
#include "game/server/popup_regist.h"
#include "game/server/skin_card.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/load_popup_home_manager.h"

namespace game {
namespace {

namespace palette = kit::palette;
namespace type = kit::type;

constexpr engine::Vec2 kPopupSize{330, 500};
constexpr float kInner = 298;

template <class F>
engine::Button& Button(engine::Context& context, engine::Transform& parent, const char* name, const char* label,
                       kit::ButtonStyle style, const kit::Placement& placement, F onClick) {
  engine::Button& button =
      *kit::AddButton(context, parent, {name, label, style, kit::ButtonBadge::None, 0, placement}).button;
  button.onClick.AddListener(std::move(onClick));
  return button;
}

// One "name: value" line of the profile; the value label is returned.
engine::UiText& Stat(engine::Context& context, engine::Transform& parent, const char* name, const char* caption,
                     float y) {
  kit::AddLabel(context, std::string(name) + "Caption", parent, {{0.5f, 1}, {-64, y}, {170, 26}}, caption,
                type::kBody, palette::kInkSoft, false)
      .alignment = engine::TextAnchor::kMiddleLeft;
  engine::UiText& value =
      kit::AddLabel(context, name, parent, {{0.5f, 1}, {94, y}, {110, 26}}, "", type::kBody, palette::kInk);
  value.alignment = engine::TextAnchor::kMiddleRight;
  return value;
}

// A name entry: a light box showing what is typed.
engine::InputField& NameInput(engine::Context& context, engine::Transform& parent, const kit::Placement& at) {
  kit::RoundedBox& box = kit::AddBox(context, "Name", parent, at, engine::Color::White(), palette::kPanelEdge, 10);
  auto& field = box.gameObject().AddComponent<engine::InputField>();
  engine::UiText& label = kit::AddLabel(context, "Text", box.transform(),
                                        {{0.5f, 0.5f}, {0, 0}, at.size - engine::Vec2{20, 12}}, "", type::kHeading);
  label.richText = false;
  field.textComponent = &label;
  return field;
}

// A card over the popup's content, inactive until opened.
engine::RectTransform& Card(engine::Context& context, engine::Transform& parent, const char* name, const char* title) {
  engine::RectTransform& card = kit::AddRect(context, name, parent, {{0.5f, 0.5f}, {0, 0}, {kInner, 404}});
  kit::AddBox(context, "Back", card.transform(), {{0.5f, 0.5f}, {0, 0}, {kInner, 404}}, palette::kPanel,
              palette::kPanelEdge);
  kit::AddLabel(context, "Heading", card.transform(), {{0.5f, 1}, {0, -30}, {260, 34}}, title, type::kHeading);
  return card;
}

PopupRegist& AddRegistration(engine::Context& context, engine::Transform& parent, PopupProfile& profile) {
  engine::RectTransform& card = Card(context, parent, "Regist", "Pick your name");
  auto& regist = card.gameObject().AddComponent<PopupRegist>();
  regist.profile = &profile;
  engine::Ref<PopupRegist> self = &regist;
  auto on = [self](void (PopupRegist::*action)()) {
    return [self, action] {
      if (PopupRegist* shown = self.get()) (shown->*action)();
    };
  };
  engine::RectTransform& android = kit::AddRect(context, "Android", card.transform(), {{0.5f, 1}, {0, -150}, {kInner, 200}});
  kit::AddLabel(context, "Hint", android.transform(), {{0.5f, 1}, {0, -20}, {260, 24}}, "Letters and digits, 4 or more",
                type::kCaption, palette::kInkSoft, false);
  regist.inputField = &NameInput(context, android.transform(), {{0.5f, 1}, {0, -66}, {240, 48}});
  regist.btnSave =
      &Button(context, android.transform(), "Save", "Save", kit::ButtonStyle::Primary, {{0.5f, 0}, {0, 40}, {180, 56}},
              on(&PopupRegist::CloseAndSave))
           .gameObject();
  regist.androidOBj = &android.gameObject();
  engine::RectTransform& ios = kit::AddRect(context, "iOS", card.transform(), {{0.5f, 0}, {0, 70}, {kInner, 110}});
  regist.btnSignin = &Button(context, ios.transform(), "Signin", "Sign in", kit::ButtonStyle::Secondary,
                             {{0.5f, 0.5f}, {0, 0}, {180, 56}}, on(&PopupRegist::SigninGameCenterAction))
                          .gameObject();
  regist.loadingSigninObj =
      &kit::AddLabel(context, "Signing", ios.transform(), {{0.5f, 0.5f}, {0, 0}, {200, 30}}, "Signing in...",
                     type::kBody)
           .gameObject();
  regist.loadingSigninObj->SetActive(false);
  regist.iOSObj = &ios.gameObject();
  card.gameObject().SetActive(false);
  return regist;
}

// The player's look: the theme behind the avatar in its frame.
struct LookImages {
  engine::UiImage *avatar, *frame, *theme;
};

LookImages AddLook(engine::Context& context, engine::Transform& parent, const kit::Placement& at) {
  engine::RectTransform& look = kit::AddRect(context, "Look", parent, at);
  const float side = at.size.y;
  LookImages images;
  images.theme = &kit::AddImage(context, "Theme", look.transform(), {{0.5f, 0.5f}, {0, 0}, at.size}, "");
  images.avatar = &kit::AddImage(context, "Avatar", look.transform(), {{0.5f, 0.5f}, {0, 0}, {side - 14, side - 14}}, "");
  images.frame = &kit::AddImage(context, "Frame", look.transform(), {{0.5f, 0.5f}, {0, 0}, {side - 6, side - 6}}, "");
  return images;
}

constexpr engine::Vec2 kCardSize{46, 46};

// A skin card: its picture, the mark of the picked card behind it, and the pass frame's lock and clock.
SkinCard& AddSkinCard(engine::Context& context, engine::Transform& container) {
  kit::RoundedBox& box = kit::AddBox(context, "Card", container, {{0.5f, 0.5f}, {0, 0}, kCardSize},
                                     palette::kInset, palette::kPanelEdge, 8);
  auto& card = box.gameObject().AddComponent<SkinCard>();
  card.btPreview = &box.gameObject().AddComponent<engine::Button>();
  kit::RoundedBox& mark = kit::AddBox(context, "Picked", box.transform(), {{0.5f, 0.5f}, {0, 0}, kCardSize + engine::Vec2{6, 6}},
                                      palette::kGold, palette::kGoldEdge, 10);
  mark.raycastTarget = false;
  mark.transform().SetAsFirstSibling();
  card.selectedShow = &mark.gameObject();
  card.imgContent = &kit::AddImage(context, "Picture", box.transform(), {{0.5f, 0.5f}, {0, 0}, kCardSize - engine::Vec2{8, 8}}, "");
  kit::RoundedBox& lock = kit::AddBox(context, "Lock", box.transform(), {{0.5f, 0.5f}, {0, 0}, kCardSize},
                                      engine::Color::FromRgb(0x000000, 0.55f), engine::Color::FromRgb(0x000000, 0.55f), 8);
  lock.raycastTarget = false;
  kit::AddLabel(context, "Text", lock.transform(), {{0.5f, 0}, {0, 10}, {44, 18}}, "Pass", type::kCaption,
                palette::kTextLight);
  lock.gameObject().SetActive(false);
  card.imgLock = &lock.gameObject();
  engine::GameObject& clock = kit::AddImage(context, "Clock", box.transform(), {{1, 1}, {-6, -6}, {18, 18}},
                                            kit::IconSprite(kit::IconKind::Hourglass))
                                  .gameObject();
  clock.SetActive(false);
  card.animClock = &clock;
  return card;
}

// A tab's content: cards five to a row.
engine::GameObject& AddCardGrid(engine::Context& context, engine::Transform& parent, const char* name, float y) {
  engine::RectTransform& grid = kit::AddRect(context, name, parent, {{0.5f, 1}, {0, y}, {kInner - 16, 100}});
  auto& layout = grid.gameObject().AddComponent<engine::GridLayoutGroup>();
  layout.cellSize = kCardSize;
  layout.spacing = {10, 8};
  layout.constraint = engine::GridConstraint::kFixedColumnCount;
  layout.constraintCount = 5;
  layout.childAlignment = engine::TextAnchor::kUpperCenter;
  return grid.gameObject();
}

PopupEditProfile& AddEdit(engine::Context& context, engine::Transform& parent, PopupProfile& profile) {
  engine::RectTransform& card = Card(context, parent, "Edit", "Edit profile");
  auto& edit = card.gameObject().AddComponent<PopupEditProfile>();
  edit.profile = &profile;
  engine::Ref<PopupEditProfile> self = &edit;
  auto on = [self](void (PopupEditProfile::*action)()) {
    return [self, action] {
      if (PopupEditProfile* shown = self.get()) (shown->*action)();
    };
  };
  engine::Transform& body = card.transform();
  const LookImages look = AddLook(context, body, {{0.5f, 1}, {-84, -86}, {100, 60}});
  edit.imgAvatar = look.avatar;
  edit.imgFrame = look.frame;
  edit.imgTheme = look.theme;
  edit.txtUsername = &kit::AddLabel(context, "Username", body, {{0.5f, 1}, {56, -76}, {160, 30}}, "", type::kHeading);
  edit.txtUsername->richText = false;
  edit.objMess = &kit::AddLabel(context, "FirstFree", body, {{0.5f, 1}, {56, -102}, {160, 20}}, "First rename free",
                                type::kCaption, palette::kInkSoft, false)
                      .gameObject();

  engine::RectTransform& dialog = kit::AddRect(context, "Rename", body, {{0.5f, 1}, {0, -150}, {kInner, 60}});
  edit.inputField = &NameInput(context, dialog.transform(), {{0.5f, 0.5f}, {-52, 6}, {170, 44}});
  Button(context, dialog.transform(), "RenameButton", "Rename", kit::ButtonStyle::Primary,
         {{0.5f, 0.5f}, {92, 6}, {100, 44}}, on(&PopupEditProfile::ClickSaveEditName));
  // What the rename costs, under its button.
  const kit::Placement cost{{0.5f, 0.5f}, {92, -26}, {80, 20}};
  edit.editFree = &kit::AddLabel(context, "Free", dialog.transform(), cost, "Free", type::kCaption,
                                 palette::kPrimaryEdge)
                       .gameObject();
  engine::RectTransform& price = kit::AddRect(context, "Price", dialog.transform(), cost);
  kit::AddImage(context, "Gold", price.transform(), {{0, 0.5f}, {12, 0}, {18, 18}}, kit::IconSprite(kit::IconKind::Gold));
  kit::AddLabel(context, "Amount", price.transform(), {{1, 0.5f}, {-26, 0}, {48, 20}},
                std::to_string(PopupEditProfile::kRenamePrice), type::kCaption, palette::kInk);
  edit.editPrice = &price.gameObject();
  edit.popupEditUsername = &dialog.gameObject();

  struct TabDef {
    const char* name;
    const char* label;
    engine::Ref<engine::UiImage> PopupEditProfile::*face;
  };
  const TabDef tabs[] = {{"TabAvatar", "Avatar", &PopupEditProfile::imgButtonAvatar},
                         {"TabFrame", "Frame", &PopupEditProfile::imgButtonFrame},
                         {"TabTheme", "Theme", &PopupEditProfile::imgButtonTheme},
                         {"TabBadge", "Badge", &PopupEditProfile::imgButtonBadge}};
  for (int i = 0; i < 4; ++i) {
    engine::RectTransform& tab =
        kit::AddRect(context, tabs[i].name, body, {{0.5f, 1}, {-108.f + 72.f * static_cast<float>(i), -212}, {68, 30}});
    auto& face = tab.gameObject().AddComponent<engine::UiImage>();
    edit.*tabs[i].face = &face;
    kit::AddLabel(context, "Label", tab.transform(), {{0.5f, 0.5f}, {0, 0}, {64, 26}}, tabs[i].label, type::kCaption,
                  palette::kInk);
    tab.gameObject().AddComponent<engine::Button>().onClick.AddListener([self, i] {
      if (PopupEditProfile* shown = self.get()) shown->ClickSkinTab(i);
    });
  }
  engine::GameObject& avatars = AddCardGrid(context, body, "Avatars", -284);
  // The avatar cards are placed with the popup; the frame and theme cards come from their catalogues.
  for (const SkinProfile& skin : ShippedSkins(SkinProfileType::AVATAR)) AddSkinCard(context, avatars.transform()).Init(skin);
  edit.skinAvatarContainer = &avatars;
  edit.skinFrameContainer = &AddCardGrid(context, body, "Frames", -284);
  edit.skinThemeContainer = &AddCardGrid(context, body, "Themes", -284);
  edit.skinBadge = &kit::AddLabel(context, "Badges", body, {{0.5f, 1}, {0, -264}, {260, 40}}, "No badges won yet",
                                  type::kBody, palette::kInkSoft)
                        .gameObject();
  edit.cardTemplate = [&context](engine::Transform& container) -> SkinCard& { return AddSkinCard(context, container); };

  engine::Button& save = Button(context, body, "Save", "Save", kit::ButtonStyle::Primary,
                                {{0.5f, 0}, {-72, 40}, {130, 56}}, on(&PopupEditProfile::ClickSaveProfile));
  edit.btSaveEditSkin = &save;
  edit.saveLook = &save.gameObject().AddComponent<engine::CanvasGroup>();
  Button(context, body, "Close", "Close", kit::ButtonStyle::Secondary, {{0.5f, 0}, {72, 40}, {130, 56}},
         on(&PopupEditProfile::ClickCloseEdit));

  // Closing with a changed look asks first.
  engine::RectTransform& confirm = kit::AddStretched(context, "ConfirmQuit", body);
  kit::AddBox(context, "Back", confirm.transform(), {{0.5f, 0.5f}, {0, 0}, {kInner, 404}}, palette::kPanel,
              palette::kPanelEdge);
  kit::AddLabel(context, "Question", confirm.transform(), {{0.5f, 0.5f}, {0, 60}, {260, 60}}, "Save your new look?",
                type::kHeading);
  Button(context, confirm.transform(), "Yes", "Save", kit::ButtonStyle::Primary, {{0.5f, 0.5f}, {-72, -30}, {130, 56}},
         on(&PopupEditProfile::ClickSaveProfile));
  Button(context, confirm.transform(), "No", "Discard", kit::ButtonStyle::Secondary,
         {{0.5f, 0.5f}, {72, -30}, {130, 56}}, on(&PopupEditProfile::ClosePopupEditProfile));
  confirm.gameObject().SetActive(false);
  edit.popupConfirmQuit = &confirm.gameObject();
  card.gameObject().SetActive(false);
  return edit;
}

}  // namespace

PopupProfile& AddProfilePopup(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupProfile", "Profile", kPopupSize);
  engine::GameObject& root = frame.root->gameObject();
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  root.SetActive(false);
  auto& profile = root.AddComponent<PopupProfile>();
  engine::Ref<PopupProfile> self = &profile;
  auto on = [self](void (PopupProfile::*action)()) {
    return [self, action] {
      if (PopupProfile* shown = self.get()) (shown->*action)();
    };
  };
  engine::Ref<engine::GameObject> rootRef = &root;
  frame.closeButton->onClick.AddListener([rootRef] {
    if (engine::GameObject* shown = rootRef.get()) shown->SetActive(false);
  });
  engine::Transform& content = frame.content->transform();
  engine::RectTransform& body = kit::AddStretched(context, "Body", content);
  engine::Transform& b = body.transform();
  profile.popupPrf = &body.gameObject();
  profile.txtUsername = &kit::AddLabel(context, "Username", b, {{0.5f, 1}, {0, -26}, {260, 36}}, "", type::kTitle);
  profile.txtUsername->richText = false;
  profile.imgVipIcon = &kit::AddImage(context, "Vip", b, {{1, 1}, {-18, -26}, {28, 28}},
                                      kit::IconSprite(kit::IconKind::Star))
                            .gameObject();
  profile.txtUserID = &kit::AddLabel(context, "UserId", b, {{0.5f, 1}, {0, -60}, {260, 22}}, "", type::kCaption,
                                     palette::kInkSoft, false);
  profile.txtJoinDate = &Stat(context, b, "JoinDate", "Joined", -104);
  profile.txtLevel = &Stat(context, b, "Level", "Level", -138);
  profile.tmpCountWin = &Stat(context, b, "FirstTryWins", "First-try wins", -172);
  profile.txtWinstreak = &Stat(context, b, "Winstreak", "Win streak", -206);
  profile.txtItemExplore = &Stat(context, b, "ItemsFound", "Elements found", -240);
  const LookImages look = AddLook(context, b, {{0.5f, 1}, {0, -300}, {100, 60}});
  profile.imgAvatar = look.avatar;
  profile.imgFrame = look.frame;
  profile.imgTheme = look.theme;
  Button(context, b, "EditProfile", "Edit", kit::ButtonStyle::Primary, {{0.5f, 0}, {-72, 40}, {130, 56}},
         on(&PopupProfile::SelectSkinCollection));
  profile.btnReset = &Button(context, b, "Reset", "Reset", kit::ButtonStyle::Secondary,
                             {{0.5f, 0}, {72, 40}, {130, 56}}, on(&PopupProfile::ResetAction));
  profile.popupRegist = &AddRegistration(context, content, profile);
  profile.editProfile = &AddEdit(context, content, profile);
  return profile;
}

PopupProfile& PlaceProfilePopup(engine::Context& context, engine::Transform& parent, LoadPopupHomeManager& registry) {
  PopupProfile& profile = AddProfilePopup(context, parent);
  registry.popupConfigModels.push_back({FullTypeName<PopupProfile>(), &profile.gameObject()});
  return profile;
}

PopupProfile* RegisteredProfilePopup() {
  LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance();
  return registry ? registry->CheckInstancePopupPrebab<PopupProfile>() : nullptr;
}

}  // namespace game
