// The profile popup: name rules, registration, renames and their price, and
// the developer reset of the server copy (against the real game server).

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/context.h"
#include "engine/device/device.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_image.h"
#include "game/core/data_helper.h"
#include "game/server/popup_edit_profile.h"
#include "game/server/popup_profile.h"
#include "game/server/popup_regist.h"
#include "game/server/profile_name_rules.h"
#include "game/server/profile_popups.h"
#include "game/server/skin_card.h"
#include "game/ui/views/text_alert.h"
#include "tests/game/server/profile_sync_fixture.h"

namespace nembrix::testing {
namespace {

using game::PopupEditProfile;
using game::PopupProfile;

// A toast (or any label) showing exactly `text`.
bool Toasted(engine::Context& ctx, const std::string& text) {
  // The whole text must match, so a label that merely contains the message does not count.
  for (engine::UiText* label : ctx.FindObjectsOfType<engine::UiText>())
    if (label->text == text) return true;
  return false;
}

TEST(ProfileNameRules, KeepOnlyLettersAndDigits) {
  // The last case is a two-byte UTF-8 letter, and both of its bytes are dropped. Its literal is
  // split in two because b and c are hex digits and would otherwise be read as part of the \x84
  // escape.
  const std::pair<const char*, const char*> cases[] = {
      {"ab_c 1!", "abc1"}, {"", ""}, {"Zz09", "Zz09"}, {"<b>x</b>", "bxb"}, {"\xC3\x84" "bc", "bc"}};
  for (const auto& [typed, kept] : cases) EXPECT_EQ(game::FilterUserName(typed), kept) << typed;
}

// The tests share one path: the game is started, the profile popup is built on its own canvas, the
// record is set by hand, and Show() then brings the popup up. Record fields that decide what the
// popup opens on, such as isRegisted, have to be set before Show().
class ProfilePopupTest : public ::testing::Test {
 protected:
  ProfilePopupTest() {
    game.Start();
    // The save data must be there before the popup is built and before record() is called, as
    // record() dereferences dataSaved.
    StepUntil(game.t, [] { return game::DataManager::LiveData() != nullptr; });
    engine::RectTransform& canvas = engine::CreateUiElement(ctx(), "Canvas", nullptr);
    canvas.gameObject().AddComponent<engine::Canvas>();
    popup = &game::AddProfilePopup(ctx(), canvas.transform());
  }
  engine::Context& ctx() { return game.t.ctx(); }
  game::SaveData& record() { return *game.data().dataSaved; }
  void Show() {
    popup->gameObject().SetActive(true);
    game.t.step(2);
  }
  // The editor is reached the way a player reaches it, through the collection button, and the two
  // steps let it come up. It is the popup's own editProfile, so a reference kept from an earlier
  // call still names the same editor.
  PopupEditProfile& Edit() {
    popup->SelectSkinCollection();
    game.t.step(2);
    return *popup->editProfile;
  }

  StartUp game;
  PopupProfile* popup = nullptr;
};

TEST_F(ProfilePopupTest, BothNameInputsFilterWhatIsTyped) {
  Show();
  popup->popupRegist->inputField->SetText("ab_c 1!");
  EXPECT_EQ(popup->popupRegist->inputField->text(), "abc1");
  popup->ClosePopupRegist();  // the editor is on the profile's panel, which the registration stands in for
  PopupEditProfile& edit = Edit();
  edit.inputField->SetText("ab_c 1!");
  EXPECT_EQ(edit.inputField->text(), "abc1");
}

TEST_F(ProfilePopupTest, AnUnregisteredPlayerRegistersANameOfFourOrMore) {
  ASSERT_FALSE(record().isRegisted);
  Show();
  ASSERT_TRUE(popup->popupRegist->gameObject().activeSelf()) << "opens on the registration panel";
  EXPECT_FALSE(popup->popupRegist->profilePanel->activeSelf()) << "the registration stands in for the profile's panel";
  // Three letters is the longest name that is still refused. The filter leaves it as it is, so the
  // length alone decides.
  popup->popupRegist->inputField->SetText("abc");
  popup->popupRegist->CloseAndSave();
  EXPECT_TRUE(Toasted(ctx(), game::kNameTooShort));
  EXPECT_FALSE(record().isRegisted);

  popup->popupRegist->inputField->SetText("Nemo7");
  popup->popupRegist->CloseAndSave();
  // The record is written during CloseAndSave, before any time passes. The 0.6 further down is for
  // the panel, which takes a moment to close.
  EXPECT_EQ(record().userName, "Nemo7");
  EXPECT_TRUE(record().isRegisted);
  game.t.advance(0.6);
  EXPECT_FALSE(popup->popupRegist->gameObject().activeSelf());
  EXPECT_TRUE(popup->popupRegist->profilePanel->activeSelf()) << "the registered profile shows";
  EXPECT_EQ(popup->txtUsername->text, "Nemo7");
}

TEST_F(ProfilePopupTest, ClosingTheRegistrationLeavesTheProfileAndReopensOnIt) {
  Show();
  engine::Transform* close = popup->popupRegist->transform().Find("Panel/Close");
  ASSERT_NE(close, nullptr);
  // Going through the button's onClick also tests that the popup was built with the close button
  // wired up.
  close->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
  game.t.step(2);
  EXPECT_FALSE(popup->gameObject().activeSelf()) << "no profile to show without a name";
  EXPECT_FALSE(record().isRegisted);
  popup->gameObject().SetActive(true);
  game.t.step(2);
  EXPECT_TRUE(popup->popupRegist->gameObject().activeInHierarchy()) << "asked again";
  EXPECT_FALSE(popup->popupRegist->profilePanel->activeSelf());
}

// The first two numbers are the record before the rename, and goldAfter is the balance expected
// once it was accepted or refused.
struct RenameCase {
  const char* what;
  std::int32_t renames, gold;
  const char* name;
  const char* toast;  // null: accepted
  std::int32_t goldAfter;
};

TEST_F(ProfilePopupTest, TheFirstRenameIsFreeAndEveryLaterOneCosts100Gold) {
  // The price is met exactly in the second case, 100 - 100 = 0, and missed by one in the third,
  // where all 99 stay. The last case would be free and has 500 gold besides, so nothing but the
  // length of the name can refuse it.
  const RenameCase cases[] = {
      {"first, free", 0, 0, "abcd", nullptr, 0},
      {"later, exactly the price", 1, 100, "abcd", nullptr, 0},
      {"later, 99 gold", 1, 99, "abcd", PopupEditProfile::kNotEnoughGold, 99},
      {"three characters", 0, 500, "abc", game::kNewNameTooShort, 500},
  };
  record().isRegisted = true;
  record().userName = "Before";
  Show();
  for (const RenameCase& c : cases) {
    // The cases share one record, so the three fields are set afresh before the editor opens.
    // Otherwise the count and name left by an accepted rename would leak into the next case.
    record().countEditProfile = c.renames;
    record().gold = c.gold;
    record().userName = "Before";
    PopupEditProfile& edit = Edit();
    edit.inputField->SetText(c.name);
    edit.ClickSaveEditName();
    EXPECT_EQ(record().gold, c.goldAfter) << c.what;
    if (c.toast) {
      EXPECT_TRUE(Toasted(ctx(), c.toast)) << c.what;
      EXPECT_EQ(record().userName, "Before") << c.what;
      EXPECT_EQ(record().countEditProfile, c.renames) << c.what;
    } else {
      EXPECT_EQ(record().userName, c.name) << c.what;
      EXPECT_EQ(record().countEditProfile, c.renames + 1) << c.what;
      // After an accepted rename the count is at least 1, so the next one costs gold and the price
      // replaces the free label, even when this one was free.
      EXPECT_TRUE(edit.editPrice->activeSelf()) << c.what;
      EXPECT_FALSE(edit.editFree->activeSelf()) << c.what;
    }
    edit.ClosePopupEditProfile();
    game.t.advance(2);  // the toasts go
  }
}

TEST_F(ProfilePopupTest, TheProfileShowsItsCountsAndAnIdOfMoreThanTwoCharacters) {
  record().isRegisted = true;
  // Two characters is the longest id that stays hidden, which puts the case right on the limit.
  record().userNumberID = "12";
  record().level = 41;
  record().firstTryWin = 7;
  Show();
  EXPECT_EQ(popup->txtLevel->text, "42") << "the level being played, counted from 1 as the level screen shows it";
  EXPECT_EQ(popup->tmpCountWin->text, "7");
  EXPECT_EQ(popup->txtUserID->text, "") << "an id of two characters is not written";
  record().userNumberID = "123456789012";
  // Init writes the labels again from the record, so the new id appears without hiding and showing
  // the popup.
  popup->Init();
  EXPECT_EQ(popup->txtUserID->text, "ID:123456789012");
}

TEST_F(ProfilePopupTest, TheResetCannotBeConfirmedWithinASecondOfTheFirstTap) {
  record().isRegisted = true;
  Show();
  // The first tap warns and locks the button. The checks at 0.9 and at 1.1 in total lie on both
  // sides of the one-second wait, and numbClick rises to 1 when the wait ends, not at the tap.
  popup->ResetAction();
  EXPECT_TRUE(Toasted(ctx(), PopupProfile::kResetWarning));
  EXPECT_FALSE(popup->btnReset->interactable);
  game.t.advance(0.9);
  EXPECT_FALSE(popup->btnReset->interactable);
  EXPECT_EQ(popup->numbClick, 0);
  game.t.advance(0.2);
  EXPECT_TRUE(popup->btnReset->interactable);
  EXPECT_EQ(popup->numbClick, 1);
  // Had the count survived hiding, the next single tap would be taken as the confirmation.
  popup->gameObject().SetActive(false);
  popup->gameObject().SetActive(true);
  EXPECT_EQ(popup->numbClick, 0) << "showing the popup again starts over";
}

// The cards of one tab of the editor, in order.
std::vector<game::SkinCard*> Cards(engine::GameObject& container) {
  // Children without a card are skipped, so an index into the result counts cards and not
  // children. The tests below use it as the id of the avatar, frame or theme.
  std::vector<game::SkinCard*> cards;
  for (engine::Transform* child : container.transform().children())
    if (auto* card = child->gameObject().GetComponent<game::SkinCard>()) cards.push_back(card);
  return cards;
}

TEST_F(ProfilePopupTest, TheEditorHasACardPerAvatarFrameAndThemeAndOpensOneTabAtATime) {
  record().isRegisted = true;
  Show();
  PopupEditProfile& edit = Edit();
  // The expected numbers come from the catalogues themselves, so adding an avatar, frame or theme
  // does not break the test.
  const game::DataHelper& catalogues = *game::DataHelper::instance;
  EXPECT_EQ(Cards(*edit.skinAvatarContainer).size(), catalogues.dataAvatar.size());
  EXPECT_EQ(Cards(*edit.skinFrameContainer).size(), catalogues.dataFrames.size());
  EXPECT_EQ(Cards(*edit.skinThemeContainer).size(), catalogues.dataTheme.size());
  EXPECT_TRUE(edit.skinAvatarContainer->activeSelf()) << "the avatar tab first";
  edit.ClickSkinTab(PopupEditProfile::kTabTheme);
  EXPECT_TRUE(edit.skinThemeContainer->activeSelf());
  EXPECT_FALSE(edit.skinAvatarContainer->activeSelf());
  EXPECT_FALSE(edit.skinFrameContainer->activeSelf());
  EXPECT_FALSE(edit.skinBadge->activeSelf());
  // No tab has the number 7, and the tab open before the call must stay open.
  edit.ClickSkinTab(7);
  EXPECT_TRUE(edit.skinThemeContainer->activeSelf()) << "an unknown tab changes nothing";
  edit.ClosePopupEditProfile();
  // The returned reference is not needed, as edit already refers to this editor.
  Edit();
  EXPECT_TRUE(edit.skinAvatarContainer->activeSelf()) << "the collection button opens on the avatar tab again";
  EXPECT_FALSE(edit.skinThemeContainer->activeSelf());
}

// The screen rect of the element at `path` under the popup.
engine::ScreenRect RectAt(engine::GameObject& popup, const char* path) {
  engine::Transform* found = popup.transform().Find(path);
  // An ASSERT cannot be used in a function that returns a value. The failure is therefore recorded
  // here and an empty rectangle returned, which avoids following a null pointer.
  EXPECT_NE(found, nullptr) << path;
  if (!found) return {};
  return found->gameObject().GetComponent<engine::RectTransform>()->screenRect();
}

// The buttons that stand on a card's edge lines (clicked by path, so no row of their own) clear what its
// column stacks, and each other, in the order a player reads them.
TEST_F(ProfilePopupTest, TheButtonsOnACardsLinesClearWhatItsColumnStacks) {
  record().isRegisted = true;
  Show();
  popup->ClosePopupRegist();
  popup->Init();
  // The steps come before the first rectangle is read, so the panels shown by the calls above have
  // been laid out.
  game.t.step(2);
  engine::GameObject& root = popup->gameObject();
  // The first list belongs to the profile view and the second to the editor, so each is checked
  // while its own view is open. Within a list the order is from top to bottom.
  const std::vector<std::vector<const char*>> topDown = {
      {"Panel/Content/Body/Look", "Panel/Content/Body/EditProfile"},
      {"Panel/Content/Edit/Rename", "Panel/Content/Edit/TabFrame", "Panel/Content/Edit/Avatars",
       "Panel/Content/Edit/Save"},
  };
  const auto check = [&](const std::vector<const char*>& parts) {
    // Comparing neighbours is enough, because if each part ends above the next, the order holds
    // for the whole list. Screen y grows downwards here, and edges that just touch pass.
    for (std::size_t i = 1; i < parts.size(); ++i) {
      const engine::ScreenRect upper = RectAt(root, parts[i - 1]), lower = RectAt(root, parts[i]);
      EXPECT_LE(upper.y + upper.height, lower.y) << parts[i - 1] << " over " << parts[i];
    }
  };
  check(topDown[0]);
  Edit();
  check(topDown[1]);
  const engine::ScreenRect save = RectAt(root, "Panel/Content/Edit/Save");
  const engine::ScreenRect close = RectAt(root, "Panel/Content/Edit/Close");
  EXPECT_LE(save.x + save.width, close.x) << "Save and Close side by side";
  // Equal y values keep the two buttons in one row, so that clearing each other sideways is what
  // matters.
  EXPECT_FLOAT_EQ(save.y, close.y);
}

TEST_F(ProfilePopupTest, APickedLookIsPreviewedAndStoredOnlyBySave) {
  record().isRegisted = true;
  record().userFrame = 1;
  Show();
  PopupEditProfile& edit = Edit();
  edit.ClickSkinTab(PopupEditProfile::kTabFrame);
  game.t.step();
  // The cards are taken once and used for the rest of the test, so they must stay the same objects
  // while looks are previewed.
  const std::vector<game::SkinCard*> frames = Cards(*edit.skinFrameContainer);
  EXPECT_TRUE(frames[1]->selectedShow->activeSelf()) << "the saved frame is marked";
  EXPECT_FALSE(edit.btSaveEditSkin->interactable);

  // Frame 3 differs from the saved frame 1, so the mark moves to the picked card and Save becomes
  // available.
  frames[3]->OnClickButtonPreview();
  EXPECT_EQ(edit.imgFrame->sprite, "frame_3");
  EXPECT_TRUE(frames[3]->selectedShow->activeSelf());
  EXPECT_FALSE(frames[1]->selectedShow->activeSelf());
  EXPECT_TRUE(edit.btSaveEditSkin->interactable);
  // Save depends on a comparison with the record, not on whether something was tapped, so picking
  // frame 1 again turns it off.
  frames[1]->OnClickButtonPreview();
  EXPECT_FALSE(edit.btSaveEditSkin->interactable) << "back to the saved frame: nothing to save";

  // Avatar 4 and theme 2 are picked while the frame tab is the open one. One Save must store all
  // three looks, whichever tab is showing.
  Cards(*edit.skinAvatarContainer)[4]->OnClickButtonPreview();
  Cards(*edit.skinThemeContainer)[2]->OnClickButtonPreview();
  frames[3]->OnClickButtonPreview();
  EXPECT_EQ(record().userFrame, 1) << "nothing is stored before Save";
  edit.ClickSaveProfile();
  EXPECT_EQ(record().userAvatar, 4);
  EXPECT_EQ(record().userFrame, 3);
  EXPECT_EQ(record().userTheme, 2);
  EXPECT_EQ(popup->imgFrame->sprite, "frame_3") << "the profile shows the new look";
  EXPECT_EQ(popup->imgTheme->sprite, "theme_2");
  // The record and the profile behind change during the call to Save, while the editor itself
  // needs a moment to close.
  game.t.advance(0.3);
  EXPECT_FALSE(edit.gameObject().activeSelf());
  EXPECT_FALSE(edit.isProfileSkinEdited);
}

TEST_F(ProfilePopupTest, ClosingWithAChangedLookAsksAndDiscardingRestoresTheSavedOne) {
  record().isRegisted = true;
  record().userFrame = 2;
  Show();
  PopupEditProfile& edit = Edit();
  Cards(*edit.skinFrameContainer)[4]->OnClickButtonPreview();
  // ClickCloseEdit is the close button's path and asks when the look has changed.
  // ClosePopupEditProfile closes without asking and drops the preview.
  edit.ClickCloseEdit();
  ASSERT_TRUE(edit.popupConfirmQuit->activeSelf()) << "the changed look asks first";
  EXPECT_TRUE(edit.gameObject().activeSelf());
  edit.ClosePopupEditProfile();  // the confirmation's discard
  EXPECT_FALSE(edit.gameObject().activeSelf());
  EXPECT_EQ(record().userFrame, 2);
  // The editor's pending choice must go back to 2 along with the picture, or the next opening
  // would count as changed and ask again.
  EXPECT_EQ(edit.idTempleFrame, 2);
  EXPECT_EQ(edit.imgFrame->sprite, "frame_2");

  PopupEditProfile& again = Edit();
  again.ClickCloseEdit();
  EXPECT_FALSE(again.gameObject().activeSelf()) << "nothing changed: it closes at once";
}

TEST_F(ProfilePopupTest, ThePassFrameCardIsLockedUntilThePassFrameIsClaimed) {
  record().isRegisted = true;
  Show();
  PopupEditProfile& edit = Edit();
  // The card is found by its flag, so its place among the frames may change.
  game::SkinCard* pass = nullptr;
  for (game::SkinCard* card : Cards(*edit.skinFrameContainer))
    if (card->data.isBattlePass) pass = card;
  ASSERT_NE(pass, nullptr);
  EXPECT_FALSE(pass->btPreview->interactable);
  EXPECT_TRUE(pass->imgLock->activeSelf());
  // Setting the flag does not touch the card, so the frame tab has to be left and shown again
  // before the lock is looked at.
  record().claimFramePass = true;
  edit.ClickSkinTab(PopupEditProfile::kTabAvatar);
  edit.ClickSkinTab(PopupEditProfile::kTabFrame);  // shown again: checked again
  EXPECT_TRUE(pass->btPreview->interactable);
  EXPECT_FALSE(pass->imgLock->activeSelf());
}

// These tests run a real exchange with the server: they launch the game, push a record so that the
// server holds a copy, then confirm the reset in a popup built for the running game. The quit
// request marks a reset that went through, and its absence one that was refused.
class DeveloperResetTest : public ProfileSyncTest {
 protected:
  void Confirm(PopupProfile& popup) {
    popup.ResetAction();
    // 1.1 is just past the one-second lock, so the second call finds the button free again and
    // counts as the confirmation.
    game->t.advance(1.1);
    popup.ResetAction();
  }
  PopupProfile& ShowProfile() {
    engine::RectTransform& canvas = engine::CreateUiElement(game->t.ctx(), "Canvas", nullptr);
    canvas.gameObject().AddComponent<engine::Canvas>();
    PopupProfile& popup = game::AddProfilePopup(game->t.ctx(), canvas.transform());
    popup.gameObject().SetActive(true);
    game->t.step();
    return popup;
  }
  bool QuitAsked() { return game->t.ctx().GetSubsystem<engine::Device>()->quitRequested(); }
};

TEST_F(DeveloperResetTest, TheServerCopyIsResetWithTheHeldTokenAndOnlyThenTheLocalRecord) {
  Launch();
  ASSERT_TRUE(StartUntilReady());
  // The level is raised and pushed first so that the server's copy differs from a fresh record.
  // Without that, the check of the copy at the end would pass even if the reset had sent nothing.
  record().level = 12;
  profile().PushDataToServer();
  ASSERT_TRUE(StepUntilSent());
  // The id, the version and the record's address are taken before the reset, because the record
  // they come from is replaced by it.
  const std::string nId = record().userNumberID;
  const std::int64_t version = record().versionSave;
  const game::SaveData* before = &record();

  PopupProfile& popup = ShowProfile();
  Confirm(popup);
  // The stored token is gone while the request is still unanswered, so the request has to use the
  // one held in memory.
  EXPECT_FALSE(game->prefs().Has(game::ProfileManager::kTokenKey)) << "the preferences are wiped first";
  EXPECT_EQ(&record(), before) << "the local record stays until the server has answered";
  // The quit request comes last, so once it is seen both copies can be examined.
  ASSERT_TRUE(StepUntil(game->t, [this] { return QuitAsked(); }));
  EXPECT_NE(&record(), before);
  EXPECT_EQ(record().level, 0);
  // The fresh record must not be written to the preferences either, so the next launch finds no
  // saved data.
  EXPECT_FALSE(game->prefs().Has(game::DataManager::DATA_SAVED));
  game::PlayerDataShortCompact2 copy;
  const nlohmann::json stored = ServerCopy();
  game::ReadProfileBackupText(stored["d"].get<std::string>(), copy);
  EXPECT_EQ(copy.b12, 0) << "the server copy is the fresh record";
  EXPECT_EQ(stored["vrs"], version) << "sent with the kept version, not raised";
  EXPECT_EQ(server.Gen(DeviceId()).nId, nId);
}

TEST_F(DeveloperResetTest, ARefusedResetKeepsTheLocalRecordAndTheApp) {
  Launch();
  ASSERT_TRUE(StartUntilReady());
  record().level = 12;
  // The pushes leave the server with a stored version that the 0 set below falls short of. With
  // nothing stored there, the reset would have no newer copy to lose against.
  for (int i = 0; i < 2; ++i) {
    profile().PushDataToServer();
    ASSERT_TRUE(StepUntilSent());
  }
  record().versionSave = 0;  // below the server copy's: a stale push, refused
  const game::SaveData* before = &record();
  PopupProfile& popup = ShowProfile();
  Confirm(popup);
  ASSERT_TRUE(StepUntilSent());
  // The answer has arrived by now. The extra steps give a wrong quit or a wrong wipe time to
  // happen before its absence is checked.
  game->t.step(5);
  EXPECT_FALSE(QuitAsked());
  // The same address shows that the record was not replaced, and the level that it was not cleared
  // in place.
  EXPECT_EQ(&record(), before);
  EXPECT_EQ(record().level, 12);
}

}  // namespace
}  // namespace nembrix::testing
