/*
 * Tests settings read from JSON files and from "key=value" overrides, and looked up by type with a
 * default chosen by the caller. Load builds the whole set anew in layers: shipped defaults, then
 * the user's file or a file named in its place, then the overrides in order. It returns a list of
 * problems instead of failing, so most tests check both that list and what the getters say
 * afterwards. A getter gives the caller's default when the key is absent or its value does not fit
 * the requested type. The values are shared by the process, and each test runs inside its own
 * engine run.
 */
#include "engine/services/RemoteSettings.h"

#include "engine/core/Log.h"
#include "engine/services/Folders.h"
#include "engine/testing/Harness.h"
#include "tests/engine/services/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using services_test::TempDir;
using services_test::WriteBytes;

// Looks for a part of a line, so tests can check for a key or path without fixing the full wording
// of a message.
bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

// Each test is an engine run of its own, whose config folder is dir_.
class RemoteSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_.emplace();
    // Set once the harness exists, and in place before a test calls Load or Restart, both of which
    // look for the default file in this folder.
    Folders::Configure(dir_.Path());
  }
  // Ends the engine run while dir_ still exists, since members are destroyed only after TearDown.
  void TearDown() override { harness_.reset(); }

  std::filesystem::path DefaultFile() const { return dir_.Path() / "remote-settings.json"; }

  TempDir dir_;
  std::optional<testing::Harness> harness_;
};

// The defaults -7 and "d" appear in no case as a stored value, so finding them in a column means
// the value did not convert. GetBool is asked with both defaults because either answer could also
// be a real value.
struct TypedCase {
  const char* json;  // the value as written in the file
  int asInt;         // GetInt(key, -7)
  bool asBoolFalse;  // GetBool(key, false)
  bool asBoolTrue;   // GetBool(key, true)
  float asFloat;     // GetFloat(key, -7)
  const char* asString;  // GetString(key, "d")
};

TEST_F(RemoteSettingsTest, FileValuesKeepTheirTypes) {
  // The rows fix the conversions. A number reads as an int only if it is whole and in range: 2.0
  // gives 2, while 2.5 and 1e12 give the default. Only 1 and 0 read as bools; 5 returns whichever
  // default was passed. A bool reads as the int 1 or 0 but not as a float, and text is never
  // converted, so "30" in quotes is no number.
  const std::vector<TypedCase> cases = {
      {"5", 5, false, true, 5.0f, "d"},
      {"1", 1, true, true, 1.0f, "d"},
      {"0", 0, false, false, 0.0f, "d"},
      {"-3", -3, false, true, -3.0f, "d"},
      {"true", 1, true, true, -7.0f, "d"},
      {"false", 0, false, false, -7.0f, "d"},
      {"2.0", 2, false, true, 2.0f, "d"},
      {"2.5", -7, false, true, 2.5f, "d"},
      {"1e12", -7, false, true, 1e12f, "d"},
      {"\"30\"", -7, false, true, -7.0f, "30"},
      {"\"true\"", -7, false, true, -7.0f, "true"},
  };
  std::string json = "{";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Builds one object with a key for each case, {"k0": 5, "k1": 1, ...}, so a single Load covers
    // them all and the index leads back to the case.
    json.append(i == 0 ? "\"k" : ", \"k").append(std::to_string(i)).append("\": ").append(cases[i].json);
  }
  WriteBytes(DefaultFile(), json.append("}"));

  EXPECT_TRUE(RemoteSettings::Load(std::nullopt, {}).empty());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const TypedCase& c = cases[i];
    const std::string key = std::string("k").append(std::to_string(i));
    SCOPED_TRACE(c.json);
    EXPECT_TRUE(RemoteSettings::HasKey(key));
    EXPECT_EQ(RemoteSettings::GetInt(key, -7), c.asInt);
    EXPECT_EQ(RemoteSettings::GetBool(key, false), c.asBoolFalse);
    EXPECT_EQ(RemoteSettings::GetBool(key, true), c.asBoolTrue);
    EXPECT_EQ(RemoteSettings::GetFloat(key, -7.0f), c.asFloat);
    EXPECT_EQ(RemoteSettings::GetString(key, "d"), c.asString);
  }
  EXPECT_FALSE(RemoteSettings::HasKey("absent"));
  EXPECT_EQ(RemoteSettings::GetInt("absent", 11), 11);
}

TEST_F(RemoteSettingsTest, OverridesWinOverTheFileAndTheLastOneWins) {
  WriteBytes(DefaultFile(),
             R"({"EnableBanner": true, "show_interstitial_ads_time": 45, "CanAdsByRemote": 1})");
  // The key given twice ends at 90, the later value, not 60. "about_outline_Earning_test" is
  // missing from the file, yet its override is accepted: overrides can add keys as well as replace
  // them.
  const auto problems = RemoteSettings::Load(
      std::nullopt, {"EnableBanner=false", "show_interstitial_ads_time=60",
                     "show_interstitial_ads_time=90", "about_outline_Earning_test=2"});
  EXPECT_TRUE(problems.empty());
  EXPECT_FALSE(RemoteSettings::GetBool("EnableBanner", true));
  EXPECT_EQ(RemoteSettings::GetInt("show_interstitial_ads_time", 0), 90);
  // No override touches this key, so the file's 1 shows through and reads as true.
  EXPECT_TRUE(RemoteSettings::GetBool("CanAdsByRemote", false));
  EXPECT_EQ(RemoteSettings::GetInt("about_outline_Earning_test", 0), 2);
}

// An override's text and what the getters make of it, with the same telltale defaults as above.
// One bool column is enough here: a false may be the stored value or the default.
struct OverrideCase {
  const char* text;
  const char* key;
  int asInt;             // GetInt(key, -7)
  bool asBool;           // GetBool(key, false)
  float asFloat;         // GetFloat(key, -7)
  const char* asString;  // GetString(key, "d")
};

TEST_F(RemoteSettingsTest, OverrideTextsAreReadAsTheirNaturalType) {
  // Text that reads as a bool or number takes that type; the rest stays a string. Quotes force a
  // string, so "12" in quotes is not the number 12. The split is at the first '=', which makes
  // "a=b=c" the key "a" with the value "b=c", and "a=" stores an empty string, so the key does
  // exist.
  const std::vector<OverrideCase> cases = {
      {"a=true", "a", 1, true, -7.0f, "d"},
      {"a=false", "a", 0, false, -7.0f, "d"},
      {"a=1", "a", 1, true, 1.0f, "d"},
      {"a=12", "a", 12, false, 12.0f, "d"},
      {"a=-4", "a", -4, false, -4.0f, "d"},
      {"a=2.5", "a", -7, false, 2.5f, "d"},
      {"a=abc", "a", -7, false, -7.0f, "abc"},
      {"a=\"12\"", "a", -7, false, -7.0f, "12"},
      {"a=", "a", -7, false, -7.0f, ""},
      {"a=b=c", "a", -7, false, -7.0f, "b=c"},
      {"show_rewardVideoCD=30", "show_rewardVideoCD", 30, false, 30.0f, "d"},
  };
  for (const OverrideCase& c : cases) {
    SCOPED_TRACE(c.text);
    // Every Load starts afresh, so the repeated key "a" carries nothing over from the case before.
    EXPECT_TRUE(RemoteSettings::Load(std::nullopt, {c.text}).empty());
    EXPECT_TRUE(RemoteSettings::HasKey(c.key));
    EXPECT_EQ(RemoteSettings::GetInt(c.key, -7), c.asInt);
    EXPECT_EQ(RemoteSettings::GetBool(c.key, false), c.asBool);
    EXPECT_EQ(RemoteSettings::GetFloat(c.key, -7.0f), c.asFloat);
    EXPECT_EQ(RemoteSettings::GetString(c.key, "d"), c.asString);
  }
}

TEST_F(RemoteSettingsTest, MalformedOverridesAreNamedAndTheOthersApply) {
  // The first text has no '=' and the second has no key before it. Each adds one problem that
  // quotes the text, and the third still applies.
  const auto problems = RemoteSettings::Load(std::nullopt, {"EnableBanner", "=5", "CanAdsByRemote=0"});
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_TRUE(AnyContains(problems, "'EnableBanner'"));
  EXPECT_TRUE(AnyContains(problems, "'=5'"));
  EXPECT_FALSE(RemoteSettings::HasKey("EnableBanner"));
  EXPECT_FALSE(RemoteSettings::GetBool("CanAdsByRemote", true));
}

TEST_F(RemoteSettingsTest, MalformedFileIsReportedByNameAndKeepsTheDefaults) {
  const std::filesystem::path file = dir_.Path() / "given.json";
  // The text breaks off after a complete first field. That field must not be used either, as the
  // check on "EnableBanner" shows by getting its default, true, and not the file's false.
  WriteBytes(file, R"({"EnableBanner": false, "show_rewardVideoCD": )");
  std::vector<std::string> warnings;
  const int sink = Log::AddSink([&warnings](LogLevel level, const std::string& line) {
    if (level == LogLevel::Warning) warnings.push_back(line);
  });
  const auto problems = RemoteSettings::Load(file, {"CanAdsByRemote=1"});
  // The sink holds a reference to the local vector, so it is removed as soon as Load has returned.
  Log::RemoveSink(sink);

  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(AnyContains(problems, file.string()));
  EXPECT_TRUE(AnyContains(warnings, file.string()));
  EXPECT_TRUE(RemoteSettings::GetBool("EnableBanner", true));
  EXPECT_EQ(RemoteSettings::GetInt("show_rewardVideoCD", 25), 25);
  // Overrides are applied even when the file was rejected.
  EXPECT_TRUE(RemoteSettings::GetBool("CanAdsByRemote", false));
}

TEST_F(RemoteSettingsTest, ANewRunHoldsOnlyWhatItsStartReadsFromTheFile) {
  ASSERT_TRUE(RemoteSettings::Load(std::nullopt, {"show_rewardVideoCD=5"}).empty());
  ASSERT_EQ(RemoteSettings::GetInt("show_rewardVideoCD", 25), 5);
  // Written after the Load above, so only the start of the next run can pick it up.
  WriteBytes(DefaultFile(), R"({"EnableBanner": true})");

  // Starts a new run in the same config folder without the earlier override. "show_rewardVideoCD"
  // must be gone, although the values outlive a single call within a run.
  harness_->Restart();
  EXPECT_FALSE(RemoteSettings::HasKey("show_rewardVideoCD")) << "an override is for its run";
  EXPECT_TRUE(RemoteSettings::GetBool("EnableBanner", false)) << "the file is read at the start";
}

TEST_F(RemoteSettingsTest, FileThatIsNotAnObjectOrHoldsNestedValuesIsReported) {
  // Valid JSON, but a list has no keys to look up, so the whole file counts as one problem.
  WriteBytes(DefaultFile(), "[1, 2]");
  auto problems = RemoteSettings::Load(std::nullopt, {});
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(AnyContains(problems, DefaultFile().string()));

  // Here the object itself is usable: the list and the null are each reported and skipped, while
  // the good field beside them is kept.
  WriteBytes(DefaultFile(), R"({"list": [1], "nothing": null, "EnableBanner": true})");
  problems = RemoteSettings::Load(std::nullopt, {});
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_TRUE(AnyContains(problems, "'list'"));
  EXPECT_TRUE(AnyContains(problems, "'nothing'"));
  EXPECT_FALSE(RemoteSettings::HasKey("list"));
  EXPECT_TRUE(RemoteSettings::GetBool("EnableBanner", false));
}

TEST_F(RemoteSettingsTest, ServerBytesThatCannotBeReadKeepTheDefaultsWithOneWarning) {
  // Each entry makes the whole file unusable: numbers beyond the range of a double, bytes that are
  // not UTF-8, a missing closing brace, two control bytes and no content at all. The control bytes
  // need an explicit length because the first is a NUL. An empty file is a problem, whereas an
  // absent one is not.
  const std::vector<std::string> cases = {
      R"({"show_interstitial_ads_time": 1e999, "EnableBanner": false})",
      R"({"show_interstitial_ads_time": -1e999})",
      "{\"EnableBanner\": \"\xff\xfe\"}",
      R"({"EnableBanner": false)",
      std::string("\x00\x01", 2),
      "",
  };
  for (const std::string& bytes : cases) {
    WriteBytes(DefaultFile(), bytes);
    std::vector<std::string> warnings;
    const int sink = Log::AddSink([&warnings](LogLevel level, const std::string& line) {
      if (level == LogLevel::Warning) warnings.push_back(line);
    });
    const auto problems = RemoteSettings::Load(std::nullopt, {});
    Log::RemoveSink(sink);
    EXPECT_EQ(problems.size(), 1u) << bytes;
    EXPECT_EQ(warnings.size(), 1u) << bytes;
    EXPECT_TRUE(AnyContains(warnings, DefaultFile().string())) << bytes;
    EXPECT_TRUE(AnyContains(warnings, "keeping the defaults")) << bytes;
    // Several cases carry "EnableBanner": false, so getting true proves that nothing was taken
    // from a rejected file.
    EXPECT_TRUE(RemoteSettings::GetBool("EnableBanner", true)) << bytes;
    EXPECT_EQ(RemoteSettings::GetInt("show_interstitial_ads_time", 30), 30) << bytes;
  }
}

TEST_F(RemoteSettingsTest, NumbersBeyondARequestedTypeGiveTheDefault) {
  // All three are valid numbers, so Load reports nothing and the limits apply only on reading.
  // "huge" is 2^64 - 1 and "wide" is 2^32; cutting them down to 32 bits would give -1 and 0
  // instead of the default 5. "wide" is a power of two, so a float holds it exactly, while 1e300
  // is too large for a float.
  WriteBytes(DefaultFile(), R"({"big": 1e300, "huge": 18446744073709551615, "wide": 4294967296})");
  EXPECT_TRUE(RemoteSettings::Load(std::nullopt, {}).empty());
  EXPECT_EQ(RemoteSettings::GetInt("big", 5), 5);
  EXPECT_EQ(RemoteSettings::GetInt("huge", 5), 5);
  EXPECT_EQ(RemoteSettings::GetInt("wide", 5), 5);
  EXPECT_EQ(RemoteSettings::GetFloat("big", 5.0f), 5.0f);
  EXPECT_EQ(RemoteSettings::GetFloat("wide", 5.0f), 4294967296.0f);
}

TEST_F(RemoteSettingsTest, CheckReportsAFileWithoutUsingIt) {
  WriteBytes(DefaultFile(), R"({"EnableBanner": [true]})");
  // Check returns the same kind of problem list as Load but leaves the current settings as they
  // are.
  const auto problems = RemoteSettings::Check(DefaultFile());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(AnyContains(problems, "field 'EnableBanner'"));
  EXPECT_FALSE(RemoteSettings::HasKey("EnableBanner"));
  EXPECT_EQ(RemoteSettings::DefaultFile(), DefaultFile());
}

TEST_F(RemoteSettingsTest, GivenFileReplacesTheConfigFolderFile) {
  WriteBytes(DefaultFile(), R"({"show_rewardVideoCD": 10})");
  const std::filesystem::path file = dir_.Path() / "given.json";
  WriteBytes(file, R"({"EnableBanner": false})");
  // The named file is read instead of the one in the config folder and not on top of it, so
  // "show_rewardVideoCD" from the latter must be absent.
  EXPECT_TRUE(RemoteSettings::Load(file, {}).empty());
  EXPECT_FALSE(RemoteSettings::HasKey("show_rewardVideoCD"));
  EXPECT_FALSE(RemoteSettings::GetBool("EnableBanner", true));
}

TEST_F(RemoteSettingsTest, MissingFilesAreAProblemOnlyWhenNamed) {
  // Nobody has to provide the config folder's file, so its absence is normal. A file the caller
  // names is expected to exist, and the problem must give its path.
  EXPECT_TRUE(RemoteSettings::Load(std::nullopt, {}).empty());
  const std::filesystem::path missing = dir_.Path() / "missing.json";
  const auto problems = RemoteSettings::Load(missing, {});
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(AnyContains(problems, missing.string()));
}

TEST_F(RemoteSettingsTest, ShippedDefaultsComeFirstAndTheUsersFileAndOverridesWin) {
  const std::filesystem::path shipped = dir_.Path() / "shipped.json";
  WriteBytes(shipped, R"({"EnableBanner": true, "show_rewardVideoCD": 10, "CanAdsByRemote": true})");
  WriteBytes(DefaultFile(), R"({"show_rewardVideoCD": 20})");
  // Each key ends in a different layer: "EnableBanner" keeps the shipped true,
  // "show_rewardVideoCD" goes from 10 to the user's 20, and the override turns "CanAdsByRemote" to
  // false.
  EXPECT_TRUE(RemoteSettings::Load(std::nullopt, {"CanAdsByRemote=false"}, shipped).empty());
  EXPECT_TRUE(RemoteSettings::GetBool("EnableBanner", false));
  EXPECT_EQ(RemoteSettings::GetInt("show_rewardVideoCD", 0), 20);
  EXPECT_FALSE(RemoteSettings::GetBool("CanAdsByRemote", true));

  const std::filesystem::path given = dir_.Path() / "given.json";
  WriteBytes(given, R"({"EnableBanner": false})");
  // With a named file the user's 20 drops out and the shipped 10 is seen again, while
  // "EnableBanner" from the named file beats the shipped true.
  EXPECT_TRUE(RemoteSettings::Load(given, {}, shipped).empty());
  EXPECT_FALSE(RemoteSettings::GetBool("EnableBanner", true));
  EXPECT_EQ(RemoteSettings::GetInt("show_rewardVideoCD", 0), 10) << "the given file replaces only the user's file";
}

TEST_F(RemoteSettingsTest, AbsentShippedDefaultsAreNoProblemAndMalformedOnesAreReported) {
  // Shipped defaults may be missing even though their path is passed explicitly, unlike a file
  // given as the first argument.
  EXPECT_TRUE(RemoteSettings::Load(std::nullopt, {}, dir_.Path() / "absent.json").empty());
  const std::filesystem::path shipped = dir_.Path() / "shipped.json";
  WriteBytes(shipped, R"({"EnableBanner": )");
  // A broken defaults file costs one problem and nothing more: the override after it still takes
  // effect.
  const auto problems = RemoteSettings::Load(std::nullopt, {"CanAdsByRemote=0"}, shipped);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(AnyContains(problems, shipped.string()));
  EXPECT_FALSE(RemoteSettings::GetBool("CanAdsByRemote", true));
}

TEST_F(RemoteSettingsTest, LoadReplacesEarlierValues) {
  RemoteSettings::Load(std::nullopt, {"EnableBanner=true"});
  // The second Load names only its own key, so the first key must disappear and not be merged in.
  RemoteSettings::Load(std::nullopt, {"CanAdsByRemote=true"});
  EXPECT_FALSE(RemoteSettings::HasKey("EnableBanner"));
  EXPECT_TRUE(RemoteSettings::HasKey("CanAdsByRemote"));
}

}  // namespace
}  // namespace engine
