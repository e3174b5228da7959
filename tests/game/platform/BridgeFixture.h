#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/services/RemoteSettings.h"
#include "engine/testing/Harness.h"
#include "tests/game/platform/RecordingNativeBridge.h"

namespace game::testing {

/// A headless engine whose native side is a recording double, and a bridge of type Bridge made
/// on demand (after any remote settings the test gives).
template <class Bridge>
class BridgeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<engine::testing::Harness>();
    native_ = RecordingNativeBridge::Install();
  }

  void TearDown() override {
    harness_.reset();
    RecordingNativeBridge::Uninstall();
    native_.reset();
  }

  /// Creates the bridge on a new object, with remote settings "key=value" read first.
  Bridge* CreateBridge(const std::vector<std::string>& remoteSettings = {}) {
    engine::RemoteSettings::Load(std::nullopt, remoteSettings);
    bridge_ = engine::GameObject::Create("Application")->AddComponent<Bridge>();
    return bridge_;
  }

  /// Sends a native callback and runs the frame that delivers it.
  void Deliver(const std::string& name, const std::string& argument = "") {
    RecordingNativeBridge::SendCallback(name, argument);
    harness_->Step();
  }

  /// The events of the engine's analytics sink, in order.
  std::vector<nlohmann::json> Events() const {
    std::vector<nlohmann::json> events;
    std::ifstream in(harness_->dataDir() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    }
    return events;
  }
  /// The events of one name, in order.
  std::vector<nlohmann::json> EventsNamed(const std::string& name) const {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& e : Events()) {
      if (e["event"] == name) found.push_back(e);
    }
    return found;
  }

  std::unique_ptr<engine::testing::Harness> harness_;
  std::shared_ptr<RecordingNativeBridge> native_;
  Bridge* bridge_ = nullptr;
};

}  // namespace game::testing
