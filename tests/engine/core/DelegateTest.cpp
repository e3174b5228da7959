/*
 * Checks the event delegates: order of calls, unsubscribing, dropping handlers whose object was
 * destroyed, changes made during a raise, return values and copying. Handlers write to a local log
 * or counter, and the tests compare its contents after each raise. Tests that subscribe component
 * methods create a Harness first, since those components live on game objects.
 */
#include "engine/core/Component.h"
#include "engine/core/EventDelegates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

using namespace engine;
using engine::testing::Harness;
using ::testing::ElementsAre;

namespace {

// `log` starts out null and OnValue does not test it, so a test has to set it before raising an
// event this listener is subscribed to.
struct Listener : Component {
  std::vector<std::string>* log = nullptr;
  void OnValue(int value) { log->push_back(name() + ":" + std::to_string(value)); }
};

TEST(DelegateTest, RaisesInOrderOfSubscription) {
  ED_Void_I event;
  std::vector<int> seen;
  EXPECT_TRUE(event.empty());
  // The factors tell the handlers apart: raising 2 gives 2 from the first and 20 from the second,
  // so a swapped order would be visible.
  event.Subscribe([&](int v) { seen.push_back(v * 1); });
  event.Subscribe([&](int v) { seen.push_back(v * 10); });
  EXPECT_FALSE(event.empty());
  event.Raise(2);
  EXPECT_THAT(seen, ElementsAre(2, 20));
}

TEST(DelegateTest, UnsubscribesByTokenOrByMemberAndOnlyThatOne) {
  Harness harness;
  std::vector<std::string> log;
  auto* a = GameObject::Create("a")->AddComponent<Listener>();
  auto* b = GameObject::Create("b")->AddComponent<Listener>();
  a->log = b->log = &log;
  ED_Void_I event;
  event.Subscribe(a, &Listener::OnValue);
  event.Subscribe(b, &Listener::OnValue);
  const auto token = event.Subscribe([&](int v) { log.push_back("fn:" + std::to_string(v)); });
  // The object and the method together identify the handler; b is subscribed with the same method
  // and has to stay.
  event.Unsubscribe(a, &Listener::OnValue);
  event.Raise(1);
  event.Unsubscribe(token);
  event.Raise(2);
  EXPECT_THAT(log, ElementsAre("b:1", "fn:1", "b:2"));
}

TEST(DelegateTest, HandlersOfDestroyedObjectsAreDropped) {
  Harness harness;
  std::vector<std::string> log;
  auto* a = GameObject::Create("a")->AddComponent<Listener>();
  a->log = &log;
  ED_Void_I event;
  event.Subscribe(a, &Listener::OnValue);
  Object::Destroy(a->gameObject());
  harness.Step();
  // The handler is gone before any further raise, so empty() does not count handlers of dead
  // objects.
  EXPECT_TRUE(event.empty());
  event.Raise(3);
  EXPECT_TRUE(log.empty());
}

TEST(DelegateTest, ChangesDuringARaise) {
  ED_Void event;
  std::vector<std::string> log;
  // Declared ahead of the first handler, which captures it by reference; the real token is stored
  // once the second handler is subscribed.
  DelegateToken second = 0;
  event.Subscribe([&] {
    log.push_back("first");
    event.Unsubscribe(second);
    event.Subscribe([&] { log.push_back("added"); });
  });
  second = event.Subscribe([&] { log.push_back("second"); });
  event.Raise();
  EXPECT_THAT(log, ElementsAre("first"));
  log.clear();
  event.Raise();
  // The first handler ran again and subscribed another "added", which this raise does not call, so
  // the name appears once.
  EXPECT_THAT(log, ElementsAre("first", "added"));
}

TEST(DelegateTest, ReturningFormsGiveTheLastResult) {
  ED_1Param_Return<int, int> event;
  // With no handler to ask, the result is a value-initialised int, which is 0.
  EXPECT_EQ(event.Raise(4), 0);
  event.Subscribe([](int v) { return v + 1; });
  event.Subscribe([](int v) { return v * 3; });
  EXPECT_EQ(event.Raise(4), 12);
  ED_Bool_I check;
  check.Subscribe([](int v) { return v > 2; });
  EXPECT_TRUE(check.Raise(3));
}

}  // namespace

TEST(DelegateCopyTest, ACopyMadeWhileRaisingFiresItsNewSubscribers) {
  Delegate<void()> original;
  Delegate<void()> copy;
  bool copied = false;
  int fired = 0;
  original.Subscribe([&] {
    // The copy also contains this handler. The flag makes it do nothing when the copy is raised,
    // instead of assigning to the copy in the middle of its own raise.
    if (!std::exchange(copied, true)) copy = original;
  });
  original.Raise();
  // A handler added during a raise waits for the next one. The copy was taken during a raise but
  // is not being raised itself, so its new handler has to be called at the next Raise.
  copy.Subscribe([&] { ++fired; });
  copy.Raise();
  EXPECT_EQ(fired, 1) << "assigned while the original was raised";

  Delegate<void()> source;
  bool made = false;
  source.Subscribe([&] {
    // Raising the copy calls this same handler again; without the early return it would copy and
    // raise without end.
    if (std::exchange(made, true)) return;
    Delegate<void()> copyOfSource(source);
    copyOfSource.Subscribe([&] { ++fired; });
    copyOfSource.Raise();
  });
  source.Raise();
  EXPECT_EQ(fired, 2) << "constructed while the original was raised";
}
