#pragma once

namespace game {

/// Registers the collection and guide panels' component classes that content names, and
/// installs the collection panel as the one the home panel opens.
void RegisterCollectionTypes();

}  // namespace game
