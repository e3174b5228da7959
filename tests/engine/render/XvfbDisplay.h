#pragma once

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::testing {

/// A private X server (Xvfb) for GL tests: started on a free display number and stopped when
/// this goes away. DISPLAY points at it while it runs.
class XvfbDisplay {
 public:
  XvfbDisplay() {
    for (int number = 90; number < 140 && pid_ <= 0; ++number) {
      if (std::filesystem::exists(Lock(number)) || std::filesystem::exists(Socket(number))) continue;
      Start(number);
    }
  }
  ~XvfbDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    if (hadDisplay_) {
      setenv("DISPLAY", previous_.c_str(), 1);
    } else {
      unsetenv("DISPLAY");
    }
  }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  /// True when the server runs and accepts connections.
  bool running() const { return pid_ > 0; }

 private:
  static std::string Lock(int n) { return "/tmp/.X" + std::to_string(n) + "-lock"; }
  static std::string Socket(int n) { return "/tmp/.X11-unix/X" + std::to_string(n); }

  void Start(int number) {
    const std::string display = ":" + std::to_string(number);
    const pid_t pid = fork();
    if (pid < 0) return;
    if (pid == 0) {
      execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    // Wait up to ten seconds for the socket; give up if the server died (display taken, no Xvfb).
    for (int i = 0; i < 200; ++i) {
      if (std::filesystem::exists(Socket(number))) {
        if (const char* old = std::getenv("DISPLAY")) {
          hadDisplay_ = true;
          previous_ = old;
        }
        setenv("DISPLAY", display.c_str(), 1);
        pid_ = pid;
        return;
      }
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }

  pid_t pid_ = -1;
  bool hadDisplay_ = false;
  std::string previous_;
};

}  // namespace engine::testing
