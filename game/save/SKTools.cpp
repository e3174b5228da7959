#include "game/save/SKTools.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Clock.h"

namespace game {

double SKTools::GetCurrentTime() {
  // The clock gives local time in whole seconds and UTC with a fraction; read both within one
  // second so the fraction belongs to the same instant.
  while (true) {
    const double before = engine::Clock::Now();
    const std::int64_t local = engine::Clock::SecondsSince1970Local();
    const double after = engine::Clock::Now();
    if (std::floor(before) == std::floor(after)) return static_cast<double>(local) + (before - std::floor(before));
  }
}

}  // namespace game
