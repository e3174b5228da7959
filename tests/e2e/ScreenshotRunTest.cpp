// The autoplayer's pictures of the home screen, a level of each lock kind, the result panel and
// the gold panel, and of the exhibition hall after the fifth win (an area with its bubble, a
// group's panel, visitors with a bubble, the boost panel), taken by the real executable on a private X server. The run tours the maps, the
// first of each lock level first, on a copy of the content in which the gold box comes with the
// fourth visitor, so that five levels show them all.
#include "engine/render/ImageFile.h"
#include "engine/scene/Texture2D.h"
#include "tests/ProgramRun.h"
#include "tests/e2e/ShippedAssets.h"
#include "tests/engine/render/XvfbDisplay.h"
#include "tests/support/TestGif.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

/// Distinct colours (in steps of 1/16) over a grid of samples, and the spread of brightness.
struct Variety {
  std::size_t colours = 0;
  double brightnessSpread = 0;
};

Variety Measure(const engine::Texture2D& picture) {
  std::set<int> colours;
  double sum = 0, squares = 0;
  int n = 0;
  for (int y = 0; y < picture.height(); y += 8) {
    for (int x = 0; x < picture.width(); x += 8) {
      const engine::Color c = picture.GetPixel(x, y);
      colours.insert(static_cast<int>(c.r * 15) << 8 | static_cast<int>(c.g * 15) << 4 | static_cast<int>(c.b * 15));
      const double brightness = (c.r + c.g + c.b) / 3.0;
      sum += brightness;
      squares += brightness * brightness;
      ++n;
    }
  }
  const double mean = sum / n;
  return {colours.size(), std::sqrt(std::max(0.0, squares / n - mean * mean))};
}

// The share of samples in a box (fractions of the picture, from the top left) that have the gold
// coin's colour.
double CoinShare(const engine::Texture2D& picture, double left, double top, double right, double bottom) {
  int coin = 0, n = 0;
  for (int y = static_cast<int>(top * picture.height()); y < bottom * picture.height(); y += 2) {
    for (int x = static_cast<int>(left * picture.width()); x < right * picture.width(); x += 2) {
      const engine::Color c = picture.GetPixel(x, picture.height() - 1 - y);
      coin += c.r > 0.8f && c.g > 0.55f && c.b < 0.45f && c.r - c.b > 0.4f ? 1 : 0;
      ++n;
    }
  }
  return n > 0 ? static_cast<double>(coin) / n : 0;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The start that `make run` makes where a display is: the start script, a window, the shipped and
// generated content of the build, and a fresh data folder.
struct WindowedStart {
  int status = -1;
  std::string printed;
  std::string log;
  std::shared_ptr<engine::Texture2D> picture;
};

WindowedStart StartInAWindow(const fs::path& data, const std::string& extra) {
  fs::remove_all(data);
  fs::create_directories(data);
  const std::string command = "LSAN_OPTIONS=detect_leaks=0 " CURIO_SOURCE_DIR "/scripts/run-game " CURIO_BINARY_DIR
                              "/app/curio-vault --window 540x960 --data-dir " +
                              data.string() + " --screenshot " + (data / "home.png").string() + " --at 3 " + extra +
                              " > " + (data / "run.out").string() + " 2>&1";
  WindowedStart start;
  start.status = std::system(command.c_str());
  start.printed = ReadAll(data / "run.out");
  start.log = ReadAll(data / "curio-vault.log");
  start.picture = engine::ImageFile::Load(data / "home.png");
  return start;
}

TEST(ScreenshotRunTest, TheFirstStartInAWindowShowsTheWholeHomeScreenWithTheBalance) {
  engine::testing::XvfbDisplay display;
  if (!display.running()) GTEST_SKIP() << "no X server (Xvfb) could be started here";
  const fs::path data = fs::temp_directory_path() / ("curio-first-start-" + std::to_string(::getpid()));

  const WindowedStart shipped = StartInAWindow(data, "");
  ASSERT_TRUE(WIFEXITED(shipped.status) && WEXITSTATUS(shipped.status) == 0) << shipped.printed;
  EXPECT_EQ(shipped.printed.find("missing resource"), std::string::npos) << shipped.printed;
  EXPECT_EQ(shipped.log.find("missing resource"), std::string::npos) << shipped.log;
  EXPECT_NE(shipped.log.find("window: OpenGL"), std::string::npos) << "a real window drew: " << shipped.log;
  ASSERT_NE(shipped.picture, nullptr);
  EXPECT_EQ(shipped.picture->width(), 540);
  EXPECT_EQ(shipped.picture->height(), 960);
  EXPECT_GT(Measure(*shipped.picture).colours, 40u);
  // The balance's coin sits at the top left; the shipped remote defaults show it at home.
  EXPECT_GT(CoinShare(*shipped.picture, 0.04, 0.03, 0.14, 0.09), 0.3);

  const WindowedStart hidden = StartInAWindow(data, "--remote-setting about_outline_Earning_test=0");
  ASSERT_TRUE(WIFEXITED(hidden.status) && WEXITSTATUS(hidden.status) == 0) << hidden.printed;
  ASSERT_NE(hidden.picture, nullptr);
  EXPECT_LT(CoinShare(*hidden.picture, 0.04, 0.03, 0.14, 0.09), 0.05) << "the command line wins over the shipped file";
  fs::remove_all(data);
}

TEST(ScreenshotRunTest, TheAutoplayerPicturesShowTheScreensAndEveryLockKind) {
  engine::testing::XvfbDisplay display;
  if (!display.running()) GTEST_SKIP() << "no X server (Xvfb) could be started here";
  const fs::path work = fs::temp_directory_path() / ("curio-shots-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  // A gold box from the fourth visitor, and a bubble over every visitor of the hall, so that the
  // short visit has one to show.
  curio::testing::CopyShippedAssets(
      work, {{"i_GoldBoxLevelCount", 3}, {"i_CharacterPopupHUDForWalk", 100}, {"i_CharacterPopupHUDForWatch", 100}});
  const fs::path shots = CURIO_BINARY_DIR "/screenshots";
  fs::remove_all(shots);

  // The system's GL stack keeps allocations for the life of the process: not the game's leaks.
  const std::string command = "LSAN_OPTIONS=detect_leaks=0 " CURIO_BINARY_DIR
                              "/app/curio-vault --headless --autoplay --tour --levels 5 --hall-every 5 --hall-seconds 30 --window 540x960 --assets " +
                              (work / "assets").string() + " --data-dir " + (work / "data").string() +
                              " --shots " + shots.string() + " > " + (work / "run.out").string() + " 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream out(work / "run.out");
  const std::string log((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;

  for (const char* moment : {"home", "dial", "password", "wire", "cube", "tap", "result", "gold", "hall", "group", "visitors",
                             "boosts"}) {
    SCOPED_TRACE(moment);
    const std::shared_ptr<engine::Texture2D> picture = engine::ImageFile::Load(shots / (std::string(moment) + ".png"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 540);
    EXPECT_EQ(picture->height(), 960);
    const Variety variety = Measure(*picture);
    EXPECT_GT(variety.colours, 40u) << "a scene, not a blank or uniform frame";
    EXPECT_GT(variety.brightnessSpread, 0.05);
  }
  // The hall's picture shows an area's gold bubble.
  const std::shared_ptr<engine::Texture2D> hall = engine::ImageFile::Load(shots / "hall.png");
  ASSERT_NE(hall, nullptr);
  EXPECT_GT(CoinShare(*hall, 0, 0, 1, 1), 0.002);
  fs::remove_all(work);
}

// The settings fold with the cross-promotion's card, its GIF fetched from a server of the test's
// own: the card's picture area shows one of the GIF's solid red, green or blue frames.
TEST(ScreenshotRunTest, TheSettingsFoldShowsTheMoreGamesCardPlayingItsGif) {
  engine::testing::XvfbDisplay display;
  if (!display.running()) GTEST_SKIP() << "no X server (Xvfb) could be started here";
  curio_test::TestHttpServer server;
  using Gif = curio_test::TestGif;
  server.Serve("gifs/promo.gif", Gif::Encode(64, 64, {Gif::Solid(64, 64, 0, 20), Gif::Solid(64, 64, 1, 20), Gif::Solid(64, 64, 2, 20)}));
  const std::string manifest =
      R"({"info": [{"name": "Pebble Drop", "title": "Drop pebbles, stack the tower.", "buttonText": "Play now",
          "gif": ")" + server.Url("gifs/promo.gif") + R"(", "gifFileName": "promo.gif", "gifHash": "",
          "url": "https://store.example.com/pebble", "priority": 1}]})";
  server.Serve("android_googleplay/com.kivora.curiovault/moregame.json", manifest);

  const fs::path work = fs::temp_directory_path() / ("curio-promo-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  // A folder of its own: the autoplayer's pictures test, which may run at the same time, empties its.
  const fs::path shots = CURIO_BINARY_DIR "/screenshots-promo";
  const curio::testing::ProgramRun run = curio::testing::RunProgram(
      "LSAN_OPTIONS=detect_leaks=0 " CURIO_BINARY_DIR "/app/curio-vault --headless --autoplay --levels 1 --window 540x960"
      " --data-dir " + (work / "data").string() + " --remote-setting moregame_host=" + server.base() + " --shots " +
      shots.string());
  const std::string& log = run.output;
  ASSERT_EQ(run.exitCode, 0) << log;
  EXPECT_EQ(server.Hits("gifs/promo.gif"), 1) << log;

  const std::shared_ptr<engine::Texture2D> picture = engine::ImageFile::Load(shots / "promo.png");
  ASSERT_NE(picture, nullptr) << log;
  EXPECT_EQ(picture->width(), 540);
  EXPECT_EQ(picture->height(), 960);
  EXPECT_GT(Measure(*picture).colours, 40u);
  // The middle of the card's GIF (the card's slot is 600 x 430 canvas units at 440, 226 from the
  // top left of the 1080 x 1920 canvas, drawn at half size).
  const engine::Color middle = picture->GetPixel(290, 960 - 213);
  const float strongest = std::max({middle.r, middle.g, middle.b});
  const float weakest = std::min({middle.r, middle.g, middle.b});
  EXPECT_GT(strongest, 0.8f) << middle.r << " " << middle.g << " " << middle.b;
  EXPECT_LT(weakest, 0.2f) << middle.r << " " << middle.g << " " << middle.b;
  fs::remove_all(work);
}

}  // namespace
