/*
 * Checks the precondition macros in both modes: in fatal mode a failed check stops the program, in
 * the lenient one it logs an error and returns from the function. Three small functions each use
 * one macro, and the tests call them with good and bad arguments. A sink collects the error lines,
 * and a scope object switches the mode and puts the old one back.
 */
#include "engine/core/Precondition.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The line of the check inside Half, which the logged text has to name. It is counted from here,
// so the check must stay exactly two lines below this one.
constexpr int kHalfCheckLine = __LINE__ + 2;
int Half(int n) {
  ENGINE_CHECK_OR(n % 2 == 0, -1, "pass an even number, not {}", n);
  return n / 2;
}

// In lenient mode a failed check returns before the write, so a null pointer is not written
// through.
void Store(int* into, int value) {
  ENGINE_CHECK(into != nullptr, "give a place to store {} in", value);
  *into = value;
}

// Unlike the checks above, this one also stops in lenient mode, so the read is reached only with a
// pointer that is not null.
int Verified(const int* value) {
  ENGINE_VERIFY(value != nullptr, "read from a place that is there");
  return *value;
}

// The error lines logged while it lives.
class LoggedErrors {
 public:
  // The sink holds a pointer to this object, so it is removed again in the destructor. `lines` is
  // declared before `token_` and therefore exists by the time the sink is added.
  LoggedErrors()
      : token_(Log::AddSink([this](LogLevel level, const std::string& line) {
          if (level == LogLevel::Error) lines.push_back(line);
        })) {}
  ~LoggedErrors() { Log::RemoveSink(token_); }

  std::vector<std::string> lines;

 private:
  int token_;
};

TEST(PreconditionTest, EveryTestProgramStopsAtAFailedCheck) { EXPECT_TRUE(Precondition::Fatal()); }

TEST(PreconditionTest, AFailedCheckLogsWhereWhatAndWhatToDoAndReturns) {
  const Precondition::ModeScope lenient(false);
  LoggedErrors errors;
  EXPECT_EQ(Half(3), -1);
  Store(nullptr, 7);
  ASSERT_EQ(errors.lines.size(), 2u);
  EXPECT_EQ(errors.lines[0], "tests/engine/core/PreconditionTest.cpp:" + std::to_string(kHalfCheckLine) +
                                 ": check failed: n % 2 == 0; pass an even number, not 3");
  // Only the part after the position is compared, since the line of this second check is not
  // recorded anywhere.
  EXPECT_NE(errors.lines[1].find("check failed: into != nullptr; give a place to store 7 in"), std::string::npos)
      << errors.lines[1];
}

TEST(PreconditionTest, APassingCheckLogsNothing) {
  LoggedErrors errors;
  int stored = 0;
  EXPECT_EQ(Half(8), 4);
  Store(&stored, 5);
  EXPECT_EQ(stored, 5);
  EXPECT_EQ(Verified(&stored), 5);
  EXPECT_TRUE(errors.lines.empty());
}

TEST(PreconditionTest, AModeScopeRestoresTheModeBefore) {
  {
    const Precondition::ModeScope lenient(false);
    EXPECT_FALSE(Precondition::Fatal());
    {
      // Scopes nest: the mode goes from fatal to lenient to fatal, and each closing brace brings
      // back the one before.
      const Precondition::ModeScope fatal(true);
      EXPECT_TRUE(Precondition::Fatal());
    }
    EXPECT_FALSE(Precondition::Fatal());
  }
  EXPECT_TRUE(Precondition::Fatal());
}

TEST(PreconditionDeathTest, AFailedCheckStopsInFatalMode) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The pattern accepts any line number, and the file name's dot is escaped because the text is a
  // regular expression.
  EXPECT_DEATH(Half(5), "PreconditionTest\\.cpp:[0-9]+: check failed: n % 2 == 0; pass an even number, not 5");
  EXPECT_DEATH(Store(nullptr, 1), "check failed: into != nullptr");
}

TEST(PreconditionDeathTest, AVerifyStopsInEveryMode) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The lenient scope stands inside the statement so that it applies in the process that is
  // expected to die.
  EXPECT_DEATH(
      {
        const Precondition::ModeScope lenient(false);
        Verified(nullptr);
      },
      "check failed: value != nullptr; read from a place that is there");
}

}  // namespace
}  // namespace engine
