#include "engine/core/Precondition.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

std::atomic<bool> fatal{false};

// The path from the repository root: sources are compiled under build folders as "../../game/..."
// and headers are found through the root's absolute path.
std::string_view FromRoot(std::string_view file) {
  constexpr std::string_view root = CURIO_SOURCE_ROOT;
  if (file.starts_with(root)) file.remove_prefix(root.size());
  while (file.starts_with("../") || file.starts_with("./")) file.remove_prefix(file.find('/') + 1);
  return file;
}

void Report(const std::string& line, bool stopping) {
  Log::Write(LogLevel::Error, line);
  if (!stopping) return;
  // The reason for the stop must reach the terminal even where the console log is quiet.
  if (!Log::ConsoleShows(LogLevel::Error)) std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace

bool Precondition::Fatal() { return fatal.load(); }

bool Precondition::SetFatal(bool value) { return fatal.exchange(value); }

std::string Precondition::Message(const char* file, int line, const char* condition, const std::string& advice) {
  return fmt::format("{}:{}: check failed: {}; {}", FromRoot(file), line, condition, advice);
}

void Precondition::Failed(const char* file, int line, const char* condition, const std::string& advice) {
  Report(Message(file, line, condition, advice), Fatal());
}

void Precondition::Stop(const char* file, int line, const char* condition, const std::string& advice) {
  Report(Message(file, line, condition, advice), true);
  std::abort();
}

}  // namespace engine
