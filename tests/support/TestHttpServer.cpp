/*
 * Answers HTTP requests on a background thread while the test sets routes and reads counters from
 * its own. Loop accepts one connection at a time and passes it to Handle, which reads the path,
 * records it, copies the matching route and answers, drops or stalls. The mutex guards the routes,
 * hits and requests that both threads touch. The stalled sockets belong to the server thread until
 * the destructor has joined it.
 */
#include "tests/support/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/time.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace curio_test {
namespace {

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

void SendAll(int socket, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a closed connection
    // an error result instead of a SIGPIPE that would end the test program.
    const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;  // the client gave up (a size cap, a timeout)
    sent += static_cast<std::size_t>(n);
  }
}

// The path of the request line "GET /path HTTP/1.1", without a query.
std::string RequestPath(int client) {
  std::string head;
  char buffer[4096];
  // Reads up to the blank line that ends the headers, or until 64 KiB have arrived. Two seconds
  // without data, a closed connection or an error give an empty path.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    pollfd ready{client, POLLIN, 0};
    if (::poll(&ready, 1, 2000) <= 0) return {};
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return {};
    head.append(buffer, static_cast<std::size_t>(n));
  }
  // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, which gives "/a?x=1" and, cut at the
  // query, "/a".
  const std::size_t start = head.find(' ');
  const std::size_t end = start == std::string::npos ? start : head.find(' ', start + 1);
  if (end == std::string::npos) return {};
  std::string path = head.substr(start + 1, end - start - 1);
  return path.substr(0, path.find('?'));
}

}  // namespace

TestHttpServer::TestHttpServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0) throw std::runtime_error("test server: no socket");
  const int yes = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
  address.sin_port = 0;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0) {
    ::close(listener_);
    throw std::runtime_error("test server: cannot listen on 127.0.0.1");
  }
  socklen_t length = sizeof address;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  // Started last, once the socket listens and port_ is set, so the thread sees a finished server.
  thread_ = std::thread([this] { Loop(); });
}

TestHttpServer::~TestHttpServer() {
  // The thread must be joined before the sockets are closed, since it still polls the listener and
  // may add to stalled_.
  stopping_ = true;
  thread_.join();
  for (int socket : stalled_) ::close(socket);
  ::close(listener_);
}

std::string TestHttpServer::base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

// Gives "a/b" and "/a/b" the same key, in the form that request lines carry.
std::string TestHttpServer::Key(const std::string& path) { return path.starts_with("/") ? path : "/" + path; }

void TestHttpServer::Serve(const std::string& path, std::string body) {
  Route route;
  route.body = std::move(body);
  Serve(path, std::move(route));
}

void TestHttpServer::Serve(const std::string& path, Route route) {
  std::lock_guard lock(mutex_);
  // Replaces an earlier route, so a test can change what a path answers between requests.
  routes_[Key(path)] = std::move(route);
}

int TestHttpServer::Hits(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const auto found = hits_.find(Key(path));
  // A path never asked for counts as 0 and is not added to the map.
  return found == hits_.end() ? 0 : found->second;
}

std::vector<std::string> TestHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void TestHttpServer::Loop() {
  while (!stopping_) {
    pollfd ready{listener_, POLLIN, 0};
    // The 20 ms limit brings the loop back to check stopping_; a plain accept would wait for a
    // client that may never come.
    if (::poll(&ready, 1, 20) <= 0) continue;
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client >= 0) Handle(client);
  }
}

void TestHttpServer::Handle(int client) {
  // A client that stops reading never holds the server up for long.
  const timeval patience{2, 0};
  ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
  const std::string path = RequestPath(client);
  Route route;
  {
    // The lock covers only the bookkeeping and the copy of the route, so a slow client does not
    // block the test's calls during sending.
    std::lock_guard lock(mutex_);
    // A request that could not be read is recorded too, under the empty path. Key never yields
    // that path, so it gets the 404.
    requests_.push_back(path);
    ++hits_[path];
    const auto found = routes_.find(path);
    if (found != routes_.end()) {
      route = found->second;
    } else {
      route.status = 404;
      route.body = "not found";
    }
  }
  if (route.behaviour == Behaviour::Stall) {
    stalled_.push_back(client);  // closed when the server stops
    return;
  }
  // Drop skips this and goes straight to the shutdown, so the client sees the connection end
  // without a single byte.
  if (route.behaviour == Behaviour::Answer) {
    std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) + "\r\n";
    if (route.announceLength) head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
    if (!route.location.empty()) head += "Location: " + route.location + "\r\n";
    // Each connection carries one request, and its end is what marks the end of the body when no
    // length was announced.
    head += "Connection: close\r\n\r\n";
    SendAll(client, head + route.body);
  }
  ::shutdown(client, SHUT_RDWR);
  ::close(client);
}

}  // namespace curio_test
