/*
 * Writes analytics events as JSON lines through one process-wide state: the open file, its path
 * and an optional clock. LogEvent opens the default file when none is open, has EventLine build
 * the text, then writes and flushes it. SetClock works in any order with Open and Close, since the
 * clock is read as each line is built.
 */
#include "engine/services/Analytics.h"

#include "engine/core/Clock.h"

#include "engine/core/Log.h"
#include "engine/services/Folders.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {
namespace {

struct FileCloser {
  // unique_ptr calls its deleter only for a non-null pointer, so fclose never gets null.
  void operator()(std::FILE* file) const { std::fclose(file); }
};

struct AnalyticsState {
  std::unique_ptr<std::FILE, FileCloser> file;
  std::filesystem::path path;
  Analytics::Clock clock;
};

AnalyticsState& State() {
  static AnalyticsState state;
  return state;
}

double SecondsSinceEpoch() {
  // Without a clock of its own, the sink follows the engine's wall clock (fake in tests).
  const Analytics::Clock& clock = State().clock;
  if (!clock) return engine::Clock::Now();
  return std::chrono::duration<double>(clock().time_since_epoch()).count();
}

std::string EventLine(std::string_view name, const Analytics::Params& params) {
  nlohmann::ordered_json line;
  line["t"] = SecondsSinceEpoch();
  line["event"] = name;
  // This reference points into line, whose ordered members sit in a vector, so adding another
  // member to line afterwards could leave it dangling.
  nlohmann::ordered_json& fields = line["params"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) {
    const std::string& member = key;  // clang 14 cannot capture a structured binding
    // A key given twice keeps its first position and takes the later value.
    std::visit([&fields, &member](const auto& typed) { fields[member] = typed; }, value);
  }
  // Texts that are not valid UTF-8 are written with replacement characters rather than
  // dropping the event.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace

bool Analytics::Open(std::optional<std::filesystem::path> path) {
  AnalyticsState& state = State();
  // Closing first means a failed Open leaves no file open, even if one was open before.
  state.file.reset();
  try {
    state.path = path ? *path : Folders::Data() / "analytics.jsonl";
    if (state.path.has_parent_path()) std::filesystem::create_directories(state.path.parent_path());
  } catch (const std::filesystem::filesystem_error& error) {
    Log::Error("analytics: cannot prepare the folder of {}: {}", state.path.string(), error.what());
    return false;
  }
  state.file.reset(std::fopen(state.path.c_str(), "a"));
  if (!state.file) {
    Log::Error("analytics: cannot open {}: {}", state.path.string(), std::strerror(errno));
    return false;
  }
  return true;
}

void Analytics::Close() { State().file.reset(); }

bool Analytics::IsOpen() { return State().file != nullptr; }

bool Analytics::LogEvent(std::string_view name, const Params& params) {
  AnalyticsState& state = State();
  if (!state.file && !Open()) return false;
  const std::string line = EventLine(name, params);
  std::FILE* file = state.file.get();
  if (std::fwrite(line.data(), 1, line.size(), file) != line.size() || std::fflush(file) != 0) {
    Log::Warning("analytics: event {} could not be written to {}: {}", name, state.path.string(),
                 std::strerror(errno));
    // The file stays open with its error flag cleared, so the next event tries again.
    std::clearerr(file);
    return false;
  }
  return true;
}

void Analytics::SetClock(Clock clock) { State().clock = std::move(clock); }

}  // namespace engine
