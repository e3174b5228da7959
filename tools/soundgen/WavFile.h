#pragma once

#include "tools/soundgen/Synth.h"

#include <filesystem>

namespace soundgen {

/// Writes samples as a 16-bit PCM mono WAV file at kRate; throws std::runtime_error naming the
/// file when it cannot. Samples beyond [-1, 1] are clamped.
void WriteWav(const std::filesystem::path& file, const Samples& samples);

}  // namespace soundgen
