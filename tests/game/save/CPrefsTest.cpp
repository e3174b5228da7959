/*
 * Tests the typed layer over PlayerPrefs and the cipher it can apply. Doubles travel as text that
 * must read back to the same value, while strings are stored plainly or DES-enciphered depending
 * on a static switch. The pure conversions need no engine; tests that touch the store, the log or
 * the config folder create a harness first.
 */
#include "game/save/CPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/services/Folders.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "game/save/EncryptHelper.h"

namespace game {
namespace {

TEST(CPrefsTest, DoubleTextForms) {
  // A value is written with 15 significant digits if these read back exactly, otherwise with 17.
  // Exponent form starts at 1E+15 for large numbers and at 1E-06 for small ones. Since 0.0 and
  // -0.0 compare equal, the text check is what tells them apart.
  const std::vector<std::pair<double, std::string>> cases = {
      {0.0, "0"},
      {-0.0, "-0"},
      {1.0, "1"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.33333333333333331"},  // 15 digits do not read back, so 17
      {1712345678.1234567, "1712345678.1234567"},
      {1712345678.0, "1712345678"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {1.5e15, "1.5E+15"},
      {12345678901234567890.0, "1.2345678901234567E+19"},
      {0.0001, "0.0001"},
      {0.00001, "0.00001"},  // decimal exponent -5: still positional
      {0.0000015, "1.5E-06"},
      {0.000001, "1E-06"},
      {1.5e-300, "1.5E-300"},
      {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(CPrefs::DoubleToString(value), text) << value;
    EXPECT_EQ(CPrefs::StringToDouble(text), value) << text;
  }
}

TEST(CPrefsTest, DoubleTextReadsBackExactly) {
  // Includes the extremes: 5e-324 is the smallest positive double and nextafter gives the closest
  // neighbour of 1. 9007199254740993 has no double of its own, so the literal is already rounded
  // before the test sees it.
  for (const double value : {1.0 / 3.0, 2.0 / 3.0, 1e-7 / 3.0, 9007199254740993.0, 1712345678.987654321, 0.1 + 0.2,
                             -123.456, 5e-324, std::nextafter(1.0, 2.0)}) {
    EXPECT_EQ(CPrefs::StringToDouble(CPrefs::DoubleToString(value)), value) << CPrefs::DoubleToString(value);
  }
}

TEST(CPrefsTest, DoubleTextReading) {
  // Surrounding spaces and a leading plus are accepted. A comma is neither a decimal nor a
  // grouping sign, and unreadable text gives 0 instead of an error.
  const std::vector<std::pair<std::string, double>> cases = {
      {"", 0.0}, {" 12.5 ", 12.5}, {"+3", 3.0}, {"1e3", 1000.0}, {".5", 0.5}, {"abc", 0.0}, {"1,5", 0.0}, {"--1", 0.0}};
  for (const auto& [text, value] : cases) EXPECT_EQ(CPrefs::StringToDouble(text), value) << '"' << text << '"';
  // The Try form tells unreadable text apart from a real zero by returning no value.
  EXPECT_FALSE(CPrefs::TryStringToDouble("12x"));
}

TEST(CPrefsTest, StoredValueForms) {
  engine::testing::Harness harness;
  EXPECT_EQ(CPrefs::GetDouble("absent_time"), 0.0);
  EXPECT_EQ(CPrefs::GetDouble("absent_time", 7.25), 7.25);
  engine::PlayerPrefs::SetString("empty_time", "");
  // The default applies to a missing key only; a present but empty text reads as 0.
  EXPECT_EQ(CPrefs::GetDouble("empty_time", 7.25), 0.0);

  CPrefs::SetDouble("stamp_time", 1712345678.1234567);
  EXPECT_EQ(engine::PlayerPrefs::GetString("stamp_time"), "1712345678.1234567");
  EXPECT_EQ(CPrefs::GetDouble("stamp_time"), 1712345678.1234567);

  CPrefs::SetString("gold", "50,0,0");
  EXPECT_EQ(engine::PlayerPrefs::GetString("gold"), "50,0,0");
  EXPECT_EQ(CPrefs::GetString("gold", "d"), "50,0,0");
  EXPECT_EQ(CPrefs::GetString("missing", "d"), "d");
  engine::PlayerPrefs::SetInt("number", 3);
  EXPECT_EQ(CPrefs::GetString("number", "d"), "");  // present, but not text
}

TEST(CPrefsTest, EncipheredStringsRoundTrip) {
  engine::testing::Harness harness;
  // Despite its name, the switch selects DES, as the comparison with DESEncrypt below shows.
  CPrefs::_useRijndael = true;
  CPrefs::SetString("gold", "50,0,0,0");
  const std::string stored = engine::PlayerPrefs::GetString("gold");
  EXPECT_NE(stored, "50,0,0,0");
  EXPECT_EQ(stored, EncryptHelper::DESEncrypt("50,0,0,0", "q9Vx!m3T"));
  EXPECT_EQ(CPrefs::GetString("gold", ""), "50,0,0,0");
  CPrefs::SetDouble("t_time", 2.5);  // doubles are never enciphered
  EXPECT_EQ(engine::PlayerPrefs::GetString("t_time"), "2.5");
  engine::PlayerPrefs::SetString("bad", "not base64!");
  // Text that cannot be deciphered gives an empty string, not the caller's default, because the
  // key is present.
  EXPECT_EQ(CPrefs::GetString("bad", "d"), "");
  // The switch is static and outlives the harness, so later tests would otherwise store enciphered
  // text.
  CPrefs::_useRijndael = false;
}

TEST(CPrefsTest, DesEncipherment) {
  engine::testing::Harness harness;
  const std::string empty = EncryptHelper::DESEncrypt("", "");
  // Padding is always added, so empty text fills one 8-byte block, which is 12 characters in
  // base64. Two blocks, 16 bytes, take 24.
  EXPECT_EQ(empty.size(), 12u);
  EXPECT_EQ(EncryptHelper::DESDecrypt(empty, ""), "");
  // Eight bytes take a second, full padding block.
  EXPECT_EQ(EncryptHelper::DESEncrypt("12345678", "").size(), 24u);
  EXPECT_EQ(EncryptHelper::DESDecrypt(EncryptHelper::DESEncrypt("宝物 gold", ""), ""), "宝物 gold");
  EXPECT_EQ(EncryptHelper::DESDecrypt(EncryptHelper::DESEncrypt("x", "other123"), "other123"), "x");
  // Covers text outside the base64 alphabet as well as input shorter than one cipher block;
  // failure is reported as an empty string, without an exception.
  for (const char* bad : {"@@@@", "AAAA", "AAAAAAAAAAA=", ""}) EXPECT_EQ(EncryptHelper::DESDecrypt(bad, ""), "") << bad;
  EXPECT_EQ(EncryptHelper::DESDecrypt(empty, "short"), "");
}

TEST(CPrefsTest, DesKeyComesFromTheEnvironmentThenTheConfigFolderThenTheContent) {
  engine::testing::Harness harness;
  // A variable set in the surrounding shell would win over the other sources, so it is removed
  // first.
  unsetenv(EncryptHelper::KeyVariable);
  EXPECT_EQ(EncryptHelper::DESKey(), "q9Vx!m3T");
  std::ofstream(engine::Folders::Config() / "settings.json") << R"({"des-key": "Config#1"})";
  EXPECT_EQ(EncryptHelper::DESKey(), "Config#1");
  setenv(EncryptHelper::KeyVariable, "Env#Key1", 1);
  EXPECT_EQ(EncryptHelper::DESKey(), "Env#Key1");
  // A key of the wrong length is logged and skipped, and the search goes on to the config folder.
  setenv(EncryptHelper::KeyVariable, "too long key", 1);
  EXPECT_EQ(EncryptHelper::DESKey(), "Config#1");
  EXPECT_TRUE(harness.LogContains("CURIO_VAULT_DES_KEY is not 8 ASCII characters"));
  // The environment belongs to the whole process, so the variable must not reach later tests.
  unsetenv(EncryptHelper::KeyVariable);
}

}  // namespace
}  // namespace game
