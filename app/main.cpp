// The game's executable: parses the command line, opens the player's data, and runs the frame
// loop from the first scene of the build list, in a window or headless.
#include "app/FrameTimer.h"
#include "app/RegisterTypes.h"
#include "app/ShippedContent.h"

#include "game/application/GameApplication.h"
#include "game/dev/AutoPlayer.h"
#include "game/dev/GameSettingFile.h"
#include "game/dev/LayoutEditor.h"
#include "game/platform/KivApplication.h"
#include "game/platform/NativeBridge.h"
#if CURIO_HAVE_JAVA
#include "game/platform/JavaVirtualMachine.h"
#include "game/platform/JniNativeBridge.h"
#endif

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Precondition.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneFile.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/Screen.h"
#include "engine/services/Folders.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/PrefsError.h"
#include "engine/services/RemoteSettings.h"
#include "engine/services/SystemLanguage.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

namespace {

// Set by the SIGINT and SIGTERM handlers and read by RunLoop before each frame. The handler only
// stores the flag, so the frame in progress completes and the normal shutdown follows.
std::atomic<bool> interrupted{false};

// The command line as parsed. A plain field holds the default in force when its option is absent;
// an optional one keeps "not given" apart from a real value, so that --frames 0 differs from no
// --frames. Zero in timedFrames or levels means that the option was not given.
struct Options {
  bool headless = false;
  std::optional<double> seconds;
  std::optional<long> frames;
  std::optional<unsigned long long> seed;
  std::optional<std::string> dataDir;
  std::optional<std::string> assets;
  std::optional<std::string> lang;
  std::optional<std::string> remoteSettings;
  std::vector<std::string> remoteOverrides;
  std::string window = "540x960";
  std::optional<std::string> screenshot;
  double screenshotAt = 0;
  bool dev = false;
  bool unpaced = false;
  long timedFrames = 0;
  bool autoplay = false;
  int levels = 0;
  bool tour = false;
  int hallEvery = 5;
  double hallSeconds = 10;
  std::string pace = "machine";
  std::optional<std::string> shots;
  std::optional<std::string> holdAt;
  bool editLayouts = false;
  bool verbose = false;
  std::string bridge = "desktop";
  std::optional<std::string> bridgeRecord;
};

// True only when the whole text is one value. from_chars stops at the first character that does
// not fit, so "12s" yields 12 with stop at the "s" and is refused; empty text and a number out of
// range come back as an error. A refused text may still have changed the value.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

// Each check names what is wrong with a value, so that the message says more than "invalid".
CLI::Validator Seconds() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double value = 0;
        if (!ParseWhole(text, value)) return "expected a number of seconds, not '" + text + "'";
        // from_chars also reads "inf" and "nan" into a double, so a successful parse alone does
        // not make a usable limit.
        return std::isfinite(value) && value >= 0 ? "" : "the seconds must be a finite number, 0 or more, not " + text;
      },
      "SECONDS");
}

CLI::Validator WinCount() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        long value = 0;
        // The lower bound keeps 0 free to mean "no --levels" in Options, where main reads it as no
        // goal to reach.
        return ParseWhole(text, value) && value >= 1 ? "" : "the number of levels must be 1 or more, not " + text;
      },
      "N");
}

CLI::Validator WindowSize() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        const auto x = text.find('x');
        int w = 0, h = 0;
        // The test for npos comes first because x + 1 would wrap round to 0 without an "x". The
        // text is split at the first "x", so "540x960x2" fails: its second part, "960x2", is not a
        // whole number.
        if (x == std::string::npos || !ParseWhole(std::string_view(text).substr(0, x), w) ||
            !ParseWhole(std::string_view(text).substr(x + 1), h)) {
          return "expected WxH, for instance 540x960, not '" + text + "'";
        }
        return w > 0 && h > 0 ? "" : "the window size must be positive, not " + text;
      },
      "WxH");
}

CLI::Validator Language() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (engine::SystemLanguage::IsKnown(text)) return "";
        std::string known;
        // The separator is left out before the first name only, since the list is still empty
        // then.
        for (const std::string& name : engine::SystemLanguage::KnownNames()) known += (known.empty() ? "" : ", ") + name;
        return "unknown language '" + text + "'; the known languages are " + known +
               " (the texts are in english and chinese; other languages play in english)";
      },
      "NAME");
}

CLI::Validator ContentFolder() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        std::error_code error;
        // The overload with an error code returns false where the other would throw, so a path
        // that cannot be examined ends in the same message as a missing one.
        return std::filesystem::is_directory(text, error) ? "" : "the content folder " + text + " does not exist";
      },
      "DIR");
}

// Binds each option to a field of the caller's Options, which therefore has to outlive the parse.
// The checks run on what the user types, so a field's default may lie outside them, as 0 does for
// --levels.
void DeclareOptions(CLI::App& cli, Options& options) {
  cli.add_flag("--headless", options.headless, "Run without a window: null renderer, silent sound");
  cli.add_option("--seconds", options.seconds, "Stop after this many seconds of game time")->check(Seconds());
  cli.add_option("--frames", options.frames, "Stop after this many frames");
  cli.add_option("--seed", options.seed, "Seed every random draw, for a reproducible run");
  cli.add_option("--data-dir", options.dataDir, "Keep saves, logs and caches in this folder");
  cli.add_option("--assets", options.assets, "Read content from this folder")->check(ContentFolder());
  cli.add_option("--lang", options.lang, "Play in this language (english, chinesesimplified, ...)")->check(Language());
  cli.add_option("--remote-settings", options.remoteSettings, "Read remote settings from this JSON file");
  cli.add_option("--remote-setting", options.remoteOverrides, "Override one remote setting: KEY=VALUE");
  cli.add_option("--window", options.window, "Window size, WxH")->check(WindowSize());
  // Declared ahead of --screenshot, which needs the pointer: a screenshot without a time is
  // refused as a usage error instead of falling back to the 0 in Options.
  CLI::Option* at = cli.add_option("--at", options.screenshotAt, "Game seconds at which --screenshot is taken")->check(Seconds());
  cli.add_option("--screenshot", options.screenshot, "Write a PNG of the frame at --at seconds, then quit")->needs(at);
  cli.add_flag("--dev", options.dev, "Let the developer keys act (reload with F5, level shortcuts) and stop at a failed check of the code");
  cli.add_flag("--unpaced", options.unpaced,
               "Draw frames as fast as the machine allows, each 1/60 s of game time, without vsync (for timing)");
  cli.add_option("--timed-frames", options.timedFrames,
                 "With --frames N: print the wall and CPU milliseconds a frame of the last this many frames")
      ->check(CLI::NonNegativeNumber);
  cli.add_flag("--autoplay", options.autoplay, "Let the autoplayer play, through injected input only");
  cli.add_option("--levels", options.levels, "With --autoplay: quit after winning this many levels")->check(WinCount());
  cli.add_flag("--tour", options.tour, "With --autoplay: play every map of every lock level in turn");
  cli.add_option("--pace", options.pace, "With --autoplay: machine (as fast as the game allows) or human (a person's speed)")
      ->check(CLI::IsMember({"machine", "human"}));
  cli.add_option("--hall-every", options.hallEvery, "With --autoplay: visit the exhibition hall after every K won levels (0: never)")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--hall-seconds", options.hallSeconds, "With --autoplay: game seconds each hall visit lasts")->check(Seconds());
  cli.add_option("--shots", options.shots, "With --autoplay: write pictures of the home screen, each lock kind played, the result and gold panels and the hall here");
  cli.add_option("--hold", options.holdAt, "With --autoplay: stop playing, finger lifted, once this moment shows (home, dial, ...)");
  cli.add_flag("--edit-layouts", options.editLayouts, "Open the cube-layout editor instead of the game");
  cli.add_flag("--verbose", options.verbose, "Show every log line on the console, not only warnings, errors and results");
  cli.add_option("--bridge", options.bridge, "The native side: desktop (logged, simulated ads) or jni (the Java stand-in in an embedded JVM)")
      ->check(CLI::IsMember({"desktop", "jni"}));
  cli.add_option("--bridge-record", options.bridgeRecord,
                 "With --bridge jni: where the Java side records its calls (default: bridge-record.jsonl in the data folder)");
  cli.set_version_flag("--version", std::string("curio-vault ") + CURIO_VERSION);
}

// The data folder, made when missing; false (the folder named on the console) when it cannot be
// made or written.
bool PrepareDataFolder() {
  // Fetched outside the try so that both failure messages can name the folder.
  const std::filesystem::path folder = engine::Folders::DataLocation();
  try {
    engine::Folders::Data();
  } catch (const std::filesystem::filesystem_error& error) {
    // Written straight to stderr because ConfigureServices opens the log file only after this
    // check has passed.
    std::fprintf(stderr, "curio-vault: the data folder %s cannot be made: %s\n", folder.c_str(), error.code().message().c_str());
    return false;
  }
  // Creating a file in a folder takes both write and search permission, so both are asked for. A
  // folder that already existed gets past the step above even when it is read-only.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    std::fprintf(stderr, "curio-vault: the data folder %s cannot be written: %s\n", folder.c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

// Folders, log, content and language; false when the save cannot be opened.
bool ConfigureServices(const Options& options) {
  // The order of the steps matters: the console level is set before anything is logged, and the
  // data folder is configured and checked before the log file is opened inside it. The save is
  // opened last, so its errors reach the log.
  if (options.verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Info);
  engine::Folders::Configure(options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir) : std::nullopt);
  if (!PrepareDataFolder()) return false;
  engine::Log::OpenFile((engine::Folders::Data() / "curio-vault.log").string());
  if (options.assets) {
    engine::Resources::SetRoot(*options.assets);
    // An explicit content folder takes the place of the default roots, so the root for content
    // made at build time has to be added back by hand.
    engine::Resources::AddRoot(engine::Resources::GeneratedRoot());
  } else {
    engine::Resources::UseDefaultRoots();
  }
  if (options.lang) engine::SystemLanguage::SetOverride(*options.lang);
  if (options.seed) engine::Random::InitState(*options.seed);
  try {
    engine::PlayerPrefs::Open();
  } catch (const engine::PrefsError& error) {
    engine::Log::Error("{}", error.what());
    // Only a damaged save gets the repair hint; for other reasons the message alone is logged. The
    // hint repeats --data-dir, so with --data-dir /tmp/a it reads `curio-tool prefs repair
    // --data-dir /tmp/a` and acts on the same save.
    if (error.reason() == engine::PrefsError::Reason::Damaged) {
      engine::Log::Error("`curio-tool prefs repair{}` copies every readable value into a new save and keeps this one as a backup",
                         options.dataDir ? " --data-dir " + *options.dataDir : std::string());
    }
    return false;
  }
  return true;
}

// The remote settings hold for one engine run, so they are read once it has begun.
void LoadRemoteSettings(const Options& options) {
  engine::RemoteSettings::Load(options.remoteSettings ? std::optional<std::filesystem::path>(*options.remoteSettings)
                                                      : std::nullopt,
                               options.remoteOverrides,
                               engine::Resources::Locate(app::kShippedRemoteSettings, typeid(engine::TextAsset)));
}

// With --bridge jni the application object is the Android bridge, whose native class lives in
// an embedded Java machine running the stand-in of the native side. False when Java cannot run.
bool StartJavaBridge(const Options& options) {
#if CURIO_HAVE_JAVA
  // value_or evaluates its fallback even when --bridge-record is given, so the data folder must
  // already be configured here, which ConfigureServices has seen to.
  const std::string record =
      options.bridgeRecord.value_or((engine::Folders::Data() / "bridge-record.jsonl").string());
  game::JavaVirtualMachine::Options machine;
  machine.classPath = {CURIO_UBRIDGE_JAR};
  machine.options = {"-Dcurio.bridge.record=" + record};
  // The Java side gets the run's seed as a system property of its own, because seeding
  // engine::Random does not reach into the Java machine.
  if (options.seed) machine.options.push_back("-Dcurio.bridge.seed=" + std::to_string(*options.seed));
  game::JavaVirtualMachine* running = game::JavaVirtualMachine::Start(machine);
  if (running == nullptr) return false;
  // The finder is tied to the running machine and is set before the application is switched to the
  // native bridge. The main function clears it again at the very end.
  game::NativeBridge::SetClassFinder(game::JniNativeBridge::FinderOn(*running));
  game::GameApplication::UseNativeBridge();
  return true;
#else
  (void)options;
  engine::Log::Error("--bridge jni: this build has no Java bridge (no JDK was found when it was configured)");
  return false;
#endif
}

// The preference store is written on focus loss and on quit, so no saved value is ever lost.
void SaveWithTheEngine(engine::Application& app) {
  // Both handlers need an open store: ConfigureServices has opened it by now, and main closes it
  // only after the Application is gone.
  app.focusChanged.Subscribe([](bool hasFocus) {
    if (!hasFocus) engine::PlayerPrefs::Save();
  });
  app.quitting.Subscribe([] { engine::PlayerPrefs::Save(); });
}

// What draws: a window with the GL renderer, a hidden GL window for headless screenshots, or
// nothing at all.
struct Display {
  // The order of the members is the reverse of their destruction: the render system goes before
  // the renderer it was built on, and the renderer before the window it was created for. Keep it
  // so, since main relies on it when it returns early.
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<engine::RenderSystem> system;
  engine::SdlInputSource input;
};

// Fills the display, or returns false when a windowed run gets no GL. A headless run that wants
// pictures tries a hidden window and carries on without drawing if that fails. Renderer and system
// are set whenever this returns true; the window may be null.
bool OpenDisplay(const Options& options, Display& display) {
  const bool wantsGl = !options.headless || options.screenshot || options.shots;
  if (wantsGl) {
    engine::WindowOptions window;
    // The result needs no check: WindowSize has accepted the text, or it is the well-formed
    // default 540x960.
    std::sscanf(options.window.c_str(), "%dx%d", &window.width, &window.height);
    window.hidden = options.headless;
    window.vsync = !options.unpaced;
    display.window = engine::Window::Open(window);
    if (display.window) {
      auto gl = engine::GlRenderer::Create(display.window.get());
      if (gl && options.headless) gl->SetPicturesOnly(true);
      display.renderer = std::move(gl);
    }
    if (!display.renderer && !options.headless) {
      engine::Log::Error("no window with OpenGL 3.3 could be opened; run with --headless");
      return false;
    }
    if (!display.renderer) engine::Log::Warning("no OpenGL context for the screenshot; nothing is drawn");
  }
  // Reached with no renderer in a plain headless run, which never asked for GL, and in a headless
  // picture run whose GL could not be created.
  if (!display.renderer) display.renderer = std::make_unique<engine::NullRenderer>();
  display.system = std::make_unique<engine::RenderSystem>(*display.renderer);
  if (display.window) {
    // The listener keeps a reference to the caller's Display, so that object must stay in place
    // for as long as the window can deliver events.
    display.window->AddEventListener([&display](const SDL_Event& event) { display.input.Handle(event); });
  }
  return true;
}

// Headless frames advance by a fixed 1/60 s as fast as the machine allows; a window's frames
// follow the real clock, paced to the target frame rate.
void RunLoop(engine::Application& app, const Options& options, Display& display, std::vector<std::string>& moments) {
  // Each turn first deals with what the last frame left behind, then tests the limits, then runs
  // one frame. The count is thus the number of frames completed, and --frames 0 draws none.
  long frames = 0;
  bool shot = false;
  // With --frames 600 --timed-frames 100 this is 500: the timer starts when 500 frames are done
  // and reports at 600. Without both options it is -1, and with more timed frames than frames it
  // is negative too, so nothing is timed or reported.
  const long timedFrom = options.frames && options.timedFrames > 0 ? *options.frames - options.timedFrames : -1;
  app::FrameTimer timer;
  while (!app.quitRequested() && !interrupted) {
    // The names were queued while the last frame ran, and the picture is taken now that the frame
    // is complete. The queue is filled only when --shots was given, so options.shots holds a value
    // here.
    for (const std::string& moment : moments) {
      const std::filesystem::path path = std::filesystem::path(*options.shots) / (moment + ".png");
      if (!display.system->Screenshot(path.string())) engine::Log::Error("cannot write the screenshot {}", path.string());
    }
    moments.clear();
    if (options.frames && frames >= *options.frames) {
      if (timedFrom >= 0) timer.Report(options.timedFrames);
      break;
    }
    if (frames == timedFrom) timer.Start();
    const double now = engine::Time::state().unscaledTime;
    // Steps of 1/60 s added up can land a hair below a whole number of seconds; the small
    // tolerance keeps that from costing an extra frame. This limit is tested before the
    // screenshot, so the time of --at has to be reached at least one frame before --seconds.
    if (options.seconds && now >= *options.seconds - 1e-9) break;
    // Before the first frame there is nothing to capture, so --at 0 takes its picture after one
    // frame. The loop ends whether or not the file could be written.
    if (options.screenshot && !shot && now >= options.screenshotAt - 1e-9 && frames > 0) {
      shot = display.system->Screenshot(*options.screenshot);
      if (!shot) engine::Log::Error("cannot write the screenshot {}", *options.screenshot);
      break;
    }
    // --unpaced steps like a headless run even with a window open. The test for a missing window
    // also guards the call to PaceFrame below.
    const bool fixedStep = options.headless || options.unpaced || !display.window;
    if (fixedStep) {
      app.Frame(1.0 / 60.0);
    } else {
      app.FrameOfRealTime(display.window->PaceFrame());
    }
    ++frames;
  }
  // Reached from each way out of the loop, so a run ended by a frame limit, a time limit or a
  // signal asks the engine to quit just as the game would.
  engine::Application::Quit();
}

// The autoplayer's pictures are taken between frames, once the moment's frame has been drawn.
game::AutoPlayer* StartAutoplay(const Options& options, std::vector<std::string>& moments) {
  // The options are applied before the first frame runs, so the player starts with its tour, hold,
  // hall and pace settings in place.
  game::AutoPlayer* player = game::AutoPlayer::Launch(options.levels);
  if (options.tour) player->TourEveryMap();
  if (options.holdAt) player->HoldAt(*options.holdAt);
  player->VisitHall(options.hallEvery, static_cast<float>(options.hallSeconds));
  // The lookup can be dereferenced because --pace admits only "machine" and "human".
  player->SetPace(*game::PlayerPace::Named(options.pace));
  if (options.shots) {
    std::filesystem::create_directories(*options.shots);
    // The handler only queues the name, since the frame is still being made when the moment is
    // announced; RunLoop takes the picture afterwards. It refers to the caller's vector, which
    // must outlive the run.
    player->ED_OnMoment.Subscribe([&moments](std::string name) { moments.push_back(std::move(name)); });
  }
  return player;
}

}  // namespace

// Returns 0 for a good run, 1 when the run missed what the options asked of it, and 2 for a wrong
// command line or a failed start. Services come first, then types and the bridge, then the engine
// with its display and sound, and last the first scene.
int main(int argc, char** argv) {
  CLI::App cli{"Curio Vault: crack the safes visitors bring, keep their treasures, show them in your hall."};
  Options options;
  DeclareOptions(cli, options);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help and --version end here too, with 0; a wrong command line is a usage error.
    return cli.exit(error) == 0 ? 0 : 2;
  }
  // A developer meets a failed check where the fault is made.
  engine::Precondition::SetFatal(options.dev);
  if (!ConfigureServices(options)) return 2;
  // A captureless lambda converts to the plain function pointer that signal expects, which is why
  // the flag is a global.
  std::signal(SIGINT, [](int) { interrupted = true; });
  std::signal(SIGTERM, [](int) { interrupted = true; });

  app::RegisterAllTypes();
  if (options.bridge == "jni" && !StartJavaBridge(options)) return 2;
  game::KivApplication::s_DevMode = options.dev;
  int exitCode = 0;
  {
    // The inner block bounds the engine's life: the Application and what hangs on it are destroyed
    // at its end, before the preference store is closed. Display is declared later than the
    // Application and so goes first.
    engine::Application app;
    LoadRemoteSettings(options);
    engine::Input::Install();
    SaveWithTheEngine(app);
    Display display;
    if (!OpenDisplay(options, display)) return 2;
    engine::AudioSystem::Install(app, {.headless = options.headless});
    engine::Application::SetTargetFrameRate(60);
    const std::string first = engine::SceneFile::FirstScene();
    if (first.empty()) {
      engine::Log::Error("the build list Scenes/scenes.json names no first scene");
      exitCode = 2;
    } else {
      if (options.editLayouts) {
        game::LayoutEditor::Launch(game::GameSettingFile::Shipped());
      } else {
        engine::SceneManager::LoadScene(first);
      }
      std::vector<std::string> moments;
      // Held in a Ref so that the results can still be asked for after the loop. It is null
      // without --autoplay, and the checks below test it before each use.
      const engine::Ref<game::AutoPlayer> player(options.autoplay ? StartAutoplay(options, moments) : nullptr);
      RunLoop(app, options, display, moments);
      if (options.screenshot && !std::filesystem::exists(*options.screenshot)) exitCode = 1;
      // A goal of levels counts as missed when the player is gone as well as when it has not
      // finished, for instance when --frames ends the run early.
      if (options.autoplay && options.levels > 0 && !(player && player->Finished())) exitCode = 1;
      if (player && player->HallStalls() > 0) exitCode = 1;
    }
    // Released by hand, system before renderer, while the window is still open and before the rest
    // of the block is torn down.
    display.system.reset();
    display.renderer.reset();
  }
  engine::PlayerPrefs::Close();
  // Drops the finder that StartJavaBridge may have set; without --bridge jni there is none to
  // drop.
  game::NativeBridge::SetClassFinder(nullptr);
  return exitCode;
}
