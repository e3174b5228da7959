// The HTTP client against a real server on the loopback: bodies, statuses, dropped and stalled
// connections, the size cap, redirects and addresses that are not web addresses.
#include "engine/services/Http.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

using curio_test::TestHttpServer;
using engine::Http;
using engine::HttpLimits;
using engine::HttpResponse;

// Both timeouts are 600 ms, far below the five seconds Fetch waits, so a request to a silent
// server ends by its own limit and not by Fetch giving up. The default cap is 1u << 20, or 1048576
// bytes, which the small bodies here never reach.
HttpLimits Quick(std::size_t maxBytes = 1u << 20) {
  HttpLimits limits;
  limits.timeoutMs = 600;
  limits.connectTimeoutMs = 600;
  limits.stallSeconds = 1;
  limits.maxBytes = maxBytes;
  return limits;
}

// Polls as a frame loop would until the request ends (or five seconds pass).
std::optional<HttpResponse> Fetch(const std::string& url, const HttpLimits& limits) {
  // Stays empty until the callback runs inside Poll, so a caller can tell a request that never
  // ended (no value) from one that failed (a value with ok false).
  std::optional<HttpResponse> result;
  Http::Get(url, limits, [&](const HttpResponse& response) { result = response; });
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!result && std::chrono::steady_clock::now() < give_up) {
    Http::Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return result;
}

TEST(HttpTest, AGetReturnsTheBody) {
  TestHttpServer server;
  server.Serve("a/b.json", "{\"x\": 1}");
  const auto response = Fetch(server.Url("a/b.json"), Quick());
  ASSERT_TRUE(response);
  EXPECT_TRUE(response->ok) << response->error;
  EXPECT_EQ(response->status, 200);
  EXPECT_EQ(response->text(), "{\"x\": 1}");
  EXPECT_EQ(server.Hits("a/b.json"), 1);
}

TEST(HttpTest, FailuresEndTheRequestWithAReason) {
  TestHttpServer server;
  using B = TestHttpServer::Behaviour;
  server.Serve("missing", TestHttpServer::Route{404, "no", B::Answer});
  server.Serve("broken", TestHttpServer::Route{500, "oops", B::Answer});
  server.Serve("drop", TestHttpServer::Route{200, "", B::Drop});
  server.Serve("stall", TestHttpServer::Route{200, "", B::Stall});
  server.Serve("big", std::string(2000, 'x'));
  server.Serve("big-unannounced", TestHttpServer::Route{200, std::string(2000, 'x'), B::Answer, false});
  // The route redirects to itself, so following it could go on for ever; the client has to stop
  // and name the redirect in its error.
  server.Serve("loop", TestHttpServer::Route{302, "", B::Answer, true, "/loop"});
  struct Case {
    std::string url;
    std::string reason;
  };
  // An empty reason matches any error, because find("") returns 0; those cases only require some
  // error text. "imed out" leaves off its first letter so that either capitalisation matches.
  const std::vector<Case> cases{
      {server.Url("missing"), "HTTP 404"},
      {server.Url("broken"), "HTTP 500"},
      {server.Url("drop"), ""},
      {server.Url("stall"), "imed out"},
      {server.Url("big"), "larger than 1000 bytes"},
      {server.Url("big-unannounced"), "larger than 1000 bytes"},
      {server.Url("loop"), "redirect"},
      {"file:///etc/passwd", ""},
      {"ftp://127.0.0.1/x", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // A cap of 1000 bytes lies below the 2000-byte bodies and above "no" and "oops", so only the
    // two big routes can run into it.
    const auto response = Fetch(c.url, Quick(1000));
    ASSERT_TRUE(response) << "the request must end";
    EXPECT_FALSE(response->ok);
    EXPECT_FALSE(response->error.empty());
    EXPECT_NE(response->error.find(c.reason), std::string::npos) << response->error;
    // Holds even where the server did send something, such as "oops" with the 500: a failed
    // request hands over no body.
    EXPECT_TRUE(response->body.empty());
  }
}

TEST(HttpTest, RedirectsAreFollowed) {
  TestHttpServer server;
  server.Serve("old", TestHttpServer::Route{301, "", TestHttpServer::Behaviour::Answer, true, "/new"});
  server.Serve("new", "here");
  const auto response = Fetch(server.Url("old"), Quick());
  ASSERT_TRUE(response);
  EXPECT_TRUE(response->ok) << response->error;
  EXPECT_EQ(response->text(), "here");
}

TEST(HttpTest, ACancelledRequestNeverCompletes) {
  TestHttpServer server;
  server.Serve("slow", TestHttpServer::Route{200, "", TestHttpServer::Behaviour::Stall});
  bool completed = false;
  const auto request = Http::Get(server.Url("slow"), Quick(), [&](const HttpResponse&) { completed = true; });
  Http::Poll();
  Http::Cancel(request);
  // Fifty rounds of 2 ms keep polling for at least 100 ms after the cancel, time in which a late
  // callback would set completed.
  for (int i = 0; i < 50; ++i) {
    Http::Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(completed);
  EXPECT_EQ(Http::Pending(), 0u);
}

TEST(HttpTest, APollReturnsAtOnceWhileTheServerStalls) {
  TestHttpServer server;
  server.Serve("stall", TestHttpServer::Route{200, "", TestHttpServer::Behaviour::Stall});
  const auto request = Http::Get(server.Url("stall"), Quick(), [](const HttpResponse&) {});
  for (int i = 0; i < 20; ++i) {
    const auto start = std::chrono::steady_clock::now();
    Http::Poll();
    // The bound of 100 ms is well below the 600 ms timeout, so a Poll that waited on the silent
    // server until the limit would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  }
  // Requests belong to Http as a whole and not to a test, so this one is withdrawn before the
  // server goes away.
  Http::Cancel(request);
}

}  // namespace
