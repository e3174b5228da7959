/*
 * Turns a failure reason, a save file path and an optional detail into the message that the
 * exception carries as its what() text.
 */
#include "engine/services/PrefsError.h"

#include <fmt/format.h>

namespace engine {
namespace {

std::string Describe(PrefsError::Reason reason, const std::filesystem::path& path,
                     const std::string& detail) {
  const std::string file = path.string();
  std::string text;
  // A Reason added without a case here would leave text empty, and the message would then hold
  // only the detail.
  switch (reason) {
    case PrefsError::Reason::InUse:
      text = fmt::format("the save file {} is in use by another running instance of the game", file);
      break;
    case PrefsError::Reason::Damaged:
      text = fmt::format("the save file {} is damaged or is not a save file; it was left unchanged",
                         file);
      break;
    case PrefsError::Reason::Inaccessible:
      text = fmt::format("the save file {} cannot be opened", file);
      break;
    case PrefsError::Reason::SaveFailed:
      text = fmt::format("saving to {} failed; the unsaved changes are kept in memory", file);
      break;
    case PrefsError::Reason::DiskFull:
      text = fmt::format("saving to {} failed: the disk is full; the unsaved changes are kept in memory", file);
      break;
  }
  if (!detail.empty()) text += fmt::format(" ({})", detail);
  return text;
}

}  // namespace

// The base class is initialised first, so Describe reads path before it is moved into path_;
// moving it earlier could leave the message without a file name.
PrefsError::PrefsError(Reason reason, std::filesystem::path path, const std::string& detail)
    : std::runtime_error(Describe(reason, path, detail)), reason_(reason), path_(std::move(path)) {}

}  // namespace engine
