/*
 * Splits a row once into views of the caller's text, which must therefore outlive the row.
 */
#include "game/startup/TableRow.h"

#include "game/startup/TableText.h"

namespace game {

TableRow::TableRow(std::string_view text) : fields_(TableText::SplitFields(text)) {}

std::string_view TableRow::Field(std::size_t index) const {
  return index < fields_.size() ? fields_[index] : std::string_view{};
}

}  // namespace game
