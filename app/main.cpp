// The game's executable: parses the command line and runs the engine's frame loop.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <thread>

namespace {

std::atomic<bool> interrupted{false};

struct Options {
  bool headless = false;
  std::optional<double> seconds;
  std::optional<long> frames;
  std::optional<unsigned long long> seed;
};

// Headless frames advance by a fixed 1/60 s as fast as the machine allows; otherwise frames
// follow the real clock, paced to the target frame rate.
int RunLoop(engine::Application& app, const Options& options) {
  using Clock = std::chrono::steady_clock;
  constexpr double kHeadlessFrame = 1.0 / 60.0;
  auto last = Clock::now();
  long frames = 0;
  while (!app.quitRequested()) {
    if (interrupted) engine::Application::Quit();
    if (options.frames && frames >= *options.frames) break;
    if (options.seconds && engine::Time::state().unscaledTime >= *options.seconds - 1e-9) break;
    double dt = kHeadlessFrame;
    if (!options.headless) {
      const auto now = Clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
      const int fps = engine::Application::targetFrameRate();
      if (fps > 0) std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / fps));
    }
    app.Frame(dt);
    ++frames;
  }
  engine::Application::Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Curio Vault: crack the safes visitors bring, keep their treasures, show them in your hall."};
  Options options;
  cli.add_flag("--headless", options.headless, "Run without a window (null renderer, no sound)");
  cli.add_option("--seconds", options.seconds, "Stop after this many seconds of game time");
  cli.add_option("--frames", options.frames, "Stop after this many frames");
  cli.add_option("--seed", options.seed, "Seed every random draw, for a reproducible run");
  cli.set_version_flag("--version", std::string("curio-vault ") + CURIO_VERSION);
  CLI11_PARSE(cli, argc, argv);

  if (!options.headless) {
    engine::Log::Info("the window is not built yet; running headless");
    options.headless = true;
  }
  if (options.seed) engine::Random::InitState(*options.seed);
  std::signal(SIGINT, [](int) { interrupted = true; });
  std::signal(SIGTERM, [](int) { interrupted = true; });

  engine::Application app;
  engine::Application::SetTargetFrameRate(60);
  return RunLoop(app, options);
}
