/*
 * Maps a resource path and an asset type to a file, loads it and shares the result. Load checks
 * the cache first, then Locate tries the type's extensions under each root, and the registered
 * loader makes the asset. Roots, loaders, cache and reported misses live in one State behind S(),
 * with no locking. Changing the roots also clears the cache, because the same path may then lead
 * to another file.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"
#include "engine/resources/TextAsset.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace engine {
namespace {

struct LoaderEntry {
  std::vector<std::string> extensions;
  Resources::Loader load;
  int order = 0;  ///< Registration order: of two loaders for one extension, the first owns the file.
};

struct State {
  std::vector<std::filesystem::path> roots;
  std::map<std::type_index, LoaderEntry> loaders;
  // Keyed by the whole path, entry name included, and the type, so two entries of one file, or one
  // path loaded as two types, are separate assets.
  std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> cache;
  std::set<std::pair<std::string, std::type_index>> reportedMissing;
};

std::shared_ptr<Asset> LoadText(const std::filesystem::path& file, const std::string&) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("cannot read {}", file.string());
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return std::make_shared<TextAsset>(text.str());
}

// Built on the first call, so loaders can be registered at any point of startup. The text loader
// is put in here and keeps order 0, ahead of those registered later.
State& S() {
  static State state = [] {
    State s;
    s.loaders[typeid(TextAsset)] = {{".txt", ".json", ".md"}, LoadText};
    return s;
  }();
  return state;
}

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  // This link exists on Linux; where it cannot be read, the current folder stands in.
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : self.parent_path();
}

}  // namespace

const std::vector<std::filesystem::path>& Resources::roots() {
  // An empty list means no roots were chosen yet, so the defaults are worked out on first use.
  if (S().roots.empty()) S().roots = {DefaultRoot(), GeneratedRoot()};
  return S().roots;
}

void Resources::SetRoot(const std::filesystem::path& folder) {
  S().roots = {folder};
  ClearCache();
}

void Resources::AddRoot(const std::filesystem::path& folder) {
  // Fills in the defaults first. Pushing onto an empty list would make it look chosen, and the
  // default folders would then be left out.
  roots();
  S().roots.push_back(folder);
  ClearCache();
}

namespace {

// The build tree holding the executable: the folder with CMakeCache.txt, found going up.
std::optional<std::filesystem::path> BuildTree() {
  std::filesystem::path folder = ExecutableFolder();
  // Looks at the executable's folder and up to four above it. The count also ends the walk at the
  // filesystem root, whose parent is itself and so is not empty.
  for (int up = 0; up < 5 && !folder.empty(); ++up) {
    if (std::filesystem::exists(folder / "CMakeCache.txt")) return folder;
    folder = folder.parent_path();
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> SourceTree(const std::filesystem::path& buildTree) {
  std::ifstream cache(buildTree / "CMakeCache.txt");
  const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
  for (std::string line; std::getline(cache, line);) {
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test. "CMAKE_HOME_DIRECTORY:INTERNAL=/src/game" gives "/src/game".
    if (line.rfind(key, 0) == 0) return std::filesystem::path(line.substr(key.size()));
  }
  return std::nullopt;
}

}  // namespace

void Resources::PrependRoot(const std::filesystem::path& folder) {
  roots();
  S().roots.insert(S().roots.begin(), folder);
  ClearCache();
}

std::filesystem::path Resources::DefaultRoot() {
  const auto installed = ExecutableFolder() / "assets";
  if (std::filesystem::is_directory(installed)) return installed;
  if (auto build = BuildTree()) {
    if (auto source = SourceTree(*build)) return *source / "assets";
  }
  return std::filesystem::current_path() / "assets";
}

std::filesystem::path Resources::GeneratedRoot() {
  const auto installed = ExecutableFolder() / "assets-generated";
  if (std::filesystem::is_directory(installed)) return installed;
  if (auto build = BuildTree()) return *build / "assets-generated";
  // Returned even though it does not exist; Locate and List simply find nothing below it.
  return installed;
}

void Resources::UseDefaultRoots() {
  S().roots = {DefaultRoot(), GeneratedRoot()};
  ClearCache();
}

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader) {
  State& s = S();
  const auto known = s.loaders.find(type);
  // Registering a type again replaces its loader but keeps its place. A new type takes the current
  // count, so with only the text loader present it gets 1.
  const int order = known != s.loaders.end() ? known->second.order : static_cast<int>(s.loaders.size());
  s.loaders[type] = {std::move(extensions), std::move(loader), order};
}

std::optional<std::filesystem::path> Resources::Locate(const std::string& path, std::type_index type) {
  auto loader = S().loaders.find(type);
  // Any ".." is refused, even inside a name such as "a..b", so a path cannot climb out of its
  // root.
  if (loader == S().loaders.end() || path.empty() || path.find("..") != std::string::npos) return std::nullopt;
  // "UI/Game:btn_start" names an entry inside the file "UI/Game"; the loader reads the entry.
  const std::string filePath = path.substr(0, path.find(':'));
  // Roots form the outer loop: a file in an earlier root wins over one in a later root, whichever
  // extension each has.
  for (const auto& root : roots()) {
    for (const std::string& extension : loader->second.extensions) {
      std::filesystem::path file = root / (filePath + extension);
      if (std::filesystem::is_regular_file(file)) return file;
    }
  }
  return std::nullopt;
}

std::shared_ptr<Asset> Resources::Load(const std::string& path, std::type_index type) {
  State& s = S();
  const auto key = std::make_pair(path, type);
  if (auto cached = s.cache.find(key); cached != s.cache.end()) return cached->second;
  auto loader = s.loaders.find(type);
  if (loader == s.loaders.end()) {
    Log::Error("no loader for the asset type of '{}'", path);
    return nullptr;
  }
  const auto file = Locate(path, type);
  if (!file) {
    // insert reports true only for a new key, so a path asked for every frame warns once until
    // ClearCache.
    if (s.reportedMissing.insert(key).second) Log::Warning("missing resource '{}'", path);
    return nullptr;
  }
  std::shared_ptr<Asset> asset = loader->second.load(*file, path);
  // Failures are not cached: the next Load of this path runs the loader again.
  if (!asset) return nullptr;
  asset->SetPath(path);
  s.cache[key] = asset;
  return asset;
}

std::vector<std::string> Resources::List(const std::string& folder, std::type_index type) {
  std::set<std::string> found;
  auto loader = S().loaders.find(type);
  if (loader == S().loaders.end()) return {};
  for (const auto& root : roots()) {
    const auto base = root / folder;
    std::error_code error;
    if (!std::filesystem::is_directory(base, error)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(base, error)) {
      if (!entry.is_regular_file()) continue;
      // Relative to the root, not to the listed folder, so each result can be passed straight to
      // Load. The set sorts the results and merges files present in several roots.
      const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
      for (const std::string& wanted : loader->second.extensions) {
        if (relative.size() > wanted.size() && relative.ends_with(wanted)) {
          found.insert(relative.substr(0, relative.size() - wanted.size()));
          break;
        }
      }
    }
  }
  return {found.begin(), found.end()};
}

std::optional<std::pair<std::type_index, std::string>> Resources::TypeOfFile(const std::filesystem::path& relative) {
  const std::string name = relative.generic_string();
  std::optional<std::pair<std::type_index, std::string>> best;
  std::size_t bestLength = 0;
  int bestOrder = 0;
  for (const auto& [type, entry] : S().loaders) {
    for (const std::string& extension : entry.extensions) {
      if (name.size() <= extension.size() || !name.ends_with(extension)) continue;
      // For "UI/Home.prefab.json", ".prefab.json" (12 characters) beats ".json" (5), giving a
      // Prefab at "UI/Home". Equal lengths go to the loader registered first, not to the map's
      // order of types.
      const bool better = extension.size() > bestLength || (extension.size() == bestLength && entry.order < bestOrder);
      if (!best || better) {
        best.emplace(type, name.substr(0, name.size() - extension.size()));
        bestLength = extension.size();
        bestOrder = entry.order;
      }
    }
  }
  return best;
}

void Resources::UnloadUnusedAssets() {
  // A count of 1 means only the cache holds the asset. One held by another cached asset may stay
  // until a later call, after its holder is gone.
  std::erase_if(S().cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void Resources::ClearCache() {
  // Assets still held elsewhere live on, but the next Load of their path makes a new object.
  // Forgetting the misses lets them warn again.
  S().cache.clear();
  S().reportedMissing.clear();
}

}  // namespace engine
