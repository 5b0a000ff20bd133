/*
 * Runs the home screen's Jetpack Ride button: its art, countdown, progress fill, corner marks and
 * the screens it opens. Start hides it when the event is off, and otherwise starts the rocket and
 * draws the fill. Update refreshes the texts and marks about once a second, while the fill changes
 * only through UpdateProgress, which a new season and AddPoint call. EventAction answers a tap by
 * the event's state. BuildHomeButtonBalloonRise creates the parts and the ladder screen that
 * ShowLadder opens.
 */
#include "game/ui/views/home_button_balloon_rise.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/procedural_sprites.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/game_sounds.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/events/balloon_rise_manager.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/popup_balloon_rise_detail.h"
#include "game/ui/popups/popup_balloon_rise_join.h"
#include "game/ui/views/jetpack_figures.h"

namespace game {
namespace {

// The left column's foot, under its feature buttons and beside the play button.
constexpr engine::Vec2 kButtonSize{64, 72};
constexpr engine::Vec2 kMarkSize{18, 18};
// How far a corner mark's centre lies out of the button's corner.
constexpr float kMarkOut = 3;
constexpr float kTitleHeight = 30;
constexpr float kFacePadding = 3;
constexpr float kUnlockNoticeSeconds = 5;
constexpr float kBankDelay = 0.15f;
constexpr float kRocketUnits = 0.5f;

// Plays the animation once on track 0 and queues a looping "Idle" behind it, so the figure does
// not freeze on the last frame.
void PlayThenIdle(engine::SkeletonGraphic* figure, const char* animation) {
  if (!figure) return;
  figure->player().state.SetAnimation(0, animation, false);
  figure->player().state.AddAnimation(0, "Idle", true, 0);
}

}  // namespace

void HomeButtonBalloonRise::Start() {
  const BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  // Decided once: a button made offline or with the ladder off stays hidden until Home is built again.
  if (!ladder || !ladder->EventActive()) {
    gameObject().SetActive(false);
    return;
  }
  // The layers show at rest; only the rocket lifts off into place.
  PlayThenIdle(rocket.get(), "Start");
  UpdateProgress();
  // Update leaves the fill alone, so a season that changes while Home is open has to be passed on
  // from here.
  if (BalloonRiseManager* manager = BalloonRiseManager::instance.get())
    manager->OnNewSeason.Add(this, [this] { UpdateProgress(); });
}

void HomeButtonBalloonRise::PlayRocket(const char* animation) {
  for (const engine::Ref<engine::SkeletonGraphic>& layer : {rocket, bg1, bg2}) PlayThenIdle(layer.get(), animation);
}

void HomeButtonBalloonRise::Update() {
  updateTime_ += context().time.unscaledDeltaTime;
  const BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  // While no ladder is loaded the time keeps adding up, so the texts refresh on the first frame
  // that has one if over a second has gone by.
  if (updateTime_ <= 1 || !ladder) return;
  updateTime_ = 0;
  const BalloonRiseSaveModel& record = *ladder->balloonRiseSaveModel;
  if (lblTime)
    lblTime->text = record.eventStatus == EventStatus::Finished ? kit::Term(context(), "open")
                                                                : GameHelper::StringTime(ladder->remainTime);
  kit::SetShown(notifiOBj, ladder->numbItemCanClaim > 0);
  if (lblCanClaim) lblCanClaim->text = std::to_string(ladder->numbItemCanClaim);
  // The two corner marks exclude each other: this one needs a claim count of 0, the claim mark a
  // count above 0.
  kit::SetShown(notiUnlockEvent, ladder->numbItemCanClaim == 0 && record.startNewSeason && ladder->EventActive());
}

void HomeButtonBalloonRise::UpdateProgress() {
  const BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  engine::UiImage* fill = imgFill1.get();
  if (!ladder || !fill) return;
  // With something to claim the bar shows full, whatever the points of the current stage are.
  if (ladder->numbItemCanClaim > 0) {
    fill->fillAmount = 1;
    return;
  }
  const BalloonRiseSaveModel& record = *ladder->balloonRiseSaveModel;
  // The bar covers the current stage only, from the previous entry's points to this one's: with
  // 100 and 150 as bounds, 120 points fill (120 - 100) / 50 = 0.4.
  const std::int32_t start = ladder->GetPoint(record.id - 1), end = ladder->GetPoint(record.id);
  // Two equal bounds would divide by zero, so the stage counts as at least 1 point long.
  const std::int32_t size = end - start > 0 ? end - start : 1;
  fill->fillAmount = std::clamp(static_cast<float>(record.curPoint - start) / static_cast<float>(size), 0.f, 1.f);
}

void HomeButtonBalloonRise::EventAction() {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
  BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  if (!ladder) return;
  // A locked event opens nothing; the tap shows the required level beside the button for 5 s.
  if (!ladder->IsEventUnlock()) {
    if (lblUnlock)
      lblUnlock->text = fmt::format("<color=green>JETPACK RIDE</color>\nUnlock at level <size=35>{0}</size>",
                                    ladder->balloonRiseAssetsData.balloonRiseAssetsModel.level);
    kit::SetShown(alertLock, true);
    // The delayed call holds its own reference to the notice, not a pointer to this button.
    engine::Ref<engine::GameObject> notice = alertLock;
    context().tweens().DelayedCall(*this, kUnlockNoticeSeconds, [notice] { kit::SetShown(notice, false); });
    return;
  }
  switch (ladder->balloonRiseSaveModel->eventStatus) {
    case EventStatus::NotJoined:
      ShowBalloonRiseStart(context());
      break;
    case EventStatus::Joinning:
      ShowBalloonRiseInfo(context());
      break;
    // Each status other than NotJoined and Joinning, Finished among them, leads to the ladder.
    default: ShowLadder(); break;
  }
}

void HomeButtonBalloonRise::ShowLadder() {
  // The screen was built together with the button, so opening it only means activating it.
  if (PopupBalloonRiseDetail* screen = ladderScreen.get()) screen->gameObject().SetActive(true);
}

// Shows the points waiting in tempPoint as a "+N" token, hands them to the ladder and then
// refreshes the fill. Without an active event it does nothing.
void HomeButtonBalloonRise::AddPoint() {
  BalloonRiseManager* ladder = BalloonRiseManager::Loaded();
  if (!ladder || !ladder->EventActive()) return;
  const std::int32_t points = ladder->balloonRiseSaveModel->tempPoint;
  if (points <= 0) {
    // No points but a lost level plays "End" on the rocket and its sky, then returns to idle.
    if (ladder->balloonRiseSaveModel->isLose) PlayRocket("End");
    return;
  }
  if (lblCounter) lblCounter->text = "+" + std::to_string(points);
  // Called before the animation starts, so the banking does not depend on the token's tween
  // reaching its end.
  ladder->SetPoint();
  engine::GameObject* token = pointTemp.get();
  // Without a token there is no animation to wait for, so the claim count and the fill are updated
  // at once.
  if (!token) {
    ladder->GetNumbNotifi();
    UpdateProgress();
    return;
  }
  engine::Transform& t = token->transform();
  t.SetLocalScale({0, 0, 1});
  token->SetActive(true);
  // The token starts growing after 0.15 s and is full size at 0.65 s, when the fill is updated. It
  // stays 0.6 s more, so the rocket lifts off at about 1.25 s.
  engine::DOScale(t, 1.f, 0.5f).SetDelay(kBankDelay).SetTarget(t).OnComplete(*this, [this] {
    // Looked up again because this runs later, when the pointer taken at the start of AddPoint may
    // no longer hold.
    if (BalloonRiseManager* manager = BalloonRiseManager::Loaded()) manager->GetNumbNotifi();
    UpdateProgress();
    context().tweens().DelayedCall(*this, 0.6f, [this] {
      kit::SetShown(pointTemp, false);
      // The banked points send the rocket off again.
      PlayRocket("Start");
      // The launch sound goes straight to the audio subsystem, so the player's sound setting is
      // checked here.
      const SaveData* data = DataManager::LiveData();
      if (data && data->isSoundOn)
        if (auto* audio = context().GetSubsystem<engine::Audio>()) audio->PlayOneShot(rocketLauch);
    });
  });
}

// Builds the button under `screen` and the ladder screen under `root`. The component's references
// are filled in along the way, before Start or a tap needs them.
HomeButtonBalloonRise& BuildHomeButtonBalloonRise(engine::Context& context, engine::Transform& screen,
                                                  engine::Transform& root) {
  kit::RoundedBox& box = kit::AddBox(context, "HomeButtonBalloonRise", screen, kit::Sized(kButtonSize),
                                     kit::palette::kPurple, kit::palette::kPurpleEdge, 14);
  engine::Transform& t = box.transform();
  auto& button = box.gameObject().AddComponent<HomeButtonBalloonRise>();
  // Top down: the two-line title, the rocket before its sky, the time over the season's fill.
  kit::Column face = kit::AddColumn(context, "Face", t,
                                    {.padding = {0, 0, kFacePadding, kFacePadding}, .size = kit::StackSize::FillParent});
  kit::AddLabel(context, "Title", face, kit::Sized({kButtonSize.x - 2, kTitleHeight}),
                kit::Term(context, "balloon_rise_title"), kit::type::kMinimum, kit::palette::kTextLight);
  // The art has no height of its own: Flex lets it take what the title, the padding and the
  // progress track leave of the button's 72.
  engine::RectTransform& art = kit::AddRect(context, "Art", face, kit::Sized({kButtonSize.x - 4, 0}));
  kit::Flex(art);
  // Behind the rocket, clouds low and stars high.
  button.bg1 = &kit::AddStretched(context, "Back", art.transform())
                    .gameObject()
                    .AddComponent<engine::SkeletonGraphic>(JetpackCloudsSkeleton());
  button.bg2 = &kit::AddStretched(context, "Stars", art.transform())
                    .gameObject()
                    .AddComponent<engine::SkeletonGraphic>(JetpackStarsSkeleton());
  for (engine::SkeletonGraphic* layer : {button.bg1.get(), button.bg2.get()}) layer->unitScale = kRocketUnits;
  button.rocketLauch = cues::kJetpackLaunch;
  // Added after both sky layers, so it is drawn in front of them.
  engine::RectTransform& rocket = kit::AddRect(context, "Rocket", art.transform(), kit::Sized({24, 18}));
  button.rocket = &rocket.gameObject().AddComponent<engine::SkeletonGraphic>(JetpackRocketSkeleton());
  button.rocket->unitScale = kRocketUnits;
  engine::RectTransform& track = kit::AddRect(context, "Progress", face, kit::Sized({kButtonSize.x - 8, kit::kIconButtonLine}));
  track.gameObject().AddComponent<engine::UiImage>().color = kit::palette::kPill;
  auto& fill = kit::AddStretched(context, "Fill", track.transform()).gameObject().AddComponent<engine::UiImage>();
  fill.color = kit::palette::kGreen;
  // The filled type is what makes fillAmount show as a partial bar; it stays at 0 until
  // UpdateProgress first runs.
  fill.type = engine::ImageType::kFilled;
  fill.fillAmount = 0;
  button.imgFill1 = &fill;
  // Added to the track after the fill, so the time stays readable over the green.
  button.lblTime = &kit::AddLabel(context, "Time", track.transform(), kit::Sized({kButtonSize.x - 8, kit::kIconButtonLine}),
                                  "", kit::type::kMinimum, kit::palette::kTextLight);
  // The marks sit on the corners, clear of the title.
  engine::RectTransform& mark = kit::AddRect(context, "Claimable", t, {{1, 1}, {kMarkOut, kMarkOut}, kMarkSize});
  mark.gameObject().AddComponent<engine::UiImage>(engine::sprites::kCircle).color = kit::palette::kClose;
  button.lblCanClaim = &kit::AddLabel(context, "Count", mark.transform(), kit::Sized(kMarkSize), "",
                                      kit::type::kMinimum, kit::palette::kTextLight);
  button.notifiOBj = &mark.gameObject();
  // Mirrors the claim mark on the top left corner, so its horizontal offset is negative to push it
  // outwards.
  engine::RectTransform& fresh = kit::AddRect(context, "NewSeason", t, {{0, 1}, {-kMarkOut, kMarkOut}, kMarkSize});
  fresh.gameObject().AddComponent<engine::UiImage>(engine::sprites::kCircle).color = kit::palette::kAdBadge;
  button.notiUnlockEvent = &fresh.gameObject();
  button.lblCounter = &kit::AddLabel(context, "Counter", t, {{0.5f, 0.5f}, {0, 0}, {60, 24}}, "", kit::type::kBody,
                                     kit::palette::kGold);
  // The token is the counter label's own object, so scaling or hiding pointTemp does the same to
  // the "+N" text.
  button.pointTemp = &button.lblCounter->gameObject();
  // Placed from the button's right edge: 200 wide with its centre 110 out, the notice begins 10
  // beyond the button and does not cover it.
  kit::RoundedBox& lock = kit::AddBox(context, "UnlockNotice", t, {{1, 0.5f}, {110, 0}, {200, 70}}, kit::palette::kPill,
                                      kit::palette::kPill);
  button.lblUnlock = &kit::AddLabel(context, "Text", lock.transform(), kit::Sized({190, 62}), "", kit::type::kCaption,
                                    kit::palette::kTextLight);
  button.alertLock = &lock.gameObject();
  // These four start hidden; Update shows the two marks, EventAction the lock notice and AddPoint
  // the token.
  for (auto* hidden : {&button.notifiOBj, &button.notiUnlockEvent, &button.alertLock, &button.pointTemp})
    kit::SetShown(*hidden, false);
  // The listener tests this reference before use, so a click that arrives after the component is
  // gone does nothing.
  engine::Ref<HomeButtonBalloonRise> self = &button;
  box.gameObject().AddComponent<engine::Button>().onClick.AddListener([self] {
    if (self) self->EventAction();
  });
  button.ladderScreen = &BuildPopupBalloonRiseDetail(context, root);
  return button;
}

}  // namespace game
