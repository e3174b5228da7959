// curio-icongen: draws the interface sprites into the atlases "UI/Game", "UI/Icon" and
// "UI/Parking" (a PNG and an .atlas.json each) in the folder given on the command line.
#include "tools/icongen/Sheets.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: curio-icongen <output folder>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "curio-icongen: cannot create %s: %s\n", folder.string().c_str(), error.message().c_str());
    return 1;
  }
  const bool ok = icongen::BuildGameAtlas().Write(folder) && icongen::BuildIconAtlas().Write(folder) &&
                  icongen::BuildParkingAtlas().Write(folder);
  return ok ? 0 : 1;
}
