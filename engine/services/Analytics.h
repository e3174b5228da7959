#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// The engine's analytics sink: one JSON line per event, appended to a file and flushed.
///
/// A line reads {"t": seconds since 1970, "event": name, "params": {key: value, ...}} with the
/// parameters in the order given and their values keeping their types.
class Analytics {
 public:
  /// A parameter value.
  using Value = std::variant<std::int64_t, double, bool, std::string>;
  /// Parameters in the order they are written.
  using Params = std::vector<std::pair<std::string, Value>>;
  /// The source of event times.
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  /// Appends to path (default: analytics.jsonl in the data folder); false, with an error logged,
  /// when the file cannot be opened.
  static bool Open(std::optional<std::filesystem::path> path = std::nullopt);
  /// Stops writing.
  static void Close();
  /// Whether a file is open.
  static bool IsOpen();
  /// Writes one event line, opening the default file first if none is open; false when the
  /// line could not be written (a warning is logged).
  static bool LogEvent(std::string_view name, const Params& params = {});
  /// Replaces the clock used for event times; an empty function restores the system clock.
  static void SetClock(Clock clock);
};

}  // namespace engine
