#include <gtest/gtest.h>

#include <vector>

#include "engine/util/event.h"

namespace {

TEST(Event, RaisingWithNoHandlerDoesNothing) {
  engine::Event<int> e;
  e.Invoke(1);
  e.Remove(42);  // never added
  e.RemoveAll(&e);
  EXPECT_TRUE(e.Empty());
}

TEST(Event, HandlersRunInOrderAndCanBeRemoved) {
  engine::Event<int> e;
  std::vector<int> seen;
  const auto a = e.Add([&](int v) { seen.push_back(v); });
  e.Add([&](int v) { seen.push_back(v * 10); });
  e.Invoke(1);
  e.Remove(a);
  e.Invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
}

TEST(Event, ChangesDuringDispatchTakeEffectSafely) {
  engine::Event<> e;
  std::vector<char> seen;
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
    e.Clear();
  });
  e.Add([&] { ++calls; });
  e.Invoke();
  e.Invoke();
  EXPECT_EQ(calls, 1);
}

}  // namespace
