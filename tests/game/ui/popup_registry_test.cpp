/*
 * Checks how the popup registry answers a lookup by popup type, given a list of name and object
 * pairs. A test places inactive popups, passes them to MakeRegistry and compares the answer with
 * the component on the placed object. Lookups come before the first app.step() in one test and
 * after it in others, because the table can be filled by a first call or by the scene's start. A
 * failed lookup gives nullptr.
 */
#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "game/server/popup_profile.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_setting.h"
#include "game/ui/popups/popup_spin.h"
#include "tests/support/test_app.h"

namespace game {

namespace {

class PopupRegistryTest : public ::testing::Test {
 protected:
  // A popup placed inactive, as the scenes place them.
  template <class T>
  engine::GameObject& Place(const char* name) {
    engine::GameObject& object = app.ctx().CreateGameObject(name);
    object.AddComponent<T>();
    object.SetActive(false);
    return object;
  }

  // A registry made inside a loading scope, so its list is in place before it wakes.
  LoadPopupHomeManager& MakeRegistry(std::vector<PopupConfigModel> entries) {
    engine::LoadingScope scope(app.ctx());
    auto& registry = app.ctx().CreateGameObject("LoadPopupHomeManager").AddComponent<LoadPopupHomeManager>();
    registry.popupConfigModels = std::move(entries);
    return registry;
  }

  nembrix::testing::TestApp app;
};

TEST_F(PopupRegistryTest, ALookupReturnsThePlacedObjectWithoutActivatingIt) {
  engine::GameObject& setting = Place<PopupSetting>("PopupSetting");
  LoadPopupHomeManager& registry = MakeRegistry({{"PopupSetting", &setting}});
  EXPECT_EQ(LoadPopupHomeManager::Instance(), &registry);

  // Before the scene starts: the table is filled on the first call.
  EXPECT_EQ(registry.CheckInstancePopupPrebab<PopupSetting>(), setting.GetComponent<PopupSetting>());
  EXPECT_FALSE(setting.activeSelf());
  // ExitsPopup asks only whether the type is registered, ExitsPopupAndActive also whether its
  // object is switched on. The same popup therefore answers true and false here, and true to both
  // after SetActive(true).
  EXPECT_TRUE(registry.ExitsPopup<PopupSetting>());
  EXPECT_FALSE(registry.ExitsPopupAndActive<PopupSetting>());

  setting.SetActive(true);
  EXPECT_TRUE(registry.ExitsPopupAndActive<PopupSetting>());
  app.step();  // the scene starts: the table is not filled again
  EXPECT_EQ(registry.CheckInstancePopupPrebab<PopupSetting>(), setting.GetComponent<PopupSetting>());
}

TEST_F(PopupRegistryTest, UnregisteredWrongCaseAndWrongClassEntriesFindNothing) {
  engine::GameObject& profile = Place<PopupProfile>("PopupProfile");
  engine::GameObject& spin = Place<PopupSpin>("PopupSpin");
  // The first key is wrong by one lower-case letter. The second key is right, but its object
  // carries a PopupSpin, so the component lookup on it comes back empty. PopupSpin is in the list
  // only under that foreign key, so asking for it by its own type fails as well.
  LoadPopupHomeManager& registry = MakeRegistry({{"popupProfile", &profile}, {"PopupSetting", &spin}});
  app.step();

  EXPECT_EQ(registry.CheckInstancePopupPrebab<PopupProfile>(), nullptr) << "the name differs in case only";
  EXPECT_FALSE(registry.ExitsPopup<PopupProfile>());
  EXPECT_EQ(registry.CheckInstancePopupPrebab<PopupSpin>(), nullptr) << "not registered";
  EXPECT_FALSE(registry.ExitsPopupAndActive<PopupSpin>());
  EXPECT_EQ(registry.CheckInstancePopupPrebab<PopupSetting>(), nullptr) << "the registered object is no PopupSetting";
}

TEST_F(PopupRegistryTest, ARepeatedTypeIsSkippedAndTheEntriesAfterItStillRegister) {
  engine::GameObject& first = Place<PopupSetting>("PopupSetting");
  engine::GameObject& second = Place<PopupSetting>("PopupSetting (copy)");
  engine::GameObject& spin = Place<PopupSpin>("PopupSpin");
  LoadPopupHomeManager& registry =
      MakeRegistry({{"PopupSetting", &first}, {"PopupSetting", &second}, {"PopupSpin", &spin}});
  app.step();

  // The first entry keeps the key: `second` carries a valid PopupSetting too, so only comparing
  // with the component of `first` tells which one won.
  EXPECT_EQ(registry.CheckInstancePopupPrebab<PopupSetting>(), first.GetComponent<PopupSetting>());
  EXPECT_EQ(registry.CheckInstancePopupPrebab<PopupSpin>(), spin.GetComponent<PopupSpin>());
}

TEST_F(PopupRegistryTest, TheNewestRegistryIsTheInstance) {
  MakeRegistry({});
  LoadPopupHomeManager& newer = MakeRegistry({});
  // Both registries are alive in the same context here, so Instance() follows creation order and
  // does not stay with the first one.
  EXPECT_EQ(LoadPopupHomeManager::Instance(), &newer);
}

}  // namespace
}  // namespace game
