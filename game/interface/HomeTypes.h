#pragma once

namespace game {

/// Registers the home panel and its settings buttons for content.
void RegisterHomeTypes();

}  // namespace game
