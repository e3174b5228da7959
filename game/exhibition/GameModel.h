#pragma once

namespace game {

/// The kind of safe a level brings.
enum class GameModel { Common = 0, Boss = 1, GoldBox = 2 };

}  // namespace game
