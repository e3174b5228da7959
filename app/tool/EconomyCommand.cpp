// curio-tool economy simulate: the progression played arithmetically from the shipped tables.
#include <CLI/CLI.hpp>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/tool/ToolCommand.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/awards/EconomySimulation.h"

// POSIX leaves the declaration of this variable to the program. It is passed on so that gnuplot
// runs with the tool's own environment.
extern char** environ;

namespace tool {
namespace {

namespace fs = std::filesystem;
using game::EconomySimulation;

// The defaults apply to options left out: an empty plot means no picture, and an empty assets
// leaves the content roots alone.
struct EconomyOptions {
  int wins = 200;
  std::string pace = "machine";
  std::string plot;
  std::string assets;
  unsigned long long seed = 1;
};

void PrintTable(const std::vector<EconomySimulation::Win>& wins) {
  // The widths here and in the row format below must stay equal, column by column, or the headings
  // drift from their values.
  std::printf("%5s %8s %-8s %5s %-18s %-5s %6s %5s %14s %12s %14s\n", "win", "minutes", "map", "stars", "treasure", "kept",
              "player", "lock", "gold", "earnings/s", "hall/hour");
  for (const EconomySimulation::Win& w : wins) {
    std::printf("%5d %8.1f %-8s %5d %-18s %-5s %6d %5d %14.0f %12.0f %14.0f\n", w.win, w.seconds / 60.0, w.map.c_str(),
                w.stars, w.treasure.c_str(), w.kept ? "yes" : "no", w.playerLevel, w.lockLevel, w.gold, w.earnings,
                w.hallPerHour);
  }
}

/// A file name as a gnuplot string: single quotes, a quote inside doubled.
std::string GnuplotString(const std::string& text) {
  std::string quoted = "'";
  // Inside gnuplot's single quotes only the quote itself needs care, so a file named it's.png
  // becomes 'it''s.png'.
  for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

// The column numbers follow the order in which Plot writes wins.dat: 1 win, 2 seconds, 3 player
// level, 4 lock level, 5 gold, 6 earnings, 7 hall income per hour. A change on one side needs the
// same on the other. The lower graph has a logarithmic axis, which cannot show zero, so for
// columns 6 and 7 a value of 0 becomes 1/0, which gnuplot treats as undefined and leaves out.
std::string PlotScript(const fs::path& data, const fs::path& png, const std::string& pace) {
  const std::string d = GnuplotString(data.string());
  return "set terminal pngcairo size 1200,800 font 'DejaVu Sans,11'\n"
         "set output " + GnuplotString(png.string()) + "\n"
         "set title 'Curio Vault progression (" + pace + " pace)'\n"
         "set multiplot layout 2,1\n"
         "set key left top\nset grid\n"
         "set ylabel 'level'\nset yrange [0:*]\nset xlabel ''\n"
         "plot " + d + " using 1:3 with steps lw 2 title 'player level', " + d +
         " using 1:4 with steps lw 2 title 'lock level'\n"
         "set title ''\nset logscale y\nset ylabel 'gold'\nset xlabel 'wins'\nset yrange [1:*]\n"
         "plot " + d + " using 1:5 with lines lw 2 title 'gold in hand', " + d +
         " using 1:($6 > 0 ? $6 : 1/0) with lines lw 2 title 'hall earnings per second', " + d +
         " using 1:($7 > 0 ? $7 : 1/0) with lines lw 2 title 'hall income per hour'\n"
         "unset multiplot\n";
}

/// Runs gnuplot on a script file, without a shell; false with a message when it cannot.
bool RunGnuplot(const fs::path& script) {
  const std::string path = script.string();
  // The list must end with a null pointer. The casts are needed because posix_spawnp takes
  // pointers to non-const characters, and path has to live until the call returns.
  std::vector<char*> argv = {const_cast<char*>("gnuplot"), const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "gnuplot", nullptr, nullptr, argv.data(), environ);
  if (spawned != 0) {
    // posix_spawnp returns the error number itself and does not promise to set errno, so the
    // message is made from the returned value.
    std::cerr << "economy simulate: cannot run gnuplot (" << std::strerror(spawned)
              << "); scripts/install-deps installs gnuplot-nox\n";
    return false;
  }
  int status = 0;
  // A signal can interrupt the wait before gnuplot is done; the wait is then repeated, as the
  // status is not yet filled in.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A gnuplot killed by a signal has no exit code, so a normal exit is tested before the code is
  // read.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::cerr << "economy simulate: gnuplot failed on " << path << "\n";
    return false;
  }
  return true;
}

bool Plot(const std::vector<EconomySimulation::Win>& wins, const fs::path& png, const std::string& pace) {
  std::error_code error;
  // The process id in the name keeps runs at the same time out of each other's files.
  const fs::path folder = fs::temp_directory_path(error) / ("curio-economy-" + std::to_string(::getpid()));
  fs::create_directories(folder, error);
  const fs::path data = folder / "wins.dat";
  const fs::path script = folder / "plot.gp";
  {
    // The block closes this stream, which writes out its buffer, before gnuplot reads the file.
    // The script's stream is a temporary and closes at the end of its own statement.
    std::ofstream out(data);
    for (const EconomySimulation::Win& w : wins) {
      out << w.win << ' ' << w.seconds << ' ' << w.playerLevel << ' ' << w.lockLevel << ' ' << w.gold << ' '
          << w.earnings << ' ' << w.hallPerHour << '\n';
    }
    std::ofstream(script) << PlotScript(data, fs::absolute(png, error), pace);
  }
  const bool drawn = RunGnuplot(script);
  // Done whether or not the drawing worked, so a failed run leaves no working files behind either.
  fs::remove_all(folder, error);
  if (drawn) std::cout << "plotted " << wins.size() << " wins to " << png.string() << "\n";
  return drawn;
}

void RunSimulate(const EconomyOptions& options) {
  if (!options.assets.empty()) engine::Resources::SetRoot(options.assets);
  // The content root and the seed are set before the simulation runs, as it reads the tables and
  // draws at random; the same seed, tables and options are meant to give the same wins.
  engine::Random::InitState(options.seed);
  const auto pace = options.pace == "human" ? EconomySimulation::Pace::Human : EconomySimulation::Pace::Machine;
  const std::vector<EconomySimulation::Win> wins = EconomySimulation::Run(options.wins, pace);
  PrintTable(wins);
  // The table is already printed by now, so a failed plot costs only the picture and turns the
  // exit code to 1.
  if (!options.plot.empty() && !Plot(wins, options.plot, options.pace)) SetExitCode(1);
}

}  // namespace

void RegisterEconomyCommands(CLI::App& app) {
  CLI::App* economy = app.add_subcommand("economy", "The progression of the shipped tables, played arithmetically.");
  economy->require_subcommand(1);
  // The callback runs after this function has returned, so it shares ownership of the options that
  // the parser writes into.
  auto options = std::make_shared<EconomyOptions>();
  CLI::App* simulate = economy->add_subcommand(
      "simulate", "Play wins one after another and print, per win, the levels, the gold and the hall's income.");
  simulate->add_option("--wins", options->wins, "Levels to win (default 200)")->check(CLI::Range(1, 100000));
  simulate->add_option("--pace", options->pace, "machine (three stars at once) or human (a person's time)")
      ->check(CLI::IsMember({"machine", "human"}));
  simulate->add_option("--plot", options->plot, "Also draw the curves into this PNG file (with gnuplot)");
  simulate->add_option("--assets", options->assets, "Read content from this folder");
  simulate->add_option("--seed", options->seed, "Seed of the random draws (default 1)");
  simulate->callback([options] { RunSimulate(*options); });
}

}  // namespace tool
