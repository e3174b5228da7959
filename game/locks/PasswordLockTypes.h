#pragma once

namespace game {

/// Registers the combination lock and its wheel widget that content names.
void RegisterPasswordLockTypes();

}  // namespace game
