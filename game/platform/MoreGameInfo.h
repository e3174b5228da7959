#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Fields;
}

namespace game {

/// One promoted game of the cross-promotion manifest, with what this run learnt about its GIF.
struct MoreGameInfo {
  /// The promoted game's application id.
  std::string bundleID;
  /// The name on the card and in the analytics reports.
  std::string name;
  /// The card's title line.
  std::string title;
  /// The label of the card's button.
  std::string buttonText;
  /// The GIF's full address.
  std::string gif;
  /// The name the GIF is cached under.
  std::string gifFileName;
  /// The MD5 of the GIF file as 32 upper-case hexadecimal digits.
  std::string gifHash;
  /// The page opened when the card is tapped.
  std::string url;
  /// The weight in the random pick.
  int priority = 0;

  /// The cached GIF is present and valid.
  bool Completed = false;

  /// The manifest's keys (Completed is not one of them).
  static void DeclareFields(engine::Fields& f);

  /// The cached GIF's path inside folder; nullopt when gifFileName is not a bare file name
  /// (empty, ".", "..", or holding a separator), so that the entry is never cached.
  std::optional<std::filesystem::path> LocalPath(const std::filesystem::path& folder) const;
  /// True for a name that stays a file directly inside its folder.
  static bool IsBareFileName(const std::string& name);
};

}  // namespace game
