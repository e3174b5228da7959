// Cross-promotion against a real HTTP server on the loopback: the fetch of the manifest, the
// check of cached GIFs, the downloads, the retries after 8, 16, 32 s of game time, the weighted
// pick, the card and its reports, and GIF names that try to leave the cache.
#include "game/platform/KivApplicationStandaloneImp.h"
#include "game/platform/KivMoreGame.h"
#include "game/platform/KivMoreGameView.h"
#include "game/platform/MD5Thread.h"
#include "tests/game/platform/BridgeFixture.h"
#include "tests/support/TestGif.h"
#include "tests/support/TestHttpServer.h"

#include "engine/core/Random.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/ResourceTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Md5.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/GifPlayer.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <chrono>
#include <fstream>
#include <thread>

namespace game {
namespace {

using curio_test::TestGif;
using curio_test::TestHttpServer;
using json = nlohmann::json;
using State = KivMoreGame::MoreGameState;

// Path below the server's root, without a leading slash. The server's request log shows the same
// path with one, as the fresh-cache test expects.
constexpr const char* kManifest = "android_googleplay/com.kivora.curiovault/moregame.json";

// Gives the upper-case form of the hash that the cache check needs. The lambda takes unsigned char
// because std::toupper is undefined for negative values.
std::string UpperMd5(const std::string& bytes) {
  std::string hex = engine::Md5::Hex(bytes);
  std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return std::toupper(c); });
  return hex;
}

// Reads in binary mode so GIF bytes compare exactly. A file that cannot be opened gives an empty
// string instead of an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test its own bridge and loopback server. The timeouts and the URL handler are static
// state shared by the whole process, so what SetUp changes TearDown must put back.
class KivMoreGameTest : public testing::BridgeFixture<KivApplicationStandaloneImp> {
 protected:
  // Tests that loop over cases call TearDown and then SetUp themselves, so this must work
  // repeatedly on the same object.
  void SetUp() override {
    engine::RegisterResourceTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    BridgeFixture::SetUp();
    server_ = std::make_unique<TestHttpServer>();
    // Short limits let a stalled request fail within the five seconds that Network waits. The
    // usual stall limit of 10 s would outlast it.
    KivMoreGame::s_RequestTimeoutMs = 500;
    KivMoreGame::s_StallSeconds = 1;
    // Records the page instead of opening it. The handler captures this, so it must be removed
    // before the fixture goes away.
    engine::UrlOpener::SetHandler([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
  }

  // The server goes last, so it still exists while the bridge is being torn down.
  void TearDown() override {
    engine::UrlOpener::SetHandler(nullptr);
    KivMoreGame::s_RequestTimeoutMs = 30000;
    KivMoreGame::s_StallSeconds = 10;
    BridgeFixture::TearDown();
    server_.reset();
  }

  /// A manifest entry whose GIF the server serves at "gifs/<file>".
  json Entry(const std::string& name, const std::string& file, const std::string& gif, int priority = 1) {
    // Building an entry also makes its GIF available. A test that wants a failing or damaged GIF
    // must therefore replace the route after this call.
    server_->Serve("gifs/" + file, gif);
    return {{"bundleID", "com.example." + name}, {"name", name}, {"title", name + " title"},
            {"buttonText", "Play " + name}, {"gif", server_->Url("gifs/" + file)}, {"gifFileName", file},
            {"gifHash", UpperMd5(gif)}, {"url", "https://store.example.com/" + name}, {"priority", priority}};
  }

  void ServeManifest(const std::vector<json>& entries, bool enable = true) {
    server_->Serve(kManifest, json{{"timestamp", 1700000000000LL}, {"enable", enable}, {"bundleId", "com.kivora.curiovault"},
                                   {"info", entries}}
                                  .dump());
  }

  /// The bridge with the server as host, the controller, and its fetch started.
  KivMoreGame* Start() {
    // The host override must be in place before Fetch, since without a host no request is sent.
    CreateBridge({"moregame_host=" + server_->base()});
    KivMoreGame* promo = KivMoreGame::Instance();
    promo->Fetch();
    return promo;
  }

  /// Steps frames of almost no game time while the network works, until done holds (true) or
  /// five real seconds pass (false).
  bool Network(const std::function<bool()>& done) {
    // The deadline uses real time because the requests run over a real socket, while the retry
    // delays count game time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      // With at least 1 ms of sleep per step, five seconds allow about 5000 steps, or 0.5 s of
      // game time. That stays far below the shortest retry delay of 8 s, so waiting here does not
      // set off a retry.
      harness_->Step(0.0001);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // True also when an attempt has failed and a retry is pending, so callers must still check the
  // state. False means that neither happened in time.
  bool Settled(KivMoreGame* promo) {
    return Network([promo] { return promo->mCurrentState == State::fetchsucceed || promo->RetryWaiting(); });
  }

  std::filesystem::path Cache() const { return KivMoreGame::CacheFolder(); }

  // Plants a file before Start so the fetch finds it. The temporary stream closes at the end of
  // its statement, so the bytes are on disk when this returns.
  void Cached(const std::string& file, const std::string& bytes) {
    std::filesystem::create_directories(Cache());
    std::ofstream(Cache() / file, std::ios::binary) << bytes;
  }

  engine::Transform* Parent() { return engine::GameObject::Create("CardParent")->transform(); }

  std::unique_ptr<TestHttpServer> server_;
  // Pages passed to the URL handler, in the order of the clicks.
  std::vector<std::string> opened_;
};

TEST_F(KivMoreGameTest, AFreshCacheDownloadsEveryGifAndSucceeds) {
  const std::string a = TestGif::Animation(1), b = TestGif::Animation(2);
  ServeManifest({Entry("Alpha", "alpha.gif", a), Entry("Beta", "beta.gif", b)});
  KivMoreGame* promo = Start();
  // Fetch changes the state at once, before the first frame is stepped.
  EXPECT_EQ(promo->mCurrentState, State::fetching);
  ASSERT_TRUE(Settled(promo));
  EXPECT_EQ(promo->mCurrentState, State::fetchsucceed);
  EXPECT_EQ(ReadFile(Cache() / "alpha.gif"), a);
  EXPECT_EQ(ReadFile(Cache() / "beta.gif"), b);
  for (const MoreGameInfo& entry : promo->mMoreGameData->info) EXPECT_TRUE(entry.Completed) << entry.name;
  // A finished download leaves no partial file beside the GIF.
  EXPECT_FALSE(std::filesystem::exists(Cache() / "alpha.gif.part"));
  // The exact list proves three things: the manifest comes first, the GIFs follow in manifest
  // order, and nothing is requested twice.
  EXPECT_EQ(server_->Requests(), (std::vector<std::string>{"/" + std::string(kManifest), "/gifs/alpha.gif", "/gifs/beta.gif"}));
  EXPECT_TRUE(harness_->LogContains("moregame GIF 同步完毕!"));
  EXPECT_TRUE(promo->CanShow());
}

// Each case plants a cached file and counts the downloads that follow. Zero means the file was
// kept, one that it was replaced.
TEST_F(KivMoreGameTest, ACachedGifIsKeptOnlyWhenItsUpperCaseHashMatches) {
  struct Case {
    const char* what;
    bool lowerCaseHash;
    bool changedByte;
    int downloads;
  };
  for (const Case c : {Case{"the right upper-case hash", false, false, 0}, Case{"a lower-case hash", true, false, 1},
                       Case{"a changed byte", false, true, 1}}) {
    SCOPED_TRACE(c.what);
    // Each case needs an empty cache and fresh hit counts. The first pass also discards what the
    // test framework has just set up.
    TearDown();
    SetUp();
    const std::string gif = TestGif::Animation(3);
    json entry = Entry("Alpha", "alpha.gif", gif);
    // The cached bytes are right here and only the case of the hash differs, which is enough to
    // cause a download. The entry still completes afterwards, although the manifest's hash text
    // has not changed.
    if (c.lowerCaseHash) entry["gifHash"] = engine::Md5::Hex(gif);
    std::string cached = gif;
    // Flips one bit in the middle, so the size stays the same and only the hash can reveal the
    // change.
    if (c.changedByte) cached[cached.size() / 2] ^= 0x01;
    Cached("alpha.gif", cached);
    ServeManifest({entry});
    KivMoreGame* promo = Start();
    ASSERT_TRUE(Settled(promo));
    EXPECT_EQ(promo->mCurrentState, State::fetchsucceed);
    EXPECT_EQ(server_->Hits("gifs/alpha.gif"), c.downloads);
    EXPECT_EQ(ReadFile(Cache() / "alpha.gif"), gif);
    EXPECT_TRUE(promo->mMoreGameData->info[0].Completed);
    EXPECT_EQ(harness_->Find(MD5Thread::kObjectName), nullptr) << "the poller destroys itself";
  }
}

// Runs each kind of failure through three timed retries and a fourth failure, then repairs the
// route and expects the next retry to succeed.
TEST_F(KivMoreGameTest, FailuresAreRetriedAfter8Then16Then32SecondsOfGameTime) {
  using B = TestHttpServer::Behaviour;
  struct Case {
    const char* what;
    bool gifFails;  // else the manifest fails
    TestHttpServer::Route route;
  };
  // Both the manifest and the GIF go through an error status, a dropped connection, a stall and a
  // body one byte over the size cap.
  const std::vector<Case> cases{
      {"manifest 500", false, {500, "no", B::Answer}},
      {"manifest dropped", false, {200, "", B::Drop}},
      {"manifest stalled", false, {200, "", B::Stall}},
      {"manifest over 1 MiB", false, {200, std::string(KivMoreGame::kManifestCap + 1, ' ')}},
      {"gif 500", true, {500, "no", B::Answer}},
      {"gif dropped", true, {200, "", B::Drop}},
      {"gif stalled", true, {200, "", B::Stall}},
      {"gif over 16 MiB", true, {200, std::string(KivMoreGame::kGifCap + 1, 'G')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const std::string gif = TestGif::Animation(4);
    const std::vector<json> entries{Entry("Alpha", "alpha.gif", gif)};
    const std::string failing = c.gifFails ? "gifs/alpha.gif" : kManifest;
    ServeManifest(entries);
    // Must follow Entry and ServeManifest, because it replaces the good route that they set for
    // the same path.
    server_->Serve(failing, c.route);
    KivMoreGame* promo = Start();
    for (int delay : {8, 16, 32}) {
      SCOPED_TRACE(delay);
      ASSERT_TRUE(Network([promo] { return promo->RetryWaiting(); }));
      // A failed GIF leaves the state at fetching, since the manifest has already been read. Only
      // a failed manifest gives fetchfailed.
      EXPECT_EQ(promo->mCurrentState, c.gifFails ? State::fetching : State::fetchfailed);
      const int hits = server_->Hits(failing);
      // Stops 0.3 s early, then steps 0.4 s more. For the first delay that checks at 7.7 s and
      // again at 8.1 s, on either side of the 8 s mark.
      harness_->StepFor(delay - 0.3, 0.1);
      EXPECT_EQ(server_->Hits(failing), hits) << "no retry before its time";
      EXPECT_TRUE(promo->RetryWaiting());
      harness_->StepFor(0.4, 0.1);
      EXPECT_FALSE(promo->RetryWaiting());
      // The retry goes out on the network, so its arrival at the server has to be awaited in real
      // time.
      ASSERT_TRUE(Network([&] { return server_->Hits(failing) == hits + 1; }));
    }
    ASSERT_TRUE(Network([promo] { return promo->RetryWaiting(); }));
    // The field holds the delay for the failure after the current wait. It goes 8, 16, 32, 64, 128
    // over four failures, so the wait now running is 64 s.
    EXPECT_EQ(promo->mNextReloadTime, 128) << "doubled after each of the four failures, never reset";
    if (c.gifFails) {
      server_->Serve(failing, gif);
    } else {
      ServeManifest(entries);
    }
    // Passes the 64 s wait that followed the fourth failure, so the repaired route is asked for.
    harness_->StepFor(64.1, 0.1);
    ASSERT_TRUE(Settled(promo));
    EXPECT_EQ(promo->mCurrentState, State::fetchsucceed);
    EXPECT_EQ(ReadFile(Cache() / "alpha.gif"), gif);
  }
}

TEST_F(KivMoreGameTest, ABrokenGifIsNotKeptAndIsRetried) {
  const std::string gif = TestGif::Animation(5);
  json entry = Entry("Alpha", "alpha.gif", gif);
  // Replaces the whole GIF that Entry served with its first half, while the manifest keeps the
  // hash of the whole one.
  server_->Serve("gifs/alpha.gif", gif.substr(0, gif.size() / 2));
  ServeManifest({entry});
  KivMoreGame* promo = Start();
  ASSERT_TRUE(Network([promo] { return promo->RetryWaiting(); }));
  EXPECT_FALSE(promo->mMoreGameData->info[0].Completed);
  EXPECT_FALSE(std::filesystem::exists(Cache() / "alpha.gif"));
  EXPECT_TRUE(harness_->LogContains("moregame gif获取失败:"));
  EXPECT_FALSE(promo->CanShow());
}

// The weights add up to 4, so the draw a is 0 to 3. First covers 0, Third covers 1 to 3, and
// Second with weight 0 covers nothing.
TEST_F(KivMoreGameTest, PrioritiesOneZeroThreePickTheFirstOrTheThird) {
  std::vector<json> entries;
  for (const auto& [name, priority] : {std::pair<std::string, int>("First", 1), std::pair<std::string, int>("Second", 0), std::pair<std::string, int>("Third", 3)}) {
    const std::string gif = TestGif::Animation(priority + 10);
    entries.push_back(Entry(name, name + ".gif", gif, priority));
    Cached(name + ".gif", gif);
  }
  ServeManifest(entries);
  KivMoreGame* promo = Start();
  ASSERT_TRUE(Settled(promo));
  ASSERT_EQ(server_->Hits("gifs/First.gif") + server_->Hits("gifs/Third.gif"), 0) << "all cached";
  engine::Transform* parent = Parent();
  std::map<int, std::set<std::string>> picks;
  // Fixed seeds make the draws repeatable, and 40 of them are enough to reach all four values.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    engine::Random::InitState(seed);
    // Marks the end of the log so that only lines written by this Show are searched for the draw.
    const std::size_t before = harness_->logLines().size();
    KivMoreGameView* card = promo->Show(parent);
    ASSERT_NE(card, nullptr);
    // If no draw is logged, -1 becomes an extra key in picks and the final size check fails.
    int a = -1;
    for (std::size_t i = before; i < harness_->logLines().size(); ++i) {
      const std::string& line = harness_->logLines()[i];
      // The searched label is 24 characters long, so the number starts right after it. std::stoi
      // skips any leading space.
      if (const auto at = line.find("Current Random Priority:"); at != std::string::npos) a = std::stoi(line.substr(at + 24));
    }
    picks[a].insert(card->mMoregameName);
    promo->Hide();
    // Hide alone is not enough: the card is gone only after a frame, and Show returns null while
    // one exists.
    harness_->Step();
  }
  EXPECT_EQ(picks[0], std::set<std::string>{"First"});
  for (int a : {1, 2, 3}) EXPECT_EQ(picks[a], std::set<std::string>{"Third"}) << a;
  EXPECT_EQ(picks.size(), 4u) << "a runs over 0 to 3";
}

// Two weights of INT_MAX add up to 4294967294, more than a 32-bit int can hold. The draw must
// still land on a ready game, and the negative weight must neither be picked nor upset the others.
TEST_F(KivMoreGameTest, HugeAndNegativePrioritiesStillPickAReadyGame) {
  std::vector<json> entries;
  for (const auto& [name, priority] : {std::pair<std::string, int>("Big", INT_MAX), std::pair<std::string, int>("Bigger", INT_MAX),
                                       std::pair<std::string, int>("Minus", -5)}) {
    const std::string gif = TestGif::Animation(static_cast<int>(name.size()));
    entries.push_back(Entry(name, name + ".gif", gif, priority));
    Cached(name + ".gif", gif);
  }
  ServeManifest(entries);
  KivMoreGame* promo = Start();
  ASSERT_TRUE(Settled(promo));
  engine::Transform* parent = Parent();
  std::set<std::string> picked;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    engine::Random::InitState(seed);
    KivMoreGameView* card = promo->Show(parent);
    ASSERT_NE(card, nullptr);
    picked.insert(card->mMoregameName);
    promo->Hide();
    harness_->Step();
  }
  // Over the 20 seeds both large weights must come up, which shows that the sum does not favour
  // just one of them.
  EXPECT_EQ(picked, (std::set<std::string>{"Big", "Bigger"}));
}

// Calls Fetch again in three states: while fetching, after success and while a retry waits. The
// manifest must be requested once in each run.
TEST_F(KivMoreGameTest, ASecondFetchDoesNothing) {
  ServeManifest({Entry("Alpha", "alpha.gif", TestGif::Animation(6))});
  KivMoreGame* promo = Start();
  promo->Fetch();  // while fetching
  ASSERT_TRUE(Settled(promo));
  promo->Fetch();  // after success
  // Gives an unwanted second request time to reach the server before the hits are counted.
  harness_->StepFor(1, 0.1);
  EXPECT_EQ(server_->Hits(kManifest), 1);
  EXPECT_EQ(promo->mCurrentState, State::fetchsucceed);

  TearDown();
  SetUp();
  server_->Serve(kManifest, TestHttpServer::Route{500, "no"});
  promo = Start();
  ASSERT_TRUE(Network([promo] { return promo->RetryWaiting(); }));
  promo->Fetch();  // after failure
  // One second is well short of the 8 s retry, so a second hit could only come from the extra
  // Fetch.
  harness_->StepFor(1, 0.1);
  EXPECT_EQ(server_->Hits(kManifest), 1);
  // One failure doubles 8 to 16. A second failed attempt would have made it 32.
  EXPECT_EQ(promo->mNextReloadTime, 16);
}

TEST_F(KivMoreGameTest, TheCardPlaysItsGifReportsItsShowAndClickAndOpensThePage) {
  ServeManifest({Entry("Alpha", "alpha.gif", TestGif::Animation(7))});
  KivMoreGame* promo = Start();
  ASSERT_TRUE(Settled(promo));
  KivMoreGameView* card = promo->Show(Parent());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(KivMoreGameView::LastMoreGameView(), card);
  // Finds a label by its child's name at any depth below the card and returns the text shown.
  const auto text = [card](const char* child) {
    return card->transform()->FindDeep(child)->gameObject()->GetComponent<engine::Text>()->text();
  };
  EXPECT_EQ(text("Name"), "Alpha");
  EXPECT_EQ(text("Title"), "Alpha title");
  EXPECT_EQ(text("PlayText"), "Play Alpha");
  auto* player = card->transform()->FindDeep("GifPlay")->gameObject()->GetComponent<engine::GifPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(player->animation().frames.size(), 3u);
  // At 0.15 s the first frame's 0.1 s has passed and the second's has not, so the index is 1.
  harness_->StepFor(0.15, 0.05);
  EXPECT_EQ(player->frame(), 1) << "frames of a tenth of a second";

  const auto shows = EventsNamed("ShowMoreGame");
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0]["params"]["Name"], "Alpha");

  EXPECT_EQ(promo->Show(Parent()), nullptr) << "one card at a time";
  EXPECT_FALSE(promo->CanShow());

  // The Play button and the card itself are both clickable. Each click sends its own report and
  // opens the page, hence two of each below.
  card->transform()->FindDeep("Play")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  card->GetComponent<engine::Button>()->onClick.Invoke();
  const auto clicks = EventsNamed("ClickMoreGame");
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0]["params"]["Name"], "Alpha");
  EXPECT_EQ(opened_, (std::vector<std::string>{"https://store.example.com/Alpha", "https://store.example.com/Alpha"}));

  promo->Hide();
  // The card and the LastMoreGameView pointer go away with the next frame, after which Show works
  // again.
  harness_->Step();
  EXPECT_EQ(KivMoreGameView::LastMoreGameView(), nullptr);
  EXPECT_NE(promo->Show(Parent()), nullptr) << "a new card once the old one is gone";
}

TEST_F(KivMoreGameTest, GifNamesThatLeaveTheCacheAreNeverFetchedOrWritten) {
  const std::filesystem::path prefs = harness_->dataDir() / "prefs.sqlite3";
  // Saved first so there is a file on disk to compare with later. One of the names below aims at
  // it.
  engine::PlayerPrefs::Save();
  const std::string prefsBefore = ReadFile(prefs);
  const std::string good = TestGif::Animation(8);
  std::vector<json> entries{Entry("Good", "good.gif", good)};
  for (const std::string bad : {"../../prefs.sqlite3", "..", ".", "", "sub/x.gif", "a\\b.gif", "/tmp/x.gif"}) {
    // Only the file name is bad. The URL, hash and GIF are valid, so zero hits on bad.gif show
    // that the name alone stopped the download.
    json entry = Entry("Bad", "bad.gif", TestGif::Animation(9));
    entry["gifFileName"] = bad;
    // Puts the bad entries ahead of Good, so the fetch has to get past all seven of them to reach
    // it.
    entries.insert(entries.begin(), entry);
  }
  ServeManifest(entries);
  KivMoreGame* promo = Start();
  ASSERT_TRUE(Settled(promo));
  // Skipped entries stay incomplete but do not keep the fetch from succeeding.
  EXPECT_EQ(promo->mCurrentState, State::fetchsucceed);
  EXPECT_EQ(server_->Hits("gifs/bad.gif"), 0);
  EXPECT_EQ(server_->Hits("gifs/good.gif"), 1);
  for (const MoreGameInfo& entry : promo->mMoreGameData->info) EXPECT_EQ(entry.Completed, entry.name == "Good") << entry.gifFileName;
  EXPECT_EQ(ReadFile(prefs), prefsBefore);
  std::vector<std::string> files;
  for (const auto& item : std::filesystem::recursive_directory_iterator(harness_->dataDir())) {
    // Keeps only files directly in the cache folder, where a leftover partial download would show
    // up too.
    if (item.is_regular_file() && item.path().parent_path() == Cache()) files.push_back(item.path().filename().string());
  }
  EXPECT_EQ(files, std::vector<std::string>{"good.gif"});
  // Seven of the eight entries are Bad with the same weight as Good, so a pick that ignored
  // Completed would most likely show one.
  EXPECT_NE(promo->Show(Parent())->mMoregameName, "Bad");
}

TEST_F(KivMoreGameTest, WithoutAHostNothingIsFetched) {
  // The server is running, but the bridge is not told about it, so any request would be a mistake.
  CreateBridge();
  KivMoreGame* promo = KivMoreGame::Instance();
  promo->Fetch();
  harness_->StepFor(1, 0.1);
  EXPECT_EQ(promo->mCurrentState, State::none);
  EXPECT_TRUE(server_->Requests().empty());
  EXPECT_FALSE(promo->CanShow());
  EXPECT_EQ(promo->Show(Parent()), nullptr);
}

// Each case builds a manifest body from one good entry. Readable manifests cause no retry, while
// unreadable ones fail and name the offending key or the file.
TEST_F(KivMoreGameTest, TheManifestIsReadByFieldName) {
  const std::string gif = TestGif::Animation(11);
  struct Case {
    const char* what;
    std::function<std::string(const json& good)> body;
    State state;
    const char* problem;  // the failure named in the log
  };
  // Takes the entry by value, so changing one key leaves the good entry untouched. json::array
  // forces a one-element array.
  const auto with = [](json entry, const char* key, json value) {
    entry[key] = std::move(value);
    return json{{"info", json::array({entry})}}.dump();
  };
  // A disabled or empty manifest is readable but gives nothing to show, so the state stays at
  // fetching with no retry. The millisecond stamp does not fit in 32 bits and must still be read.
  const std::vector<Case> cases{
      {"absent keys keep their defaults", [](const json& good) { return json{{"info", json::array({good})}}.dump(); },
       State::fetchsucceed, nullptr},
      {"a millisecond stamp", [](const json& good) { return json{{"timestamp", 1735171200000LL}, {"info", json::array({good})}}.dump(); },
       State::fetchsucceed, nullptr},
      {"enable false shows nothing",
       [](const json& good) { return json{{"enable", false}, {"info", json::array({good})}}.dump(); }, State::fetching,
       nullptr},
      {"no entries", [](const json&) { return json{{"info", json::array()}}.dump(); }, State::fetching, nullptr},
      {"a priority of the wrong type", [&](const json& good) { return with(good, "priority", "high"); },
       State::fetchfailed, "priority"},
      {"a title of the wrong type", [&](const json& good) { return with(good, "title", 7); }, State::fetchfailed,
       "title"},
      {"enable of the wrong type", [](const json& good) { return json{{"enable", "yes"}, {"info", json::array({good})}}.dump(); },
       State::fetchfailed, "enable"},
      {"an entry that is no object", [](const json&) { return json{{"info", json::array({5})}}.dump(); },
       State::fetchfailed, "info"},
      {"not JSON", [](const json&) { return std::string("{\"info\": ["); }, State::fetchfailed, "moregame.json"},
      {"not an object", [](const json&) { return std::string("[1, 2]"); }, State::fetchfailed, "moregame.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    server_->Serve(kManifest, c.body(Entry("Alpha", "alpha.gif", gif)));
    KivMoreGame* promo = Start();
    // Settled would time out for the disabled and empty manifests, which reach neither success nor
    // a retry. Working covers those as well.
    ASSERT_TRUE(Network([promo] { return !promo->Working(); }));
    // Lets any late change of state show, yet stays short of the 8 s retry.
    harness_->StepFor(0.5, 0.1);
    EXPECT_EQ(promo->mCurrentState, c.state);
    EXPECT_EQ(promo->RetryWaiting(), c.problem != nullptr) << "a manifest that cannot be read is retried";
    EXPECT_EQ(promo->CanShow(), c.state == State::fetchsucceed);
    if (c.problem != nullptr) {
      EXPECT_TRUE(harness_->LogContains("moregame manifest获取失败:")) << c.what;
      EXPECT_NE(promo->lastError().find(c.problem), std::string::npos) << promo->lastError();
    } else if (c.state == State::fetchsucceed) {
      EXPECT_EQ(promo->mMoreGameData->info[0].name, "Alpha");
    }
  }
}

}  // namespace
}  // namespace game
