/*
 * Checks that an address is a web address, then hands it to the installed handler, or to SDL when
 * there is none. Because the check comes first, an installed handler sees only addresses that
 * passed it.
 */
#include "engine/services/UrlOpener.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

UrlOpener::Handler& Installed() {
  static UrlOpener::Handler handler;
  return handler;
}

bool OpenWithSystem(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Error("the system could not open {}: {}", url, SDL_GetError());
  return false;
}

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  // The length test must come first: std::equal reads as many characters from text as prefix has.
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

bool UrlOpener::IsWebAddress(const std::string& url) {
  std::size_t hostAt = 0;
  if (StartsWithNoCase(url, "https://")) {
    hostAt = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    hostAt = 7;
  } else {
    return false;
  }
  const bool controls = std::any_of(url.begin(), url.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) || c == ' '; });
  return url.size() > hostAt && url[hostAt] != '/' && !controls;
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Error("not opening \"{}\": only http and https addresses are opened", url);
    return false;
  }
  const Handler& handler = Installed();
  return handler ? handler(url) : OpenWithSystem(url);
}

void UrlOpener::SetHandler(Handler handler) { Installed() = std::move(handler); }

}  // namespace engine
