#include "engine/testing/Harness.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/services/Analytics.h"
#include "engine/services/Folders.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/RemoteSettings.h"

#include <cstdlib>
#include <stdexcept>

namespace engine::testing {
namespace {

std::filesystem::path MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "curio-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary data folder");
  return pattern;
}

}  // namespace

Harness::Harness() : dataDir_(MakeTempDir()) {
  // Quiet unless asked: the lines are captured for the test to read.
  Log::SetConsole(std::getenv("CURIO_TEST_LOG") != nullptr);
  logSink_ = Log::AddSink([this](LogLevel, const std::string& line) { logLines_.push_back(line); });
  Clock::SetFakeLocal(2026, 3, 2, 10, 0, 0);
  Random::InitState(12345);
  Folders::Configure(dataDir_);
  PlayerPrefs::Open();
  Analytics::Open();
  RemoteSettings::Clear();
  Resources::UseDefaultRoots();
  app_ = std::make_unique<Application>();
}

Harness::~Harness() {
  app_.reset();
  Analytics::Close();
  PlayerPrefs::Close();
  Folders::Configure(std::nullopt);
  Log::RemoveSink(logSink_);
  Log::SetConsole(true);
  Clock::UseSystem();
  std::error_code ignored;
  std::filesystem::remove_all(dataDir_, ignored);
}

void Harness::Step(double dt) { app_->Frame(dt); }

void Harness::StepFrames(int count, double dt) {
  for (int i = 0; i < count; ++i) Step(dt);
}

void Harness::StepFor(double seconds, double dt) {
  const double end = Time::state().unscaledTime + seconds - 1e-9;
  while (Time::state().unscaledTime < end) Step(dt);
}

bool Harness::StepUntil(const std::function<bool()>& predicate, double timeout, double dt) {
  const double end = Time::state().unscaledTime + timeout;
  while (!predicate()) {
    if (Time::state().unscaledTime >= end) return false;
    Step(dt);
  }
  return true;
}

void Harness::SetWallClock(int year, int month, int day, int hour, int minute, int second, int utcOffset) {
  Clock::SetFakeLocal(year, month, day, hour, minute, second, utcOffset);
}

void Harness::AdvanceWallClock(double seconds) { Clock::Advance(seconds); }

void Harness::SetFocus(bool hasFocus) { app_->SetFocus(hasFocus); }

GameObject* Harness::Find(std::string_view path) const { return GameObject::Find(path); }

bool Harness::LogContains(std::string_view text) const {
  for (const std::string& line : logLines_) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

void Harness::AddInputSource(std::function<void()> source) { app_->AddHook(FramePhase::Input, std::move(source)); }

}  // namespace engine::testing
