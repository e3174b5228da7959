/*
 * Translates between channels and their names through one table, read by value in one direction
 * and by text in the other.
 */
#include "game/platform/Channel.h"

#include <array>
#include <cctype>
#include <utility>

namespace game {

namespace {

// A new channel needs a row here and a larger array size; without the row ChannelName() returns an
// empty view for it.
constexpr std::array<std::pair<std::string_view, Channel>, 7> kNames{{
    {"ios_appstore", Channel::ios_appstore},
    {"android_googleplay", Channel::android_googleplay},
    {"oppo", Channel::oppo},
    {"vivo", Channel::vivo},
    {"m4399", Channel::m4399},
    {"tallowby", Channel::tallowby},
    {"oppo_mini", Channel::oppo_mini},
}};

}  // namespace

std::string_view ChannelName(Channel channel) {
  for (const auto& [text, value] : kNames) {
    if (value == channel) return text;
  }
  return {};
}

std::optional<Channel> ParseChannel(std::string_view name) {
  const auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      // The casts matter because std::tolower is undefined for negative char values.
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
  };
  for (const auto& [text, channel] : kNames) {
    if (same(name, text)) return channel;
  }
  return std::nullopt;
}

}  // namespace game
