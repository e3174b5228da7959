/*
 * Builds the whole WAV image, a 44-byte header followed by the samples, in one string and writes
 * it in a single call, so the sizes go in up front and nothing is patched afterwards.
 */
#include "tools/soundgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace soundgen {
namespace {

// Emits the lowest byte first, as RIFF requires, whatever the host's byte order: 44100 in 4 bytes
// becomes 44 AC 00 00.
void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void WriteWav(const std::filesystem::path& file, const Samples& samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string bytes;
  bytes.reserve(44 + dataBytes);
  bytes += "RIFF";
  // The RIFF size excludes its own first 8 bytes, hence 44 - 8 = 36.
  Put(bytes, 36 + dataBytes, 4);
  bytes += "WAVEfmt ";
  Put(bytes, 16, 4);          // format chunk size
  Put(bytes, 1, 2);           // PCM
  Put(bytes, 1, 2);           // mono
  Put(bytes, kRate, 4);
  Put(bytes, kRate * 2, 4);   // bytes per second
  Put(bytes, 2, 2);           // bytes per frame
  Put(bytes, 16, 2);          // bits per sample
  bytes += "data";
  Put(bytes, dataBytes, 4);
  for (float sample : samples) {
    const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    Put(bytes, static_cast<std::uint16_t>(value), 2);
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream failed too, so it is caught here.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace soundgen
