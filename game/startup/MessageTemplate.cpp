#include "game/startup/MessageTemplate.h"

namespace game {

MessageTemplate MessageTemplate::FromRow(const TableRow& fields) {
  MessageTemplate row;
  row.key = fields.Key();
  std::string_view keys = fields.Field(1);
  while (true) {
    const auto cut = keys.find(',');
    const std::string_view piece = keys.substr(0, cut);
    if (!piece.empty()) row.textList.push_back(StringTemplate::Tem(piece));
    if (cut == std::string_view::npos) break;
    keys.remove_prefix(cut + 1);
  }
  if (!row.textList.empty()) row.text = row.textList.front();
  return row;
}

std::vector<std::pair<std::string, std::string>> MessageTemplate::Describe() const {
  std::string texts;
  for (const auto& entry : textList) {
    if (!texts.empty()) texts += " | ";
    texts += entry ? entry->key + "=" + entry->text : std::string("(missing)");
  }
  return {{"key", key}, {"textList", texts}};
}

}  // namespace game
