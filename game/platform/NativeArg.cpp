/*
 * Answers the questions about an argument that depend on which alternative its variant holds: the
 * null test looks at the string slot alone, and the readable form comes from visiting the variant
 * with one overload for each alternative.
 */
#include "game/platform/NativeArg.h"

#include <fmt/format.h>

namespace game {

bool NativeArg::IsNull() const {
  const auto* text = std::get_if<std::optional<std::string>>(&value_);
  return text != nullptr && !text->has_value();
}

std::string NativeArg::Describe() const {
  struct Describer {
    std::string operator()(const std::optional<std::string>& text) const {
      return text ? fmt::format("\"{}\"", *text) : std::string("null");
    }
    std::string operator()(bool flag) const { return flag ? "true" : "false"; }
    std::string operator()(int number) const { return std::to_string(number); }
    std::string operator()(std::int64_t number) const { return std::to_string(number) + "L"; }
    std::string operator()(float number) const { return fmt::format("{}f", number); }
  };
  return std::visit(Describer{}, value_);
}

}  // namespace game
