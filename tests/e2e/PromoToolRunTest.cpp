// curio-tool promo fetch against a server of the test's own: the fetch runs to its end and each
// promoted game is listed with the state of its GIF.
#include "tests/ProgramRun.h"
#include "tests/support/TestGif.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using curio_test::TestHttpServer;

// Runs promo fetch as a separate process against a local server that serves a manifest at this
// path, then checks the exit code, the printed list and the files left in the data folder. The
// tests register their routes before calling Fetch, since the tool requests them while it runs.
// One test covers a good and a refused entry, the other a manifest request that fails.
constexpr const char* kManifest = "android_googleplay/com.kivora.curiovault/moregame.json";

// Returns the printed output and hands the exit code back through the reference; callers start it
// at -1.
std::string Fetch(const TestHttpServer& server, const fs::path& data, int& exitCode) {
  const curio::testing::ProgramRun run = curio::testing::RunProgram(
      CURIO_BINARY_DIR "/app/curio-tool promo fetch --host " + server.base() + " --data-dir " + data.string());
  exitCode = run.exitCode;
  return run.output;
}

TEST(PromoToolRunTest, FetchesEveryGifAndListsTheGames) {
  TestHttpServer server;
  server.Serve("gifs/a.gif", curio_test::TestGif::Animation());
  // The second entry has no priority, which the list shows as 0, and a file name that climbs out
  // of its folder.
  server.Serve(kManifest, R"({"timestamp": 1735171200000, "info": [
      {"name": "Alpha", "gif": ")" + server.Url("gifs/a.gif") + R"(", "gifFileName": "a.gif", "priority": 2},
      {"name": "Sneaky", "gif": ")" + server.Url("gifs/a.gif") + R"(", "gifFileName": "../escape.gif"}]})");
  const fs::path data = fs::temp_directory_path() / ("curio-promo-tool-" + std::to_string(::getpid()));
  // A leftover a.gif would let the existence check below pass without a download.
  fs::remove_all(data);
  int exitCode = -1;
  const std::string out = Fetch(server, data, exitCode);
  EXPECT_EQ(exitCode, 0) << out;
  EXPECT_NE(out.find("moregame.json: fetchsucceed"), std::string::npos) << out;
  EXPECT_NE(out.find("Alpha  priority 2  \"a.gif\"  completed"), std::string::npos) << out;
  EXPECT_NE(out.find("Sneaky  priority 0  \"../escape.gif\"  refused"), std::string::npos) << out;
  EXPECT_TRUE(fs::exists(data / "cache" / "moregame" / "a.gif"));
  // From cache/moregame, "../escape.gif" would land here.
  EXPECT_FALSE(fs::exists(data / "cache" / "escape.gif"));
  // Both entries share one URL, so a single hit shows that the refused one was not downloaded.
  EXPECT_EQ(server.Hits("gifs/a.gif"), 1);
  fs::remove_all(data);
}

TEST(PromoToolRunTest, AFailingServerEndsTheRunWithItsReason) {
  TestHttpServer server;
  server.Serve(kManifest, TestHttpServer::Route{500, "down"});
  const fs::path data = fs::temp_directory_path() / ("curio-promo-tool-down-" + std::to_string(::getpid()));
  int exitCode = -1;
  const std::string out = Fetch(server, data, exitCode);
  EXPECT_EQ(exitCode, 1) << out;
  EXPECT_NE(out.find("fetchfailed"), std::string::npos) << out;
  EXPECT_NE(out.find("last failure: HTTP 500"), std::string::npos) << out;
  fs::remove_all(data);
}

}  // namespace
