#pragma once

#include "tools/soundgen/Rng.h"
#include "tools/soundgen/Synth.h"

#include <optional>
#include <string_view>

namespace soundgen {

/// The finished sound of a key of the sound table (normalised, faded), or nothing for an
/// unknown key.
std::optional<Samples> RenderSound(std::string_view key, Rng& rng);

}  // namespace soundgen
