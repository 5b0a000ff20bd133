/*
 * Checks the analytics event that a popup sends when one of its buttons is pressed: which place it
 * names and how many seconds it reports. The tests move the app's clock, press buttons on a
 * recorder component and read the events back from the analytics subsystem as short strings.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/context.h"
#include "game/analytics/firebase_manager.h"
#include "game/ui/popups/popup_interaction_ui.h"
#include "platform/analytics/analytics.h"
#include "tests/support/test_app.h"

namespace game {
namespace {

class PopupInteractionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.ctx().CreateGameObject("FirebaseManager").AddComponent<FirebaseManager>().fireBaseReady = true;
    // The object's name does not serve as the place: the first test reports "click", not
    // "PopupLose".
    recorder = &app.ctx().CreateGameObject("PopupLose").AddComponent<PopupInteractionUI>();
  }

  // The parameters of every "popup_interaction" sent, as "place/button/seconds".
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const auto& event : app.ctx().GetSubsystem<platform::Analytics>()->EventsNamed("popup_interaction")) {
      std::string line;
      for (const auto& parameter : event.parameters)
        if (parameter.name != "level") line += std::get<std::string>(parameter.value) + "/";
      out.push_back(line);
    }
    return out;
  }

  nembrix::testing::TestApp app;
  PopupInteractionUI* recorder = nullptr;
};

TEST_F(PopupInteractionTest, AnUnplacedPopupReportsClickAndTheTimeSinceTheGameStarted) {
  // Whole seconds are reported, so 3.5 is sent as 3.
  app.advance(3.5);
  recorder->ButtonAction("Btn_Close");
  EXPECT_EQ(Sent(), std::vector<std::string>{"click/Btn_Close/3/"});
}

TEST_F(PopupInteractionTest, AReopenedPopupCountsFromTheLatestPlaceAndAnEmptyNameSendsNothing) {
  recorder->SetPopupPlace("lose_time");
  app.advance(2.5);
  recorder->SetPopupPlace("lose_boom");  // at 2.5 s: counted from second 2
  app.advance(1.2);                      // second 3
  // Were the empty name sent, the list would hold two entries.
  recorder->ButtonAction("");
  recorder->ButtonAction("Btn_Revive");
  EXPECT_EQ(Sent(), std::vector<std::string>{"lose_boom/Btn_Revive/1/"});
}

}  // namespace
}  // namespace game
