// The autoplayer's hall visits in the real executable: ten won levels with a visit every two,
// during which it taps the visitors' bubbles that offer gold or a boost. The shipped content
// gives a visitor a bubble now and then; here every visitor has one, so that what the run shows
// does not hang on the draws of one seed.
#include "tests/e2e/ShippedAssets.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(VisitorsRunTest, TenLevelsWithAHallVisitEveryTwoTapAVisitorsBubbleAndPrintWhatItGave) {
  const fs::path data = fs::temp_directory_path() / ("curio-visitors-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  const fs::path assets = curio::testing::CopyShippedAssets(
      data, {{"i_CharacterPopupHUDForWalk", 100}, {"i_CharacterPopupHUDForWatch", 100}});
  const std::string command =
      std::string(CURIO_BINARY_DIR "/app/curio-vault --headless --autoplay --levels 10 --hall-every 2 "
                                   "--hall-seconds 40 --seed 1 --assets ") +
      assets.string() + " --data-dir " + (data / "data").string() + " > " + (data / "run.out").string() + " 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream out(data / "run.out");
  const std::string printed((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << printed;

  const std::regex line(R"((^|\n)hall (bubble gold \S+|boost (DoubleTime|DoubleSpeed|DoubleEarnings) \d+ s)\n)");
  std::smatch found;
  ASSERT_TRUE(std::regex_search(printed, found, line)) << printed;

  // What was printed is what the game reported: a gift, or a video watched for the boost.
  std::ifstream analytics(data / "data" / "analytics.jsonl");
  int gifts = 0, boosts = 0;
  for (std::string row; std::getline(analytics, row);) {
    const nlohmann::json event = nlohmann::json::parse(row);
    if (event.at("event") == "CHHUDGetGold") ++gifts;
    if (event.at("event") != "rewardedVideo") continue;
    const nlohmann::json& params = event.at("params");
    if (params.value("action", "") == "finish" && params.value("from", "").starts_with("Double")) ++boosts;
  }
  std::size_t printedGifts = 0, printedBoosts = 0;
  for (std::size_t at = printed.find("\nhall bubble gold "); at != std::string::npos;
       at = printed.find("\nhall bubble gold ", at + 1)) {
    ++printedGifts;
  }
  for (std::size_t at = printed.find("\nhall boost "); at != std::string::npos; at = printed.find("\nhall boost ", at + 1)) {
    ++printedBoosts;
  }
  EXPECT_EQ(printedGifts, static_cast<std::size_t>(gifts));
  EXPECT_EQ(printedBoosts, static_cast<std::size_t>(boosts));
  fs::remove_all(data);
}

}  // namespace
