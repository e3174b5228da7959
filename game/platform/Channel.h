#pragma once

#include <optional>
#include <string_view>

namespace game {

/// The store or publisher the game was installed from, as the native side names it.
enum class Channel {
  ios_appstore = 0,
  android_googleplay = 1,
  oppo = 2,
  vivo = 3,
  m4399 = 4,
  tallowby = 5,
  oppo_mini = 6,
};

/// The channel's name as the native side writes it ("android_googleplay").
std::string_view ChannelName(Channel channel);
/// The channel of a name, in any letter case; nullopt for a name that is no channel.
std::optional<Channel> ParseChannel(std::string_view name);

}  // namespace game
