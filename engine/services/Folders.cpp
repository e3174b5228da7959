/*
 * Works out the per-user folders from an optional configured folder, or else from the XDG
 * variables and the home folder. The Location methods only compute a path, while Data, Config and
 * Cache pass theirs through Ensure. The configured folder is shared state, so Configure has to run
 * before the first lookup it should affect.
 */
#include "engine/services/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

constexpr const char* kAppFolder = "curio-vault";

std::optional<std::filesystem::path>& ConfiguredDataDir() {
  static std::optional<std::filesystem::path> dataDir;
  return dataDir;
}

// An empty HOME counts as unset, and the user's password entry is asked next.
std::filesystem::path HomeDir() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  throw std::runtime_error("cannot find the home folder: HOME is not set and the user has no entry");
}

// The XDG rules: a variable that is unset, empty or relative is ignored in favour of the default.
std::filesystem::path XdgBase(const char* variable, const char* homeRelativeDefault) {
  const char* value = std::getenv(variable);
  if (value != nullptr && *value != '\0') {
    std::filesystem::path base(value);
    if (base.is_absolute()) return base;
  }
  return HomeDir() / homeRelativeDefault;
}

std::filesystem::path Ensure(const std::filesystem::path& folder) {
  // A folder that already exists is no error here; a failure throws.
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace

void Folders::Configure(std::optional<std::filesystem::path> dataDir) {
  // Made absolute now, so a later change of working directory does not move the folders.
  if (dataDir) dataDir = std::filesystem::absolute(*dataDir);
  ConfiguredDataDir() = std::move(dataDir);
}

std::filesystem::path Folders::Data() { return Ensure(DataLocation()); }

std::filesystem::path Folders::DataLocation() {
  // The configured folder is used as it is, without kAppFolder appended.
  if (const auto& dataDir = ConfiguredDataDir()) return *dataDir;
  return XdgBase("XDG_DATA_HOME", ".local/share") / kAppFolder;
}

std::filesystem::path Folders::ConfigLocation() {
  if (const auto& dataDir = ConfiguredDataDir()) return *dataDir;
  return XdgBase("XDG_CONFIG_HOME", ".config") / kAppFolder;
}

std::filesystem::path Folders::Cache() {
  if (const auto& dataDir = ConfiguredDataDir()) return Ensure(*dataDir / "cache");
  return Ensure(XdgBase("XDG_CACHE_HOME", ".cache") / kAppFolder);
}

std::filesystem::path Folders::Config() { return Ensure(ConfigLocation()); }

}  // namespace engine
