#pragma once

#include <array>
#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace curio::testing {

/// What a program printed (stdout and stderr together) and its exit code (-1 when it did not
/// exit normally).
struct ProgramRun {
  int exitCode = -1;
  std::string output;
};

/// Runs a shell command line with its stderr joined to its stdout and waits for it to end.
inline ProgramRun RunProgram(const std::string& command) {
  ProgramRun run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) run.output += buffer.data();
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace curio::testing
