#pragma once

namespace app {

/// The resource path of the remote-settings defaults that ship with the content.
inline constexpr const char* kShippedRemoteSettings = "Settings/remote-settings";

}  // namespace app
