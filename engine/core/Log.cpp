/*
 * Sends each line to up to three places: stderr, an open file and the registered sinks. All
 * settings and loggers sit in one process-wide state, and each method takes its mutex before
 * touching them. Write does the stderr and file output under that lock, then calls a copy of the
 * sinks after releasing it.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  bool consoleEnabled = true;
  LogLevel consoleLevel = LogLevel::Warning;
  std::map<int, Log::Sink> sinks;
  int nextToken = 1;
};

LogState& State() {
  // Built on first use, so logging works even from the constructors of other static objects.
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  LogState& state = State();
  std::map<int, Sink> sinks;
  {
    std::lock_guard lock(state.mutex);
    // Relies on LogLevel being declared from least to most severe. ConsoleShows repeats this test,
    // so change both together.
    if (state.consoleEnabled && level >= state.consoleLevel) {
      // Created at the first line shown, and only once, because spdlog throws when a logger name
      // is registered twice.
      if (!state.console) {
        state.console = spdlog::stderr_color_mt("curio-console");
        state.console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
      }
      state.console->log(ToSpd(level), line);
    }
    if (state.file) {
      state.file->log(ToSpd(level), line);
      // Flushed after each line, so the last lines are not left in a buffer if the process
      // crashes.
      state.file->flush();
    }
    sinks = state.sinks;
  }
  // Sinks run outside the lock so that one may log or remove itself.
  const std::string text(line);
  // A sink removed by an earlier one during this loop still receives this line, since the loop
  // runs over the copy.
  for (auto& [token, sink] : sinks) sink(level, text);
}

void Log::OpenFile(const std::string& path) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // The old logger's name must leave spdlog's registry first, or registering the same name below
  // would throw.
  if (state.file) spdlog::drop(state.file->name());
  state.file = spdlog::basic_logger_mt("curio-file", path);
  state.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
}

void Log::CloseFile() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.file) return;
  state.file->flush();
  spdlog::drop(state.file->name());
  state.file.reset();
}

void Log::SetConsole(bool enabled) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.consoleEnabled = enabled;
}

void Log::SetConsoleLevel(LogLevel lowest) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.consoleLevel = lowest;
}

bool Log::ConsoleShows(LogLevel level) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  return state.consoleEnabled && level >= state.consoleLevel;
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Tokens count up from 1 and are not reused, so an old token can't remove a newer sink.
  const int token = state.nextToken++;
  state.sinks.emplace(token, std::move(sink));
  return token;
}

void Log::RemoveSink(int token) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.erase(token);
}

}  // namespace engine
