#pragma once

namespace game {

/// Registers the touch widgets, HUD anchors, fill bar, button feedback and safe-area fit that
/// content names.
void RegisterWidgetTypes();

}  // namespace game
