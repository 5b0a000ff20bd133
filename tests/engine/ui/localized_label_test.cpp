// A localized label shows its term with parameters and follows the language.

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/localization/localization.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_scene.h"

namespace nembrix::testing {
namespace {

// `{0}` takes the first parameter: with "3", the English term reads "Unlock at level 3". The term
// "full" has no slot.
constexpr const char* kTable =
    R"({"en": {"unlock_at_level_x": "Unlock at level {0}", "full": "Full"},
        "fr": {"unlock_at_level_x": "Débloqué au niveau {0}", "full": "Plein"}})";

class LocalizedLabelTest : public UiScene {
 protected:
  LocalizedLabelTest() : localization(ctx().AddSubsystem<engine::Localization>()) {
    // `LoadTable` hands back a value only when it fails, so an empty result means the table was
    // loaded.
    EXPECT_FALSE(localization.LoadTable(kTable).has_value());
    engine::Canvas& canvas = AddCanvas("Canvas");
    // Stays open until the constructor ends, so it covers adding the label as well as writing its
    // term and parameters.
    engine::LoadingScope scope(ctx());
    engine::RectTransform& rt = AddElement("Label", canvas.transform(), {200, 40});
    text = &rt.gameObject().AddComponent<engine::UiText>("placeholder");
    label = &rt.gameObject().AddComponent<engine::LocalizedLabel>();
    label->term = "unlock_at_level_x";
    label->parameters = {"3"};
  }

  engine::Localization& localization;
  engine::UiText* text = nullptr;
  engine::LocalizedLabel* label = nullptr;
};

TEST_F(LocalizedLabelTest, ShowsItsTermWithParametersAndFollowsTheLanguage) {
  EXPECT_EQ(text->text, "Unlock at level 3");
  // No frame is stepped anywhere in this test: a change of language, parameters or term has to
  // reach the text within the call itself.
  localization.SetLanguage("fr");
  EXPECT_EQ(text->text, "Débloqué au niveau 3");
  label->SetParameters({"5"});
  EXPECT_EQ(text->text, "Débloqué au niveau 5");
  // The parameter "5" is still set, but this term has no slot for it.
  label->SetTerm("full");
  EXPECT_EQ(text->text, "Plein");
}

TEST_F(LocalizedLabelTest, ADisabledLabelKeepsItsTextUntilEnabledAgain) {
  label->SetEnabled(false);
  localization.SetLanguage("fr");
  EXPECT_EQ(text->text, "Unlock at level 3");
  // The language changed while the label was off, so enabling has to look the term up again and
  // not wait for the next change.
  label->SetEnabled(true);
  EXPECT_EQ(text->text, "Débloqué au niveau 3");
}

}  // namespace
}  // namespace nembrix::testing
