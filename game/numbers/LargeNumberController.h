#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/numbers/ScientificCount.h"

namespace game {

/// A large number: base-1000 groups, least significant first; its value is the sum of
/// UnitNumber[i] x 1000^i. Held and passed by reference wherever the number is shared.
using LargeNumber = std::vector<ScientificCount>;

/// Parses, converts, adds, multiplies, compares and writes large numbers (prices, gold, earnings).
class LargeNumberController {
 public:
  /// Groups in every list this class makes, one per unit of the unit table.
  static constexpr int UnitCount = 12;

  /// Unit table: index -> symbol ("@" for plain units, then "K", "M", ... "D").
  static const std::map<int, std::string_view>& Dic_UnitKeySort();
  /// Unit table: symbol -> index.
  static const std::map<std::string_view, int>& Dic_UnitValueSort();
  /// Unit table: symbol -> power of ten.
  static const std::map<std::string_view, int>& Dic_UnitPower();

  /// A new list of 12 groups, all 0.
  static LargeNumber Create();
  /// Parses the table form ("5^K.300^@"); with random, each group present becomes a uniform draw
  /// in [0, written); none when the text is invalid.
  static std::optional<LargeNumber> ToScientificCountForTemp(std::string_view text, bool random);
  /// Parses the saved form ("50,0,0,...", least significant first, at most 12 items); none when
  /// the text is invalid.
  static std::optional<LargeNumber> ToScientificCountForCache(std::string_view text);
  /// Converts a float as its single-precision text reads (7 significant digits, whole number).
  static LargeNumber ToScientificCountForFloat(float value);

  /// Adds b into a in place, carrying between groups; returns a.
  static LargeNumber& AddBalance(LargeNumber& a, const LargeNumber& b);
  /// A new list holding a + b.
  static LargeNumber Addition(const LargeNumber& a, const LargeNumber& b);
  /// Multiplies a by m in place with single-precision group products; returns a.
  static LargeNumber& MultiplyBalance(LargeNumber& a, float m);
  /// A new list holding a x m.
  static LargeNumber Multiplication(const LargeNumber& a, float m);

  /// 1 if a > b, -1 if a < b, 0 if equal.
  static int CompareTheSize(const LargeNumber& a, const LargeNumber& b);
  /// Compares a with ToScientificCountForFloat(b).
  static int CompareTheSize(const LargeNumber& a, int b);

  /// Short display text: the top group and up to a few digits of the next, then the unit symbol.
  static std::string ToText(const LargeNumber& list);
  /// Sets the widget's text (through SetText or its text field) to ToText(list) and returns it.
  template <class TextWidget>
  static std::string ScientificCountToText(TextWidget& widget, const LargeNumber& list);
};

template <class TextWidget>
std::string LargeNumberController::ScientificCountToText(TextWidget& widget, const LargeNumber& list) {
  std::string text = ToText(list);
  if constexpr (requires { widget.SetText(text); }) {
    widget.SetText(text);
  } else {
    widget.text = text;
  }
  return text;
}

}  // namespace game
