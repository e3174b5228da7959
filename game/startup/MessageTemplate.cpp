/*
 * Turns a message row into its texts: the plain columns are read first, then the comma list in
 * textKeys is resolved key by key through StringTemplate.
 */
#include "game/startup/MessageTemplate.h"

#include "engine/core/Fields.h"

namespace game {

void MessageTemplate::DeclareFields(engine::Fields& f) {
  f.Add("key", &MessageTemplate::key).Add("textKeys", &MessageTemplate::textKeys);
}

MessageTemplate MessageTemplate::FromRow(const TableRow& cells, std::string_view file,
                                         std::vector<std::string>& problems) {
  MessageTemplate row = DataTable::FromRow(cells, file, problems);
  std::string_view keys = row.textKeys;
  while (true) {
    const auto cut = keys.find(',');
    const std::string_view piece = keys.substr(0, cut);
    // Empty pieces are skipped, so "a,,b" gives two entries, but a key with no row still takes a
    // place.
    if (!piece.empty()) row.textList.push_back(StringTemplate::Tem(piece));
    if (cut == std::string_view::npos) break;
    keys.remove_prefix(cut + 1);
  }
  // The first entry may itself be empty, so text can be null while later entries are found.
  if (!row.textList.empty()) row.text = row.textList.front();
  return row;
}

std::vector<std::pair<std::string, std::string>> MessageTemplate::Describe() const {
  std::string texts;
  for (const auto& entry : textList) {
    if (!texts.empty()) texts += " | ";
    texts += entry ? entry->key + "=" + entry->text : std::string("(missing)");
  }
  std::vector<std::pair<std::string, std::string>> described = DataTable::Describe();
  described.emplace_back("textList", std::move(texts));
  return described;
}

}  // namespace game
