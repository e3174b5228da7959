// curio-soundgen: synthesises every sound of the sound table into WAV files at build time.
//
//   curio-soundgen --table SoundTemplate.txt --out <folder> --seed N
//
// Each row's clip path "Sounds/<Key>" becomes <folder>/Sounds/<Key>.wav. The same seed always
// gives the same bytes.

#include "tools/soundgen/Recipes.h"
#include "tools/soundgen/SoundTable.h"
#include "tools/soundgen/WavFile.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

struct Options {
  std::string table;
  std::string out;
  // Optional, so that a seed of 0 differs from no seed given.
  std::optional<std::uint64_t> seed;
};

// Takes name and value pairs in any order; a repeated option keeps its last value, and an unknown
// name fails at once.
bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--table") options.table = argv[i + 1];
    else if (name == "--out") options.out = argv[i + 1];
    else if (name == "--seed") options.seed = std::strtoull(argv[i + 1], nullptr, 10);
    else return false;
  }
  // argc counts the program name, so complete pairs make it odd: three pairs give 7, while a
  // trailing name without a value gives 8 and is refused.
  return argc % 2 == 1 && !options.table.empty() && !options.out.empty() && options.seed;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first failing row ends the run by exception; files written for earlier rows stay on disk.
void Generate(const Options& options) {
  for (const soundgen::SoundRow& row : soundgen::ParseSoundTable(ReadFile(options.table))) {
    // Each row gets its own generator from the seed and its key, so numbers drawn for one sound do
    // not shift those of the next.
    soundgen::Rng rng = soundgen::Rng::ForKey(*options.seed, row.key);
    const auto samples = soundgen::RenderSound(row.key, rng);
    if (!samples) throw std::runtime_error(options.table + ": no sound is made for the key '" + row.key + "'");
    const std::filesystem::path file = std::filesystem::path(options.out) / (row.clipPath + ".wav");
    // Opening an output stream does not create folders, so they must exist before WriteWav; ones
    // already there are no error.
    std::filesystem::create_directories(file.parent_path());
    soundgen::WriteWav(file, *samples);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: curio-soundgen --table SoundTemplate.txt --out <folder> --seed N\n");
    // Exit code 2 means a bad command line, 1 a failed generation.
    return 2;
  }
  try {
    Generate(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "curio-soundgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
