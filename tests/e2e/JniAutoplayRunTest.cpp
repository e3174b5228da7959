// The real executable with the native side in an embedded Java machine: eight levels played by
// the autoplayer, every analytics event, vibration and ad call of them recorded by the Java
// stand-in, and the stand-in's ad callbacks back in the game.
#include "tests/ProgramRun.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

#if CURIO_HAVE_JAVA

std::vector<json> JsonLines(const fs::path& file) {
  std::vector<json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

int LinesWith(const fs::path& file, const std::string& part) {
  std::ifstream in(file);
  int count = 0;
  for (std::string line; std::getline(in, line);) count += line.find(part) != std::string::npos ? 1 : 0;
  return count;
}

TEST(JniAutoplayRunTest, EightLevelsReachTheJavaSideWithTheirAnalyticsVibrationAndAds) {
  const fs::path data = fs::temp_directory_path() / ("curio-jni-autoplay-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  const fs::path record = data / "record.jsonl";
  // Interstitials are allowed after every level, so that eight levels ask for some.
  const curio::testing::ProgramRun run = curio::testing::RunProgram(
      std::string(CURIO_BINARY_DIR "/app/curio-vault --headless --bridge jni --autoplay --levels 8 --seed 7 "
                  "--remote-setting show_interstitial_ads_time=0 --data-dir ") +
      data.string() + " --bridge-record " + record.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;

  std::vector<std::string> reported;
  for (const json& event : JsonLines(data / "analytics.jsonl")) reported.push_back(event.at("event"));
  std::vector<std::string> analytics;
  int vibrations = 0, banners = 0, interstitialQueries = 0, interstitials = 0;
  for (const json& call : JsonLines(record)) {
    const std::string method = call.at("method");
    const json& args = call.at("args");
    EXPECT_EQ(call.at("thread"), "main") << method;
    if (method == "AnalyticsCustom") {
      analytics.push_back(args.at(0).at("value"));
    } else if (method == "TapticImpact") {
      ++vibrations;
      EXPECT_EQ(args.at(0).at("type"), "int");
      EXPECT_GE(args.at(0).at("value"), 0);
      EXPECT_LE(args.at(0).at("value"), 2);
    } else if (method == "ShowBanner") {
      ++banners;
      EXPECT_EQ(args, (json{{{"type", "boolean"}, {"value", false}}, {{"type", "String"}, {"value", "Banner"}}}));
    } else if (method == "IsInterstitialAdAvailableForTag") {
      ++interstitialQueries;
    } else if (method == "ShowInterstitialAdForTag") {
      ++interstitials;
    }
  }
  EXPECT_EQ(analytics, reported) << "every analytics event reaches both sinks, in order";
  EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "WinGame"), 8);
  EXPECT_GT(vibrations, 8) << "the locks and buttons vibrate";
  EXPECT_GE(banners, 1) << "the bottom banner is asked for";
  EXPECT_GE(interstitialQueries, 7) << "each level's result asks for an interstitial";
  ASSERT_GE(interstitials, 1);
  // The stand-in closes each interstitial from its own thread; only the last may still be on its
  // way when the run ends.
  const int closed = LinesWith(data / "curio-vault.log", "NAV-callback_didHideAdWithTag Interstitial");
  EXPECT_GE(closed + 1, interstitials);
  EXPECT_GE(closed, 1);
  fs::remove_all(data);
}

#else

TEST(JniAutoplayRunTest, NeedsAJdk) { GTEST_SKIP() << "no JDK was found when the build was configured"; }

#endif

}  // namespace
