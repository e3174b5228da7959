#pragma once

namespace app {

/// Registers every component class and asset loader of the engine and the game, as the
/// executables need before they load content.
void RegisterAllTypes();

}  // namespace app
