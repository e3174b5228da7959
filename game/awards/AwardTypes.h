#pragma once

namespace game {

/// Registers the result and reward panels, and the treasure animators' state hooks
/// ("AwardStart", "AwardCreat", "AwardRandom").
void RegisterAwardTypes();

}  // namespace game
