#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace curio_test {

/// A small HTTP/1.1 server for tests on a free loopback port (127.0.0.1 only), serving what the
/// test puts at each path, one request per connection, on a thread of its own. Paths can also
/// fail on purpose: answer with a status, drop the connection, or stall without answering.
class TestHttpServer {
 public:
  /// How a path answers.
  enum class Behaviour { Answer, Drop, Stall };

  /// What a path serves.
  struct Route {
    Route() = default;
    Route(int status, std::string body, Behaviour behaviour = Behaviour::Answer, bool announceLength = true,
          std::string location = {})
        : status(status), body(std::move(body)), behaviour(behaviour), announceLength(announceLength),
          location(std::move(location)) {}

    int status = 200;
    std::string body;
    Behaviour behaviour = Behaviour::Answer;
    /// Sends a Content-Length header (without it the body ends with the connection).
    bool announceLength = true;
    /// A Location header (for redirects).
    std::string location;
  };

  /// Starts listening on 127.0.0.1 at a port the system picks.
  TestHttpServer();
  /// Stops the server and closes every connection.
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  /// The base address, "http://127.0.0.1:PORT/".
  std::string base() const;
  /// The address of a path ("a/b" gives base() + "a/b").
  std::string Url(const std::string& path) const { return base() + path; }

  /// Serves body with status 200 at path (leading "/" optional).
  void Serve(const std::string& path, std::string body);
  /// Serves a route at path.
  void Serve(const std::string& path, Route route);
  /// Requests made for path so far.
  int Hits(const std::string& path) const;
  /// Every path asked for, in order.
  std::vector<std::string> Requests() const;

 private:
  void Loop();
  void Handle(int client);
  static std::string Key(const std::string& path);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> hits_;
  std::vector<std::string> requests_;
  std::vector<int> stalled_;
  std::thread thread_;
};

}  // namespace curio_test
