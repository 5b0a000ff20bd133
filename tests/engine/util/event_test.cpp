/*
 * Checks how an event keeps, calls and drops its handlers. A handler is removed by the id Add
 * returned, by its owner's address, or by the destruction of the engine object it was bound to.
 * Several tests change the list while Invoke is walking it, and the owner tests need a frame after
 * a destruction before they look at the result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/context.h"
#include "engine/util/event.h"
#include "tests/support/test_app.h"

namespace {

TEST(Event, RaisingWithNoHandlerDoesNothing) {
  engine::Event<int> e;
  e.Invoke(1);
  e.Remove(42);  // never added
  // Any address can serve as an owner key, here one that owns no handler.
  e.RemoveAll(&e);
  EXPECT_TRUE(e.Empty());
}

TEST(Event, HandlersRunInOrderAndCanBeRemoved) {
  engine::Event<int> e;
  std::vector<int> seen;
  const auto a = e.Add([&](int v) { seen.push_back(v); });
  e.Add([&](int v) { seen.push_back(v * 10); });
  e.Invoke(1);
  // Only the first handler goes: raising 1 adds 1 and 10, then raising 2 adds just 20.
  e.Remove(a);
  e.Invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
}

TEST(Event, ChangesDuringDispatchTakeEffectSafely) {
  engine::Event<> e;
  std::vector<char> seen;
  // Declared before the first handler, which captures it by reference and reads the id assigned
  // further down.
  engine::HandlerId b = 0;
  e.Add([&] {
    seen.push_back('a');
    e.Remove(b);                                 // b was not called yet this time: it is not
    e.Add([&] { seen.push_back('n'); });         // new handlers wait for the next raise
  });
  b = e.Add([&] { seen.push_back('b'); });
  e.Add([&] { seen.push_back('c'); });
  e.Invoke();
  EXPECT_EQ(seen, (std::vector<char>{'a', 'c'}));
}

TEST(Event, SetReplacesAnOwnersHandlerSoItNeverDoubles) {
  engine::Event<> e;
  int calls = 0;
  int owner = 0;
  e.Set(&owner, [&] { ++calls; });
  e.Set(&owner, [&] { ++calls; });
  e.Invoke();
  EXPECT_EQ(calls, 1);
  e.RemoveAll(&owner);
  e.Invoke();
  EXPECT_EQ(calls, 1);
}

TEST(Event, AHandlerMayClearTheEventWhileItRuns) {
  engine::Event<> e;
  int calls = 0;
  e.Add([&] {
    ++calls;
    // The second handler had not run yet, so clearing skips it in this raise too, and the next
    // raise finds no handlers.
    e.Clear();
  });
  e.Add([&] { ++calls; });
  e.Invoke();
  e.Invoke();
  EXPECT_EQ(calls, 1);
}

struct Listener : engine::Component {
  int heard = 0;
};

// The app is declared first and so destroyed last, after the event that refers to its objects.
struct OwnedEvent : ::testing::Test {
  nembrix::testing::TestApp app;
  engine::GameObject& object = app.ctx().CreateGameObject("listener");
  Listener& listener = object.AddComponent<Listener>();
  engine::Event<int> event;

  void AddBoundTo(const engine::Object& owner) {
    // The lambda holds a plain pointer to the listener; the owner passed beside it decides how
    // long the handler lives.
    event.Add(&owner, [l = &listener](int v) { l->heard += v; });
  }
  void DestroyAndStep(engine::GameObject& go) {
    app.ctx().Destroy(go);
    // Gives the destruction a frame to complete.
    app.step(1);
  }
};

TEST_F(OwnedEvent, AHandlerIsNotCalledAfterItsComponentIsDestroyed) {
  AddBoundTo(listener);
  event.Invoke(1);
  EXPECT_EQ(listener.heard, 1);
  DestroyAndStep(object);
  EXPECT_EQ(event.Count(), 0u);
  event.Invoke(1);  // a call would write into the freed component: the sanitizers catch it
}

TEST_F(OwnedEvent, AHandlerDiesWithItsGameObjectAndOthersStay) {
  engine::GameObject& other = app.ctx().CreateGameObject("other");
  int unowned = 0;
  event.Add([&](int) { ++unowned; });
  event.Add(&other, [&](int) { ++listener.heard; });
  AddBoundTo(listener);
  DestroyAndStep(other);
  event.Invoke(1);
  EXPECT_EQ(listener.heard, 1) << "only the handler bound to the live listener ran";
  EXPECT_EQ(unowned, 1);
  EXPECT_EQ(event.Count(), 2u);
}

TEST_F(OwnedEvent, RemoveAllStillDropsAnOwnersHandlersAtOnce) {
  AddBoundTo(listener);
  // Set also replaces a handler that Add bound to the same owner, so the sum is 10 and not 11.
  event.Set(&listener, [&](int v) { listener.heard += 10 * v; });
  event.Invoke(1);
  EXPECT_EQ(listener.heard, 10) << "Set replaced the bound handler";
  event.RemoveAll(&listener);
  event.Invoke(1);
  EXPECT_EQ(listener.heard, 10);
}

}  // namespace
