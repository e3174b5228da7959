/*
 * Checks parsing, arithmetic, comparison and text output of numbers kept as lists of base-1000
 * groups, lowest group first. Small helpers turn plain value lists into numbers and back, so a
 * case can write 5300 as {300, 5}. The written cases pin carries, saturation and seven-digit
 * rounding, while two random tests compare against exact 128-bit integers. Lists read from the
 * table form have twelve groups but the saved form keeps its own length, and several tests mix the
 * two. The fixture collects log reports, so a test can tell quietly accepted input from reported
 * input.
 */
#include "game/numbers/LargeNumberController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {
namespace {

using LNC = LargeNumberController;
using Values = std::vector<int>;

// A 12-group list whose lowest groups are the given values.
LargeNumber Number(const Values& lowestFirst) {
  // Groups beyond the given values keep the zero from Create. The values index straight into the
  // twelve groups, so lowestFirst may hold twelve at most.
  LargeNumber list = LNC::Create();
  for (std::size_t i = 0; i < lowestFirst.size(); ++i) list[i].UnitNumber = lowestFirst[i];
  return list;
}

// A 12-group list with one non-zero group.
LargeNumber Single(std::size_t index, int value) {
  // The index is the power of 1000: Single(11, 5) is 5 x 10^33, written "5D".
  LargeNumber list = LNC::Create();
  list[index].UnitNumber = value;
  return list;
}

// Drops the symbols but keeps the length, so a one-group list differs from a twelve-group list of
// the same value. Tests that care about symbols check them separately.
Values Of(const LargeNumber& list) {
  Values values;
  for (const auto& group : list) values.push_back(group.UnitNumber);
  return values;
}

// Lets a case leave out its high zero groups. Results of the saved form are compared without it,
// because there the length is part of the expectation.
Values Padded(Values values) {
  values.resize(LNC::UnitCount, 0);
  return values;
}

// Exact value of a list whose value fits 128 bits.
__int128 ValueOf(const LargeNumber& list) {
  // Works from the top group down: {234, 1} gives 1, then 1 x 1000 + 234 = 1234. Twelve groups up
  // to 999 stay below 10^36, well inside 128 bits.
  __int128 value = 0;
  // The test reads i before lowering it, so the unsigned index stops after group 0 and an empty
  // list gives 0.
  for (std::size_t i = list.size(); i-- > 0;) value = value * 1000 + list[i].UnitNumber;
  return value;
}

// Inverse of ValueOf for values below 10^36: 1234 leaves 234 in group 0 and 1 in group 1. Anything
// left after the twelfth group would be lost.
LargeNumber FromValue(__int128 value) {
  LargeNumber list = LNC::Create();
  for (auto& group : list) {
    group.UnitNumber = static_cast<int>(value % 1000);
    value /= 1000;
  }
  return list;
}

// The position is the group index, so the order matters: entry i stands for 1000^i.
const char* const kSymbols[] = {"@", "K", "M", "G", "T", "P", "E", "Z", "Y", "B", "N", "D"};

// Keeps the expected error lines of invalid input off the console.
class LargeNumberControllerTest : public ::testing::Test {
 protected:
  // The sink keeps each line above or below Info, which lets a test assert both that bad input was
  // reported and that odd but valid input was not.
  void SetUp() override {
    engine::Log::SetConsole(false);
    token_ = engine::Log::AddSink([this](engine::LogLevel level, const std::string& line) {
      if (level != engine::LogLevel::Info) problems_.push_back(line);
    });
  }
  // The sink's lambda holds this, and the fixture object ends with the test, so the sink has to go
  // first. The console setting is shared and is put back for later tests.
  void TearDown() override {
    engine::Log::RemoveSink(token_);
    engine::Log::SetConsole(true);
  }
  int token_ = 0;
  std::vector<std::string> problems_;
};

// The three lookup tables have to agree with the list order. For i = 3 that means "G", index 3 and
// power 9; at() throws when a unit is missing, which also fails the test.
TEST_F(LargeNumberControllerTest, UnitTableHasTwelveUnitsOfThreePowersOfTen) {
  const LargeNumber list = LNC::Create();
  ASSERT_EQ(list.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(list[i].UnitSymbol, kSymbols[i]);
    EXPECT_EQ(list[i].UnitNumber, 0);
    EXPECT_EQ(LNC::Dic_UnitKeySort().at(i), kSymbols[i]);
    EXPECT_EQ(LNC::Dic_UnitValueSort().at(kSymbols[i]), i);
    EXPECT_EQ(LNC::Dic_UnitPower().at(kSymbols[i]), 3 * i);
  }
  EXPECT_EQ(LNC::Dic_UnitKeySort().size(), 12u);
}

// Expected groups are lowest first, whatever order the text uses.
struct ParseCase {
  const char* text;
  Values expected;
};

// Entries are value^symbol, separated by dots. Values are not normalised, so 1500^K stays 1500 in
// group 1 and does not become 1^M.500^K.
TEST_F(LargeNumberControllerTest, ReadsTheTableForm) {
  const ParseCase cases[] = {
      {"5^K.300^@", {300, 5}},
      {"300^@.5^K", {300, 5}},                 // any order
      {"2^M", {0, 0, 2}},
      {"7^X.4^K", {0, 4}},                     // unknown symbols are skipped
      {"12^D.1^@", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12}},
      {"1500^K", {0, 1500}},                   // taken as written
      {" 8^G\r", {0, 0, 0, 8}},
  };
  for (const auto& c : cases) {
    const auto list = LNC::ToScientificCountForTemp(c.text, false);
    ASSERT_TRUE(list.has_value()) << c.text;
    EXPECT_EQ(Of(*list), Padded(c.expected)) << c.text;
    for (int i = 0; i < 12; ++i) EXPECT_EQ((*list)[i].UnitSymbol, kSymbols[i]);
  }
  // Skipping the unknown X counts as normal handling and leaves no report.
  EXPECT_TRUE(problems_.empty());
}

// Covers empty text, a repeated symbol, missing parts, a value too large for int and stray
// characters. "1.5^K" fails because the dot separates entries, leaving "1" without a symbol. Both
// modes have to refuse the same texts.
TEST_F(LargeNumberControllerTest, RefusesInvalidTableTexts) {
  const char* const invalid[] = {"", "5^K.3^K", "abc^K", "5K", "5^K.", "1.5^K", "^K", "99999999999^K", "5x^K"};
  for (const char* text : invalid) {
    EXPECT_FALSE(LNC::ToScientificCountForTemp(text, false).has_value()) << text;
    EXPECT_FALSE(LNC::ToScientificCountForTemp(text, true).has_value()) << text;
  }
  EXPECT_FALSE(problems_.empty());
}

// The written value is an exclusive upper bound, so a group written as 1 can only draw 0, and a
// group written as 0 also gives 0.
TEST_F(LargeNumberControllerTest, RandomTableFormDrawsEachGroupBelowItsWrittenValue) {
  EXPECT_EQ(Of(*LNC::ToScientificCountForTemp("0^K", true)), Padded({}));
  EXPECT_EQ(Of(*LNC::ToScientificCountForTemp("1^K.1^@", true)), Padded({}));

  std::set<int> seenUnits;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    // A fixed seed per pass makes a failing draw repeatable, while changing it gives the spread
    // checked after the loop.
    engine::Random::InitState(seed);
    const auto list = LNC::ToScientificCountForTemp("5^K.300^@.999^D", true);
    ASSERT_TRUE(list.has_value());
    const Values values = Of(*list);
    EXPECT_GE(values[0], 0);
    EXPECT_LT(values[0], 300);
    EXPECT_GE(values[1], 0);
    EXPECT_LT(values[1], 5);
    EXPECT_GE(values[11], 0);
    EXPECT_LT(values[11], 999);
    for (int i = 2; i < 11; ++i) EXPECT_EQ(values[i], 0);
    seenUnits.insert(values[0]);
  }
  // Two hundred even draws from 300 values would give about 146 different ones, so 50 leaves a
  // wide margin, while a constant result would give 1.
  EXPECT_GT(seenUnits.size(), 50u);  // drawn, not fixed
}

// Values run from the lowest group up, separated by commas. The list gets as many groups as the
// text has values, so the comparison is not padded; negative values and a blank after a comma are
// accepted.
TEST_F(LargeNumberControllerTest, ReadsTheSavedForm) {
  const ParseCase cases[] = {
      {"50,0,0,0,0,0,0,0,0,0,0,0", {50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"1,2,3", {1, 2, 3}},
      {"7", {7}},
      {"0,1,2,3,4,5,6,7,8,9,10,11", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"-5, 1", {-5, 1}},
  };
  for (const auto& c : cases) {
    const auto list = LNC::ToScientificCountForCache(c.text);
    ASSERT_TRUE(list.has_value()) << c.text;
    EXPECT_EQ(Of(*list), c.expected) << c.text;
    for (std::size_t i = 0; i < list->size(); ++i) EXPECT_EQ((*list)[i].UnitSymbol, kSymbols[i]);
  }
  // The long text has thirteen values, one more than there are units. An empty entry is refused
  // anywhere, including after a trailing comma.
  const char* const invalid[] = {"", "1,,2", "a,1", "1.5,0", "0,0,0,0,0,0,0,0,0,0,0,0,0", "1,2,"};
  for (const char* text : invalid) EXPECT_FALSE(LNC::ToScientificCountForCache(text).has_value()) << text;
}

struct FloatCase {
  float value;
  Values expected;
};

// The float is first rounded to seven significant digits, then to a whole number, then split:
// 123456789 becomes 123,456,800 and so {800, 456, 123}. From 10^36 up the twelve groups cannot
// hold the value, so they all saturate with its sign; NaN gives zero.
TEST_F(LargeNumberControllerTest, ConvertsFloatsAsTheirTextReads) {
  const float infinity = std::numeric_limits<float>::infinity();
  // The parentheses matter: braces would make a list of the two values 12 and 999.
  const Values largest(12, 999);
  const FloatCase cases[] = {
      {0.0f, {}},
      {50.0f, {50}},
      {1234.5f, {235, 1}},
      {123456789.0f, {800, 456, 123}},
      {0.5f, {1}},
      {-1234.5f, {-235, -1}},  // every group carries the sign, so the list still reads -1235
      {9.99999e35f, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 999, 999}},
      {1e36f, largest},
      {infinity, largest},
      {-infinity, Values(12, -999)},
      {std::numeric_limits<float>::quiet_NaN(), {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Of(LNC::ToScientificCountForFloat(c.value)), Padded(c.expected)) << c.value;
  }
}

struct BinaryCase {
  Values a;
  Values b;
  Values expected;
};

// A carry takes all thousands of a group, not just one: 1500 + 700 = 2200 leaves 200 and passes 2
// up. The top group has nowhere to carry to and simply grows.
TEST_F(LargeNumberControllerTest, AddBalanceCarriesInPlace) {
  const BinaryCase cases[] = {
      {{999, 999}, {1, 0}, {0, 0, 1}},
      {{50}, {950}, {0, 1}},
      {{300, 5}, {700, 994}, {0, 0, 1}},
      {{999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999}, {1},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1000}},  // the top group is unbounded
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 999}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1004}},
      {{1500}, {700}, {200, 2}},  // a group written above 999 still carries all its thousands
  };
  for (const auto& c : cases) {
    LargeNumber a = Number(c.a);
    const LargeNumber b = Number(c.b);
    LargeNumber& result = LNC::AddBalance(a, b);
    // Compares addresses, because a returned copy with equal values would pass the value check
    // below.
    EXPECT_EQ(&result, &a);
    EXPECT_EQ(Of(a), Padded(c.expected));
    EXPECT_EQ(Of(b), Padded(c.b));
  }
}

TEST_F(LargeNumberControllerTest, AdditionLeavesItsArgumentsAlone) {
  const LargeNumber a = Number({999, 999});
  const LargeNumber b = Number({1});
  const LargeNumber sum = LNC::Addition(a, b);
  EXPECT_EQ(Of(sum), Padded({0, 0, 1}));
  EXPECT_EQ(Of(a), Padded({999, 999}));
  EXPECT_EQ(Of(b), Padded({1}));
  for (int i = 0; i < 12; ++i) EXPECT_EQ(sum[i].UnitSymbol, kSymbols[i]);
}

// Both arguments are the same object, so a group has to be read for both operands before it is
// overwritten. 600 + 600 leaves 200 and carries 1, then 999 + 999 + 1 leaves 999 and carries 1.
TEST_F(LargeNumberControllerTest, AddingANumberToItselfDoublesIt) {
  LargeNumber x = Number({600, 999});
  LNC::AddBalance(x, x);
  EXPECT_EQ(Of(x), Padded({200, 999, 1}));
}

TEST_F(LargeNumberControllerTest, AddBalanceTreatsMissingGroupsAsZero) {
  LargeNumber a = Number({999, 2});
  LNC::AddBalance(a, *LNC::ToScientificCountForCache("1"));
  EXPECT_EQ(Of(a), Padded({0, 3}));
}

TEST_F(LargeNumberControllerTest, AddBalanceMatchesExactSums) {
  std::mt19937 generator(7);
  std::uniform_int_distribution<int> group(0, 999);
  for (int round = 0; round < 2000; ++round) {
    LargeNumber a = LNC::Create();
    LargeNumber b = LNC::Create();
    // The top group stays zero in both numbers, so the last carry lands there and the sum stays
    // far below the 128-bit limit.
    for (int i = 0; i < 11; ++i) {
      a[i].UnitNumber = group(generator);
      b[i].UnitNumber = group(generator);
    }
    const __int128 expected = ValueOf(a) + ValueOf(b);
    LNC::AddBalance(a, b);
    ASSERT_TRUE(ValueOf(a) == expected);
    // The exact value alone would also accept a group left at 1000 or more, so the carrying is
    // checked on its own.
    for (int i = 0; i < 11; ++i) ASSERT_LT(a[i].UnitNumber, 1000);
  }
}

struct MultiplyCase {
  Values a;
  float m;
  Values expected;
};

// For {500, 7} x 1.5, group 1 gives 10.5 and hands its half down as 500. Group 0 becomes 750 + 500
// = 1250, keeps 250 and carries 1, so group 1 ends at 11. Lower groups keep their remainders when
// the top saturates, unless the multiplier itself is out of range; zero times infinity stays zero.
TEST_F(LargeNumberControllerTest, MultiplyBalanceFollowsTheSinglePrecisionSteps) {
  const Values top999 = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 999};
  const MultiplyCase cases[] = {
      {{500, 7}, 1.5f, {250, 11}},             // a tenth of group 1 comes down as 500
      {{999, 333}, 3.0f, {997, 1, 1}},         // group 1 passes 1001 on the way
      {{999, 999, 999}, 0.0f, {}},
      {{999}, 86400.0f, {600, 313, 86}},       // exact in single precision
      {{999}, 123456.7f, {200, 333, 123}},     // the product keeps 7 significant digits
      {{1}, 0.4f, {0}},                        // the units' tenths are dropped
      {{3, 1}, 0.5f, {501}},
      {top999, 2.0f, top999},                  // the top group saturates
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 500, 999}, 2.0f, top999},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 999}, 5000.0f, top999},  // carried past the top: saturates too
      {{500}, 1e30f, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 500}},      // products beyond 64 bits
      {{1}, 1e37f, Values(12, 999)},
      {{1}, std::numeric_limits<float>::infinity(), Values(12, 999)},
      {{}, std::numeric_limits<float>::infinity(), {}},
  };
  for (const auto& c : cases) {
    LargeNumber a = Number(c.a);
    LargeNumber& result = LNC::MultiplyBalance(a, c.m);
    EXPECT_EQ(&result, &a);
    EXPECT_EQ(Of(a), Padded(c.expected)) << "x " << c.m;
  }
  EXPECT_TRUE(problems_.empty());
}

// Both multipliers clear the number and leave one report apiece, unlike infinity, which saturates
// quietly.
TEST_F(LargeNumberControllerTest, NegativeOrMissingMultipliersGiveZero) {
  for (float m : {-2.0f, std::numeric_limits<float>::quiet_NaN()}) {
    LargeNumber a = Number({5, 5});
    LNC::MultiplyBalance(a, m);
    EXPECT_EQ(Of(a), Padded({}));
  }
  EXPECT_EQ(problems_.size(), 2u);
}

// 2052446 leaves 446 in group 1 and carries 2052, which splits into 52 and 2. With the half kept,
// group 0 would hold 500.
TEST_F(LargeNumberControllerTest, ProductsOfSevenDigitsLoseTheirTenth) {
  // 999 x 2054.5 = 2,052,445.5 is written 2052446 at 7 significant digits, so group 1 passes
  // no half down to group 0.
  LargeNumber a = Number({0, 999});
  LNC::MultiplyBalance(a, 2054.5f);
  EXPECT_EQ(Of(a), Padded({0, 446, 52, 2}));
}

// The list does not grow: its last group acts as the top. 5 x 300 = 1500 has no group to carry
// into and stops at 999.
TEST_F(LargeNumberControllerTest, MultiplyingAShortListSaturatesItsOwnTop) {
  LargeNumber one = *LNC::ToScientificCountForCache("5");
  LNC::MultiplyBalance(one, 300.0f);
  EXPECT_EQ(Of(one), (Values{999}));
  LargeNumber two = *LNC::ToScientificCountForCache("500,7");
  LNC::MultiplyBalance(two, 1.5f);
  EXPECT_EQ(Of(two), (Values{250, 11}));
}

TEST_F(LargeNumberControllerTest, MultiplyBalanceMatchesExactProductsWithinSevenDigits) {
  // Group products below 10^6 keep their tenth in a 7-digit text, and halves are exact in single
  // precision, so the result must be the exact product with the units' fraction dropped.
  std::mt19937 generator(11);
  std::uniform_int_distribution<int> group(0, 999);
  std::uniform_int_distribution<int> halves(0, 2000);
  for (int round = 0; round < 2000; ++round) {
    LargeNumber a = LNC::Create();
    // The two top groups stay zero. With multipliers up to 1000 the product stays below 10^33, so
    // it never reaches the saturating group.
    for (int i = 0; i < 10; ++i) a[i].UnitNumber = group(generator);
    const int twice = halves(generator);
    // Multiplying before halving keeps the product exact, and the integer division then drops the
    // half unit, as the groups do.
    const __int128 expected = ValueOf(a) * twice / 2;
    LNC::MultiplyBalance(a, static_cast<float>(twice) / 2.0f);
    ASSERT_EQ(Of(a), Of(FromValue(expected))) << "x " << twice / 2.0;
  }
}

TEST_F(LargeNumberControllerTest, MultiplicationLeavesItsArgumentAlone) {
  const LargeNumber a = Number({500, 7});
  const LargeNumber product = LNC::Multiplication(a, 1.5f);
  EXPECT_EQ(Of(product), Padded({250, 11}));
  EXPECT_EQ(Of(a), Padded({500, 7}));
  for (int i = 0; i < 12; ++i) EXPECT_EQ(product[i].UnitSymbol, kSymbols[i]);
}

// The highest differing group decides, so {0, 2} beats {999, 1}. Groups missing from a short list
// count as zero.
TEST_F(LargeNumberControllerTest, ComparesFromTheTopGroupDown) {
  const struct {
    Values a;
    Values b;
    int expected;
  } cases[] = {
      {{5, 6, 7}, {5, 6, 7}, 0},
      {{0, 0, 1}, {999, 999}, 1},
      {{999, 999}, {0, 0, 1}, -1},
      {{0, 2}, {999, 1}, 1},
      {{}, {}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(LNC::CompareTheSize(Number(c.a), Number(c.b)), c.expected);
  EXPECT_EQ(LNC::CompareTheSize(*LNC::ToScientificCountForCache("5"), Number({5})), 0);
  EXPECT_EQ(LNC::CompareTheSize(*LNC::ToScientificCountForCache("5"), Number({5, 1})), -1);
}

// Large integers compare by their seven-digit reading, so 123456789 equals a list holding
// 123,456,800.
TEST_F(LargeNumberControllerTest, ComparesWithIntegersThroughTheirFloatText) {
  const struct {
    Values a;
    int b;
    int expected;
  } cases[] = {
      {{50}, 50, 0},
      {{50}, 51, -1},
      {{50}, 49, 1},
      {{0, 1}, 999, 1},
      {{0, 0, 1}, 1000000, 0},
      {{1, 0, 1}, 1000000, 1},
      {{800, 456, 123}, 123456789, 0},  // the integer reads as 123,456,800 in single precision
      {{}, -5, 1},
      {{}, 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(LNC::CompareTheSize(Number(c.a), c.b), c.expected) << c.b;
}

struct TextCase {
  LargeNumber list;
  const char* expected;
};

// The highest positive group gives the whole part and the group right below it the fraction, cut
// to four digits without rounding: 12.345 becomes 12.34K. A non-zero fraction whose kept digits
// are zero still shows one zero, as in 12.0K for {5, 12}, while a zero group shows none.
TEST_F(LargeNumberControllerTest, WritesShortTexts) {
  const TextCase cases[] = {
      {Number({999}), "999"},
      {Number({234, 1}), "1.234K"},
      {Number({345, 12}), "12.34K"},
      {Number({456, 123}), "123.4K"},
      {Number({200, 1}), "1.2K"},
      {Number({5, 1}), "1.005K"},
      {Number({5, 12}), "12.0K"},
      {Number({50, 100}), "100.0K"},
      {Number({0, 100}), "100K"},
      {Number({0, 0, 5}), "5M"},
      {Number({50, 0, 1}), "1M"},
      {Number({}), "0"},
      {Number({7}), "7"},
      {Number({999, 999}), "999.9K"},
      {Number({1, 10}), "10.0K"},
      {Number({300, 5}), "5.3K"},
      {Single(11, 5), "5D"},
      {Number({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 500, 1004}), "1004D"},  // no room for a fraction
      {Number({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 123456}), "123456D"},
      {Number({5, -1}), "5"},
  };
  for (const auto& c : cases) EXPECT_EQ(LNC::ToText(c.list), c.expected);
  EXPECT_EQ(LNC::ToText(*LNC::ToScientificCountForTemp("5^K.300^@", false)), "5.3K");
  // An empty list has no group to pick and still reads as zero.
  EXPECT_EQ(LNC::ToText(LargeNumber{}), "0");
}

// One of two widget shapes the text helper has to accept: this one offers a setter, FieldWidget a
// plain text member. Neither has the other's member, so both routes are compiled and run.
struct SetterWidget {
  void SetText(const std::string& value) { shown = value; }
  std::string shown;
};

struct FieldWidget {
  std::string text;
};

TEST_F(LargeNumberControllerTest, ScientificCountToTextShowsTheShortText) {
  SetterWidget setter;
  EXPECT_EQ(LNC::ScientificCountToText(setter, Number({345, 12})), "12.34K");
  EXPECT_EQ(setter.shown, "12.34K");
  FieldWidget field;
  EXPECT_EQ(LNC::ScientificCountToText(field, Number({0, 0, 5})), "5M");
  EXPECT_EQ(field.text, "5M");
}

}  // namespace
}  // namespace game
