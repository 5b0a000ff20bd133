/*
 * Plays a colour-sort board from set-up to win. CheckAllScrews deals the screws out and counts
 * those that already match; after that ChallengeGamePlay turns taps into lifts, drops and moves. A
 * screw reports to its board through CheckMatch as it leaves or lands in a hole of its colour, and
 * the board raises OnAllMatched when the count reaches the target. The board's dropping flag holds
 * taps back from the start of a drop to its landing. ChallengeLevelManager marks the day done on a
 * win and makes the screenshot.
 */
#include "game/progression/challenge_board.h"

#include <memory>
#include <optional>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/image_sprite.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_events.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"

namespace game {
namespace {

// A lifted screw stands this much nearer the viewer, so it draws over the others.
constexpr float kLiftedZ = -5;
constexpr float kHeadUp = 2;
constexpr float kBodyDown = -1.75f;
constexpr float kGlideSeconds = 0.5f;
const engine::Vec3 kBoardPlace{0, 1.2f, 0};

// The first collider of `mask` under the point that carries a T.
template <class T>
T* HitOn(engine::Context& context, engine::Vec2 world, std::uint32_t mask) {
  auto* physics = context.GetSubsystem<engine::Physics2D>();
  // A mask of 0 finds nothing, so a layer that was not set gives no hits.
  if (!physics || mask == 0) return nullptr;
  for (engine::Collider2D* hit : physics->OverlapPointAll(world, {.layerMask = mask}))
    if (T* item = hit->gameObject().GetComponent<T>()) return item;
  return nullptr;
}

void SetZ(engine::Transform& t, float z) {
  engine::Vec3 at = t.localPosition();
  at.z = z;
  t.SetLocalPosition(at);
}

}  // namespace

void ChallengeHole::SetupChallengeHole(std::int32_t id, engine::Color color) {
  holeTypeId = id;
  currentColor = color;
  if (engine::SpriteRenderer* sprite = holeSpr.get()) sprite->color = color;
  gameObject().SetName("Hole_" + std::to_string(id));
}

// ---- Screws ----

void ChallengeZidud::PullUp() {
  // Guards the count as well as the animation: a second lift would take the same match off twice.
  if (isOn) return;
  Sound().PlaySound(SOUND_TYPE::ZIDUD_INSERT);
  Haptics().TriggerVibrate();
  isOn = true;
  SetZ(transform(), kLiftedZ);
  if (engine::Transform* head = zidudHead.get()) {
    engine::DOLocalMoveY(*head, kHeadUp, speed);
    engine::DOLocalRotate(*head, head->localRotation() + 360, speed).SetRelative();
  }
  if (engine::Transform* body = zidudBody.get()) engine::DOLocalMoveY(*body, kBodyDown, speed);
  // A lift is counted out at once, while a drop is counted in after it lands.
  CheckMatch(true);
}

void ChallengeZidud::PullDown() {
  if (!isOn) return;
  ChallengeLevel* board = level.get();
  // Set before the tween starts, so that OnWorldTap ignores taps until the landing clears it.
  if (board) board->dropping = true;
  Sound().PlaySound(SOUND_TYPE::ZIDUD_INSERT);
  Haptics().TriggerVibrate();
  isOn = false;
  if (engine::Transform* head = zidudHead.get()) engine::DOLocalMoveY(*head, 0, speed);
  engine::Transform* body = zidudBody.get();
  // Runs when the body is down. The screw keeps its lifted depth until then, and dropping is
  // cleared before CheckMatch, which may raise the win.
  const auto landed = [this] {
    SetZ(transform(), 0);
    if (ChallengeLevel* on = level.get()) on->dropping = false;
    CheckMatch(false);
  };
  // With no body there is no tween to wait for, so the screw lands at once and dropping does not
  // stay set.
  if (!body) return landed();
  engine::DOLocalMoveY(*body, 0, speed).OnComplete(*this, landed);
}

// Frees the old hole and takes the new one before the glide, but changes currentChallengeHole on
// arrival, just before the drop, so the landing is matched against the new hole. A move to the
// screw's own hole is a plain drop.
void ChallengeZidud::MoveToChallengeHole(ChallengeHole& hole) {
  if (currentChallengeHole.get() == &hole) return PullDown();
  if (ChallengeHole* from = currentChallengeHole.get()) from->zidud = {};
  hole.zidud = this;
  engine::Vec3 to = hole.transform().position();
  // Keeps the lifted depth, so the screw glides over the others.
  to.z = transform().position().z;
  engine::Ref<ChallengeHole> into = &hole;
  engine::DOMove(transform(), to, kGlideSeconds).OnComplete(*this, [this, into] {
    currentChallengeHole = into;
    PullDown();
  });
}

// Reports nothing when the colours differ, so leaving a wrong hole and landing in one both leave
// the count as it is.
void ChallengeZidud::CheckMatch(bool lifted) {
  const ChallengeHole* hole = currentChallengeHole.get();
  ChallengeLevel* board = level.get();
  if (!hole || !board || hole->holeTypeId != zidudId) return;
  board->UpdateTarget(lifted ? -1 : 1);
}

// ---- Board ----

void ChallengeLevel::CheckAllScrews(const ScrewTemplate& screwTemplate, engine::Random& random) {
  transform().SetPosition(kBoardPlace);
  const auto holes = static_cast<std::int32_t>(allChallengeHoles.size());
  // One hole stays empty, so four holes carry three screws and the target is 3. allChallengeHoles
  // must be filled before this runs.
  target = holes - 1;
  targetCount = 0;
  // The colours of every hole but the first, dealt out at random to the screws.
  std::vector<std::int32_t> allIndex;
  std::vector<engine::Color> allColors;
  // Leaving out hole 0 here and the last hole below gives as many colours as screws. Holes with
  // ids 0, 0, 1, 1 deal 0, 1, 1 to the screws on the first three, so a solved board has its gap at
  // a hole of the first hole's colour.
  for (std::int32_t i = 1; i < holes; ++i) {
    allIndex.push_back(allChallengeHoles[i]->holeTypeId);
    allColors.push_back(allChallengeHoles[i]->currentColor);
  }
  for (std::int32_t i = 0; i + 1 < holes; ++i) {
    const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(allIndex.size())));
    ChallengeHole& hole = *allChallengeHoles[i];
    ChallengeZidud& screw = screwTemplate(transform());
    screw.level = this;
    screw.currentChallengeHole = &hole;
    screw.zidudId = allIndex[pick];
    if (engine::SpriteRenderer* head = screw.zidudRend.get()) head->color = allColors[pick];
    if (engine::SpriteRenderer* body = screw.bodyRend.get()) body->color = allColors[pick];
    screw.transform().SetPosition(hole.transform().position());
    hole.zidud = &screw;
    allScrews.push_back(&screw);
    // The id and colour lists are cut at the same place, which keeps them in step and deals each
    // entry once.
    allIndex.erase(allIndex.begin() + static_cast<std::ptrdiff_t>(pick));
    allColors.erase(allColors.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  // Counts the screws that the shuffle left on their own colour. The target is already set, so a
  // deal that happens to be solved raises OnAllMatched here.
  for (const auto& screw : allScrews)
    if (screw) screw->CheckMatch(false);
}

void ChallengeLevel::UpdateTarget(std::int32_t add) {
  // A lift adds -1 and a landing +1, and the win is checked after the change.
  targetCount += add;
  if (targetCount == target) OnAllMatched.Invoke();
}

// ---- The end of an attempt ----

void ChallengeLevelManager::Win() {
  SaveData* data = DataManager::LiveData();
  // A day outside the status list marks nothing, but the effect and OnWin still follow.
  if (data && data->currentDailyChallenge >= 0 &&
      static_cast<std::size_t>(data->currentDailyChallenge) < data->allDailyChallengeStatus.size())
    data->allDailyChallengeStatus[data->currentDailyChallenge] = true;
  if (engine::GameObject* effect = winEffect.get()) effect->SetActive(true);
  OnWin.Invoke();
}

void ChallengeLevelManager::Lose() { OnLose.Invoke(); }

void ChallengeLevelManager::ActiveCreateSS() { StartRoutine(CreateSS()); }

engine::Routine ChallengeLevelManager::CreateSS() {
  auto* renderer = context().GetSubsystem<engine::Renderer2D>();
  // The capture is asked for before the wait, so that the frame can be taken back once it has
  // ended.
  if (renderer) renderer->RequestFrameCapture();
  co_await engine::EndOfFrame{};
  std::optional<engine::Image> frame = renderer ? renderer->TakeCapturedFrame() : std::nullopt;
  // A missing renderer also ends here, as it yields no frame; the code below can therefore use the
  // renderer without a check.
  if (!frame || frame->empty()) {
    engine::log::Warning("No frame to make a screenshot of");
    OnScreenShot.Invoke(false);
    co_return;
  }
  // Whole-number division: 1080 / 1920 is 0 and counts as upright, while 1920 / 1080 and a square
  // frame give 1 and count as wide.
  const bool upright = frame->width() / frame->height() < 1;
  const float keep = upright ? screenShotCropUpright : screenShotCropWide;
  // An upright frame 1920 high keeps 1651 rows at 0.86, so the crop starts at row 269 and drops
  // the top.
  const int height = static_cast<int>(static_cast<float>(frame->height()) * keep);
  auto kept = std::make_shared<engine::Image>(
      engine::CropImage(*frame, {0, frame->height() - height, frame->width(), height}));
  renderer->sprites().Register(kScreenShotSprite, engine::ImageSprite(std::move(kept), screenShotPivot));
  OnScreenShot.Invoke(true);
}

// ---- Taps ----

void ChallengeGamePlay::OnEnable() {
  // Registered under this object, which is the key OnDisable removes it by.
  if (auto* events = context().GetSubsystem<engine::EventSystem>())
    events->worldTapped.Set(this, [this](const engine::WorldTap& tap) { OnWorldTap(tap.world); });
}

void ChallengeGamePlay::OnDisable() {
  if (auto* events = context().GetSubsystem<engine::EventSystem>()) events->worldTapped.RemoveAll(this);
}

void ChallengeGamePlay::OnWorldTap(engine::Vec2 world) {
  ChallengeLevel* board = level.get();
  if (!board || board->blockPlay || board->dropping) return;
  ChallengeZidud* lifted = currentZidud.get();
  // Screws are asked first, so a tap where a screw covers its hole goes to the screw.
  if (ChallengeZidud* screw = HitOn<ChallengeZidud>(context(), world, zidudLayer)) {
    if (lifted) lifted->PullDown();
    currentZidud = nullptr;
    // A tap on the lifted screw just puts it back. A tap on another drops the first and lifts the
    // second in one go.
    if (screw != lifted) {
      screw->PullUp();
      currentZidud = screw;
    }
    return;
  }
  // The lifted screw is let go as soon as its glide begins; with none lifted, a hole does nothing.
  if (ChallengeHole* hole = HitOn<ChallengeHole>(context(), world, holeLayer)) {
    if (!lifted) return;
    lifted->MoveToChallengeHole(*hole);
    currentZidud = nullptr;
    return;
  }
  // A tap that hits neither screw nor hole puts the lifted screw back.
  if (lifted) lifted->PullDown();
  currentZidud = nullptr;
}

}  // namespace game
