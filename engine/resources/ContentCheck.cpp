/*
 * Loads content files one at a time, each from an empty cache, and gathers what goes wrong with
 * them. Run walks the resource roots and lets Resources map each file to a type and a path.
 * Capture then runs CheckFile while a log sink listens, so problems that are only logged count
 * alongside those that the prefab and scene checks hand back. Files that map to no type, or to
 * plain text, are skipped and not counted.
 */
#include "engine/resources/ContentCheck.h"

#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneFile.h"
#include "engine/resources/TextAsset.h"

#include <filesystem>
#include <set>

namespace engine {
namespace {

// Every warning and error logged while one file loads counts as one of its problems.
std::vector<std::string> Capture(const std::function<void(std::vector<std::string>&)>& check) {
  std::vector<std::string> problems;
  const int sink = Log::AddSink([&](LogLevel level, const std::string& line) {
    if (level != LogLevel::Info) problems.push_back(line);
  });
  std::vector<std::string> reported;
  check(reported);
  // The sink lambda holds problems by reference, so it must be gone before this function returns.
  Log::RemoveSink(sink);
  // Builders both return and log their problems; keep each line once.
  std::set<std::string> seen(problems.begin(), problems.end());
  for (const std::string& line : reported) {
    if (seen.insert(line).second) problems.push_back(line);
  }
  return problems;
}

void CheckFile(std::type_index type, const std::string& path, std::vector<std::string>& problems) {
  auto asset = Resources::Load(path, type);
  if (!asset) {
    if (problems.empty()) problems.push_back("cannot load '" + path + "'");
    return;
  }
  if (auto prefab = std::dynamic_pointer_cast<Prefab>(asset)) prefab->Check(problems);
  if (auto scene = std::dynamic_pointer_cast<SceneFile>(asset)) scene->Check(problems);
}

}  // namespace

ContentCheckResult ContentCheck::Run() {
  ContentCheckResult result;
  std::set<std::pair<std::type_index, std::string>> done;
  for (const auto& root : Resources::roots()) {
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
      if (!entry.is_regular_file()) continue;
      auto kind = Resources::TypeOfFile(std::filesystem::relative(entry.path(), root));
      // The insertion comes last, so skipped files never enter the set. A type and path pair met
      // again under a later root is neither counted nor loaded twice.
      if (!kind || kind->first == std::type_index(typeid(TextAsset)) || !done.insert(*kind).second) continue;
      ++result.files;
      Resources::ClearCache();
      auto problems = Capture([&](std::vector<std::string>& reported) { CheckFile(kind->first, kind->second, reported); });
      result.problems.insert(result.problems.end(), problems.begin(), problems.end());
    }
  }
  Resources::ClearCache();
  return result;
}

}  // namespace engine
