#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"

namespace game::testing {

/// Writes silent mono 16-bit WAV clips of known lengths under a content folder and adds the folder
/// to the resource roots, so that the sound table's clip paths load with lengths the tests know.
class SoundTestContent {
 public:
  /// Sample rate of the written clips.
  static constexpr int kRate = 8000;

  explicit SoundTestContent(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
  }

  /// Writes the clip at a resource path ("Sounds/Correct") lasting seconds.
  void WriteClip(const std::string& path, double seconds) const {
    const std::filesystem::path file = folder_ / (path + ".wav");
    std::filesystem::create_directories(file.parent_path());
    const auto frames = static_cast<std::uint32_t>(seconds * kRate);
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    const std::vector<char> silence(dataBytes, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
  }

  /// Makes the written clips loadable: searched first, then the shipped content (the tables).
  void Mount() const {
    engine::Resources::SetRoot(folder_);
    engine::Resources::AddRoot(engine::Resources::DefaultRoot());
    engine::Resources::ClearCache();
  }

 private:
  static void Put16(std::ofstream& out, std::uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
  }
  static void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xffff));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
  }

  std::filesystem::path folder_;
};

}  // namespace game::testing
