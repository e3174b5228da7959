#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

/// Severity of a log line.
enum class LogLevel { Info, Warning, Error };

/// The engine's log: every line goes to the file once one is opened and to the sinks; stderr shows
/// the lines from the console level up (warnings and errors unless told otherwise).
class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  /// Writes an informational line, formatted with fmt.
  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  /// Writes a warning line, formatted with fmt.
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  /// Writes an error line, formatted with fmt.
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }

  /// Writes one line at the given level.
  static void Write(LogLevel level, std::string_view line);
  /// Also writes every line to the file at path (created or appended).
  static void OpenFile(const std::string& path);
  /// Stops writing to the file.
  static void CloseFile();
  /// Turns the stderr output on or off (tests keep it quiet).
  static void SetConsole(bool enabled);
  /// The lowest level that stderr shows; Warning by default, Info shows every line.
  static void SetConsoleLevel(LogLevel lowest);
  /// True when a line of the level reaches stderr.
  static bool ConsoleShows(LogLevel level);
  /// Adds a sink that receives every line; returns a token for RemoveSink.
  static int AddSink(Sink sink);
  /// Removes a sink added with AddSink.
  static void RemoveSink(int token);
};

}  // namespace engine
