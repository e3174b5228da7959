/*
 * Finds the settings record's JSON file and swaps its layout list for that of a record in memory.
 * The file is parsed whole, one member is exchanged, and the result goes to a neighbour ending in
 * ".new", which is then renamed over the original. A failed read or write returns its reason
 * before the rename, so the original stays as it was.
 */
#include "game/dev/GameSettingFile.h"

#include "game/startup/GameSetting.h"

#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <system_error>

namespace game {
namespace {

using OrderedJson = nlohmann::ordered_json;

constexpr const char* kLayouts = "lis_LayoutGroupData";

std::optional<OrderedJson> ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, malformed text comes back as a discarded value; the ordered type keeps
  // the members in file order for the later dump.
  OrderedJson json = OrderedJson::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  return json;
}

}  // namespace

std::filesystem::path GameSettingFile::Shipped() {
  const std::string path(GameSetting::ResourcePath);
  const auto located = engine::Resources::Locate(path, typeid(engine::TextAsset));
  return located ? *located : engine::Resources::DefaultRoot() / (path + ".json");
}

std::optional<std::string> GameSettingFile::WriteLayouts(const std::filesystem::path& file, const GameSetting& record) {
  std::optional<OrderedJson> json = ReadJson(file);
  if (!json) return fmt::format("{} cannot be read as a JSON object", file.string());
  (*json)[kLayouts] = OrderedJson::parse(record.ToJson())[kLayouts];
  std::filesystem::path written = file;
  written += ".new";
  {
    std::ofstream out(written, std::ios::trunc);
    out << json->dump(2) << '\n';
    // Flushing brings a failed write to light before the rename, and the block's end closes the
    // stream.
    if (!out.flush()) return fmt::format("{} cannot be written", written.string());
  }
  std::error_code error;
  std::filesystem::rename(written, file, error);
  if (error) return fmt::format("{} cannot be replaced: {}", file.string(), error.message());
  return std::nullopt;
}

}  // namespace game
