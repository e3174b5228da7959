/*
 * Runs the engine for a test in its own temporary folder, with a fake clock, a fixed random seed,
 * scripted input and captured log lines. The constructor opens the services before it builds the
 * Application, and the destructor drops the Application before it closes them. Time moves only as
 * the test asks: the stepping methods all come down to Application::Frame. Restart rebuilds the
 * Application over the same folder, as if the game had been closed and started again.
 */
#include "engine/testing/Harness.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Screen.h"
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
  // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern then
  // holds the name of the folder created.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary data folder");
  return pattern;
}

// As the game does at each start: the run's remote settings are what the config folder's file
// holds (none while it is absent).
void LoadRemoteSettings() { RemoteSettings::Load(std::nullopt, {}); }

}  // namespace

Harness::Harness() : dataDir_(MakeTempDir()) {
  // Quiet unless asked: the lines are captured for the test to read.
  Log::SetConsole(std::getenv("CURIO_TEST_LOG") != nullptr);
  Log::SetConsoleLevel(LogLevel::Info);
  // The sink captures this, so the destructor has to remove it before logLines_ is gone.
  logSink_ = Log::AddSink([this](LogLevel, const std::string& line) { logLines_.push_back(line); });
  Clock::SetFakeLocal(2026, 3, 2, 10, 0, 0);
  Random::InitState(12345);
  // The folder is set before the services open and before LoadRemoteSettings, whose default file
  // lies in the config folder.
  Folders::Configure(dataDir_);
  PlayerPrefs::Open();
  Analytics::Open();
  Resources::UseDefaultRoots();
  app_ = std::make_unique<Application>();
  LoadRemoteSettings();
  // Process-wide settings go back to their defaults, so no test leaks them into the next.
  Screen::SetSize(1080, 1920);
  Screen::SetDpi(96);
  Screen::SetSafeArea(Rect());
  Input::Install();
  input_ = std::make_unique<ScriptedInput>();
}

Harness::~Harness() {
  app_.reset();
  input_.reset();
  Analytics::Close();
  PlayerPrefs::Close();
  Folders::Configure(std::nullopt);
  Log::RemoveSink(logSink_);
  Log::SetConsole(true);
  Log::SetConsoleLevel(LogLevel::Warning);
  Clock::UseSystem();
  // With an error_code, a failed removal is ignored instead of throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dataDir_, ignored);
}

void Harness::Restart(double closedSeconds) {
  // The size is read before the teardown and set again afterwards, so a size chosen by the test
  // survives the restart.
  const int width = Screen::width(), height = Screen::height();
  Application::Quit();
  PlayerPrefs::Save();
  app_.reset();
  input_.reset();
  Analytics::Close();
  PlayerPrefs::Close();
  // The clock moves while no Application exists, so the new one starts at the later time and no
  // frame runs in between.
  Clock::Advance(closedSeconds);
  PlayerPrefs::Open();
  Analytics::Open();
  app_ = std::make_unique<Application>();
  LoadRemoteSettings();
  Screen::SetSize(width, height);
  Input::Install();
  input_ = std::make_unique<ScriptedInput>();
}

void Harness::Step(double dt) { app_->Frame(dt); }

void Harness::StepFrames(int count, double dt) {
  for (int i = 0; i < count; ++i) Step(dt);
}

void Harness::StepFor(double seconds, double dt) {
  // The small tolerance absorbs rounding: ten additions of 0.1 come to 0.9999999999999999, and
  // without it that would still be below 1 and cost an extra frame.
  const double end = Time::state().unscaledTime + seconds - 1e-9;
  while (Time::state().unscaledTime < end) Step(dt);
}

bool Harness::StepUntil(const std::function<bool()>& predicate, double timeout, double dt) {
  const double end = Time::state().unscaledTime + timeout;
  // The predicate is tested before the first frame and again after the last, so a condition that
  // already holds runs no frame, even with a timeout of 0.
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

// Restart does not clear the captured lines, so text logged before it still matches.
bool Harness::LogContains(std::string_view text) const {
  for (const std::string& line : logLines_) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// The source is hooked to the current Application; Restart builds a new one and does not add it
// again.
void Harness::AddInputSource(std::function<void()> source) { app_->AddHook(FramePhase::Input, std::move(source)); }


void Harness::PointerDown(float x, float y) { input_->PointerDown(x, y); }

void Harness::PointerMove(float x, float y) { input_->PointerMove(x, y); }

void Harness::PointerUp() { input_->PointerUp(); }

void Harness::Tap(float x, float y) { input_->Tap(x, y); }

// Unlike Tap and the other pointer calls, this also steps the frames, using the count that the
// scripted drag returns.
void Harness::Drag(const std::vector<Vector2>& points, int frames) { StepFrames(input_->Drag(points, frames)); }

void Harness::Touches(int n) { input_->Touches(n); }

void Harness::PressKey(KeyCode key) { input_->PressKey(key); }

void Harness::PressKey(std::string_view name) { input_->PressKey(name); }

void Harness::ReleaseKey(KeyCode key) { input_->ReleaseKey(key); }

void Harness::ReleaseKey(std::string_view name) { input_->ReleaseKey(name); }

void Harness::TapKey(KeyCode key) { input_->TapKey(key); }

void Harness::TapKey(std::string_view name) { input_->TapKey(name); }

}  // namespace engine::testing
