/*
 * Runs the seven-step lava event popup, used both on the home screen and inside a level, and
 * builds its whole widget tree. The saved data is the state everything hangs on: flags for
 * started, done and lost, the step reached, and the player counts before and after the last level.
 * Opening the popup picks one frame from those flags and starts a clock to midnight. In a level,
 * ShowLavaQuestWin and ShowLavaQuestLoss activate the popup and then start the jump routine, which
 * replays the last change of the saved counts. They expect the step count to include the step
 * being played. The twelve avatars on the lava merely stand for the larger field of players.
 */
#include "game/ui/popups/popup_lava_quest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/procedural_sprites.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/util/random.h"
#include "game/analytics/firebase_manager.h"
#include "game/board/board_sprites.h"
#include "game/core/data_helper.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/events/lava_quest_steps.h"
#include "game/progression/zidud_skin_manager.h"
#include "game/ui/form_game_2.h"
#include "game/ui/form_home_2.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/scene_popups.h"
#include "game/ui/scenes.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

constexpr engine::Vec2 kPanelSize{336, 536};
// Up, clear of the banner under the popup.
constexpr engine::Vec2 kPanelOffset{0, 22};
// The stones' places, the seat ring and the avatar size are tuned to this size. The top stone's
// centre lies 0.34 * 270 = 91.8 above the middle; its highest seat adds 30 and half an avatar 13,
// which makes 134.8 against the 135 to the edge. Growing any of them pushes faces off the lava.
constexpr engine::Vec2 kLavaSize{300, 270};
constexpr float kStoneSide = 46;
constexpr float kAvatarSide = 26;
// Thirty faces in rows of six make five rows. The delays in FindPlayers are chosen by index for
// this count, so change them together.
constexpr std::size_t kGridAvatars = 30, kGridColumns = 6;
// The player and enough others for the largest field of winners the remote limits allow.
constexpr std::size_t kPathAvatars = 12, kWinnerViews = 11;
// About 1.16, so the player's 26-unit avatar shows about 30 units wide.
constexpr float kPlayerScale = 0.52f / 0.45f;
constexpr float kHopHeight = 20;
constexpr engine::Vec2 kButtonSize{200, 52};
// The half-axes of the ring the others stand on around the player, clear of the player's face.
constexpr engine::Vec2 kSeatRing{44, 30};
// The stones zig-zag up the lava, from the bottom left; in parts of the lava's size, each far enough in that
// its ring of avatars stays on the lava.
constexpr std::array<engine::Vec2, PopupLavaQuest::kSteps> kStonePlaces{
    {{0.2f, 0.16f}, {0.5f, 0.27f}, {0.8f, 0.38f}, {0.5f, 0.5f}, {0.2f, 0.61f}, {0.5f, 0.72f}, {0.8f, 0.84f}}};
// The profile frames the simulated players wear.
constexpr std::array<engine::Color, 5> kFrames{kit::palette::kGold, kit::palette::kSteel, kit::palette::kPurple,
                                               kit::palette::kBlue, kit::palette::kGreen};

void Show(const engine::Ref<engine::GameObject>& object, bool shown) { kit::SetShown(object, shown); }

// A label that is not set is skipped, so one list of labels can serve both the home and the level
// popup.
void SetText(const engine::Ref<engine::UiText>& label, const std::string& text) {
  if (engine::UiText* t = label.get()) t->text = text;
}

void Click() {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
}

// The local day as eight digits for the analytics events: four for the year, then month and day
// padded with zeros, so the seventh of the third month ends in "0307". Without a GameManager the
// text is empty.
std::string TodayText() {
  GameManager* central = GameManager::instance.get();
  if (!central) return "";
  const engine::DateTime now = central->GetTimeLocal();
  return fmt::format("{:04}{:02}{:02}", now.year(), now.month(), now.day());
}

// A landing mark on a stone: the player in its middle, each other avatar in a seat of its own on a ring
// around it, the seats far enough apart that every face shows.
engine::Vec3 LandingMark(const engine::RectTransform& stone, std::size_t avatar) {
  // The result is in the space of the stone's parent, which the avatars share, so PlaceOnStone can
  // use it as a local position directly. Eleven seats divide the circle into steps of about 32.7
  // degrees: avatar 1 stands straight above the player at y + 30, and avatar 11 takes the last
  // free seat before the circle closes.
  const engine::Vec3 at = stone.transform().localPosition();
  if (avatar == 0) return at;
  constexpr float kSeatTurn = 2 * std::numbers::pi_v<float> / static_cast<float>(kPathAvatars - 1);
  const float turn = std::numbers::pi_v<float> / 2 + static_cast<float>(avatar - 1) * kSeatTurn;
  return {at.x + kSeatRing.x * std::cos(turn), at.y + kSeatRing.y * std::sin(turn), 0};
}

// A fall mark: in the lava beside the stone.
engine::Vec3 FallMark(const engine::RectTransform& stone, std::size_t mark) {
  // Even marks go left and odd ones right, each 6 units farther out: mark 0 lands 36.8 left of the
  // stone's centre, mark 1 lands 42.8 right, mark 2 lands 48.8 left. Fallers with different marks
  // therefore never share a place.
  const engine::Vec3 at = stone.transform().localPosition();
  const float side = mark % 2 == 0 ? -1.f : 1.f;
  return {at.x + side * (kStoneSide * 0.8f + static_cast<float>(mark) * 6), at.y - 14, 0};
}

// A skin's screw head; the plain one for a skin the catalogue does not have.
std::string SkinFace(const ZidudSkinData* skin) { return skin ? skin->zidudSpr : std::string(sprites::kScrewHead); }

// Gives a simulated player its face and ring. Without the skin manager, or with a skin it does not
// know, the face becomes the plain screw head. The remainder keeps a frame number of 5 or more
// inside kFrames: 7 gives entry 2.
void Dress(Avatar_lava& avatar, std::int32_t skin, std::int32_t frame) {
  ZidudSkinManager* skins = ZidudSkinManager::instance.get();
  if (engine::UiImage* picture = avatar.img_avatar.get()) {
    picture->sprite = SkinFace(skins ? skins->GetZidudSkinWithID(skin) : nullptr);
    picture->color = engine::Color::White();
  }
  if (engine::UiImage* ring = avatar.img_frame.get())
    ring->color = kFrames[static_cast<std::size_t>(frame) % kFrames.size()];
}

void DressAsPlayer(Avatar_lava& avatar) {
  ZidudSkinManager* skins = ZidudSkinManager::instance.get();
  if (engine::UiImage* picture = avatar.img_avatar.get()) {
    picture->sprite = SkinFace(skins ? skins->GetCurrentSkin() : nullptr);
    picture->color = engine::Color::White();
  }
  // The player's ring takes a palette entry that is not in kFrames, which sets it apart from the
  // simulated players.
  if (engine::UiImage* ring = avatar.img_frame.get()) ring->color = kit::palette::kClose;
}

// Without the skin manager the number has no effect on the look, since Dress then uses the plain
// screw head for whatever it is given.
std::int32_t RandomSkin(engine::Random& random) {
  ZidudSkinManager* skins = ZidudSkinManager::instance.get();
  return skins ? skins->GetRandomSkinActive() : random.Range(0, 100);
}

}  // namespace

// Plays the end of a fall beside the jump that Fall starts. The turn runs during the jump, the
// sinking waits 0.6 seconds for the landing, and the fade runs from 1.6 to 2.6 seconds. All three
// have the avatar's transform as target, so PlaceOnStone can stop them with one KillTarget.
void Avatar_lava::Die(float angle) {
  _angle = angle;
  engine::Transform& t = transform();
  engine::DOLocalRotate(t, angle, 0.5f).SetTarget(t);
  engine::DOLocalMoveY(t, t.localPosition().y - 8, 2).SetDelay(0.6f).SetTarget(t);
  engine::Ref<engine::CanvasGroup> group = canvasGroup;
  // The fade holds its own reference to the group and tests it on each update, so it does nothing
  // once the group is gone.
  context()
      .tweens()
      .Float(1, 0, 1, [group](float alpha) {
        if (group) group->alpha = alpha;
      })
      .SetDelay(1.6f)
      .SetTarget(t);
  Show(water, true);
}

// The old clock is stopped first: two running at once would both take seconds off timeLeft and the
// countdown would run double. The avatars are dressed on each opening because the player may have
// changed skin since the last one.
void PopupLavaQuest::OnEnable() {
  StopRoutine(clock_);
  clock_ = StartRoutine(CalculateTimeLeft());
  DressAvatars();
  ChooseFrame();
}

// Keeps the lost frame current. Its label shows the cool-down after a loss, not the time to
// midnight, which is why ShowTimeLeft leaves that label out. The change back to the start frame
// depends on the saved flag being cleared, not on the number reaching zero.
void PopupLavaQuest::Update() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  if (data->timeLoseLava > 0) SetText(txt_failFrame, GameHelper::FormatTimeMMSS(data->timeLoseLava));
  // The cool-down ran out while the lost frame showed: a new run can start.
  if (obj_failFrame && obj_failFrame->activeSelf() && !data->loseLavaQuestToday) OpenStartLava();
}

// Frames are matched by the address of the reference, so callers must pass the popup's own member;
// a copy of it would match nothing and hide all six. The information panel and the tutorial pages
// are not in the list and stay as they are.
void PopupLavaQuest::ShowOnly(const engine::Ref<engine::GameObject>& frame) {
  for (const auto* each : {&obj_startFrame, &obj_findFrame, &obj_lavaQuestFrame, &obj_wonFrame, &obj_failFrame,
                           &obj_winLava})
    Show(*each, each == &frame);
}

// The order of the tests is the priority: a finished quest wins over a lost one, and both win over
// a run that has not started. What remains is a run in progress, shown with its saved counts.
void PopupLavaQuest::ChooseFrame() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  if (data->doneLavaQuestToday) return ShowOnly(obj_wonFrame);
  if (data->loseLavaQuestToday) return ShowOnly(obj_failFrame);
  if (!data->startSessionLava) return ShowOnly(obj_startFrame);
  ShowOnly(obj_lavaQuestFrame);
  Show(obj_title, true);
  Show(obj_title_lose, false);
  SetText(txt_levelProcess, std::to_string(data->processLavaQuest) + "/7");
  SetText(txt_playerProcess, std::to_string(data->userLeftLavaQuest) + "/100");
  // The step count is one more than the stone's index: after 3 steps the field stands on stone 2,
  // and after 0 steps the -1 means the waiting places. In a level JumpAvatar places the field
  // itself, so it is left alone here.
  if (!inLevel) PlaceOnStone(data->processLavaQuest - 1);
}

// The player is dressed again on each call, the others once. A second pass would change faces the
// player has already seen and append to the saved lists again.
void PopupLavaQuest::DressAvatars() {
  if (!avatar_playing.empty() && avatar_playing[0]) DressAsPlayer(*avatar_playing[0]);
  if (dressed_) return;
  dressed_ = true;
  engine::Random& random = context().random();
  for (std::size_t i = 1; i < avatar_playing.size(); ++i) {
    const std::int32_t skin = RandomSkin(random);
    const std::int32_t frame = random.Range(0, static_cast<int>(kFrames.size()));
    if (avatar_playing[i]) Dress(*avatar_playing[i], skin, frame);
    // Stored even when the avatar itself is missing, so that the positions hold: entry 0 belongs
    // to avatar_playing[1], entry 1 to avatar_playing[2] and so on. OpenWinLava relies on this to
    // show the same faces among the winners.
    saveAvatarEnd.push_back(skin);
    saveFrameEnd.push_back(frame);
  }
}

// Puts the field at rest on a stone, or at the waiting places when the index is outside the path.
// It also undoes what an earlier fall left behind: the turn, the faded alpha and the splash.
void PopupLavaQuest::PlaceOnStone(std::int32_t stone) {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  for (std::size_t i = 0; i < avatar_playing.size(); ++i) {
    Avatar_lava* avatar = avatar_playing[i].get();
    if (!avatar) continue;
    engine::Transform& t = avatar->transform();
    // Must come before the resets, or a jump or fade still running would overwrite the place and
    // alpha set below.
    context().tweens().KillTarget(t);
    t.SetLocalRotation(0);
    if (avatar->canvasGroup) avatar->canvasGroup->alpha = 1;
    Show(avatar->water, false);
    // The count before the last level decides who stands, so those about to fall are still there
    // when the jump begins. With 100 left all twelve show; with 5 left, avatars 0 to 4 do.
    const bool standing = static_cast<std::int32_t>(i) < data->olduserLeftLavaQuest;
    avatar->gameObject().SetActive(standing);
    if (stone < 0 || stone >= kSteps) {
      t.SetLocalPosition(oldTrans[i]);
    } else if (standing) {
      t.SetLocalPosition(LandingMark(*step_Lavas[static_cast<std::size_t>(stone)], i));
    }
  }
  // Stones below the one stood on have sunk. For stone 2, stones 0 and 1 are hidden; for -1 the
  // whole path shows.
  for (std::size_t s = 0; s < step_Lavas.size(); ++s)
    step_Lavas[s]->gameObject().SetActive(static_cast<std::int32_t>(s) >= stone);
}

void PopupLavaQuest::ShowTimeLeft() {
  timeString = GameHelper::FormatTimeHHMMSS(timeLeft);
  for (const auto* label : {&txt_timeStart, &txt_timeLava, &txt_wonFrame, &txt_timeHome}) SetText(*label, timeString);
}

// Runs for as long as the popup's clock is wanted: wait for a known network time, take a reading,
// count it down second by second, then start the next day and read again.
engine::Routine PopupLavaQuest::CalculateTimeLeft() {
  for (;;) {
    co_await engine::WaitUntil{[] { return GameManager::Exists() && GameManager::instance->InternetTimeKnown(); }};
    // The home menu keeps a countdown of its own, which is preferred while positive so that both
    // show the same time. In a level there is no such bar to ask, and the time is worked out from
    // the local clock.
    const FormHome_2* bar = inLevel ? nullptr : HomeMenuBar();
    timeLeft = bar && bar->timeLeftLavaQuest > 0 ? bar->timeLeftLavaQuest
                                                 : SecondsToMidnight(GameManager::instance->GetTimeLocal());
    // Fixes the number of ticks before the loop, because timeLeft itself shrinks inside it. A
    // reading of 3 gives three waits and ends on 0; comparing with timeLeft instead would stop
    // about halfway.
    const std::int32_t reading = timeLeft;
    ShowTimeLeft();
    for (std::int32_t second = 0; second < reading; ++second) {
      co_await engine::WaitRealSeconds{1};
      timeLeft = std::max(timeLeft - 1, 0);
      ShowTimeLeft();
    }
    // Midnight: the day's quest starts over.
    if (GameManager::Exists()) GameManager::instance->CheckLavaQuest();
    ShowOnly(obj_startFrame);
  }
}

// Begins a run. Both player counts are set to the full field, so that nobody counts as lost before
// the first level, and the new run is saved before the search animation starts.
void PopupLavaQuest::Btn_startLava() {
  Click();
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  data->startSessionLava = true;
  data->userLeftLavaQuest = kPlayers;
  data->processLavaQuest = 0;
  data->olduserLeftLavaQuest = kPlayers;
  ShowOnly(obj_findFrame);
  if (DataManager* saves = DataManager::instance.get()) saves->SaveData();
  StartRoutine(FindPlayers());
  if (FirebaseManager* analytics = FirebaseManager::Ins.get()) analytics->pirate_quest_start(TodayText());
  // The totals in these texts are written out and do not follow kSteps or kPlayers; the same holds
  // for the other progress labels.
  SetText(txt_levelProcess, "0/7");
  SetText(txt_playerProcess, "100/100");
  // Has to follow the change of olduserLeftLavaQuest above, since PlaceOnStone reads it to decide
  // who stands.
  PlaceOnStone(-1);
  if (FormHome_2* bar = HomeMenuBar()) Show(bar->obj_notiLavaQuest, false);
}

// Plays the search for opponents: all faces are hidden and dressed, then appear one at a time
// while a number climbs. The player is the last entry of the grid, and the reveal runs from the
// end, so the player's own face comes first.
engine::Routine PopupLavaQuest::FindPlayers() {
  // Shown from the start, so the player need not wait for the search to end.
  Show(obj_butonContinue, true);
  engine::Random& random = context().random();
  for (std::size_t i = 0; i < avatar_Lavas.size(); ++i) {
    Avatar_lava* avatar = avatar_Lavas[i].get();
    if (!avatar) continue;
    avatar->gameObject().SetActive(false);
    if (i + 1 == avatar_Lavas.size()) DressAsPlayer(*avatar);
    else Dress(*avatar, RandomSkin(random), random.Range(0, static_cast<int>(kFrames.size())));
  }
  co_await engine::WaitSeconds{1};
  engine::Ref<engine::UiText> counter = txt_countFindUser;
  // The value runs from 1 to 25 and is shown times four, so the label climbs from 4/100 to 100/100
  // in steps of four.
  context()
      .tweens()
      .Float(1, 25, 3, [counter](float value) {
        if (counter) counter->text = std::to_string(4 * static_cast<int>(value)) + "/100";
      })
      .SetEase(engine::Ease::InQuad)
      .SetTarget(gameObject());
  for (std::size_t i = avatar_Lavas.size(); i-- > 0;) {
    if (avatar_Lavas[i]) avatar_Lavas[i]->gameObject().SetActive(true);
    // The pauses shorten as the grid fills: 2 of 0.5, 3 of 0.3, 6 of 0.12, 8 of 0.05 and 11 of
    // 0.02 seconds, about 3.2 in all. The last face thus arrives just after the 3-second counter
    // is full, and the sound follows.
    co_await engine::WaitSeconds{i >= 28 ? 0.5f : i >= 25 ? 0.3f : i >= 19 ? 0.12f : i >= 11 ? 0.05f : 0.02f};
  }
  Sound().PlaySound(SOUND_TYPE::laval_counting_full);
}

// Goes from the search to the lava. The tutorial flag is set as soon as the tutorial is launched,
// not when its last page is closed, so leaving halfway does not bring it back.
void PopupLavaQuest::Btn_continueAfterFind() {
  Click();
  ShowOnly(obj_lavaQuestFrame);
  SaveData* data = DataManager::LiveData();
  if (data && !data->hasTutorialLava) {
    data->hasTutorialLava = true;
    StartRoutine(Tutorial());
  }
}

void PopupLavaQuest::btn_openInfo() {
  Click();
  Show(obj_infoPanel, true);
}

engine::Routine PopupLavaQuest::Tutorial() {
  co_await engine::WaitSeconds{1};
  Show(obj_tut1, true);
  Show(obj_btnNextTutorial, true);
}

// Each press moves indexTutorial on by one. From 0, the first press swaps page one for two, the
// second two for three, and the third hides page three and the button; later presses change
// nothing.
void PopupLavaQuest::Btn_nextTutorial() {
  switch (indexTutorial++) {
    case 0:
      Show(obj_tut1, false);
      Show(obj_tut2, true);
      break;
    case 1:
      Show(obj_tut2, false);
      Show(obj_tut3, true);
      break;
    case 2:
      Show(obj_tut3, false);
      Show(obj_btnNextTutorial, false);
      break;
    default: break;
  }
}

// Brings both labels to the state after the level. The player count rolls over two seconds, for
// example from 100 down to 84, while the step count changes at once.
void PopupLavaQuest::CountPlayers() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  SetText(txt_levelProcess, std::to_string(data->processLavaQuest) + "/7");
  engine::Ref<engine::UiText> players = txt_playerProcess;
  context()
      .tweens()
      .Float(static_cast<float>(data->olduserLeftLavaQuest), static_cast<float>(data->userLeftLavaQuest), 2,
             [players](float value) {
               if (players) players->text = std::to_string(static_cast<int>(value)) + "/100";
             })
      .SetTarget(gameObject());
}

namespace {

// The marks are in the lava's space; a jump goes to a place in the world.
engine::Vec3 InWorld(const engine::Transform& avatar, engine::Vec3 local) {
  // Without a parent, the avatar's local place already is its place in the world.
  const engine::Transform* lava = avatar.parent();
  const engine::Vec2 at = lava ? lava->TransformPoint({local.x, local.y}) : engine::Vec2{local.x, local.y};
  return {at.x, at.y, 0};
}

}  // namespace

// Delay and jump take 0.55 seconds together. JumpAvatar's waits of 0.8 and 0.6 seconds are set to
// outlast it, so keep them longer if this changes.
void PopupLavaQuest::Hop(Avatar_lava& avatar, std::int32_t stone, std::size_t mark) {
  engine::Transform& t = avatar.transform();
  const engine::Vec3 to = InWorld(t, LandingMark(*step_Lavas[static_cast<std::size_t>(stone)], mark));
  engine::DOJump(t, to, kHopHeight, 1, 0.5f).SetEase(engine::Ease::InOutQuad).SetDelay(0.05f).SetTarget(t);
}

// Starts the jump into the lava and the dying animation in the same moment. The jump's 0.6 seconds
// equal the delay before the sinking in Avatar_lava::Die, so a change to one needs the other.
void PopupLavaQuest::Fall(Avatar_lava& avatar, std::int32_t stone, std::size_t mark) {
  engine::Transform& t = avatar.transform();
  const engine::Vec3 to = InWorld(t, FallMark(*step_Lavas[static_cast<std::size_t>(stone)], mark));
  engine::DOJump(t, to, kHopHeight * 1.5f, 1, 0.6f).SetEase(engine::Ease::InOutQuad).SetTarget(t);
  avatar.Die(context().random().Range(-30.f, 30.f));
}

// Replays the last level on the lava: the field is put on the previous stone, the survivors hop to
// the new one, the losers fall beside it, and the old stone sinks. It then opens the reward or
// shows the way out. It reads the saved counts and changes none of them.
engine::Routine PopupLavaQuest::JumpAvatar(bool won) {
  const SaveData* data = DataManager::LiveData();
  if (!data || step_Lavas.empty()) co_return;
  // The saved step count already includes the step being played, so a count of 3 means hopping
  // from stone 1 to stone 2.
  const std::int32_t step = std::clamp(data->processLavaQuest - 1, 0, kSteps - 1);
  const std::int32_t n = std::min(data->olduserLeftLavaQuest, static_cast<std::int32_t>(avatar_playing.size()));
  // At most three avatars fall, however many players were lost. Going from 100 to 84 loses 16 in
  // the count but drops 3 on screen.
  const std::int32_t falling = std::clamp(data->olduserLeftLavaQuest - data->userLeftLavaQuest, 0, 3);
  // For the first step this passes -1, which starts the field from the waiting places at the
  // bottom edge.
  PlaceOnStone(step - 1);
  co_await engine::WaitSeconds{0.5f};
  // On a step before the last, the player may leave while the animation still runs. On the last
  // step the button is held back, because the gold is given out in OpenWinLava at the end of this
  // routine.
  if (won && data->processLavaQuest < kSteps) Show(obj_buttonClose_big, true);
  CountPlayers();
  // Survivors: the player hops first on a win; on a loss the player is the first to fall.
  const std::int32_t first = won ? 0 : 1;
  // The last avatar to hop. With 12 avatars and 3 falling, a win sends 0 to 8 across and drops 9,
  // 10 and 11. On a loss the player is one of the three, so 1 to 9 hop and 10 and 11 fall with the
  // player.
  const std::int32_t last = won ? n - falling - 1 : n - falling;
  for (std::int32_t i = first; i <= last; ++i) {
    if (Avatar_lava* avatar = avatar_playing[static_cast<std::size_t>(i)].get()) {
      if (won) Sound().PlaySound(SOUND_TYPE::lava_jumping);
      Hop(*avatar, step, static_cast<std::size_t>(i));
    }
    // After a win the player crosses alone and the others wait 0.8 seconds; from then on they
    // follow in a quick, uneven stream.
    co_await engine::WaitSeconds{won && i == 0 ? 0.8f : context().random().Range(0.02f, 0.05f)};
  }
  // Lets the last hop land before anyone falls.
  co_await engine::WaitSeconds{0.6f};
  // Counts the fallers, so that each gets a place of its own in the lava.
  std::size_t mark = 0;
  if (!won && avatar_playing[0]) Fall(*avatar_playing[0], step, mark++);
  for (std::int32_t i = last + 1; i < n; ++i)
    if (Avatar_lava* avatar = avatar_playing[static_cast<std::size_t>(i)].get()) Fall(*avatar, step, mark++);
  if (won) Sound().PlaySound(SOUND_TYPE::lava_sinking);
  // The first step has no earlier stone to sink.
  if (step >= 1) {
    co_await engine::WaitSeconds{1};
    step_Lavas[static_cast<std::size_t>(step - 1)]->gameObject().SetActive(false);
  }
  // With the second above, the last step waits 3 seconds after the falls, which leaves time for
  // the 2.6-second fade before the reward covers the lava.
  co_await engine::WaitSeconds{2};
  if (won && data->processLavaQuest >= kSteps) {
    OpenWinLava();
    co_return;
  }
  if (!won) Show(obj_buttonClose, true);
  Show(obj_buttonClose_big, true);
}

// Shows a won level. The step count must already be raised by the caller's side, since the label
// first shows one step less and CountPlayers then moves it on: 2/7 becomes 3/7 as the hops begin.
void PopupLavaQuest::JumpStep() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  ShowOnly(obj_lavaQuestFrame);
  Show(obj_title, true);
  Show(obj_title_lose, false);
  Show(obj_buttonClose_big, false);
  SetText(txt_notiLava, "Congratulations! You advanced to the next step!");
  SetText(txt_levelProcess, std::to_string(data->processLavaQuest - 1) + "/7");
  if (data->processLavaQuest == kSteps) {
    // Both close buttons are now hidden, so the way out of a finished quest is the reward frame,
    // where the gold is paid.
    Show(obj_buttonClose, false);
    // Set before the animation, so ChooseFrame and Btn_close treat the quest as finished from this
    // moment.
    data->doneLavaQuestToday = true;
    data->startSessionLava = false;
    SetText(txt_notiLava, "Congratulations! You completed the challenge!");
    if (FirebaseManager* analytics = FirebaseManager::Ins.get()) analytics->pirate_quest_win(TodayText());
  }
  StartRoutine(JumpAvatar(true));
}

// Shows a lost level and ends the run. The wish to go home is kept in backHomeIngame, because it
// is acted on later, when the player closes the popup.
void PopupLavaQuest::JumpStep_fail(bool backHome) {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  data->startSessionLava = false;
  Show(obj_title_lose, true);
  Show(obj_title, false);
  backHomeIngame = backHome;
  Show(obj_buttonClose, false);
  Show(obj_buttonClose_big, false);
  SetText(txt_notiLava, kit::Term(context(), "lava_lost_body"));
  SetText(txt_levelProcess, std::to_string(data->processLavaQuest - 1) + "/7");
  ShowOnly(obj_lavaQuestFrame);
  StartRoutine(JumpAvatar(false));
}

void PopupLavaQuest::OpenStartLava() { ShowOnly(obj_startFrame); }

// Pays the reward and shows who shares it. Each call adds the gold again, so it must run once for
// each finished quest; here JumpAvatar calls it after the last hop.
void PopupLavaQuest::OpenWinLava() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  Sound().PlaySound(SOUND_TYPE::event_win);
  ShowOnly(obj_winLava);
  Show(obj_infoPanel, false);
  if (avatarMe) DressAsPlayer(*avatarMe);
  const std::int32_t gold = LavaQuestReward(data->userLeftLavaQuest);
  if (GameManager* central = GameManager::instance.get()) central->ChangeGold(gold, "pirate_quest", "");
  if (DataManager* saves = DataManager::instance.get()) saves->SaveData();
  SetText(txt_goldCanEarn, std::to_string(gold));
  SetText(txt_congrats, "You are sharing the reward with " + std::to_string(data->userLeftLavaQuest - 1) +
                            " other winners!");
  for (std::size_t i = 0; i < winAvatars.size(); ++i) {
    Avatar_lava* winner = winAvatars[i].get();
    if (!winner) continue;
    // One is taken off for the player, who has a larger avatar above. With 8 left, seven winners
    // show and wear the faces of avatar_playing[1] to [7].
    const bool shown = static_cast<std::int32_t>(i) < data->userLeftLavaQuest - 1 && i < saveAvatarEnd.size();
    winner->gameObject().SetActive(shown);
    if (shown) Dress(*winner, saveAvatarEnd[i], saveFrameEnd[i]);
  }
  engine::Ref<engine::GameObject> next = obj_continueWinLava;
  // The continue button comes two seconds later, so the reward is seen before it can be dismissed.
  context().tweens().DelayedCall(2, [next] { kit::SetShown(next, true); }).SetTarget(gameObject());
}

// Closes the popup and, in a level, decides what comes next: home if the loss asked for it or the
// quest is finished, else the win streak popup if the level has one, else the game scene again. On
// the home screen it just closes. The save at the end also keeps the flags that the jump methods
// changed.
void PopupLavaQuest::Btn_close() {
  Click();
  SaveData* data = DataManager::LiveData();
  gameObject().SetActive(false);
  if (inLevel) {
    UIManager* shell = UIManager::instance.get();
    FormGame_2* hud = shell && shell->formGame_2.exists() ? shell->formGame_2.get() : nullptr;
    if (backHomeIngame || (data && data->doneLavaQuestToday)) {
      if (shell) shell->ChangeScene(Scene::Home);
    } else if (hud && hud->popupWinStreak.exists()) {
      hud->popupWinStreak->SetActive(true);
    } else if (shell) {
      shell->ChangeScene(Scene::Game);
    }
    // The cool-down after a loss is started on closing, so the time spent watching the animation
    // does not count towards it.
    if (data && data->loseLavaQuestToday)
      if (GameManager* central = GameManager::instance.get()) central->CoolDownLoseLava();
  }
  if (DataManager* saves = DataManager::instance.get()) saves->SaveData();
}

// The answer tells the caller whether the popup took over; on false nothing has changed. The popup
// is activated before JumpStep, so the frame that OnEnable picks is replaced by the quest frame
// and not the reverse.
bool ShowLavaQuestWin(FormGame_2* hud) {
  PopupLavaQuest* popup = hud && hud->popupLavaQuest ? hud->popupLavaQuest->GetComponent<PopupLavaQuest>() : nullptr;
  if (!popup) return false;
  popup->gameObject().SetActive(true);
  popup->JumpStep();
  return true;
}

// The loss is booked first, since JumpStep_fail reads the counts it leaves. False means that no
// popup is shown, but the loss may still have been booked if the level has no such popup.
bool ShowLavaQuestLoss(FormGame_2* hud, bool backHome, engine::Random& random) {
  SaveData* data = DataManager::LiveData();
  if (!data || !LavaQuestBookLoss(*data, random)) return false;
  PopupLavaQuest* popup = hud && hud->popupLavaQuest ? hud->popupLavaQuest->GetComponent<PopupLavaQuest>() : nullptr;
  if (!popup) return false;
  popup->gameObject().SetActive(true);
  popup->JumpStep_fail(backHome);
  return true;
}

namespace {

// The ring is the avatar's root, with the face at 78 percent of its size and the splash as
// children, so they move and turn with it. The canvas group sits on the ring too, which lets Die
// fade all three with one alpha. The splash stays hidden until then.
Avatar_lava& AddAvatar(engine::Context& context, engine::Transform& parent, const std::string& name,
                       const kit::Placement& at) {
  engine::UiImage& ring = kit::AddImage(context, name, parent, at, engine::sprites::kCircle);
  auto& avatar = ring.gameObject().AddComponent<Avatar_lava>();
  avatar.img_frame = &ring;
  avatar.img_avatar = &kit::AddImage(context, "Face", ring.transform(), kit::Sized(at.size * 0.78f),
                                     engine::sprites::kCircle);
  engine::UiImage& splash =
      kit::AddImage(context, "Water", ring.transform(), {{0.5f, 0}, {0, 0}, {at.size.x * 1.4f, 8}}, engine::sprites::kCircle);
  splash.color = kit::palette::kGold;
  avatar.water = &splash.gameObject();
  splash.gameObject().SetActive(false);
  avatar.canvasGroup = &ring.gameObject().AddComponent<engine::CanvasGroup>();
  return avatar;
}

engine::UiText& Caption(engine::Context& context, const kit::Stack& stack, const std::string& name,
                        const std::string& text, engine::Vec2 size, float type = kit::type::kBody,
                        engine::Color color = kit::palette::kInk) {
  return kit::AddLabel(context, name, stack, kit::Sized(size), text, type, color);
}

template <class F>
engine::GameObject& FrameButton(engine::Context& context, const kit::Stack& stack, const char* name,
                                const std::string& label, F onClick) {
  kit::KitButton button = kit::AddButton(context, stack, {name, label, kit::ButtonStyle::Primary,
                                                          kit::ButtonBadge::None, 0, kit::Sized(kButtonSize)});
  button.button->onClick.AddListener(std::move(onClick));
  return button.button->gameObject();
}

// Makes one of the frames that ShowOnly switches between and stores its object in the given slot,
// which must be the popup's own member for the reason given there.
kit::Column AddFrame(engine::Context& context, engine::RectTransform& content, const char* name,
                     engine::Ref<engine::GameObject>& slot, float spacing = 10) {
  engine::RectTransform& frame = kit::AddStretched(context, name, content.transform());
  slot = &frame.gameObject();
  return kit::AsColumn(frame, {.spacing = spacing, .padding = {8, 8, 8, 8}, .along = kit::Align::Start,
                               .size = kit::StackSize::Placed});
}

// A frame of the day's state: a line of text over the clock to midnight (or to the cool-down's end).
void AddDayFrame(engine::Context& context, engine::RectTransform& content, const char* name, kit::IconKind icon,
                 const std::string& text, engine::Ref<engine::GameObject>& slot, engine::Ref<engine::UiText>& clock) {
  kit::Column frame = AddFrame(context, content, name, slot);
  kit::AddSpace(context, frame, 40);
  kit::AddImage(context, "Icon", frame, kit::Sized({120, 120}), kit::IconSprite(icon));
  Caption(context, frame, "Text", text, {300, 90});
  clock = &Caption(context, frame, "Time", "", {200, 30}, kit::type::kHeading);
  slot->SetActive(false);
}

void AddLava(engine::Context& context, const kit::Stack& stack, PopupLavaQuest& popup) {
  kit::RoundedBox& lava = kit::AddBox(context, "Lava", stack, kit::Sized(kLavaSize), kit::palette::kClose,
                                      kit::palette::kCloseEdge, 14);
  engine::Transform& area = lava.transform();
  for (std::size_t s = 0; s < kStonePlaces.size(); ++s) {
    // Turns a part of the lava's size into an offset from its centre. The first stone at 0.2 and
    // 0.16 lands at -90 and -91.8.
    const engine::Vec2 at{(kStonePlaces[s].x - 0.5f) * kLavaSize.x, (kStonePlaces[s].y - 0.5f) * kLavaSize.y};
    kit::RoundedBox& stone = kit::AddBox(context, "Stone" + std::to_string(s), area,
                                         {{0.5f, 0.5f}, at, {kStoneSide, kStoneSide * 0.6f}},
                                         kit::palette::kSteelDark, kit::palette::kInk, 10);
    popup.step_Lavas.push_back(stone.gameObject().GetComponent<engine::RectTransform>());
  }
  // The field waits at the bottom edge before the first hop.
  for (std::size_t i = 0; i < kPathAvatars; ++i) {
    // Two rows of six, 12 units apart: avatar 0 waits at -130, -127 and avatar 7 at -118, -115.
    const float x = -kLavaSize.x / 2 + 20 + static_cast<float>(i % 6) * 12;
    const float y = -kLavaSize.y / 2 + 8 + static_cast<float>(i / 6) * 12;
    Avatar_lava& avatar = AddAvatar(context, area, "Player" + std::to_string(i), {{0.5f, 0.5f}, {x, y},
                                    {kAvatarSide, kAvatarSide}});
    if (i == 0) avatar.transform().SetLocalScale({kPlayerScale, kPlayerScale, 1});
    popup.avatar_playing.push_back(&avatar);
  }
  // The player stands in front of the others.
  popup.avatar_playing[0]->transform().SetAsLastSibling();
  // Keeps one waiting place for each avatar in the same order, because PlaceOnStone looks them up
  // by the avatar's index.
  for (const auto& avatar : popup.avatar_playing) popup.oldTrans.push_back(avatar->transform().localPosition());
}

// Adds the avatars to the list row by row, and the smaller of the two limits ends a short last
// row. Eleven winners in six columns give a row of six and a row of five.
void AddAvatarRows(engine::Context& context, const kit::Stack& stack, const char* name, std::size_t count,
                   std::size_t columns, std::vector<engine::Ref<Avatar_lava>>& into) {
  kit::Column grid = kit::AddColumn(context, name, stack, {.spacing = 6});
  for (std::size_t first = 0; first < count; first += columns) {
    kit::Row row = kit::AddRow(context, "Row" + std::to_string(first / columns), grid, {.spacing = 6});
    for (std::size_t i = first; i < std::min(count, first + columns); ++i)
      into.push_back(&AddAvatar(context, row, "Avatar" + std::to_string(i), kit::Sized({34, 34})));
  }
}

}  // namespace

// Builds the popup with all its frames and leaves it inactive, so the opener's activation is what
// starts the clock and picks the frame. The inLevel flag decides whether closing changes the
// scene.
PopupLavaQuest& BuildPopupLavaQuest(engine::Context& context, engine::Transform& parent, bool inLevel) {
  kit::PopupPanel frame =
      kit::AddPopupPanel(context, parent, "PopupLavaQuest", kit::Term(context, "lava_title"), kPanelSize, kPanelOffset);
  // Made the first sibling so that it lies behind the panel and not over it.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  PopupLavaQuest& popup = frame.root->gameObject().AddComponent<PopupLavaQuest>();
  popup.inLevel = inLevel;
  popup.obj_buttonClose = &frame.closeButton->gameObject();
  // This handler and the others below hold the popup by reference, so their buttons must not
  // outlive it. They are all built under the popup's own root.
  frame.closeButton->onClick.AddListener([&popup] { popup.Btn_close(); });
  engine::RectTransform& content = *frame.content;

  kit::Column start = AddFrame(context, content, "Start", popup.obj_startFrame);
  Caption(context, start, "Text", kit::Term(context, "lava_start_body"), {300, 120});
  kit::AddImage(context, "Gold", start, kit::Sized({72, 72}), kit::IconSprite(kit::IconKind::Gold));
  popup.txt_timeStart = &Caption(context, start, "Time", "", {200, 30}, kit::type::kHeading);
  FrameButton(context, start, "Start", kit::Term(context, "lava_start"), [&popup] { popup.Btn_startLava(); });
  FrameButton(context, start, "Info", kit::Term(context, "lava_info"), [&popup] { popup.btn_openInfo(); });

  kit::Column find = AddFrame(context, content, "Find", popup.obj_findFrame);
  Caption(context, find, "Text", kit::Term(context, "lava_finding"), {300, 30});
  popup.txt_countFindUser = &Caption(context, find, "Count", "0/100", {200, 36}, kit::type::kHeading);
  AddAvatarRows(context, find, "Grid", kGridAvatars, kGridColumns, popup.avatar_Lavas);
  popup.obj_butonContinue =
      &FrameButton(context, find, "Continue", kit::Term(context, "lava_continue"), [&popup] { popup.Btn_continueAfterFind(); });

  kit::Column path = AddFrame(context, content, "Quest", popup.obj_lavaQuestFrame, 4);
  popup.obj_title = &Caption(context, path, "Title", kit::Term(context, "lava_running"), {300, 26}).gameObject();
  popup.obj_title_lose =
      &Caption(context, path, "TitleLose", kit::Term(context, "lava_lost"), {300, 26}, kit::type::kBody,
               kit::palette::kClose).gameObject();
  popup.txt_notiLava = &Caption(context, path, "Message", "", {310, 40}, kit::type::kCaption);
  kit::Row counts = kit::AddRow(context, "Counts", path, {.spacing = 20});
  popup.txt_levelProcess = &Caption(context, counts, "Steps", "0/7", {130, 26});
  popup.txt_playerProcess = &Caption(context, counts, "Players", "100/100", {130, 26});
  AddLava(context, path, popup);
  popup.txt_timeLava = &Caption(context, path, "Time", "", {200, 22}, kit::type::kCaption);
  popup.obj_buttonClose_big =
      &FrameButton(context, path, "Close", kit::Term(context, "lava_close"), [&popup] { popup.Btn_close(); });

  AddDayFrame(context, content, "Won", kit::IconKind::Chest, kit::Term(context, "lava_done_today"), popup.obj_wonFrame,
              popup.txt_wonFrame);
  AddDayFrame(context, content, "Failed", kit::IconKind::Hourglass, kit::Term(context, "lava_failed_today"),
              popup.obj_failFrame, popup.txt_failFrame);

  kit::Column reward = AddFrame(context, content, "Reward", popup.obj_winLava);
  Caption(context, reward, "Title", kit::Term(context, "lava_winners"), {300, 30}, kit::type::kHeading);
  popup.avatarMe = &AddAvatar(context, reward, "Me", kit::Sized({56, 56}));
  AddAvatarRows(context, reward, "Winners", kWinnerViews, kGridColumns, popup.winAvatars);
  popup.txt_congrats = &Caption(context, reward, "Congrats", "", {300, 48}, kit::type::kCaption);
  kit::Row gold = kit::AddRow(context, "Gold", reward, {.spacing = 8});
  kit::AddImage(context, "Icon", gold, kit::Sized({40, 40}), kit::IconSprite(kit::IconKind::Gold));
  popup.txt_goldCanEarn = &Caption(context, gold, "Amount", "", {120, 40}, kit::type::kTitle);
  popup.obj_continueWinLava =
      &FrameButton(context, reward, "Continue", kit::Term(context, "lava_continue"), [&popup] { popup.Btn_close(); });

  // The information and the three tutorial pages lie over the frames.
  kit::RoundedBox& info = kit::AddBox(context, "Info", content.transform(), kit::Sized({300, 200}), kit::palette::kInset,
                                      kit::palette::kPanelEdge, 14);
  popup.obj_infoPanel = &info.gameObject();
  kit::AddLabel(context, "Text", info.transform(), kit::Sized({280, 170}), kit::Term(context, "lava_info_body"),
                kit::type::kCaption);
  // The whole panel is its own close button.
  info.gameObject().AddComponent<engine::Button>().onClick.AddListener([&popup] { Show(popup.obj_infoPanel, false); });
  engine::Ref<engine::GameObject>* pages[] = {&popup.obj_tut1, &popup.obj_tut2, &popup.obj_tut3};
  // AddToast returns the text, but the page to switch is the object around it; hiding the text
  // alone would leave its box on screen.
  for (int page = 0; page < 3; ++page) {
    engine::UiText& text = kit::AddToast(context, content.transform(), kit::Term(context, "lava_tut_" + std::to_string(page + 1)),
                                         {0, -150});
    *pages[page] = &text.transform().parent()->gameObject();
    (*pages[page])->SetActive(false);
  }
  kit::KitButton next = kit::AddButton(context, content.transform(),
                                       {"NextTutorial", kit::Term(context, "lava_next"), kit::ButtonStyle::Secondary,
                                        kit::ButtonBadge::None, 0, {{0.5f, 0}, {0, 30}, {140, 44}}});
  next.button->onClick.AddListener([&popup] { popup.Btn_nextTutorial(); });
  popup.obj_btnNextTutorial = &next.button->gameObject();
  // The start frame is left out because it is the one to begin with, and AddDayFrame has already
  // hidden the two day frames.
  for (auto* hidden : {&popup.obj_findFrame, &popup.obj_lavaQuestFrame, &popup.obj_winLava, &popup.obj_infoPanel,
                       &popup.obj_btnNextTutorial, &popup.obj_continueWinLava})
    Show(*hidden, false);
  frame.root->gameObject().SetActive(false);
  return popup;
}

// Gives the level its own copy of the popup on a separate canvas and stores it in the level's
// form. ShowLavaQuestWin and ShowLavaQuestLoss find it there and return false without it, so this
// must run before a level can end.
void AddLevelLavaQuest(engine::Context& context, FormGame_2& hud) {
  // Over the end-of-level popups: the lose and win popups hand over to it.
  engine::RectTransform& layer = engine::CreateUiElement(context, "LavaQuestLayer", nullptr);
  layer.gameObject().AddComponent<engine::Canvas>().SetSortingOrder(kPopupCanvasOrder - 1);
  hud.popupLavaQuest = &BuildPopupLavaQuest(context, layer.transform(), true).gameObject();
}

}  // namespace game
