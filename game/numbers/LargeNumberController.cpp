#include "game/numbers/LargeNumberController.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/numbers/FloatDecimal.h"

namespace game {
namespace {

constexpr std::size_t kUnits = LargeNumberController::UnitCount;
constexpr std::array<std::string_view, kUnits> kSymbols = {"@", "K", "M", "G", "T", "P",
                                                           "E", "Z", "Y", "B", "N", "D"};
constexpr std::string_view kPlainUnit = "@";
// The short text keeps at most this many characters before the unit symbol.
constexpr std::size_t kShortTextDigits = 5;
constexpr int kTopGroupLimit = 999;

using Groups = std::array<int, kUnits>;

int IndexOfSymbol(std::string_view symbol) {
  const auto found = std::find(kSymbols.begin(), kSymbols.end(), symbol);
  return found == kSymbols.end() ? -1 : static_cast<int>(found - kSymbols.begin());
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::optional<int> ParseInteger(std::string_view text) {
  text = Trim(text);
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Calls visit(piece) for each piece of text between separators; stops at the first false.
template <class Visit>
bool ForEachPiece(std::string_view text, char separator, Visit visit) {
  while (true) {
    const auto cut = text.find(separator);
    if (!visit(text.substr(0, cut))) return false;
    if (cut == std::string_view::npos) return true;
    text.remove_prefix(cut + 1);
  }
}

std::optional<LargeNumber> Invalid(std::string_view text, std::string_view reason) {
  engine::Log::Error("Large number text \"{}\" is invalid: {}", text, reason);
  return std::nullopt;
}

int RandomBelow(int written) { return written > 0 ? engine::Random::Range(0, written) : 0; }

// The float's whole-number text split into groups; every group carries the value's sign, so the
// groups always add up to the rounded value.
Groups FloatGroups(float value) {
  Groups groups{};
  const auto rounded = FloatDecimal::Round(value, 0);
  if (!rounded) {
    if (std::isnan(value)) {
      engine::Log::Error("Large number from a float that is not a number; using 0");
    } else {
      engine::Log::Warning("Large number from {} is past the largest value; using the largest", value);
      groups.fill(value < 0 ? -kTopGroupLimit : kTopGroupLimit);
    }
    return groups;
  }
  const int sign = *rounded < 0 ? -1 : 1;
  auto magnitude = static_cast<unsigned __int128>(*rounded < 0 ? -*rounded : *rounded);
  for (auto& group : groups) {
    if (magnitude == 0) break;
    if ((magnitude >> 64) == 0) {
      auto small = static_cast<std::uint64_t>(magnitude);
      group = sign * static_cast<int>(small % 1000);
      magnitude = small / 1000;
    } else {
      group = sign * static_cast<int>(magnitude % 1000);
      magnitude /= 1000;
    }
  }
  return groups;
}

LargeNumber FromGroups(const Groups& groups) {
  LargeNumber list = LargeNumberController::Create();
  for (std::size_t i = 0; i < kUnits; ++i) list[i].UnitNumber = groups[i];
  return list;
}

// Compares from the top group down; a group one list lacks counts as 0.
template <class GroupOfB>
int CompareGroups(const LargeNumber& a, std::size_t sizeOfB, GroupOfB groupOfB) {
  for (std::size_t i = std::max(a.size(), sizeOfB); i-- > 0;) {
    const int left = i < a.size() ? a[i].UnitNumber : 0;
    const int right = i < sizeOfB ? groupOfB(i) : 0;
    if (left != right) return left > right ? 1 : -1;
  }
  return 0;
}

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

template <class Acc>
int ClampTop(Acc value) {
  return static_cast<int>(std::clamp<Acc>(value, -kTopGroupLimit, kTopGroupLimit));
}

void Saturate(LargeNumber& a, bool negative) {
  for (auto& group : a) group.UnitNumber = negative ? -kTopGroupLimit : kTopGroupLimit;
}

// Carries every group's product (in number) into the groups, reading each product as written with
// one decimal: the whole part's thousands go up a group, its rest and the tenth go down one.
// Acc holds the pending sums: 64 bits for everyday products, 128 for products near 10^36.
template <class Acc>
void CarryProducts(LargeNumber& a) {
  const std::size_t last = a.size() - 1;
  Acc lower = 0;  // pending sum of group k-1
  Acc here = 0;   // pending sum of group k
  for (std::size_t k = 0; k <= last; ++k) {
    const auto tenths = FloatDecimal::Round(a[k].number, 1);
    if (!tenths) return Saturate(a, a[k].number < 0);
    // With tenths = whole x 10 + tenth: thousands = whole / 1000, and rest x 100 is
    // (whole mod 1000) x 1000 + tenth x 100, the part carried down in units of group k-1.
    const auto scaled = static_cast<Acc>(*tenths);
    const Acc thousands = scaled / 10000;
    const Acc rest = scaled % 10000;
    if (k == last && (k == 0 || thousands != 0)) {
      // Past the top group the number saturates; the group below keeps what it has.
      if (k > 0) a[k - 1].UnitNumber = ClampTop(lower);
      a[k].UnitNumber = thousands != 0 ? (scaled < 0 ? -kTopGroupLimit : kTopGroupLimit) : static_cast<int>(rest / 10);
      return;
    }
    if (k == 0) {
      lower = rest / 10;  // the units' tenth is dropped
      here = thousands;
      continue;
    }
    const Acc u = lower + rest * 100;
    here += u / 1000;
    a[k - 1].UnitNumber = static_cast<int>(u % 1000);
    lower = here;
    here = k < last ? thousands : 0;
  }
  a[last].UnitNumber = ClampTop(lower);
}

}  // namespace

const std::map<int, std::string_view>& LargeNumberController::Dic_UnitKeySort() {
  static const auto table = [] {
    std::map<int, std::string_view> byIndex;
    for (std::size_t i = 0; i < kUnits; ++i) byIndex.emplace(static_cast<int>(i), kSymbols[i]);
    return byIndex;
  }();
  return table;
}

const std::map<std::string_view, int>& LargeNumberController::Dic_UnitValueSort() {
  static const auto table = [] {
    std::map<std::string_view, int> bySymbol;
    for (std::size_t i = 0; i < kUnits; ++i) bySymbol.emplace(kSymbols[i], static_cast<int>(i));
    return bySymbol;
  }();
  return table;
}

const std::map<std::string_view, int>& LargeNumberController::Dic_UnitPower() {
  static const auto table = [] {
    std::map<std::string_view, int> powers;
    for (std::size_t i = 0; i < kUnits; ++i) powers.emplace(kSymbols[i], static_cast<int>(3 * i));
    return powers;
  }();
  return table;
}

LargeNumber LargeNumberController::Create() {
  LargeNumber list(kUnits);
  for (std::size_t i = 0; i < kUnits; ++i) list[i].UnitSymbol = kSymbols[i];
  return list;
}

std::optional<LargeNumber> LargeNumberController::ToScientificCountForTemp(std::string_view text, bool random) {
  LargeNumber list = Create();
  std::array<bool, kUnits> seen{};
  std::string_view problem;
  const bool parsed = ForEachPiece(text, '.', [&](std::string_view item) {
    const auto caret = item.find('^');
    const auto value = caret == std::string_view::npos ? std::nullopt : ParseInteger(item.substr(0, caret));
    if (!value) {
      problem = "an item is not an integer, \"^\" and a unit symbol";
      return false;
    }
    const int index = IndexOfSymbol(Trim(item.substr(caret + 1)));
    if (index < 0) return true;  // symbols outside the unit table are skipped
    if (seen[index]) {
      problem = "a unit symbol appears twice";
      return false;
    }
    seen[index] = true;
    list[index].UnitNumber = random ? RandomBelow(*value) : *value;
    return true;
  });
  if (!parsed) return Invalid(text, problem);
  return list;
}

std::optional<LargeNumber> LargeNumberController::ToScientificCountForCache(std::string_view text) {
  LargeNumber list;
  list.reserve(kUnits);
  std::string_view problem;
  const bool parsed = ForEachPiece(text, ',', [&](std::string_view item) {
    const auto value = ParseInteger(item);
    if (!value) {
      problem = "an item is not an integer";
    } else if (list.size() == kUnits) {
      problem = "more than 12 groups";
    } else {
      list.push_back(ScientificCount{kSymbols[list.size()], *value, 0.0f});
      return true;
    }
    return false;
  });
  if (!parsed) return Invalid(text, problem);
  return list;
}

LargeNumber LargeNumberController::ToScientificCountForFloat(float value) { return FromGroups(FloatGroups(value)); }

LargeNumber& LargeNumberController::AddBalance(LargeNumber& a, const LargeNumber& b) {
  if (a.empty()) return a;
  const auto addend = [&b](std::size_t i) -> std::int64_t { return i < b.size() ? b[i].UnitNumber : 0; };
  // The carry is held until the next group is read, so adding a list to itself doubles it.
  std::int64_t carry = 0;
  const std::size_t top = a.size() - 1;
  for (std::size_t i = 0; i < top; ++i) {
    const std::int64_t sum = a[i].UnitNumber + carry + addend(i);
    carry = sum >= 1000 ? sum / 1000 : 0;
    a[i].UnitNumber = ClampToInt(sum - carry * 1000);
  }
  a[top].UnitNumber = ClampToInt(a[top].UnitNumber + carry + addend(top));  // no carry out of the top
  return a;
}

LargeNumber LargeNumberController::Addition(const LargeNumber& a, const LargeNumber& b) {
  LargeNumber sum = a;
  return AddBalance(sum, b);
}

LargeNumber& LargeNumberController::MultiplyBalance(LargeNumber& a, float m) {
  if (std::isnan(m) || m < 0) {
    engine::Log::Error("Large number multiplied by {}; multipliers are not negative, using 0", m);
    m = 0;
  }
  if (a.empty()) return a;
  float largest = 0;
  for (auto group = a.rbegin(); group != a.rend(); ++group) {
    const float product = static_cast<float>(group->UnitNumber) * m;
    group->number = std::isnan(product) ? 0.0f : product;  // 0 x infinity
    group->UnitNumber = 0;
    largest = std::max(largest, std::fabs(group->number));
  }
  if (largest < 1e15f) {
    CarryProducts<std::int64_t>(a);
  } else {
    CarryProducts<__int128>(a);
  }
  return a;
}

LargeNumber LargeNumberController::Multiplication(const LargeNumber& a, float m) {
  LargeNumber product = a;
  return MultiplyBalance(product, m);
}

int LargeNumberController::CompareTheSize(const LargeNumber& a, const LargeNumber& b) {
  return CompareGroups(a, b.size(), [&b](std::size_t i) { return b[i].UnitNumber; });
}

int LargeNumberController::CompareTheSize(const LargeNumber& a, int b) {
  const Groups groups = FloatGroups(static_cast<float>(b));
  return CompareGroups(a, groups.size(), [&groups](std::size_t i) { return groups[i]; });
}

std::string LargeNumberController::ToText(const LargeNumber& list) {
  std::size_t top = list.size();
  while (top > 0 && list[top - 1].UnitNumber <= 0) --top;
  if (top == 0) return "0";
  const std::size_t h = top - 1;
  char buffer[32];
  char* out = std::to_chars(buffer, buffer + sizeof buffer, list[h].UnitNumber).ptr;
  const auto wholeLength = static_cast<std::size_t>(out - buffer);
  // With no room left for a digit after the point (a top group of 4 or more digits) the text
  // shows the top group alone.
  if (h >= 1 && list[h - 1].UnitNumber > 0 && wholeLength + 1 < kShortTextDigits) {
    char digits[16];
    char* digitsEnd = std::to_chars(digits, digits + sizeof digits, list[h - 1].UnitNumber).ptr;
    std::size_t length = static_cast<std::size_t>(digitsEnd - digits);
    const std::size_t padding = length < 3 ? 3 - length : 0;  // written with at least 3 digits
    *out++ = '.';
    std::size_t room = kShortTextDigits - wholeLength - 1;
    char* fraction = out;
    for (std::size_t i = 0; i < padding && room > 0; ++i, --room) *out++ = '0';
    for (std::size_t i = 0; i < length && room > 0; ++i, --room) *out++ = digits[i];
    while (out - fraction > 1 && out[-1] == '0') --out;
  }
  const std::string_view symbol = list[h].UnitSymbol == kPlainUnit ? std::string_view{} : list[h].UnitSymbol;
  std::string text;
  text.reserve(static_cast<std::size_t>(out - buffer) + symbol.size());
  text.append(buffer, out);
  text.append(symbol);
  return text;
}

}  // namespace game
