// curio-tool promo fetch: runs the cross-promotion fetch against a content server to its end and
// prints each promoted game with the state of its GIF, for designers checking a server.
#include <CLI/CLI.hpp>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/tool/ToolCommand.h"
#include "engine/core/Application.h"
#include "engine/services/Folders.h"
#include "game/platform/KivMoreGame.h"

namespace tool {
namespace {

using game::KivMoreGame;
using State = KivMoreGame::MoreGameState;

// Kept in a shared pointer by the fetch callback. The 120 seconds hold unless --seconds is given.
struct PromoOptions {
  std::string host;
  std::string dataDir;
  double seconds = 120;
};

const char* StateName(State state) {
  switch (state) {
    case State::none: return "none";
    case State::fetching: return "fetching";
    case State::fetchsucceed: return "fetchsucceed";
    case State::fetchfailed: return "fetchfailed";
  }
  // Reached only by a value outside the enumerators. With no default in the switch, a compiler can
  // warn when a new state is not handled.
  return "?";
}

// Frames of real time until the fetch has nothing more to do, fails (a retry would follow) or
// runs out of time.
void RunFetch(engine::Application& app, KivMoreGame& promo, double seconds) {
  using Clock = std::chrono::steady_clock;
  // The steady clock keeps the limit independent of changes to the system time. With zero or
  // negative seconds the loop runs no frame at all.
  const auto giveUp = Clock::now() + std::chrono::duration<double>(seconds);
  auto last = Clock::now();
  while (promo.Working() && Clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto now = Clock::now();
    // Each frame gets the time that really passed, not a fixed step: 2 ms of work followed by a 5
    // ms sleep makes the next frame about 7 ms long.
    app.FrameOfRealTime(std::chrono::duration<double>(now - last).count());
    last = now;
  }
}

void Report(const KivMoreGame& promo) {
  std::cout << "manifest " << promo.ManifestUrl() << ": " << StateName(promo.mCurrentState) << "\n";
  if (!promo.lastError().empty()) std::cout << "last failure: " << promo.lastError() << "\n";
  // Without a manifest there are no games to list, so the report ends after the state and any
  // failure.
  if (!promo.mMoreGameData) return;
  const auto& data = *promo.mMoreGameData;
  std::cout << "timestamp " << data.timestamp << ", enable " << (data.enable ? "true" : "false") << ", "
            << data.info.size() << " games\n";
  for (const game::MoreGameInfo& entry : data.info) {
    const auto path = entry.LocalPath(KivMoreGame::CacheFolder());
    // The path is tested first, so a refused file name shows as refused whatever its Completed
    // flag says.
    const char* state = !path ? "refused (not a bare file name)" : entry.Completed ? "completed" : "not completed";
    std::cout << "  " << entry.name << "  priority " << entry.priority << "  \"" << entry.gifFileName << "\"  " << state
              << "\n";
  }
}

void Fetch(const PromoOptions& options) {
  // The folders are configured before the fetch starts and before Report asks for CacheFolder.
  engine::Folders::Configure(options.dataDir.empty() ? std::nullopt
                                                     : std::optional<std::filesystem::path>(options.dataDir));
  engine::Application app;
  KivMoreGame* promo = KivMoreGame::Instance();
  promo->SetHost(options.host);
  // SetHost's outcome is read from mHost: still empty means the address was not accepted. That
  // ends with 2, the code main gives a wrong command line, while a fetch that does not succeed
  // gives 1.
  if (promo->mHost.empty()) {
    std::cerr << "--host must be an http or https address\n";
    return SetExitCode(2);
  }
  promo->Fetch();
  RunFetch(app, *promo, options.seconds);
  Report(*promo);
  // Set after the report, so whatever did arrive is listed even when the command fails.
  if (promo->mCurrentState != State::fetchsucceed) SetExitCode(1);
}

}  // namespace

void RegisterPromoCommands(CLI::App& app) {
  auto* promo = app.add_subcommand("promo", "The cross-promotion's content server");
  promo->require_subcommand(1);
  auto options = std::make_shared<PromoOptions>();
  auto* fetch = promo->add_subcommand("fetch", "Fetch the manifest and the GIFs into the cache, then list the games");
  fetch->add_option("--host", options->host, "The content server's base address")->required();
  fetch->add_option("--data-dir", options->dataDir, "The data folder whose cache/moregame receives the GIFs");
  fetch->add_option("--seconds", options->seconds, "Give up after this many seconds");
  fetch->callback([options] { Fetch(*options); });
}

}  // namespace tool
