// The inbox's views: the mailbox, the inbox popup with its tabs and rows,
// and the message detail; with the real game server where a reply matters.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/context.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/server/home_ui_ctrl.h"
#include "game/server/inbox_item_ui_ctrl.h"
#include "game/server/inbox_message_ui.h"
#include "game/server/inbox_popups.h"
#include "game/server/plugin_popup_manager.h"
#include "game/server/plugin_popups.h"
#include "game/server/popup_inbox_ctrl.h"
#include "game/server/popup_inbox_detail_ctrl.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/popups/popup_controllers.h"
#include "game/ui/popups/scene_popups.h"
#include "game/ui/scenes.h"
#include "tests/game/server/inbox_fixture.h"
#include "tests/game/server/inbox_samples.h"

namespace nembrix::testing {
namespace {

using game::XEOServerPlugins::PopupLoadingCtrl;
using game::XEOServerPlugins::PopupServerErrorCtrl;
using game::XEOServerPlugins::Inbox::InboxItemUICtrl;
using game::XEOServerPlugins::Inbox::InboxManager;
using game::XEOServerPlugins::Inbox::PopupInboxCtrl;
using game::XEOServerPlugins::Inbox::PopupInboxDetailCtrl;
using game::XEOServerPlugins::Inbox::PopupSystemInboxDetail;
using game::XEOServerPlugins::Inbox::XEOInboxModel;

// The tests load no scene, so the layers that popups are placed on are laid by hand, for both
// scenes whose popups are used here.
void AddPopupLayers(engine::Context& ctx) {
  game::AddScenePopups(ctx, game::Scene::Loading);
  game::AddScenePopups(ctx, game::Scene::Home);
}

// The popup keeps its rows for reuse and hides those it does not need, so the list's size says
// nothing about what is shown. Empty and inactive entries are skipped, and the pointers stay owned
// by the popup.
std::vector<InboxItemUICtrl*> ShownRows(PopupInboxCtrl& inbox) {
  std::vector<InboxItemUICtrl*> rows;
  for (auto& row : inbox.listInboxItemUI)
    if (row && row->gameObject().activeSelf()) rows.push_back(row.get());
  return rows;
}

// No server is involved: messages are handed to the views or put in the manager's lists directly,
// so each state can be set exactly.
class InboxPopupTest : public ::testing::Test {
 protected:
  // `app` is declared further down, but members are built before the constructor's body runs, so
  // it is ready here.
  InboxPopupTest() { AddPopupLayers(app.ctx()); }
  InboxManager& inbox() { return InboxManager::Ins(app.ctx()); }
  // Each call makes a new detail and leaves earlier ones alone, so cases in a loop do not share
  // button states.
  PopupInboxDetailCtrl& Detail(const XEOInboxModel& message) {
    auto* shell = game::XEOPlugins::HomePopupController::CreateNewInstance<PopupSystemInboxDetail>(app.ctx());
    auto* detail = shell->GetComponent<PopupInboxDetailCtrl>();
    detail->Open(message, nullptr);
    return *detail;
  }
  TestApp app;
};

// The first fields describe the message; the five flags in the last line are which buttons, and
// whether the reward area, should be shown for it.
struct DetailCase {
  const char* what;
  bool global, claimed;
  std::vector<std::int64_t> types, amounts;
  bool claim, remove, close, closeX, rewardsShown;
};

TEST_F(InboxPopupTest, TheDetailOffersTheAnswersThatFitTheMessage) {
  // Unclaimed rewards bring the claim button. Otherwise a personal message can be deleted and a
  // global one can only be closed, and there the corner X is left out because the close button
  // does its work. In the last case type 99 is unknown and 9000 of type 7 is over the global cap,
  // so no reward is drawn, but the claim is still offered.
  const DetailCase cases[] = {
      {"global, no rewards", true, false, {}, {}, false, false, true, false, false},
      {"personal, no rewards", false, false, {}, {}, false, true, false, true, false},
      {"global with rewards", true, false, {5}, {2}, true, false, false, true, true},
      {"personal, claimed", false, true, {5}, {2}, false, true, false, true, true},
      {"rewards none of which is grantable", true, false, {99, 7}, {1, 9000}, true, false, false, true, false},
  };
  for (const DetailCase& c : cases) {
    XEOInboxModel message;
    message.glb = c.global;
    message.clm = c.claimed;
    message.itsT = c.types;
    message.itsA = c.amounts;
    message.name = "Team";
    PopupInboxDetailCtrl& detail = Detail(message);
    EXPECT_EQ(detail.btnClaimItem->gameObject().activeSelf(), c.claim) << c.what;
    EXPECT_EQ(detail.btnDelete->gameObject().activeSelf(), c.remove) << c.what;
    EXPECT_EQ(detail.btnClose->gameObject().activeSelf(), c.close) << c.what;
    EXPECT_EQ(detail.btnCloseX->gameObject().activeSelf(), c.closeX) << c.what;
    EXPECT_EQ(detail.rewardObj->activeSelf(), c.rewardsShown) << c.what;
    EXPECT_EQ(detail.txtName->text, "From: Team");
  }
}

TEST_F(InboxPopupTest, ServerTextsAreShownAsTheyAreAndDatesInLocalTime) {
  XEOInboxModel message;
  message.title = "<b>Hi</b>";
  message.content = "<color=red>x</color>";
  message.lkA = "<a href=x>link</a>";
  message.time = 0;
  PopupInboxDetailCtrl& detail = Detail(message);
  // The texts come from the server, so rich text must be off on all four labels. With it on, tags
  // would be taken as formatting and the player would not see them as written.
  for (engine::UiText* text : {detail.txtTitle.get(), detail.txtContent.get(), detail.txtLinkAttach.get(),
                               detail.txtName.get()})
    EXPECT_FALSE(text->richText) << text->gameObject().name();
  EXPECT_EQ(detail.txtTitle->text, "<b>Hi</b>");
  EXPECT_EQ(detail.txtLinkAttach->text, "<a href=x>link</a>");
  // Time 0 is the start of 1970. Day and month are written without leading zeros.
  EXPECT_EQ(detail.txtTime->text, "1/1/1970");
  // An hour behind UTC turns midnight of 1 January into 23:00 of the day before, so the date moves
  // back across both month and year.
  app.wallClock().SetUtcOffset(-3600);
  EXPECT_EQ(game::XEOServerPlugins::Inbox::InboxLocalDate(app.ctx(), 0), "31/12/1969");
}

TEST_F(InboxPopupTest, OpensOnThePersonalTabWhenOnlyPersonalNewsWait) {
  std::vector<XEOInboxModel> global = SampleGlobalMessages();
  // With every global message read, the unread personal one is the only news left, which decides
  // the tab the popup opens on.
  for (XEOInboxModel& m : global) m.read = true;
  inbox().ListInboxGlobal() = global;
  inbox().ListInboxPerson() = SamplePersonalMessages();
  auto* shell = game::XEOPlugins::HomePopupController::CreateNewInstance<game::XEOServerPlugins::Inbox::PopupSystemInBox>(
      app.ctx());
  PopupInboxCtrl& popup = *shell->GetComponent<PopupInboxCtrl>();
  popup.Open();
  EXPECT_FALSE(popup.GlobalTabShown());
  EXPECT_FALSE(popup.notifyGlobal->activeSelf());
  EXPECT_TRUE(popup.notifyPerson->activeSelf());
  ASSERT_EQ(ShownRows(popup).size(), 2u);
  EXPECT_TRUE(popup.btnClearAll->interactable) << "one personal message is read";
  EXPECT_TRUE(popup.btnClaimAll->interactable);

  // The personal tab used two rows and the global samples need three, so the two are filled again
  // and one is added.
  popup.ShowTabGlobal();
  EXPECT_EQ(ShownRows(popup).size(), 3u) << "rows are reused and more are made";
  EXPECT_FALSE(popup.btnClearAll->interactable) << "global messages are never deleted";
  // The first row is given another message as a mark. A redraw would put g1 back, so finding g2
  // shows that choosing the tab already shown does nothing.
  ShownRows(popup)[0]->SetData(SampleGlobalMessages()[1]);
  popup.ShowTabGlobal();
  EXPECT_EQ(ShownRows(popup)[0]->Data()._id, "g2") << "the selected tab is not redrawn";
}

// The tabs and the answers stand on the content's edge lines (clicked by path): the list fits between them.
TEST_F(InboxPopupTest, TheListSitsBetweenTheTabsAndTheAnswers) {
  auto* shell = game::XEOPlugins::HomePopupController::CreateNewInstance<game::XEOServerPlugins::Inbox::PopupSystemInBox>(
      app.ctx());
  inbox().ListInboxGlobal() = SampleGlobalMessages();
  shell->GetComponent<PopupInboxCtrl>()->Open();
  // The rectangles are measured only after a second of frames, when the popup has finished
  // opening.
  app.advance(1);
  // A wrong path is reported by name and gives an empty rectangle, so the test goes on to its
  // other checks and does not crash on a null.
  const auto rect = [&](const char* name) {
    engine::Transform* found = shell->transform().Find(std::string("Window/Panel/Content/") + name);
    EXPECT_NE(found, nullptr) << name;
    return found ? found->gameObject().GetComponent<engine::RectTransform>()->screenRect() : engine::ScreenRect{};
  };
  const engine::ScreenRect global = rect("Global"), personal = rect("Personal"), list = rect("List");
  const engine::ScreenRect clear = rect("ClearAll"), claim = rect("ClaimAll");
  // Screen y grows downwards here: the tabs end where the list begins or above it, and the list
  // ends above the answers. Tabs share one line, answers another, and neither pair overlaps
  // sideways.
  EXPECT_LE(global.y + global.height, list.y);
  EXPECT_FLOAT_EQ(global.y, personal.y);
  EXPECT_LE(global.x + global.width, personal.x);
  EXPECT_LE(list.y + list.height, claim.y);
  EXPECT_FLOAT_EQ(clear.y, claim.y);
  EXPECT_LE(clear.x + clear.width, claim.x);
}

TEST_F(InboxPopupTest, ARowShowsItsMessage) {
  auto* shell = game::XEOPlugins::HomePopupController::CreateNewInstance<game::XEOServerPlugins::Inbox::PopupSystemInBox>(
      app.ctx());
  PopupInboxCtrl& popup = *shell->GetComponent<PopupInboxCtrl>();
  inbox().ListInboxGlobal() = SampleGlobalMessages();
  popup.Open();
  const std::vector<InboxItemUICtrl*> rows = ShownRows(popup);
  // The rows follow the order of the samples, so each index below stands for one known state.
  ASSERT_EQ(rows.size(), 3u);
  // Unread with rewards; read without; read and claimed.
  EXPECT_TRUE(rows[0]->iconGift->activeSelf());
  EXPECT_TRUE(rows[0]->notifyNewInbox->activeSelf());
  EXPECT_FALSE(rows[0]->frHasRead->activeSelf());
  // Both pairs, 500 of type 7 and 2 of type 5, are within the limits of a global message, so
  // neither is dropped.
  EXPECT_EQ(rows[0]->ListBonusItem().size(), 2u);
  EXPECT_TRUE(rows[1]->iconMail->gameObject().activeSelf());
  // A message without rewards shows a mail icon in place of the gift, and the open one because it
  // has been read.
  EXPECT_EQ(rows[1]->iconMail->sprite, game::kit::kMailOpenSprite);
  EXPECT_TRUE(rows[1]->frHasRead->activeSelf());
  EXPECT_TRUE(rows[2]->frHasRead->activeSelf());
  EXPECT_FALSE(rows[0]->txtTitle->richText);
  EXPECT_EQ(rows[0]->txtTime->text, "20/12/2026");
}

// Here the popups run against the real server, for what depends on a reply: counts, reads, claims
// and deletions.
class InboxViewsTest : public InboxTest {
 protected:
  /// The popup layers are laid before the first request asks for a popup.
  bool StartWithPopups() {
    AddPopupLayers(game->t.ctx());
    return StartUntilCounted();
  }
  // The way in is the mailbox's own action, which fetches before it shows anything. Messages must
  // therefore be posted before this call, and null comes back if no popup appears in time.
  PopupInboxCtrl* OpenInbox() {
    auto& mailbox = game->t.ctx().CreateGameObject("Mailbox").AddComponent<game::InboxMessageUI>();
    mailbox.InboxAction();
    if (!StepUntil(game->t, [this] { return Find<PopupInboxCtrl>() != nullptr; })) return nullptr;
    game->t.advance(0.4);  // the popup has opened
    return Find<PopupInboxCtrl>();
  }
  // The popups are created by the code under test, so they are looked up by type. Null means there
  // is none at the moment, which the tests also use to see that one has closed.
  template <class T>
  T* Find() {
    return game->t.ctx().FindObjectOfType<T>();
  }
};

TEST_F(InboxViewsTest, ARowTapOpensTheDetailAtOnceAndTheConfirmedReadLowersTheCount) {
  Launch();
  ASSERT_TRUE(StartWithPopups());
  ASSERT_FALSE(Message({"--to", record().userNumberID}).empty());
  // This asks for a count at once; the regular poll would take up to 30 seconds to notice the
  // message.
  inbox().UpdateNumbNewInbox();
  ASSERT_TRUE(StepUntil(game->t, [this] { return inbox().NumbNewInbox() == 1; }));
  PopupInboxCtrl* popup = OpenInbox();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->GlobalTabShown());
  InboxItemUICtrl& row = *ShownRows(*popup).at(0);
  row.ShowDetail();
  EXPECT_NE(Find<PopupInboxDetailCtrl>(), nullptr) << "the detail does not wait for the read";
  // The detail is already open, but the row keeps its mark until the server confirms the read. A
  // mark dropped at the tap would be wrong if the request failed.
  EXPECT_TRUE(row.notifyNewInbox->activeSelf());
  ASSERT_TRUE(StepUntil(game->t, [&] { return !row.notifyNewInbox->activeSelf(); }));
  EXPECT_EQ(inbox().NumbNewInbox(), 0);
  EXPECT_TRUE(inbox().ListInboxPerson().at(0).read);
}

TEST_F(InboxViewsTest, TheLoadingPopupShowsWhileAFetchIsInFlightButNotForTheCount) {
  Launch();
  ASSERT_TRUE(StartWithPopups());
  int counted = 0;
  inbox().AddCallbackUpdateNumbNewInbox([&] { ++counted; });
  inbox().UpdateNumbNewInbox();
  bool loadingShown = false;
  ASSERT_TRUE(StepUntil(game->t, [&] {
    // The popup is looked for on every frame and the result is kept, since it could come and go
    // before the count arrives.
    loadingShown = loadingShown || Find<PopupLoadingCtrl>() != nullptr;
    return counted >= 2;
  }));
  EXPECT_FALSE(loadingShown) << "the count poll shows nothing";
  bool done = false;
  inbox().FetchInboxFromServer([&] { done = true; }, {});
  // The loading popup is waited for first. Checking only after the fetch would not tell whether it
  // had ever been shown.
  ASSERT_TRUE(StepUntil(game->t, [this] { return Find<PopupLoadingCtrl>() != nullptr; }));
  ASSERT_TRUE(StepUntil(game->t, [&] { return done; }));
  // One more frame is given for the popup to go after the callback has run.
  game->t.step();
  EXPECT_EQ(Find<PopupLoadingCtrl>(), nullptr);
}

TEST_F(InboxViewsTest, AClaimFromTheDetailGrantsOnceAndClosesIt) {
  Launch();
  ASSERT_TRUE(StartWithPopups());
  ASSERT_FALSE(Message({"--to", record().userNumberID, "--reward", "COIN:6000", "--reward", "KEY:2"}).empty());
  PopupInboxCtrl* popup = OpenInbox();
  ASSERT_NE(popup, nullptr);
  // The balances are taken once the inbox is open and before the claim, so the differences below
  // come from this claim alone.
  const std::int32_t gold = record().gold, keys = record().tl_punching;
  ShownRows(*popup).at(0)->ShowDetail();
  game->t.advance(0.4);
  PopupInboxDetailCtrl* detail = Find<PopupInboxDetailCtrl>();
  ASSERT_NE(detail, nullptr);
  detail->ClaimItems();
  detail->ClaimItems();  // a second tap while the first is in flight
  // The button is off before any reply has come. The exact sum further down shows that the second
  // tap added nothing.
  EXPECT_FALSE(detail->btnClaimItem->interactable);
  // The detail closes itself when the claim is confirmed; the test never closes it.
  ASSERT_TRUE(StepUntil(game->t, [this] { return Find<PopupInboxDetailCtrl>() == nullptr; }));
  EXPECT_EQ(record().gold, gold + 6000);
  EXPECT_EQ(record().tl_punching, keys + 2);
  EXPECT_FALSE(popup->btnClaimAll->interactable) << "the inbox was redrawn";
  EXPECT_EQ(Find<PopupServerErrorCtrl>(), nullptr);
}

TEST_F(InboxViewsTest, ARefusedClaimShowsTheReplyAsPlainTextGrantsNothingAndStaysClaimable) {
  Launch();
  ASSERT_TRUE(StartWithPopups());
  ASSERT_FALSE(Message({"--to", record().userNumberID, "--reward", "COIN:500"}).empty());
  PopupInboxCtrl* popup = OpenInbox();
  ASSERT_NE(popup, nullptr);
  // The order matters: the inbox is open and lists the message as unclaimed before the other
  // session claims it. A fetch after that claim could not show the stale state this test needs.
  const GameServer::Account other = server.Gen(DeviceId());
  ASSERT_EQ(server.Plugin({{"command", "claimInbox"}, {"pjId", 7}, {"id", other.nId}, {"tk", other.tk},
                           {"_id", inbox().ListInboxPerson().at(0)._id}, {"glb", false}})["status"], 0);
  const std::int32_t gold = record().gold;
  popup->ClaimAllAction();
  ASSERT_TRUE(StepUntil(game->t, [this] { return Find<PopupServerErrorCtrl>() != nullptr; }));
  const PopupServerErrorCtrl& error = *Find<PopupServerErrorCtrl>();
  // The message shown is the server's reply itself, so it must not be read as markup. The status
  // field in the text shows that it is the raw JSON.
  EXPECT_FALSE(error.txtMsg->richText);
  EXPECT_NE(error.txtMsg->text.find("\"status\""), std::string::npos) << error.txtMsg->text;
  EXPECT_EQ(record().gold, gold);
  // The refusal must not mark the message locally, even though the claim came from the button for
  // the whole tab.
  EXPECT_TRUE(InboxManager::IsClaimable(inbox().ListInboxPerson().at(0)));
}

TEST_F(InboxViewsTest, ClaimAllClaimsEveryMessageOfTheTabShown) {
  Launch();
  ASSERT_TRUE(StartWithPopups());
  for (int i = 0; i < 3; ++i) ASSERT_FALSE(Message({"--to", record().userNumberID, "--reward", "KEY:1"}).empty());
  PopupInboxCtrl* popup = OpenInbox();
  ASSERT_NE(popup, nullptr);
  const std::int32_t keys = record().tl_punching;
  popup->ClaimAllAction();
  // The button goes off with the tap itself, before the first of the three replies, so a second
  // tap can't start the batch again.
  EXPECT_FALSE(popup->btnClaimAll->interactable);
  // The claims are confirmed one by one, so the keys rise in steps; the wait ends at exactly three
  // more.
  ASSERT_TRUE(StepUntil(game->t, [&] { return record().tl_punching == keys + 3; }));
  for (InboxItemUICtrl* row : ShownRows(*popup)) EXPECT_FALSE(row->notifyNewInbox->activeSelf());
  ASSERT_TRUE(StepUntil(game->t, [this] { return inbox().NumbNewInbox() == 0; }));
}

TEST_F(InboxViewsTest, DeletingReadMessagesFetchesAgainAndRedraws) {
  Launch();
  ASSERT_TRUE(StartWithPopups());
  // The two messages are made alike except for the title. One will be read and deleted, the other
  // must stay.
  for (const char* title : {"One", "Two"})
    ASSERT_FALSE(server.Admin({"admin", "message", "create", "--title", title, "--content", "x", "--to",
                               record().userNumberID})
                     .empty());
  PopupInboxCtrl* popup = OpenInbox();
  ASSERT_NE(popup, nullptr);
  bool read = false;
  inbox().ReadInboxToServer(inbox().ListInboxPerson().at(0), [&] { read = true; }, {});
  ASSERT_TRUE(StepUntil(game->t, [&] { return read; }));
  // The read went directly to the server and not through a row, so the local flag is set by hand.
  // The redraw that follows then works out again which messages can be deleted, and finds one.
  inbox().ListInboxPerson().at(0).read = true;
  popup->UpdateUIData();
  ASSERT_EQ(popup->lisMailCanDelete.size(), 1u);
  popup->ConfirmDeleteAction();
  // As with the claims, the button is off while the request is on its way.
  EXPECT_FALSE(popup->btnClearAll->interactable);
  // The row count falls from two to one only after both the deletion and the fetch behind it have
  // been answered.
  ASSERT_TRUE(StepUntil(game->t, [&] { return ShownRows(*popup).size() == 1; }));
  EXPECT_EQ(inbox().ListInboxPerson().size(), 1u);
  // The one left is the unread message, so the right one was deleted.
  EXPECT_FALSE(inbox().ListInboxPerson().at(0).read);
}

struct MailboxCase {
  std::int32_t level;
  bool shown;
};

TEST_F(InboxViewsTest, TheMailboxShowsFromTheRemoteLevelWithTheCountOfNewMessages) {
  // The level comes from the remote configuration and is inclusive: at 9 the mailbox is hidden, at
  // 10 it is shown.
  peer.remoteValues = R"({"save_profile":true,"level_mailbox":10})";
  Launch();
  ASSERT_TRUE(StartWithPopups());
  ASSERT_FALSE(Message({"--to", record().userNumberID}).empty());
  inbox().UpdateNumbNewInbox();
  ASSERT_TRUE(StepUntil(game->t, [this] { return inbox().NumbNewInbox() == 1; }));
  for (const MailboxCase& c : {MailboxCase{9, false}, MailboxCase{10, true}}) {
    // The player's level is set before the mailbox is built, so each case starts with its own
    // level and a new mailbox.
    record().level = c.level;
    engine::Transform& home = engine::CreateUiElement(game->t.ctx(), "Home", nullptr).transform();
    game::InboxMessageUI& mailbox = game::XEOServerPlugins::Inbox::AddMailbox(game->t.ctx(), home);
    game->t.step(3);
    EXPECT_EQ(mailbox.btnMailBox->activeSelf(), c.shown) << c.level;
    EXPECT_EQ(mailbox.notifiInbox[0]->activeSelf(), c.shown) << c.level;
    // The count is written in both cases, also while the mailbox is hidden, so it is right as soon
    // as the button appears.
    EXPECT_EQ(mailbox.lblNumbMessage[0]->text, "1");
    // Destroying the parent takes the mailbox along, and the frame after it lets that happen
    // before the next case builds its own.
    game->t.ctx().Destroy(home.gameObject());
    game->t.step();
  }
}

// The plug-ins' own badge has no level gate; its button opens the inbox through the plug-ins' factory.
TEST_F(InboxViewsTest, ThePluginsHomeBadgeCountsAtAnyLevelAndItsButtonOpensTheInbox) {
  // The mailbox level is set far above the player's, so a badge that obeyed it would stay hidden.
  peer.remoteValues = R"({"save_profile":true,"level_mailbox":50})";
  Launch();
  ASSERT_TRUE(StartWithPopups());
  engine::Context& ctx = game->t.ctx();
  engine::GameObject& badge = engine::CreateUiElement(ctx, "Badge", nullptr).gameObject();
  auto& label = engine::CreateUiElement(ctx, "Count", nullptr).gameObject().AddComponent<engine::UiText>();
  auto& home = ctx.CreateGameObject("HomeUI").AddComponent<game::XEOServerPlugins::Inbox::HomeUICtrl>();
  // The component has no scene to fill its fields, so both are set here, before the first frame on
  // which it runs.
  home.notifyInbox = &badge;
  home.txtNotifyInbox = &label;
  game->t.step(2);
  EXPECT_FALSE(badge.activeSelf()) << "nothing new";
  ASSERT_FALSE(Message({"--to", record().userNumberID}).empty());
  inbox().UpdateNumbNewInbox();
  // The badge is redrawn by the same count that this wait sees, so no further frame is needed
  // before it is checked.
  ASSERT_TRUE(StepUntil(game->t, [this] { return inbox().NumbNewInbox() == 1; }));
  EXPECT_TRUE(badge.activeSelf()) << "level 1 of 50: no gate here";
  EXPECT_EQ(label.text, "1");

  home.OpenInbox();
  ASSERT_TRUE(StepUntil(game->t, [this] { return Find<PopupInboxCtrl>() != nullptr; }));
  const auto& factory = game::XEOServerPlugins::Common::PopupManager::Ins(ctx);
  // The parent tells which way the popup was made: the plug-ins' factory hangs its popups on its
  // own location.
  EXPECT_EQ(Find<PopupInboxCtrl>()->transform().parent(), factory.popupLocation.get());
  game->t.advance(0.4);
  EXPECT_FALSE(Find<PopupInboxCtrl>()->GlobalTabShown()) << "the personal message waits on its tab";

  // The badge had registered for count updates. It is destroyed and a frame is stepped before a
  // new count is asked for, so a callback still registered would run on an object that is gone.
  ctx.Destroy(home.gameObject());
  game->t.step();
  inbox().UpdateNumbNewInbox();
  game->t.step(5);  // the listener went with the badge: nothing to reach
}

}  // namespace
}  // namespace nembrix::testing
