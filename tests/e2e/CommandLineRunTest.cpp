// The executables as a user starts them: wrong command lines are refused with a message that says
// what is wrong, and the console of a headless demo shows the results, not the chatter.
#include "tests/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using curio::testing::ProgramRun;

// A time limit keeps a run that never ends from hanging the suite.
ProgramRun Start(const std::string& program, const std::string& arguments) {
  // The timeout command exits with 124 when it has to stop a program. The tests here expect 0 or
  // 2, so a hang shows as a wrong exit code. The arguments pass through a shell, which splits them
  // at spaces.
  return curio::testing::RunProgram("timeout 60 " + std::string(CURIO_BINARY_DIR "/app/") + program + " " + arguments);
}

// Gives each test an empty data folder of its own, so saves and logs of one run can't reach the
// next.
class CommandLineRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    // Removing it first clears what an earlier process with the same id may have left.
    data = fs::temp_directory_path() / ("curio-cli-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
  }
  void TearDown() override { fs::remove_all(data); }

  ProgramRun Game(const std::string& arguments) { return Start("curio-vault", "--data-dir " + data.string() + " " + arguments); }

  // A log file that can't be opened gives an empty string, so a search in it fails as a normal
  // expectation.
  std::string LogFile() const {
    std::ifstream in(data / "curio-vault.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path data;
};

// One command line with the exit code it must give and a piece of text its joined output must
// contain.
struct Case {
  const char* program;
  const char* arguments;
  int exitCode;
  const char* message;
};

TEST_F(CommandLineRunTest, WrongInputIsRefusedWithAMessageThatSaysWhy) {
  const Case cases[] = {
      {"curio-vault", "--headless --seconds nan", 2, "--seconds: the seconds must be a finite number"},
      {"curio-vault", "--headless --seconds inf", 2, "--seconds: the seconds must be a finite number"},
      {"curio-vault", "--headless --seconds -1", 2, "--seconds: the seconds must be a finite number, 0 or more"},
      {"curio-vault", "--headless --seconds soon", 2, "expected a number of seconds"},
      {"curio-vault", "--headless --autoplay --levels 0", 2, "--levels: the number of levels must be 1 or more"},
      {"curio-vault", "--headless --autoplay --levels -2", 2, "--levels: the number of levels must be 1 or more"},
      {"curio-vault", "--headless --lang klingon", 2, "unknown language 'klingon'; the known languages are"},
      {"curio-vault", "--headless --assets /nonexistent/curio", 2, "the content folder /nonexistent/curio does not exist"},
      {"curio-vault", "--headless --screenshot shot.png", 2, "--screenshot requires --at"},
      {"curio-vault", "--headless --screenshot shot.png --at nan", 2, "--at: the seconds must be a finite number"},
      {"curio-vault", "--headless --window 0x0", 2, "the window size must be positive"},
      {"curio-vault", "--headless --window 540", 2, "expected WxH"},
      {"curio-vault", "--version", 0, "curio-vault "},
      {"curio-tool", "assets check --assets /nonexistent/curio", 2, "/nonexistent/curio"},
      {"curio-tool", "tables check --assets /nonexistent/curio", 2, "/nonexistent/curio"},
      {"curio-tool", "--version", 0, "curio-tool "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.arguments);
    // The game gets the test's data folder put before its arguments; curio-tool is started with
    // the row's arguments alone.
    const ProgramRun run = std::string(c.program) == "curio-vault" ? Game(c.arguments) : Start(c.program, c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

TEST_F(CommandLineRunTest, TheUnknownLanguageMessageListsTheKnownOnes) {
  const ProgramRun run = Game("--headless --lang klingon");
  for (const char* known : {"english", "chinesesimplified", "german"}) {
    EXPECT_NE(run.output.find(known), std::string::npos) << run.output;
  }
}

TEST_F(CommandLineRunTest, AKnownLanguageByNameOrLocaleIsTaken) {
  // Three spellings: lower case, mixed case and a locale with an encoding. The exit code shows
  // that each is accepted, not which language was chosen.
  for (const char* language : {"english", "ChineseSimplified", "de_DE.UTF-8"}) {
    SCOPED_TRACE(language);
    EXPECT_EQ(Game(std::string("--headless --frames 2 --lang ") + language).exitCode, 0);
  }
}

// Counts matches that don't overlap; the default-built iterator marks the end of the sequence.
std::size_t Count(const std::string& text, const std::regex& line) {
  return std::distance(std::sregex_iterator(text.begin(), text.end(), line), std::sregex_iterator());
}

TEST_F(CommandLineRunTest, TheConsoleShowsEachLevelLineOnceAndTheLogFileTheRest) {
  const ProgramRun run = Game("--headless --autoplay --levels 3 --seed 3");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // A line may begin at the start of the text or after a newline. The match stops at the star
  // digit and leaves the line's own newline for the next match, so adjacent level lines are each
  // counted.
  const std::regex levelLine(R"((^|\n)level \d+ map \S+ stars \d)");
  EXPECT_EQ(Count(run.output, levelLine), 3u) << run.output;
  // With three level lines found above, a total of three newlines leaves no room for another
  // complete line.
  EXPECT_EQ(Count(run.output, std::regex("\n")), 3u) << "nothing but the three level lines:\n" << run.output;

  const std::string log = LogFile();
  EXPECT_NE(log.find("vibire:"), std::string::npos) << "the bridge's lines go to the log file";
  // The log has the prefix "autoplay: " before the level text, which the console pattern would not
  // accept at the start of a line.
  EXPECT_NE(log.find("autoplay: level 3 map "), std::string::npos) << log;
}

TEST_F(CommandLineRunTest, VerboseShowsEveryLineOnTheConsole) {
  const ProgramRun run = Game("--headless --autoplay --levels 1 --seed 3 --verbose");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("vibire:"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Loading Blank Scene"), std::string::npos) << run.output;
}

}  // namespace
