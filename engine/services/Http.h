#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Limits of one HTTP request. A request that breaks one fails with a message saying which.
struct HttpLimits {
  /// Milliseconds the whole request may take, redirects included.
  long timeoutMs = 30000;
  /// Milliseconds to wait for the connection (name lookup and TLS handshake included).
  long connectTimeoutMs = 10000;
  /// Seconds the transfer may stall (receive nothing) before it fails.
  long stallSeconds = 10;
  /// Bytes the body may hold at most.
  std::size_t maxBytes = 16u << 20;
  /// Redirects followed at most.
  long maxRedirects = 5;
};

/// How one request ended.
struct HttpResponse {
  /// The address asked for.
  std::string url;
  /// True when a body arrived with a status below 400.
  bool ok = false;
  /// The HTTP status of the last response (0 when none came).
  long status = 0;
  /// What went wrong, when not ok.
  std::string error;
  /// The body's bytes.
  std::vector<std::uint8_t> body;

  /// The body as text.
  std::string text() const { return std::string(body.begin(), body.end()); }
};

/// The engine's HTTP client: GET requests over http and https (certificates verified) run by
/// libcurl's multi interface, advanced a little in every frame without ever blocking one, and
/// completed on the main thread. Requests belong to the engine run that made them.
class Http {
 public:
  /// Receives a finished request, on the main thread.
  using Completion = std::function<void(const HttpResponse&)>;

  /// Starts a GET of url; done runs in a later frame (also for an address that cannot be used).
  /// Returns a number for Cancel.
  static std::uint64_t Get(const std::string& url, const HttpLimits& limits, Completion done);
  /// Drops a request; its completion never runs.
  static void Cancel(std::uint64_t request);
  /// Requests still running.
  static std::size_t Pending();
  /// Advances the transfers and completes the finished ones (the frame loop calls it; tools and
  /// tests without frames may too).
  static void Poll();
};

}  // namespace engine
