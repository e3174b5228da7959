#pragma once

#include "engine/core/Asset.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

/// Loads content by resource path: the path as the game writes it, without extension, below one
/// of the content folders ("Tables/AwardTemplate", "UI/Prefabs/HomePanel"). Each asset type has a
/// loader for its file extensions; loads are cached until nothing uses them. A path may name an
/// entry inside a file after a colon ("UI/Game:btn_start", a sprite of an atlas): the file is
/// found by the part before it, and the loader receives the whole path.
class Resources {
 public:
  /// Reads a file into an asset of one type; returns nullptr (after logging why) when it cannot.
  using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, const std::string& path)>;

  /// The content folders searched, in order.
  static const std::vector<std::filesystem::path>& roots();
  /// Replaces the content folders with one.
  static void SetRoot(const std::filesystem::path& folder);
  /// Adds a content folder searched after the others (generated content in the build tree).
  static void AddRoot(const std::filesystem::path& folder);
  /// Adds a content folder searched before the others, whose files shadow theirs (a test's own
  /// content in place of the shipped).
  static void PrependRoot(const std::filesystem::path& folder);
  /// The shipped content folder: assets/ next to the executable, else the source tree's.
  static std::filesystem::path DefaultRoot();
  /// The folder of content generated at build time (sounds, icon atlases):
  /// assets-generated/ next to the executable, else in the build tree.
  static std::filesystem::path GeneratedRoot();
  /// Searches the shipped and the generated content, as the game does.
  static void UseDefaultRoots();

  /// Registers the loader of asset type T for files with these extensions (".json").
  template <class T>
  static void RegisterLoader(std::vector<std::string> extensions, Loader loader) {
    RegisterLoader(typeid(T), std::move(extensions), std::move(loader));
  }
  static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);

  /// The asset of type T at a resource path, or nullptr (with one warning naming the path).
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    return std::dynamic_pointer_cast<T>(Load(path, typeid(T)));
  }
  static std::shared_ptr<Asset> Load(const std::string& path, std::type_index type);
  /// The file a resource path of type T resolves to, if any.
  static std::optional<std::filesystem::path> Locate(const std::string& path, std::type_index type);
  /// Resource paths of every file below a folder with an extension of type T's loader.
  static std::vector<std::string> List(const std::string& folder, std::type_index type);

  /// The asset type whose loader reads a file (by its longest matching extension), with the
  /// file's resource path; nullopt for files no loader reads.
  static std::optional<std::pair<std::type_index, std::string>> TypeOfFile(const std::filesystem::path& relative);

  /// Drops cached assets that nothing else holds.
  static void UnloadUnusedAssets();
  /// Drops the whole cache (content changed on disk).
  static void ClearCache();
};

}  // namespace engine
