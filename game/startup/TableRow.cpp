#include "game/startup/TableRow.h"

#include "game/startup/TableText.h"

namespace game {

TableRow::TableRow(std::string_view text) : fields_(TableText::SplitFields(text)) {}

std::string_view TableRow::Field(std::size_t index) const {
  return index < fields_.size() ? fields_[index] : std::string_view{};
}

int TableRow::Int(std::size_t index) const { return TableText::ParseInt(Field(index)).value_or(0); }

float TableRow::Float(std::size_t index) const { return TableText::ParseFloat(Field(index)).value_or(0.0f); }

bool TableRow::Bool(std::size_t index) const { return TableText::ParseBool(Field(index)).value_or(false); }

}  // namespace game
