#pragma once

#include <functional>
#include <string>

namespace engine {

/// Opens web pages with the system's URL handler (the browser or the store). Only http and
/// https addresses are opened: an address from outside must never start another program.
class UrlOpener {
 public:
  /// What opens an address; tests install one that records it.
  using Handler = std::function<bool(const std::string& url)>;

  /// Opens url; false (logged) when it is not an http or https address or the system refused.
  static bool Open(const std::string& url);
  /// Replaces the system's handler (an empty handler restores it).
  static void SetHandler(Handler handler);
  /// True for an http:// or https:// address with a host.
  static bool IsWebAddress(const std::string& url);
};

}  // namespace engine
