/*
 * Writes analytics events to a log in a temporary folder and reads the file back as JSON lines.
 * Analytics, its clock and the folder settings are static state, so the fixture fixes the clock
 * before each test and resets all three afterwards. The tests read the file while the log is still
 * open, which requires each event to have reached the file by the time LogEvent returns.
 */
#include "engine/services/Analytics.h"

#include "engine/core/Log.h"
#include "engine/services/Folders.h"
#include "tests/engine/services/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

using services_test::ReadBytes;
using services_test::TempDir;
using namespace std::chrono_literals;

// The quarter second checks that fractions survive, and 1712345678.25 is exact as a double.
const auto kFixedTime = std::chrono::system_clock::time_point(1712345678s + 250ms);

// A final newline does not add an empty last entry, so the size equals the number of events
// written.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::istringstream stream(ReadBytes(file));
  std::vector<std::string> lines;
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override { Analytics::SetClock([] { return kFixedTime; }); }
  // Closing comes first, while the temporary folder still exists; the members are destroyed only
  // after TearDown.
  void TearDown() override {
    Analytics::Close();
    Analytics::SetClock({});
    Folders::Configure(std::nullopt);
  }

  TempDir dir_;
  // Built from dir_, which must therefore stay declared before it.
  std::filesystem::path file_ = dir_.Path() / "events.jsonl";
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineWithTimeNameAndTypedParamsInOrder) {
  ASSERT_TRUE(Analytics::Open(file_));
  ASSERT_TRUE(Analytics::LogEvent("OpenGame"));
  // The integer is spelled as int64_t so that it picks the integer parameter type, and the four
  // values cover the integer, float, boolean and string types.
  ASSERT_TRUE(Analytics::LogEvent("LevelWin", {{"level", std::int64_t{12}},
                                               {"ratio", 0.75},
                                               {"gold_box", true},
                                               {"abTest_OutEarning", "B"}}));
  const std::string content = ReadBytes(file_);
  ASSERT_FALSE(content.empty());
  EXPECT_EQ(content.back(), '\n');
  const std::vector<std::string> lines = Lines(file_);
  ASSERT_EQ(lines.size(), 2u);

  // ordered_json keeps the keys as they stand in the file; plain json would sort them and hide a
  // wrong order.
  const auto first = nlohmann::ordered_json::parse(lines[0]);
  std::vector<std::string> topKeys;
  for (const auto& item : first.items()) topKeys.push_back(item.key());
  EXPECT_EQ(topKeys, (std::vector<std::string>{"t", "event", "params"}));
  EXPECT_DOUBLE_EQ(first["t"].get<double>(), 1712345678.25);
  EXPECT_EQ(first["event"], "OpenGame");
  EXPECT_TRUE(first["params"].is_object());
  EXPECT_TRUE(first["params"].empty());

  const auto second = nlohmann::ordered_json::parse(lines[1]);
  EXPECT_EQ(second["event"], "LevelWin");
  const auto& params = second["params"];
  std::vector<std::string> paramKeys;
  for (const auto& item : params.items()) paramKeys.push_back(item.key());
  EXPECT_EQ(paramKeys, (std::vector<std::string>{"level", "ratio", "gold_box", "abTest_OutEarning"}));
  // The type is checked apart from the value because nlohmann compares 12 and 12.0 as equal.
  EXPECT_TRUE(params["level"].is_number_integer());
  EXPECT_EQ(params["level"].get<std::int64_t>(), 12);
  EXPECT_TRUE(params["ratio"].is_number_float());
  EXPECT_EQ(params["ratio"].get<double>(), 0.75);
  EXPECT_TRUE(params["gold_box"].is_boolean());
  EXPECT_TRUE(params["gold_box"].get<bool>());
  EXPECT_TRUE(params["abTest_OutEarning"].is_string());
  EXPECT_EQ(params["abTest_OutEarning"], "B");
}

TEST_F(AnalyticsTest, ReopeningAppendsToEarlierLines) {
  ASSERT_TRUE(Analytics::Open(file_));
  Analytics::LogEvent("a");
  Analytics::Close();
  ASSERT_TRUE(Analytics::Open(file_));
  Analytics::LogEvent("b");
  const std::vector<std::string> lines = Lines(file_);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "a");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "b");
}

TEST_F(AnalyticsTest, WithoutOpenEventsGoToTheDataFolder) {
  Folders::Configure(dir_.Path());
  // Makes sure no log is open, so that LogEvent has to open the default one in the configured
  // folder by itself.
  Analytics::Close();
  ASSERT_TRUE(Analytics::LogEvent("OpenGame", {{"n", std::int64_t{1}}}));
  const std::vector<std::string> lines = Lines(dir_.Path() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["params"]["n"], 1);
}

TEST_F(AnalyticsTest, InvalidUtf8TextStillGivesAValidLine) {
  ASSERT_TRUE(Analytics::Open(file_));
  // The byte 0xff never occurs in UTF-8, and 0xc3 starts a two-byte sequence that is cut off here.
  // By default nlohmann throws when it writes such text, so the event must be logged in another
  // way.
  ASSERT_TRUE(Analytics::LogEvent("bad\xff", {{"text", std::string("\xc3")}}));
  const std::vector<std::string> lines = Lines(file_);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NO_THROW(nlohmann::json::parse(lines[0]));
}

TEST_F(AnalyticsTest, AFileThatCannotBeOpenedIsReported) {
  Log::SetConsole(false);
  // A folder cannot be opened as a log file. The check is not fatal, so the console is switched
  // back on even if it fails.
  EXPECT_FALSE(Analytics::Open(dir_.Path()));
  Log::SetConsole(true);
  EXPECT_FALSE(Analytics::IsOpen());
}

}  // namespace
}  // namespace engine
