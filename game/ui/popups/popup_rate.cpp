/*
 * Asks the player for a star rating during a level and, for a high one, runs the store's review
 * flow. BuildPopupRate lays the popup out hidden and wires its buttons; showing it runs OnEnable,
 * which fetches the review client. A star press goes through RateStar, which keeps the number and
 * reveals the Rate button. Rate and the close button both end in Close, which marks the player as
 * asked and lets the level go on.
 */
#include "game/ui/popups/popup_rate.h"

#include <memory>
#include <string>

#include "engine/core/context.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/util/async_operation.h"
#include "engine/util/log.h"
#include "game/board/game_play.h"
#include "game/core/data_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/level/level_popup_frame.h"
#include "game/ui/popups/level_screen_access.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_terms.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/feedback.h"
#include "platform/review/review.h"

namespace game {
namespace {

constexpr int kStars = 5;
constexpr float kStarSize = 44;
constexpr engine::Vec2 kPanelSize{320, 330};
constexpr engine::Vec2 kQuestionSize{280, 56};
constexpr engine::Vec2 kRateSize{200, 56};
constexpr float kQuestionGap = 24;

// Lifts the block on level play before resuming; without a level screen only the block is lifted.
void ResumePlay() {
  BlockLevelPlay(false);
  if (FormGame* screen = LevelScreen()) screen->ResumeGame();
}

}  // namespace

void PopupRate::OnEnable() {
  engine::log::Info("PopupRate");
  PlayPopupClickFeedback();
  if (popupGO) popupGO->SetActive(true);
  reviewManager = context().GetSubsystem<platform::Review>();
}

void PopupRate::RateStar(int star) {
  currentStar = star;
  SetupStar(star);
  if (engine::GameObject* rate = rateBtn.get()) rate->SetActive(true);
}

// Redraws the whole row, so a lower pick also puts out stars lit before: after 5, a pick of 3
// lights indices 0 to 2 and sets 3 and 4 back to offStar.
void PopupRate::SetupStar(int star) {
  PlayClickFeedback();
  for (std::size_t i = 0; i < allStarImgs.size(); ++i)
    if (engine::UiImage* image = allStarImgs[i].get()) image->sprite = static_cast<int>(i) < star ? onStar : offStar;
}

// 4 and 5 start the review, 1 to 3 only close. Close follows at once and does not wait for the
// routine.
void PopupRate::Rate() {
  if (currentStar > kReviewAbove) StartRoutine(RequestReview());
  Close();
}

// Runs on after the panel is hidden; the store's answer is only logged.
engine::Routine PopupRate::RequestReview() {
  engine::log::Info("Open Real Rating");
  co_await engine::NextFrame{};
  platform::Review* review = reviewManager;
  if (!review) co_return;
  const std::shared_ptr<engine::AsyncOperation> request = review->RequestReviewFlow();
  co_await request;
  if (request->failed()) {
    engine::log::Error("Error rate request {}", request->error());
    co_return;
  }
  // Kept while the launch runs and dropped after it, whether the launch failed or not.
  playReviewInfor = request;
  const std::shared_ptr<engine::AsyncOperation> launch = review->LaunchReviewFlow();
  co_await launch;
  playReviewInfor.reset();
  if (launch->failed()) engine::log::Error("Error rate launch {}", launch->error());
}

void PopupRate::Close() {
  if (SaveData* data = DataManager::LiveData()) data->isRate = true;
  ResumePlay();
  PlayClickFeedback();
  if (popupGO) popupGO->SetActive(false);
}

PopupRate& BuildPopupRate(engine::Context& context, engine::Transform& parent) {
  engine::RectTransform& holder = kit::AddStretched(context, "PopupRate", parent);
  // Switched off before the component is added, so the popup is put together while inactive.
  holder.gameObject().SetActive(false);
  kit::PopupPanel frame = AddLevelPopupFrame(context, holder.transform(), "Frame", "", kPanelSize);
  kit::UseTerm(*frame.title, "rate_title");
  auto& rating = holder.gameObject().AddComponent<PopupRate>();
  rating.popupGO = &frame.root->gameObject();
  rating.onStar = std::string(kit::IconSprite(kit::IconKind::Star));
  rating.offStar = std::string(kit::kStarOffSprite);
  // Top down: the question, the stars; Rate at the foot once a star is picked.
  const kit::Column content =
      kit::AsColumn(*frame.content, {.padding = {0, 0, 8, 12}, .size = kit::StackSize::Placed});
  kit::AddTermLabel(context, "Question", content, kit::Sized(kQuestionSize), "rate_question", kit::type::kBody,
                    kit::palette::kInk, false);
  kit::AddSpace(context, content, kQuestionGap);
  const kit::Row stars = kit::AddRow(context, "Stars", content, {.spacing = 8});
  for (int star = 1; star <= kStars; ++star) {
    engine::RectTransform& cell =
        kit::AddRect(context, "Star" + std::to_string(star), stars, kit::Sized({kStarSize, kStarSize}));
    auto& image = cell.gameObject().AddComponent<engine::UiImage>(rating.offStar);
    image.preserveAspect = true;
    // The star is captured by value, so each button keeps its own number after the loop has moved
    // on.
    cell.gameObject().AddComponent<engine::Button>().onClick.AddListener([&rating, star] { rating.RateStar(star); });
    rating.allStarImgs.push_back(&image);
  }
  kit::AddSpring(context, content);
  kit::KitButton rate = kit::AddTermButton(
      context, content,
      {"Rate", "rate_button", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized(kRateSize)});
  rate.button->onClick.AddListener([&rating] { rating.Rate(); });
  rating.rateBtn = &rate.button->gameObject();
  // RateStar is what shows it again, so Rate cannot be pressed while currentStar is still 0.
  rating.rateBtn->SetActive(false);
  frame.closeButton->onClick.AddListener([&rating] { rating.Close(); });
  return rating;
}

}  // namespace game
