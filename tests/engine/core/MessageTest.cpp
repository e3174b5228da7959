#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MessageQueue.h"
#include "engine/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Harness;
using ::testing::ElementsAre;

namespace {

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
  EXPECT_THAT(receiver->got, ElementsAre("by object", "by name"));
}

TEST(MessageTest, UnhandledAndOrphanMessagesAreLoggedNotFatal) {
  Harness harness;
  GameObject* plain = GameObject::Create("plain");
  plain->SendMessage("Nobody", "x");
  MessageQueue::Instance().Send("missing", "OnReward", "x");
  harness.Step();
  EXPECT_TRUE(harness.LogContains("message 'Nobody' found no handler on 'plain'"));
  EXPECT_TRUE(harness.LogContains("missing"));
}

TEST(MessageTest, SendMessageNowCallsAtOnce) {
  Harness harness;
  auto* receiver = GameObject::Create("r")->AddComponent<Receiver>();
  EXPECT_TRUE(receiver->gameObject()->SendMessageNow("OnReward", "now"));
  EXPECT_FALSE(receiver->gameObject()->SendMessageNow("Other", ""));
  EXPECT_THAT(receiver->got, ElementsAre("now"));
}

}  // namespace
