#include "engine/services/PlayerPrefs.h"
#include "engine/services/PrefsDatabase.h"
#include "engine/services/PrefsError.h"
#include "tests/engine/services/TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

// These tests run the store in child processes that die by SIGKILL, the harshest crash a
// process can have: nothing is flushed or closed on the way out.
namespace engine {
namespace {

using services_test::TempDir;

constexpr int kKeys = 50;

std::string Key(int index) { return "key" + std::to_string(index); }

// Runs body in a forked child and returns its wait status. The child never returns to the test
// runner: it ends by body's own signal, or by _exit (0 on return, 1 on an exception).
int RunChild(const std::function<void()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    try {
      body();
      _exit(0);
    } catch (...) {
      _exit(1);
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

bool KilledBySigkill(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

class PrefsDurabilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::Open(file_);
    for (int i = 0; i < kKeys; ++i) PlayerPrefs::SetInt(Key(i), 0);
    PlayerPrefs::SetString("doomed", "x");
    PlayerPrefs::Save();
    PlayerPrefs::Close();
  }
  void TearDown() override { PlayerPrefs::Close(); }

  TempDir dir_;
  std::filesystem::path file_ = dir_.Path() / "prefs.sqlite3";
};

TEST_F(PrefsDurabilityTest, SavedChangesSurviveAKillRightAfterSave) {
  const int status = RunChild([this] {
    PlayerPrefs::Open(file_);
    for (int i = 0; i < kKeys; ++i) PlayerPrefs::SetInt(Key(i), i + 1);
    PlayerPrefs::DeleteKey("doomed");
    PlayerPrefs::Save();
    raise(SIGKILL);
  });
  ASSERT_TRUE(KilledBySigkill(status));

  PlayerPrefs::Open(file_);
  for (int i = 0; i < kKeys; ++i) EXPECT_EQ(PlayerPrefs::GetInt(Key(i), -1), i + 1) << Key(i);
  EXPECT_FALSE(PlayerPrefs::HasKey("doomed"));
}

TEST_F(PrefsDurabilityTest, UnsavedChangesOfAKilledProcessLeaveThePreviousState) {
  const int status = RunChild([this] {
    PlayerPrefs::Open(file_);
    for (int i = 0; i < kKeys; ++i) PlayerPrefs::SetInt(Key(i), 99);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("new", "y");
    raise(SIGKILL);
  });
  ASSERT_TRUE(KilledBySigkill(status));

  PlayerPrefs::Open(file_);
  for (int i = 0; i < kKeys; ++i) EXPECT_EQ(PlayerPrefs::GetInt(Key(i), -1), 0) << Key(i);
  EXPECT_EQ(PlayerPrefs::GetString("doomed", ""), "x");
  EXPECT_FALSE(PlayerPrefs::HasKey("new"));
}

// A child saves generation after generation, reporting each one after its Save returns, and is
// killed at whatever point it has reached. The file must open and hold one whole generation, at
// least the last one reported.
TEST_F(PrefsDurabilityTest, AKillDuringSavesLeavesTheLastWholeSave) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    try {
      PlayerPrefs::Open(file_);
      for (int generation = 1;; ++generation) {
        for (int i = 0; i < kKeys; ++i) PlayerPrefs::SetInt(Key(i), generation);
        PlayerPrefs::Save();
        if (write(pipeFds[1], &generation, sizeof generation) != sizeof generation) _exit(2);
      }
    } catch (...) {
      _exit(1);
    }
  }
  close(pipeFds[1]);
  int reported = 0;
  for (int reads = 0; reads < 20; ++reads) {
    ASSERT_EQ(read(pipeFds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(pipeFds[0]);
  ASSERT_TRUE(KilledBySigkill(status));

  PlayerPrefs::Open(file_);
  const int generation = PlayerPrefs::GetInt(Key(0), -1);
  EXPECT_GE(generation, reported);
  for (int i = 1; i < kKeys; ++i) EXPECT_EQ(PlayerPrefs::GetInt(Key(i), -1), generation) << Key(i);
}

TEST_F(PrefsDurabilityTest, ASecondProcessIsRefusedWhileTheFirstHoldsTheFile) {
  PlayerPrefs::Open(file_);
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const int status = RunChild([this, &pipeFds] {
    close(pipeFds[0]);
    std::string report = "opened";
    try {
      PrefsDatabase second(file_);
    } catch (const PrefsError& error) {
      report = std::to_string(static_cast<int>(error.reason())) + "|" + error.what();
    }
    if (write(pipeFds[1], report.data(), report.size()) < 0) _exit(2);
  });
  close(pipeFds[1]);
  std::string report;
  char buffer[512];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
  close(pipeFds[0]);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  const std::string inUse = std::to_string(static_cast<int>(PrefsError::Reason::InUse)) + "|";
  ASSERT_EQ(report.rfind(inUse, 0), 0u) << report;
  EXPECT_NE(report.find(file_.string()), std::string::npos) << report;
  EXPECT_NE(report.find("in use by another running instance"), std::string::npos) << report;

  // The holder keeps working, and once it closes another process may open the file.
  PlayerPrefs::SetInt("after", 1);
  PlayerPrefs::Save();
  PlayerPrefs::Close();
  const int secondStatus = RunChild([this] {
    PlayerPrefs::Open(file_);
    if (PlayerPrefs::GetInt("after", 0) != 1) _exit(3);
    PlayerPrefs::Close();
  });
  EXPECT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 0);
}

}  // namespace
}  // namespace engine
