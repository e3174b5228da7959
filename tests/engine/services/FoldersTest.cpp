/*
 * Checks where the data, cache and config folders end up for different environment variables and
 * for a folder given by the caller. Environment and folder configuration belong to the whole
 * process, so the fixture saves the variables first and restores both afterwards. Each test sets
 * its variables, calls Configure and only then asks for a folder. The expected paths lie inside
 * temporary folders, away from the user's own data.
 */
#include "engine/services/Folders.h"

#include "tests/engine/services/TempDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using services_test::TempDir;

// SetUp saves exactly these, so a test that changes another variable has to add it here to have it
// restored.
const std::vector<std::string> kVariables = {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"};

// Sets the folder variables for one test and puts the originals back afterwards.
class FoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& name : kVariables) {
      const char* value = getenv(name.c_str());
      // An unset variable is kept apart from an empty one so that each can be put back as it was.
      // The text is copied because later changes to the environment may invalidate getenv's
      // pointer.
      saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) Set(name, value);
    Folders::Configure(std::nullopt);
  }

  static void Set(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      // The 1 lets setenv replace a value that already exists.
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }

  TempDir dir_;
  std::map<std::string, std::optional<std::string>> saved_;
};

struct XdgCase {
  const char* label;
  // No value means unset, an empty string stays empty, and other text is joined to the case's
  // temporary folder.
  std::map<std::string, std::optional<std::string>> variables;  // values relative to the temp dir
  const char* data;
  const char* cache;
  const char* config;
};

TEST_F(FoldersTest, XdgFoldersAndTheirHomeDefaults) {
  const std::vector<XdgCase> cases = {
      {"XDG variables set",
       {{"XDG_DATA_HOME", "xdata"}, {"XDG_CACHE_HOME", "xcache"}, {"XDG_CONFIG_HOME", "xconfig"}},
       "xdata/curio-vault", "xcache/curio-vault", "xconfig/curio-vault"},
      {"XDG variables unset",
       {{"XDG_DATA_HOME", std::nullopt}, {"XDG_CACHE_HOME", std::nullopt}, {"XDG_CONFIG_HOME", std::nullopt}},
       "home/.local/share/curio-vault", "home/.cache/curio-vault", "home/.config/curio-vault"},
      {"XDG variables empty",
       {{"XDG_DATA_HOME", ""}, {"XDG_CACHE_HOME", ""}, {"XDG_CONFIG_HOME", ""}},
       "home/.local/share/curio-vault", "home/.cache/curio-vault", "home/.config/curio-vault"},
  };
  for (const XdgCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A new root for each case, since the check below that a folder does not exist yet would fail
    // on one left by an earlier case.
    TempDir root;
    Set("HOME", (root.Path() / "home").string());
    for (const auto& [name, value] : c.variables) {
      // An empty value is passed on as it is; joined to the root it would become a real path and
      // no longer test the fallback to HOME.
      Set(name, value ? std::optional<std::string>(value->empty() ? "" : (root.Path() / *value).string())
                      : std::nullopt);
    }
    Folders::Configure(std::nullopt);
    // Function pointers delay the calls, so each path can be checked as absent before the getter
    // creates it. The test makes none of the parent folders, so those must be created too.
    const std::vector<std::pair<std::filesystem::path (*)(), const char*>> folders = {
        {&Folders::Data, c.data}, {&Folders::Cache, c.cache}, {&Folders::Config, c.config}};
    for (const auto& [get, expected] : folders) {
      const std::filesystem::path path = root.Path() / expected;
      EXPECT_FALSE(std::filesystem::exists(path));
      EXPECT_EQ(get(), path);
      EXPECT_TRUE(std::filesystem::is_directory(path));
    }
  }
}

TEST_F(FoldersTest, ARelativeXdgVariableIsIgnored) {
  Set("HOME", (dir_.Path() / "home").string());
  // The base directory rules call for absolute paths, so this value is dropped and the default
  // below HOME is used.
  Set("XDG_DATA_HOME", "relative/data");
  Folders::Configure(std::nullopt);
  EXPECT_EQ(Folders::Data(), dir_.Path() / "home/.local/share/curio-vault");
}

TEST_F(FoldersTest, AGivenDataDirReplacesAllThree) {
  Set("XDG_DATA_HOME", (dir_.Path() / "xdata").string());
  const std::filesystem::path given = dir_.Path() / "given";
  // A given folder is used without the application's subfolder and wins over XDG_DATA_HOME. Data
  // and config share it, while the cache gets a subfolder of its own.
  Folders::Configure(given);
  EXPECT_EQ(Folders::Data(), given);
  EXPECT_EQ(Folders::Cache(), given / "cache");
  EXPECT_EQ(Folders::Config(), given);
  EXPECT_TRUE(std::filesystem::is_directory(given / "cache"));

  // Clearing the given folder brings the environment's choice back.
  Folders::Configure(std::nullopt);
  EXPECT_EQ(Folders::Data(), dir_.Path() / "xdata/curio-vault");
}

TEST_F(FoldersTest, ARelativeDataDirIsMadeAbsolute) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir_.Path());
  Folders::Configure("relative");
  // Restored before Data is called, so the test passes only if the relative path was resolved when
  // it was configured. It also keeps the changed working directory from reaching later tests.
  std::filesystem::current_path(previous);
  EXPECT_EQ(Folders::Data(), dir_.Path() / "relative");
}

}  // namespace
}  // namespace engine
