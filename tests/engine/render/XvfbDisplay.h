#pragma once

#include <csignal>
#include <cstdlib>
#include <string>

#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::testing {

/// A private X server (Xvfb) for GL tests, stopped when this goes away; DISPLAY points at it
/// while it runs. The server picks a free display number itself and reports it, so tests that
/// start servers at the same moment never race for one.
class XvfbDisplay {
 public:
  XvfbDisplay() { Start(); }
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
  void Start() {
    int report[2];
    if (pipe(report) != 0) return;
    const pid_t pid = fork();
    if (pid < 0) {
      close(report[0]);
      close(report[1]);
      return;
    }
    if (pid == 0) {
      close(report[0]);
      const std::string fd = std::to_string(report[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(report[1]);
    const std::string number = ReadNumber(report[0]);
    close(report[0]);
    if (number.empty()) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
      return;
    }
    if (const char* old = std::getenv("DISPLAY")) {
      hadDisplay_ = true;
      previous_ = old;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    pid_ = pid;
  }

  // The server writes its display number and a newline once it accepts connections; waits up to
  // ten seconds, and gives up when the server dies first (no Xvfb installed).
  static std::string ReadNumber(int fd) {
    std::string number;
    for (int waited = 0; waited < 10000;) {
      pollfd ready{fd, POLLIN, 0};
      const int got = poll(&ready, 1, 100);
      waited += 100;
      if (got <= 0) continue;
      char c = 0;
      if (read(fd, &c, 1) != 1) return {};
      if (c == '\n') return number;
      number += c;
    }
    return {};
  }

  pid_t pid_ = -1;
  bool hadDisplay_ = false;
  std::string previous_;
};

}  // namespace engine::testing
