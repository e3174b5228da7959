#include "game/startup/TableText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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

TEST(TableTextTest, RowCellsThatFailReadAsZero) {
  const TableRow row("k%^%x%^%1.5%^%maybe");
  EXPECT_EQ(row.Key(), "k");
  EXPECT_EQ(row.Int(1), 0);
  EXPECT_EQ(row.Int(2), 0);
  EXPECT_FLOAT_EQ(row.Float(2), 1.5f);
  EXPECT_FALSE(row.Bool(3));
  EXPECT_EQ(row.String(9), "");  // a missing column reads as empty
  EXPECT_EQ(row.Float(9), 0.0f);
}

}  // namespace
}  // namespace game
