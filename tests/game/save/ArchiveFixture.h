#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/services/Analytics.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "game/save/GameArchives.h"

namespace game::testing {

/// One analytics event as the native sink received it.
struct Event {
  std::string name;
  engine::Analytics::Params params;

  /// The parameter's value, or an empty variant text when missing.
  engine::Analytics::Value Param(const std::string& key) const {
    for (const auto& [k, v] : params) {
      if (k == key) return v;
    }
    return std::string("<missing>");
  }
};

/// A headless engine with a fresh save, an archive that will initialise on first use, and the
/// analytics events and banner requests the archive sends to the native side.
class ArchiveFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<engine::testing::Harness>();
    eventToken_ = GameArchives::Run().NativeAnalyticsSink.Subscribe(
        [this](const std::string& name, const engine::Analytics::Params& params) { events_.push_back({name, params}); });
    bannerToken_ = GameArchives::Run().ShowBannerNoRemoteRequested.Subscribe([this](bool isTop) { banners_.push_back(isTop); });
  }
  void TearDown() override {
    GameArchives::Run().NativeAnalyticsSink.Unsubscribe(eventToken_);
    GameArchives::Run().ShowBannerNoRemoteRequested.Unsubscribe(bannerToken_);
    harness_.reset();
  }

  /// Closes and reopens the save file: only what was flushed survives.
  void Reopen() {
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open();
  }

  /// The events with this name.
  std::vector<Event> Events(const std::string& name) const {
    std::vector<Event> found;
    for (const Event& e : events_) {
      if (e.name == name) found.push_back(e);
    }
    return found;
  }

  std::unique_ptr<engine::testing::Harness> harness_;
  std::vector<Event> events_;
  std::vector<bool> banners_;
  engine::DelegateToken eventToken_ = 0;
  engine::DelegateToken bannerToken_ = 0;
};

}  // namespace game::testing
