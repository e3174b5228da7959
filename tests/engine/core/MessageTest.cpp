/*
 * Checks messages sent to a component by method name, addressed through its game object or through
 * the object's name. Sent and posted messages wait in a queue until the harness steps a frame,
 * while SendMessageNow calls the handler directly. Posting is also tried from several threads at
 * once, and across the end of one engine and the start of another.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MessageQueue.h"
#include "engine/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

using namespace engine;
using engine::testing::Harness;
using ::testing::ElementsAre;

namespace {

// Registers its handler in Awake, so it can be reached as soon as it has been added to an active
// object.
struct Receiver : Component {
  std::vector<std::string> got;
  void Awake() override {
    OnMessage("OnReward", [this](const std::string& arg) { got.push_back(arg); });
  }
};

TEST(MessageTest, QueuedMessagesArriveBetweenFramesByObjectOrName) {
  Harness harness;
  auto* receiver = GameObject::Create("__kivapplication__")->AddComponent<Receiver>();
  receiver->gameObject()->SendMessage("OnReward", "by object");
  MessageQueue::Instance().Send("__kivapplication__", "OnReward", "by name");
  EXPECT_TRUE(receiver->got.empty());
  harness.Step();
  // The two ways of addressing share one queue, so the messages arrive in the order they were
  // sent.
  EXPECT_THAT(receiver->got, ElementsAre("by object", "by name"));
}

TEST(MessageTest, UnhandledAndOrphanMessagesAreLoggedNotFatal) {
  Harness harness;
  GameObject* plain = GameObject::Create("plain");
  plain->SendMessage("Nobody", "x");
  MessageQueue::Instance().Send("missing", "OnReward", "x");
  harness.Step();
  // Neither message has a taker: the first finds its object but no handler, the second not even an
  // object. Both leave a line in the log and the frame carries on.
  EXPECT_TRUE(harness.LogContains("message 'Nobody' found no handler on 'plain'"));
  EXPECT_TRUE(harness.LogContains("missing"));
}

TEST(MessageTest, MessagesPostedFromOtherThreadsArriveInOrderInTheMessagePhase) {
  Harness harness;
  auto* receiver = GameObject::Create("__kivapplication__")->AddComponent<Receiver>();
  MessageQueue::Instance().Send("__kivapplication__", "OnReward", "main");
  std::vector<std::thread> senders;
  for (int sender = 0; sender < 2; ++sender) {
    senders.emplace_back([sender] {
      // The number carries its sender: thread 0 posts 0 to 499 and thread 1 posts 1000 to 1499.
      for (int i = 0; i < 500; ++i) MessageQueue::Post("__kivapplication__", "OnReward", std::to_string(sender * 1000 + i));
    });
  }
  // Once both threads are joined, every post has been made, so a single frame has to deliver them
  // all.
  for (std::thread& sender : senders) sender.join();
  EXPECT_TRUE(receiver->got.empty()) << "nothing arrives before the frame";
  harness.Step();
  // One message from the main thread plus twice 500.
  ASSERT_EQ(receiver->got.size(), 1001u);
  EXPECT_EQ(receiver->got.front(), "main");
  // The last value seen per sender, starting one below its first number. A value of 1003 belongs
  // to entry 1 and has to follow 1002. The two senders may interleave freely.
  std::vector<int> last = {-1, 999};
  for (std::size_t i = 1; i < receiver->got.size(); ++i) {
    const int value = std::stoi(receiver->got[i]);
    int& previous = last[static_cast<std::size_t>(value / 1000)];
    EXPECT_EQ(value, previous + 1) << "each thread's messages keep their order";
    previous = value;
  }
}

TEST(MessageTest, PostedMessagesDieWithTheEngine) {
  {
    Harness first;
    // No frame runs before this engine ends, so the message is still waiting when the next engine
    // starts with a receiver of the same name.
    MessageQueue::Post("__kivapplication__", "OnReward", "late");
  }
  Harness second;
  auto* receiver = GameObject::Create("__kivapplication__")->AddComponent<Receiver>();
  second.Step();
  EXPECT_TRUE(receiver->got.empty());
}

TEST(MessageTest, SendMessageNowCallsAtOnce) {
  Harness harness;
  auto* receiver = GameObject::Create("r")->AddComponent<Receiver>();
  // The result tells whether a handler was found, and the handler has run by the time the call
  // returns.
  EXPECT_TRUE(receiver->gameObject()->SendMessageNow("OnReward", "now"));
  EXPECT_FALSE(receiver->gameObject()->SendMessageNow("Other", ""));
  EXPECT_THAT(receiver->got, ElementsAre("now"));
}

}  // namespace
