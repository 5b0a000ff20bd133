// Small widgets: a toggle's looks follow its clicks; UI particles live on
// game time or real time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_particles.h"
#include "tests/engine/ui/ui_scene.h"

namespace nembrix::testing {
namespace {

TEST_F(UiScene, AToggleClickFlipsItsLooksAndTellsOnce) {
  engine::Canvas& canvas = AddCanvas("Canvas");
  engine::Toggle* toggle = nullptr;
  {
    // The scope delays Awake until both looks are assigned, so the toggle can show the right one
    // from the start.
    engine::LoadingScope scope(ctx());
    engine::RectTransform& rt = AddElement("Sound", canvas.transform(), {100, 60});
    rt.gameObject().AddComponent<engine::UiImage>();
    toggle = &rt.gameObject().AddComponent<engine::Toggle>();
    toggle->onLook = &AddElement("On", rt.transform(), {100, 60}).gameObject();
    toggle->offLook = &AddElement("Off", rt.transform(), {100, 60}).gameObject();
  }
  EXPECT_FALSE(toggle->onLook->activeSelf());
  EXPECT_TRUE(toggle->offLook->activeSelf());
  std::vector<bool> changes;
  toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });
  // The screen's centre, where the toggle sits. The press and the release take a frame each, so
  // three steps cover the whole click with one to spare.
  Tap({180, 320});
  Step(3);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(toggle->onLook->activeSelf());
  EXPECT_FALSE(toggle->offLook->activeSelf());
  // The toggle is already on from the click, so the list of changes must still hold a single
  // entry.
  toggle->SetIsOn(true);  // no change, no news
  EXPECT_EQ(changes, (std::vector<bool>{true}));
}

// A name entry with a picture to press, its label, and the typed texts it was told of.
struct TypedField {
  engine::InputField* field = nullptr;
  engine::UiText* label = nullptr;
  std::vector<std::string> changes;
};

class Typing : public UiScene {
 protected:
  TypedField AddTypedField(engine::Transform& parent, const std::string& name, engine::Vec2 center) {
    TypedField typed;
    // Lasts until the function returns, so the field wakes with its text component already
    // assigned.
    engine::LoadingScope scope(ctx());
    engine::RectTransform& rt = AddElement(name, parent, {200, 50}, center);
    rt.gameObject().AddComponent<engine::UiImage>();
    typed.field = &rt.gameObject().AddComponent<engine::InputField>();
    typed.label = &AddElement("Text", rt.transform(), {190, 40}).gameObject().AddComponent<engine::UiText>();
    // The label covers most of the picture. If it took raycasts, a press in the middle would hit
    // the label instead of the field's own image.
    typed.label->raycastTarget = false;
    typed.field->textComponent = typed.label;
    return typed;
  }
};

TEST_F(Typing, TypedTextGoesToTheFieldPressedLastUntilReturnOrAPressElsewhere) {
  engine::Canvas& canvas = AddCanvas("Canvas");
  TypedField name = AddTypedField(canvas.transform(), "Name", {0, 100});
  TypedField other = AddTypedField(canvas.transform(), "Other", {0, -100});
  name.field->onValueChanged.Add([&](const std::string& text) { name.changes.push_back(text); });
  Step();
  input().InjectText("lost");  // nothing has the focus
  Step();
  EXPECT_EQ(name.field->text(), "");

  // Canvas y = 100 is screen y = 320 - 100 = 220, the centre of Name. Other, at y = -100, is at
  // 420.
  Tap({180, 220});
  Step(2);
  ASSERT_TRUE(name.field->isFocused());
  EXPECT_EQ(name.label->text, std::string(engine::InputField::kCaret)) << "the caret shows where typing goes";
  input().InjectText("Nem\xC3\xB6");  // a two-byte character last
  Step();
  // Backspace removes a whole character, not a byte: the first takes both bytes of the last letter
  // and leaves "Nem", the second leaves "Ne", and "o7" makes "Neo7". Both backspaces and the
  // letters arrive in one frame, so they count as one change.
  input().InjectText("\b\bo7");
  Step();
  EXPECT_EQ(name.field->text(), "Neo7");
  EXPECT_EQ(name.changes, (std::vector<std::string>{"Nem\xC3\xB6", "Neo7"})) << "one change a frame";
  EXPECT_EQ(other.field->text(), "");

  // Text before the return key in the same input still counts: the "!" is added first, then the
  // focus ends.
  input().InjectText("!\n");
  Step();
  EXPECT_EQ(name.field->text(), "Neo7!");
  EXPECT_FALSE(name.field->isFocused()) << "the return key ends the typing";
  // The label equals the text exactly, so the caret went away with the focus.
  EXPECT_EQ(name.label->text, "Neo7!");
  input().InjectText("x");
  Step();
  EXPECT_EQ(name.field->text(), "Neo7!");

  Tap({180, 420});
  Step(2);
  input().InjectText("ab");
  Step();
  EXPECT_EQ(other.field->text(), "ab");
  // The fields span x = 80 to 280, so this point misses both.
  Tap({10, 10});  // the background: no control
  Step(2);
  input().InjectText("c");
  Step();
  EXPECT_EQ(other.field->text(), "ab");
  EXPECT_EQ(name.field->text(), "Neo7!");
}

TEST_F(Typing, AFieldThatCannotBeUsedTakesNoTypingAndAHiddenOneLosesTheFocus) {
  engine::Canvas& canvas = AddCanvas("Canvas");
  TypedField name = AddTypedField(canvas.transform(), "Name", {0, 0});
  Tap({180, 320});
  Step(2);
  // The field is pressed first and disabled afterwards, so the typing is refused although the
  // field had been given the focus.
  name.field->interactable = false;
  input().InjectText("ab");
  Step();
  EXPECT_EQ(name.field->text(), "");
  name.field->interactable = true;
  // Hiding drops the focus and showing the field again does not bring it back, so the text typed
  // next has no receiver.
  name.field->gameObject().SetActive(false);
  name.field->gameObject().SetActive(true);
  input().InjectText("ab");
  Step();
  EXPECT_EQ(name.field->text(), "");
  EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
}

struct ParticleTimeCase {
  const char* name;
  bool unscaled;
  bool dotsDie;
};

// Joins the UI scene with a test parameter, so the same steps run once for each clock.
class UiParticleTime : public UiScene, public ::testing::WithParamInterface<ParticleTimeCase> {};

TEST_P(UiParticleTime, DotsAgeOnTheirClock) {
  engine::Canvas& canvas = AddCanvas("Canvas");
  auto& fx = AddElement("Coins", canvas.transform(), {10, 10}).gameObject().AddComponent<engine::UiParticles>();
  fx.unscaledTime = GetParam().unscaled;
  fx.def.burstCount = 6;
  fx.def.lifetime = 0.5f;
  // Stops game time while frames keep running, which is what separates the two clocks.
  ctx().time.timeScale = 0;
  fx.Play();
  // The whole burst exists as soon as Play returns, before any frame has run.
  EXPECT_EQ(fx.particleCount(), 6);
  // 40 frames of 1/60 s are about 0.67 s, longer than the 0.5 s lifetime. Dots on real time are
  // gone by then, while dots on the stopped game time have not aged.
  Step(40);
  EXPECT_EQ(fx.particleCount() == 0, GetParam().dotsDie);
}

// The last argument turns each case's name into the test's suffix, so the names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Clocks, UiParticleTime,
                         ::testing::Values(ParticleTimeCase{"ScaledWaitWhilePaused", false, false},
                                           ParticleTimeCase{"UnscaledLiveOnRealTime", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nembrix::testing
