#include "game/startup/TableText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Precondition.h"
#include "game/startup/TableColumns.h"
#include "game/startup/TableRow.h"

namespace game {
namespace {

TEST(TableTextTest, SplitsKeepEmptyPiecesAndLineBreaks) {
  const std::vector<std::string_view> rows = TableText::SplitRows("a%^%1%-%\nb%^%%^%2%-%");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], "\nb%^%%^%2");
  EXPECT_EQ(rows[2], "");
  const std::vector<std::string_view> fields = TableText::SplitFields(rows[1]);
  EXPECT_EQ(fields, (std::vector<std::string_view>{"\nb", "", "2"}));
  // Only the three-character tokens separate; lone "%" and "^" stay in the field.
  EXPECT_EQ(TableText::SplitFields("5^K.3%^%x%y"), (std::vector<std::string_view>{"5^K.3", "x%y"}));
}

TEST(TableTextTest, IntCells) {
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"42", 42},   {" -7 ", -7},      {"+3", 3},         {"\t12\n", 12}, {"", std::nullopt},
      {"1.0", std::nullopt}, {"1e3", std::nullopt}, {"12a", std::nullopt}, {"- 1", std::nullopt},
      {"2147483648", std::nullopt}, {"-2147483648", -2147483648}, {"abc", std::nullopt}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(TableText::ParseInt(text), expected) << '"' << text << '"';
}

TEST(TableTextTest, FloatCells) {
  const std::vector<std::pair<std::string, std::optional<float>>> cases = {
      {"0.5", 0.5f},  {" -1.25 ", -1.25f}, {"+2", 2.0f},  {"1e3", 1000.0f}, {"1.5E-1", 0.15f},
      {".5", 0.5f},   {"3.", 3.0f},        {"", std::nullopt}, {"1,5", std::nullopt}, {"0x10", std::nullopt},
      {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e", std::nullopt}, {"e5", std::nullopt}, {".", std::nullopt}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(TableText::ParseFloat(text), expected) << '"' << text << '"';
}

TEST(TableTextTest, BoolCells) {
  const std::vector<std::pair<std::string, std::optional<bool>>> cases = {
      {"True", true}, {"false", false}, {" TRUE\r\n", true}, {"1", std::nullopt}, {"yes", std::nullopt}, {"", std::nullopt}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(TableText::ParseBool(text), expected) << '"' << text << '"';
}

// Cells read through a row class's declared columns: one that does not convert keeps its field's
// zero and is reported, and a column beyond the row's cells reads as empty.
struct MixedCells {
  std::string key;
  int word = 0;
  float number = 0.0f;
  bool flag = false;
  std::string text;
  float missing = 0.0f;

  static void DeclareFields(engine::Fields& f) {
    f.Add("key", &MixedCells::key).Add("word", &MixedCells::word).Add("number", &MixedCells::number);
    f.Add("flag", &MixedCells::flag).Add("text", &MixedCells::text).Add("missing", &MixedCells::missing);
  }
};

struct WholeCells {
  std::string key;
  int word = 0;
  int fraction = 0;

  static void DeclareFields(engine::Fields& f) {
    f.Add("key", &WholeCells::key).Add("word", &WholeCells::word).Add("fraction", &WholeCells::fraction);
  }
};

TEST(TableTextTest, RowCellsThatFailReadAsZero) {
  const TableRow row("k%^%x%^%1.5%^%maybe");
  std::vector<std::string> problems;
  MixedCells mixed;
  TableColumns("Mixed", &MixedCells::DeclareFields).Read(row, &mixed, "Mixed.txt", problems);
  EXPECT_EQ(mixed.key, "k");
  EXPECT_EQ(mixed.word, 0);
  EXPECT_FLOAT_EQ(mixed.number, 1.5f);
  EXPECT_FALSE(mixed.flag);
  EXPECT_EQ(mixed.text, "");  // a missing column reads as empty
  EXPECT_EQ(mixed.missing, 0.0f);
  EXPECT_EQ(problems.size(), 3u);  // word, flag, and the two missing columns in one line

  WholeCells whole;
  problems.clear();
  TableColumns("Whole", &WholeCells::DeclareFields).Read(row, &whole, "Whole.txt", problems);
  EXPECT_EQ(whole.word, 0);
  EXPECT_EQ(whole.fraction, 0);  // 1.5 is not a whole number
  EXPECT_EQ(problems.size(), 2u);
}

// A row class with a column of a kind that no cell converts to: a fault of its declaration.
struct PointCells {
  std::string key;
  engine::Vector2 point;
  int count = 0;

  static void DeclareFields(engine::Fields& f) {
    f.Add("key", &PointCells::key).Add("point", &PointCells::point).Add("count", &PointCells::count);
  }
};

TEST(TableTextTest, AColumnOfAKindNoCellHoldsIsAFailedCheck) {
  {
    const engine::Precondition::ModeScope lenient(false);
    EXPECT_EQ(TableColumns("Points", &PointCells::DeclareFields).Count(), 1u) << "the column is left out";
  }
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(TableColumns("Points", &PointCells::DeclareFields), "table Points: column point is a ");
}

}  // namespace
}  // namespace game
