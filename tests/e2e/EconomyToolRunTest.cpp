// curio-tool economy simulate as a designer runs it: a table of wins, and the curves as a picture.
#include "tests/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

curio::testing::ProgramRun Tool(const std::string& arguments) {
  return curio::testing::RunProgram("timeout 60 " CURIO_BINARY_DIR "/app/curio-tool economy simulate " + arguments);
}

// A row is known by the name of its reward, " Gold_" or " Award_" with a space before it. Headings
// without such a name are passed over, and a line holding both still counts once.
int TableRows(const std::string& output) {
  std::istringstream lines(output);
  int rows = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find(" Gold_") != std::string::npos || line.find(" Award_") != std::string::npos) ++rows;
  }
  return rows;
}

TEST(EconomyToolRunTest, PrintsOneRowPerWinAtEitherPace) {
  for (const char* pace : {"machine", "human"}) {
    const auto run = Tool(std::string("--wins 40 --pace ") + pace);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("hall/hour"), std::string::npos) << run.output;
    EXPECT_EQ(TableRows(run.output), 40) << run.output;
  }
}

TEST(EconomyToolRunTest, PlotsTheCurvesIntoAPng) {
  const fs::path folder = fs::temp_directory_path() / ("curio-economy-test-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // A quote in the name must stay part of the name.
  const fs::path png = folder / "it's.png";
  // The double quotes carry the apostrophe through this test's shell, so a failure here points at
  // how the tool itself handles the path.
  const auto run = Tool("--wins 60 --plot \"" + png.string() + "\"");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(png, std::ios::binary);
  // Zeroed first, so a missing or short file gives a failed comparison and not leftover bytes.
  char magic[8] = {};
  in.read(magic, sizeof magic);
  // A PNG file starts with the byte 0x89 followed by the letters PNG, hence the offset of one.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG") << run.output;
  EXPECT_GT(fs::file_size(png), 10000u);
  fs::remove_all(folder);
}

TEST(EconomyToolRunTest, ABadCountOrPaceIsRefused) {
  EXPECT_NE(Tool("--wins 0").exitCode, 0);
  EXPECT_NE(Tool("--pace sloth").exitCode, 0);
}

}  // namespace
