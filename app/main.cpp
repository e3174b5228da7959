// The game's executable: parses the command line, opens the player's data and runs the engine's
// frame loop from the first scene of the build list.
#include "app/RegisterTypes.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneFile.h"
#include "engine/services/Folders.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/PrefsError.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

namespace {

std::atomic<bool> interrupted{false};

struct Options {
  bool headless = false;
  std::optional<double> seconds;
  std::optional<long> frames;
  std::optional<unsigned long long> seed;
  std::optional<std::string> dataDir;
  std::optional<std::string> assets;
};

void ParseOptions(CLI::App& cli, Options& options) {
  cli.add_flag("--headless", options.headless, "Run without a window (null renderer, no sound)");
  cli.add_option("--seconds", options.seconds, "Stop after this many seconds of game time");
  cli.add_option("--frames", options.frames, "Stop after this many frames");
  cli.add_option("--seed", options.seed, "Seed every random draw, for a reproducible run");
  cli.add_option("--data-dir", options.dataDir, "Keep saves, logs and caches in this folder");
  cli.add_option("--assets", options.assets, "Read content from this folder");
  cli.set_version_flag("--version", std::string("curio-vault ") + CURIO_VERSION);
}

// The preference store is written on focus loss and on quit, so no saved value is ever lost.
void SaveWithTheEngine(engine::Application& app) {
  app.focusChanged.Subscribe([](bool hasFocus) {
    if (!hasFocus) engine::PlayerPrefs::Save();
  });
  app.quitting.Subscribe([] { engine::PlayerPrefs::Save(); });
}

// Headless frames advance by a fixed 1/60 s as fast as the machine allows; otherwise frames
// follow the real clock, paced to the target frame rate.
void RunLoop(engine::Application& app, const Options& options) {
  using Clock = std::chrono::steady_clock;
  constexpr double kHeadlessFrame = 1.0 / 60.0;
  auto last = Clock::now();
  long frames = 0;
  while (!app.quitRequested()) {
    if (interrupted) break;
    if (options.frames && frames >= *options.frames) break;
    if (options.seconds && engine::Time::state().unscaledTime >= *options.seconds - 1e-9) break;
    double dt = kHeadlessFrame;
    if (!options.headless) {
      const int fps = engine::Application::targetFrameRate();
      if (fps > 0) std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / fps));
      const auto now = Clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
    }
    app.Frame(dt);
    ++frames;
  }
  engine::Application::Quit();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Curio Vault: crack the safes visitors bring, keep their treasures, show them in your hall."};
  Options options;
  ParseOptions(cli, options);
  CLI11_PARSE(cli, argc, argv);

  if (!options.headless) {
    engine::Log::Info("the window is not built yet; running headless");
    options.headless = true;
  }
  if (options.seed) engine::Random::InitState(*options.seed);
  engine::Folders::Configure(options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir) : std::nullopt);
  engine::Log::OpenFile((engine::Folders::Data() / "curio-vault.log").string());
  if (options.assets) {
    engine::Resources::SetRoot(*options.assets);
    engine::Resources::AddRoot(engine::Resources::GeneratedRoot());
  } else {
    engine::Resources::UseDefaultRoots();
  }
  try {
    engine::PlayerPrefs::Open();
  } catch (const engine::PrefsError& error) {
    engine::Log::Error("{}", error.what());
    return 2;
  }
  std::signal(SIGINT, [](int) { interrupted = true; });
  std::signal(SIGTERM, [](int) { interrupted = true; });

  app::RegisterAllTypes();
  engine::Application app;
  SaveWithTheEngine(app);
  engine::Application::SetTargetFrameRate(60);
  const std::string first = engine::SceneFile::FirstScene();
  if (first.empty()) {
    engine::Log::Error("the build list Scenes/scenes.json names no first scene");
    return 2;
  }
  engine::SceneManager::LoadScene(first);
  RunLoop(app, options);
  engine::PlayerPrefs::Close();
  return 0;
}
