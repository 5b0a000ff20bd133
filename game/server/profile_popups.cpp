#include "game/server/profile_popups.h"

#include <string>

#include "engine/core/context.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/server/popup_edit_profile.h"
#include "game/server/popup_profile.h"
#include "game/server/popup_edge_line.h"
#include "game/server/popup_regist.h"
#include "game/server/skin_card.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_controllers.h"
#include "game/ui/popups/popup_system_game_items.h"
#include "game/ui/skins/list_badge_ui.h"
#include "game/ui/skins/popup_zidud_skin_ui.h"
#include "game/ui/skins/profile_skin_views.h"
#include "game/ui/skins/skin_screens.h"
#include "game/ui/views/feedback.h"

namespace game {
namespace {

namespace palette = kit::palette;
namespace type = kit::type;

constexpr engine::Vec2 kPopupSize{330, 500};
constexpr char kElementListPrefab[] = "PopupSystemGameItems";
// The content's width, and a card's size over it.
constexpr float kInner = 298;
constexpr engine::Vec2 kCardSize{kInner, 404};
constexpr engine::Vec2 kHeadingSize{260, 34};
constexpr engine::Vec2 kLookSize{100, 60};
constexpr engine::Vec2 kAnswerSize{130, 56};
constexpr float kRegistWidth = 300;
// A profile line: its caption at the left, its value at the right, across the content.
constexpr engine::Vec2 kCaptionSize{170, 26};
constexpr engine::Vec2 kValueSize{110, 26};
constexpr float kCaptionGap = kInner - kCaptionSize.x - kValueSize.x;
// The two answers at a card's foot.
constexpr EdgeLine kFootAnswers{.edge = Edge::Foot, .inset = 12, .cell = kAnswerSize, .gap = 14, .count = 2};

template <class F>
engine::Button& Button(engine::Context& context, engine::Transform& parent, const char* name, const char* label,
                       kit::ButtonStyle style, const kit::Placement& placement, F onClick) {
  engine::Button& button =
      *kit::AddButton(context, parent, {name, label, style, kit::ButtonBadge::None, 0, placement}).button;
  button.onClick.AddListener(std::move(onClick));
  return button;
}

// A button standing on an edge line of its stack, free of the stack's layout.
template <class F>
engine::Button& LineButton(engine::Context& context, engine::Transform& parent, const char* name, const char* label,
                           kit::ButtonStyle style, const EdgeLine& line, int index, F onClick) {
  engine::Button& button = Button(context, parent, name, label, style, line.Cell(index), std::move(onClick));
  kit::Free(button);
  return button;
}

// One "name: value" line of the profile; the value label is returned.
engine::UiText& Stat(engine::Context& context, const kit::Column& lines, const char* name, const char* caption) {
  const kit::Row line = kit::AddRow(context, std::string(name) + "Line", lines, {.spacing = kCaptionGap});
  kit::AddLabel(context, std::string(name) + "Caption", line, kit::Sized(kCaptionSize), caption, type::kBody,
                palette::kInkSoft, false)
      .alignment = engine::TextAnchor::kMiddleLeft;
  engine::UiText& value = kit::AddLabel(context, name, line, kit::Sized(kValueSize), "", type::kBody, palette::kInk);
  value.alignment = engine::TextAnchor::kMiddleRight;
  return value;
}

// A profile line that opens more when tapped: its value ends in an arrow.
template <class F>
engine::UiText& LinkStat(engine::Context& context, const kit::Column& lines, const char* name, const char* caption,
                         F onClick) {
  engine::UiText& value = Stat(context, lines, name, caption);
  engine::GameObject& line = value.transform().parent()->gameObject();
  auto& face = line.AddComponent<engine::UiImage>();
  face.color = palette::kInset;
  line.AddComponent<engine::Button>().onClick.AddListener(std::move(onClick));
  return value;
}

// A name entry: a light box showing what is typed.
engine::InputField& NameInput(engine::Context& context, engine::Transform& parent, engine::Vec2 size) {
  kit::RoundedBox& box =
      kit::AddBox(context, "Name", parent, kit::Sized(size), engine::Color::White(), palette::kPanelEdge, 10);
  auto& field = box.gameObject().AddComponent<engine::InputField>();
  engine::UiText& label =
      kit::AddLabel(context, "Text", box.transform(), kit::Sized(size - engine::Vec2{20, 12}), "", type::kHeading);
  label.richText = false;
  field.textComponent = &label;
  return field;
}

// A card over the popup's content, inactive until opened: its paper back (free of the card's column) and its
// heading, first in the column the caller makes of it.
engine::RectTransform& Card(engine::Context& context, engine::Transform& parent, const char* name, const char* title) {
  engine::RectTransform& card = kit::AddRect(context, name, parent, kit::Sized(kCardSize));
  kit::Free(kit::AddBox(context, "Back", card.transform(), kit::Sized(kCardSize), palette::kPanel, palette::kPanelEdge));
  kit::AddLabel(context, "Heading", card.transform(), kit::Sized(kHeadingSize), title, type::kHeading);
  return card;
}

// The registration: a popup of its own over the dimmer, as tall as what it asks for, standing in for the
// profile's panel (hidden while it shows: there is no profile to show without a name).
PopupRegist& AddRegistration(engine::Context& context, engine::Transform& parent, PopupProfile& profile,
                             engine::GameObject& profilePanel) {
  kit::PopupPanel frame = kit::AddFittedPopupPanel(context, parent, "Regist", "Your name", kRegistWidth,
                                                   {.spacing = 10, .across = kit::Align::Center});
  engine::Transform& column = frame.content->transform();
  auto& regist = frame.root->gameObject().AddComponent<PopupRegist>();
  regist.profile = &profile;
  regist.profilePanel = &profilePanel;
  engine::Ref<PopupRegist> self = &regist;
  auto on = [self](void (PopupRegist::*action)()) {
    return [self, action] {
      if (PopupRegist* shown = self.get()) (shown->*action)();
    };
  };
  // Closing without a name leaves the profile too: it has nothing to show yet.
  engine::Ref<PopupProfile> owner = &profile;
  frame.closeButton->onClick.AddListener([owner] {
    if (PopupProfile* shown = owner.get()) shown->gameObject().SetActive(false);
  });
  // Top down: the rule, the name entry, Save; or the platform sign-in (one of the two shows).
  const kit::Column android =
      kit::AddColumn(context, "Android", column, {.spacing = 12, .across = kit::Align::Center});
  kit::AddLabel(context, "Hint", android, kit::Sized({kRegistWidth - 40, 24}), "Letters and digits, 4 or more",
                type::kCaption, palette::kInkSoft, false);
  regist.inputField = &NameInput(context, android, {240, 48});
  regist.btnSave = &Button(context, android, "Save", "Save", kit::ButtonStyle::Primary, kit::Sized({180, 56}),
                           on(&PopupRegist::CloseAndSave))
                        .gameObject();
  regist.androidOBj = &android.rect().gameObject();
  // The sign-in button, or its wait while signing in.
  const kit::Column ios = kit::AddColumn(context, "iOS", column, {.spacing = 8, .across = kit::Align::Center});
  regist.btnSignin = &Button(context, ios, "Signin", "Sign in", kit::ButtonStyle::Secondary, kit::Sized({180, 56}),
                             on(&PopupRegist::SigninGameCenterAction))
                          .gameObject();
  regist.loadingSigninObj =
      &kit::AddLabel(context, "Signing", ios, kit::Sized({200, 30}), "Signing in...", type::kBody).gameObject();
  regist.loadingSigninObj->SetActive(false);
  regist.iOSObj = &ios.rect().gameObject();
  frame.root->gameObject().SetActive(false);
  return regist;
}

// The player's look: the theme behind the avatar in its frame, the screw skin's character beside them and the
// worn badge at the frame's foot.
struct LookImages {
  engine::UiImage *avatar, *frame, *theme, *badge;
  engine::SkeletonGraphic* figure;
};

LookImages AddLook(engine::Context& context, engine::Transform& parent) {
  engine::RectTransform& look = kit::AddRect(context, "Look", parent, kit::Sized(kLookSize));
  const float side = kLookSize.y;
  constexpr float kFrameX = -22;
  LookImages images;
  images.theme = &kit::AddImage(context, "Theme", look.transform(), kit::Sized(kLookSize), "");
  images.avatar =
      &kit::AddImage(context, "Avatar", look.transform(), {{0.5f, 0.5f}, {kFrameX, 0}, {side - 14, side - 14}}, "");
  images.frame = &kit::AddImage(context, "Frame", look.transform(), {{0.5f, 0.5f}, {kFrameX, 0}, {side - 6, side - 6}}, "");
  images.figure = &AddSkinFigure(context, look.transform(), {{0.5f, 0.5f}, {28, 0}, {40, side}}, 0.42f);
  images.badge = &kit::AddImage(context, "Badge", look.transform(), {{0.5f, 0}, {kFrameX - 18, 10}, {22, 22}}, "");
  return images;
}

// The view that shows the equipped skin and the worn badge on a look.
template <class View>
View& AddLookView(engine::Transform& holder, const LookImages& look) {
  auto& view = holder.gameObject().AddComponent<View>();
  view.zidudAnim = look.figure;
  view.profileHomeFrame = look.frame;
  view.imgBadge = look.badge;
  return view;
}

constexpr engine::Vec2 kSkinCardSize{46, 46};

// A skin card: its picture, the mark of the picked card behind it, and the pass frame's lock and clock.
SkinCard& AddSkinCard(engine::Context& context, engine::Transform& container) {
  kit::RoundedBox& box = kit::AddBox(context, "Card", container, kit::Sized(kSkinCardSize), palette::kInset,
                                     palette::kPanelEdge, 8);
  auto& card = box.gameObject().AddComponent<SkinCard>();
  card.btPreview = &box.gameObject().AddComponent<engine::Button>();
  kit::RoundedBox& mark = kit::AddBox(context, "Picked", box.transform(), kit::Sized(kSkinCardSize + engine::Vec2{6, 6}),
                                      palette::kGold, palette::kGoldEdge, 10);
  mark.raycastTarget = false;
  mark.transform().SetAsFirstSibling();
  card.selectedShow = &mark.gameObject();
  card.imgContent =
      &kit::AddImage(context, "Picture", box.transform(), kit::Sized(kSkinCardSize - engine::Vec2{8, 8}), "");
  kit::RoundedBox& lock = kit::AddBox(context, "Lock", box.transform(), kit::Sized(kSkinCardSize),
                                      engine::Color::FromRgb(0x000000, 0.55f), engine::Color::FromRgb(0x000000, 0.55f), 8);
  lock.raycastTarget = false;
  // The lock's word low on the card, the clock at its upper-right corner.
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

// The edit card's lower half, from its foot up, free of its column: the answers, the tab's cards (or the
// badges' note), the tabs over them.
constexpr engine::Vec2 kGridSize{kInner - 16, 100};
constexpr engine::Vec2 kTabSize{68, 30};
constexpr float kLowerGap = 6;
constexpr EdgeLine kGridLine{.edge = Edge::Foot, .inset = kFootAnswers.Band() + kLowerGap, .cell = kGridSize};
constexpr EdgeLine kTabLine{
    .edge = Edge::Foot, .inset = kGridLine.Band() + kLowerGap, .cell = kTabSize, .gap = 4, .count = 4};

// A tab's content: cards five to a row.
engine::GameObject& AddCardGrid(engine::Context& context, engine::Transform& parent, const char* name) {
  engine::RectTransform& grid = kit::AddRect(context, name, parent, kGridLine.Cell(0));
  kit::Free(grid);
  auto& layout = grid.gameObject().AddComponent<engine::GridLayoutGroup>();
  layout.cellSize = kSkinCardSize;
  layout.spacing = {10, 8};
  layout.constraint = engine::GridConstraint::kFixedColumnCount;
  layout.constraintCount = 5;
  layout.childAlignment = engine::TextAnchor::kUpperCenter;
  return grid.gameObject();
}

// What the renames cost, over the edit card's middle until its OK.
engine::GameObject& AddFirstEditNote(engine::Context& context, engine::Transform& card) {
  engine::RectTransform& note = kit::AddStretched(context, "FirstEdit", card);
  kit::Free(note);
  const kit::Column column =
      kit::AsColumn(note, {.spacing = 20, .along = kit::Align::Center, .size = kit::StackSize::Placed});
  kit::Free(kit::AddBox(context, "Back", note.transform(), kit::Sized(kCardSize), palette::kPanel, palette::kPanelEdge));
  kit::AddLabel(context, "Title", column, kit::Sized(kHeadingSize), kit::Term(context, "first_edit_title"),
                type::kHeading);
  kit::AddLabel(context, "Body", column, kit::Sized({260, 80}), kit::Term(context, "first_edit_body"), type::kBody,
                palette::kInkSoft, false);
  engine::Ref<engine::GameObject> self = &note.gameObject();
  Button(context, column, "Ok", kit::Term(context, "ok").c_str(), kit::ButtonStyle::Primary, kit::Sized(kAnswerSize),
         [self] {
           if (engine::GameObject* shown = self.get()) shown->SetActive(false);
         });
  note.gameObject().SetActive(false);
  return note.gameObject();
}

PopupEditProfile& AddEdit(engine::Context& context, engine::Transform& parent, PopupProfile& profile) {
  engine::RectTransform& card = Card(context, parent, "Edit", "Edit profile");
  // Top down: the heading, the look beside the name, the rename; the tabs, their cards and the answers stand
  // on lines from the foot (scripted runs click the tabs and Save as the card's own children).
  const kit::Column column =
      kit::AsColumn(card, {.spacing = 6, .padding = {0, 0, 12, 0}, .size = kit::StackSize::Placed});
  auto& edit = card.gameObject().AddComponent<PopupEditProfile>();
  edit.profile = &profile;
  engine::Ref<PopupEditProfile> self = &edit;
  auto on = [self](void (PopupEditProfile::*action)()) {
    return [self, action] {
      if (PopupEditProfile* shown = self.get()) (shown->*action)();
    };
  };
  engine::Transform& body = card.transform();
  const kit::Row who = kit::AddRow(context, "Who", column, {.spacing = 10});
  const LookImages look = AddLook(context, who);
  edit.imgAvatar = look.avatar;
  edit.imgFrame = look.frame;
  edit.imgTheme = look.theme;
  EditProfileSkinUI& lookView = AddLookView<EditProfileSkinUI>(who.rect().transform(), look);
  const kit::Column names = kit::AddColumn(context, "Names", who);
  edit.txtUsername = &kit::AddLabel(context, "Username", names, kit::Sized({160, 30}), "", type::kHeading);
  edit.txtUsername->richText = false;
  engine::UiText& firstFree = kit::AddLabel(context, "FirstFree", names, kit::Sized({160, 20}), "First rename free",
                                            type::kCaption, palette::kInkSoft, false);
  // A tap on the note tells what the renames cost.
  firstFree.raycastTarget = true;
  firstFree.gameObject().AddComponent<engine::Button>().onClick.AddListener(on(&PopupEditProfile::ShowPopup1stEdit));
  edit.objMess = &firstFree.gameObject();

  // The name entry beside its button, what the rename costs under the button.
  const kit::Row dialog = kit::AddRow(context, "Rename", column, {.spacing = 9});
  edit.inputField = &NameInput(context, dialog, {170, 44});
  const kit::Column answer = kit::AddColumn(context, "Answer", dialog);
  Button(context, answer, "RenameButton", "Rename", kit::ButtonStyle::Primary, kit::Sized({100, 44}),
         on(&PopupEditProfile::ClickSaveEditName));
  constexpr engine::Vec2 kCostSize{80, 20};
  edit.editFree = &kit::AddLabel(context, "Free", answer, kit::Sized(kCostSize), "Free", type::kCaption,
                                 palette::kPrimaryEdge)
                       .gameObject();
  const kit::Row price = kit::AddRow(context, "Price", answer, {.spacing = 4});
  kit::AddImage(context, "Gold", price, kit::Sized({18, 18}), kit::IconSprite(kit::IconKind::Gold));
  kit::AddLabel(context, "Amount", price, kit::Sized({48, 20}), std::to_string(PopupEditProfile::kRenamePrice),
                type::kCaption, palette::kInk);
  edit.editPrice = &price.rect().gameObject();
  edit.popupEditUsername = &dialog.rect().gameObject();

  struct TabDef {
    const char* name;
    const char* label;
    engine::Ref<engine::UiImage> PopupEditProfile::*face;
  };
  const TabDef tabs[] = {{"TabAvatar", "Avatar", &PopupEditProfile::imgButtonAvatar},
                         {"TabFrame", "Frame", &PopupEditProfile::imgButtonFrame},
                         {"TabTheme", "Theme", &PopupEditProfile::imgButtonTheme},
                         {"TabBadge", "Badge", &PopupEditProfile::imgButtonBadge}};
  for (int i = 0; i < kTabLine.count; ++i) {
    engine::RectTransform& tab = kit::AddRect(context, tabs[i].name, body, kTabLine.Cell(i));
    kit::Free(tab);
    auto& face = tab.gameObject().AddComponent<engine::UiImage>();
    edit.*tabs[i].face = &face;
    kit::AddLabel(context, "Label", tab.transform(), kit::Sized(kTabSize - engine::Vec2{4, 4}), tabs[i].label,
                  type::kCaption, palette::kInk);
    tab.gameObject().AddComponent<engine::Button>().onClick.AddListener([self, i] {
      if (PopupEditProfile* shown = self.get()) shown->ClickSkinTab(i);
    });
    if (i == PopupEditProfile::kTabBadge) lookView.notifiNewBadge = &AddNoticeDot(context, tab.transform(), {4, 4});
  }
  engine::GameObject& avatars = AddCardGrid(context, body, "Avatars");
  // The avatar cards are placed with the popup; the frame and theme cards come from their catalogues.
  for (const SkinProfile& skin : ShippedSkins(SkinProfileType::AVATAR)) AddSkinCard(context, avatars.transform()).Init(skin);
  edit.skinAvatarContainer = &avatars;
  edit.skinFrameContainer = &AddCardGrid(context, body, "Frames");
  edit.skinThemeContainer = &AddCardGrid(context, body, "Themes");
  ListBadgeUI& badges = AddListBadge(context, body, kGridLine.Cell(0));
  kit::Free(badges);
  edit.skinBadge = &badges.gameObject();
  edit.cardTemplate = [&context](engine::Transform& container) -> SkinCard& { return AddSkinCard(context, container); };

  engine::Button& save = LineButton(context, body, "Save", "Save", kit::ButtonStyle::Primary, kFootAnswers, 0,
                                    on(&PopupEditProfile::ClickSaveProfile));
  edit.btSaveEditSkin = &save;
  edit.saveLook = &save.gameObject().AddComponent<engine::CanvasGroup>();
  LineButton(context, body, "Close", "Close", kit::ButtonStyle::Secondary, kFootAnswers, 1,
             on(&PopupEditProfile::ClickCloseEdit));

  // Closing with a changed look asks first: the question over the two answers, in the card's middle.
  engine::RectTransform& confirm = kit::AddStretched(context, "ConfirmQuit", body);
  kit::Free(confirm);
  const kit::Column ask =
      kit::AsColumn(confirm, {.spacing = 32, .along = kit::Align::Center, .size = kit::StackSize::Placed});
  kit::Free(kit::AddBox(context, "Back", confirm.transform(), kit::Sized(kCardSize), palette::kPanel,
                        palette::kPanelEdge));
  kit::AddLabel(context, "Question", ask, kit::Sized({260, 60}), "Save your new look?", type::kHeading);
  const kit::Row answers = kit::AddRow(context, "Answers", ask, {.spacing = kFootAnswers.gap});
  Button(context, answers, "Yes", "Save", kit::ButtonStyle::Primary, kit::Sized(kAnswerSize),
         on(&PopupEditProfile::ClickSaveProfile));
  Button(context, answers, "No", "Discard", kit::ButtonStyle::Secondary, kit::Sized(kAnswerSize),
         on(&PopupEditProfile::ClosePopupEditProfile));
  confirm.gameObject().SetActive(false);
  edit.popupConfirmQuit = &confirm.gameObject();
  edit.popup1stEdit = &AddFirstEditNote(context, body);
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
  // Top down: the name and id, the profile's lines, the look; Edit and Reset on the foot's line.
  engine::RectTransform& body = kit::AddStretched(context, "Body", content);
  const kit::Column details =
      kit::AsColumn(body, {.spacing = 8, .padding = {0, 0, 8, kFootAnswers.Band()}, .size = kit::StackSize::Placed});
  engine::Transform& b = body.transform();
  profile.popupPrf = &body.gameObject();
  profile.txtUsername = &kit::AddLabel(context, "Username", details, kit::Sized({260, 36}), "", type::kTitle);
  profile.txtUsername->richText = false;
  engine::UiImage& vip = kit::AddImage(context, "Vip", b, {{1, 1}, {-18, -26}, {28, 28}}, kit::IconSprite(kit::IconKind::Vip));
  kit::Free(vip);
  profile.imgVipIcon = &vip.gameObject();
  profile.txtUserID = &kit::AddLabel(context, "UserId", details, kit::Sized({260, 22}), "", type::kCaption,
                                     palette::kInkSoft, false);
  const kit::Column lines = kit::AddColumn(context, "Lines", details, {.spacing = 4});
  profile.txtJoinDate = &Stat(context, lines, "JoinDate", "Joined");
  profile.txtLevel = &Stat(context, lines, "Level", "Level");
  profile.tmpCountWin = &Stat(context, lines, "FirstTryWins", "First-try wins");
  profile.txtWinstreak = &Stat(context, lines, "Winstreak", "Win streak");
  profile.txtItemExplore = &LinkStat(context, lines, "ItemsFound", "Elements found", on(&PopupProfile::ItemCollectAction));
  profile.txtSkinCollection = &LinkStat(context, lines, "Skins", "Screw skins", [] {
    LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance();
    if (PopupZidudSkinUI* skins = registry ? registry->CheckInstancePopupPrebab<PopupZidudSkinUI>() : nullptr) {
      PlayPopupClickFeedback();
      skins->gameObject().SetActive(true);
    }
  });
  // The dot marks the line at its left end.
  profile.notifiSkinUnlock =
      &AddNoticeDot(context, *profile.txtSkinCollection->transform().parent(), {-2, 0}, {0, 0.5f});
  const LookImages look = AddLook(context, details);
  profile.imgAvatar = look.avatar;
  profile.imgFrame = look.frame;
  profile.imgTheme = look.theme;
  AddLookView<ProfileSkinUI>(b, look);
  LineButton(context, b, "EditProfile", "Edit", kit::ButtonStyle::Primary, kFootAnswers, 0,
             on(&PopupProfile::SelectSkinCollection));
  profile.btnReset = &LineButton(context, b, "Reset", "Reset", kit::ButtonStyle::Secondary, kFootAnswers, 1,
                                 on(&PopupProfile::ResetAction));
  profile.popupRegist = &AddRegistration(context, frame.root->transform(), profile, frame.panel->gameObject());
  profile.editProfile = &AddEdit(context, content, profile);
  return profile;
}

PopupProfile& PlaceProfilePopup(engine::Context& context, engine::Transform& parent, LoadPopupHomeManager& registry) {
  PopupProfile& profile = AddProfilePopup(context, parent);
  registry.popupConfigModels.push_back({FullTypeName<PopupProfile>(), &profile.gameObject()});
  return profile;
}

void AddProfileTemplates(XEOPlugins::HomePopupController& home) {
  home.context().prefabs().Register(kElementListPrefab, [](engine::Context& context) -> engine::GameObject& {
    // The list is laid out in a holder and taken out of it: a template's popup is its copy's root.
    engine::RectTransform& holder = engine::CreateUiElement(context, "Holder", nullptr);
    XEOPlugins::PopupSystemGameItems& list = BuildPopupSystemGameItems(context, holder.transform());
    list.transform().SetParent(nullptr, false);
    context.Destroy(holder.gameObject());
    return list.gameObject();
  });
  home.templates.push_back(XEOPlugins::PopupTemplate::Of<XEOPlugins::PopupSystemGameItems>(kElementListPrefab));
}

PopupProfile* RegisteredProfilePopup() {
  LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance();
  return registry ? registry->CheckInstancePopupPrebab<PopupProfile>() : nullptr;
}

}  // namespace game
