/*
 * Checks that component lookup by type stays correct while components are added to and destroyed
 * on one object, including lookup through a base type.
 */
#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "tests/support/test_app.h"

namespace {

struct Base : engine::Component {};
struct Derived : Base {};
struct Other : engine::Component {};

// GetComponent remembers its answers; they must follow the components.
TEST(GetComponent, AnswersFollowComponentsAddedAndDestroyed) {
  nembrix::testing::TestApp t;
  engine::GameObject& go = t.ctx().CreateGameObject("go");
  // Asking before anything is added gives the lookup a chance to remember a null, which the
  // AddComponent below must then replace.
  EXPECT_EQ(go.GetComponent<Base>(), nullptr);
  Derived& d = go.AddComponent<Derived>();
  EXPECT_EQ(go.GetComponent<Base>(), &d) << "a base type finds the derived component";
  EXPECT_EQ(go.GetComponent<Derived>(), &d);
  EXPECT_EQ(go.GetComponent<Other>(), nullptr);
  Other& o = go.AddComponent<Other>();
  EXPECT_EQ(go.GetComponent<Other>(), &o);
  t.ctx().Destroy(d);
  EXPECT_EQ(go.GetComponent<Base>(), &d) << "still there until the end of the frame";
  t.step(1);
  EXPECT_EQ(go.GetComponent<Base>(), nullptr);
  // Removing one component must not lose the answer for another on the same object.
  EXPECT_EQ(go.GetComponent<Other>(), &o);
}

}  // namespace
