// The bridge over JNI against a real Java virtual machine: the Java stand-in of the native side
// and a Java class of the tests' own. One machine serves the whole program (JNI allows one per
// process); it runs with -Xcheck:jni, whose warnings the tests read back.
#include <gtest/gtest.h>

#if CURIO_HAVE_JAVA

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/RemoteSettings.h"
#include "engine/testing/Harness.h"
#include "game/platform/JavaVirtualMachine.h"
#include "game/platform/JniNativeBridge.h"
#include "game/platform/KivApplicationAndroidImp.h"

#include <jni.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace game {
namespace {

namespace fs = std::filesystem;
using Bridge = KivApplicationAndroidImp;
using nlohmann::json;

const fs::path& RecordFile() {
  // The process id keeps test programs that run at the same time from writing into one record. The
  // path is built once and then stays the same.
  static const fs::path file = fs::temp_directory_path() / ("curio-jni-record-" + std::to_string(::getpid()) + ".jsonl");
  return file;
}

/// Removes the record once the program's tests are done.
class RecordRemoval : public ::testing::Environment {
  void TearDown() override { fs::remove(RecordFile()); }
};
// Registered while globals are initialised, before any test runs. GoogleTest takes ownership of
// the object and deletes it, so nothing here may do so.
[[maybe_unused]] ::testing::Environment* const recordRemoval = ::testing::AddGlobalTestEnvironment(new RecordRemoval);

// Starts the machine on first use and keeps the outcome, a failure included: a null result is not
// tried again, and every test that asks for the machine then skips.
JavaVirtualMachine* SharedMachine() {
  static JavaVirtualMachine* machine = [] {
    // An earlier process may have had the same id and left its record behind. It has to go before
    // the Java side starts to write.
    fs::remove(RecordFile());
    JavaVirtualMachine::Options options;
    options.classPath = {CURIO_UBRIDGE_JAR, CURIO_JNI_TEST_JAR};
    options.options = {"-Xcheck:jni", "-Dcurio.bridge.ads=always", "-Dcurio.bridge.record=" + RecordFile().string()};
    return JavaVirtualMachine::Start(options);
  }();
  return machine;
}

/// How often the machine printed a text so far.
int MachineSaid(const std::string& text) {
  const std::string messages = JavaVirtualMachine::Messages();
  int count = 0;
  // The count covers everything printed since the machine started, by earlier tests too. A test
  // that looks for new messages has to compare two counts.
  for (std::size_t at = messages.find(text); at != std::string::npos; at = messages.find(text, at + 1)) ++count;
  return count;
}

/// An object that receives the message "probe" and notes how each one arrived.
class MessageProbe : public engine::Component {
 public:
  std::vector<std::string> received;
  // Messages that came in while Update was running; it must stay at zero.
  int insideUpdate = 0;
  int offMainThread = 0;

  void Awake() override {
    OnMessage("probe", [this](const std::string& argument) {
      received.push_back(argument);
      // The handler compares its surroundings with what the frame set: updating_ is true only
      // within Update, and mainThread_ names the thread that built the probe.
      if (updating_) ++insideUpdate;
      if (std::this_thread::get_id() != mainThread_) ++offMainThread;
    });
  }
  // Each frame's update takes a while, so that a Java thread sends while frames run.
  void Update() override {
    updating_ = true;
    // Without this pause Update would be over almost at once, and a message delivered at the wrong
    // time would hardly ever fall inside it.
    std::this_thread::sleep_for(std::chrono::microseconds(300));
    updating_ = false;
  }

 private:
  // Taken at construction, so the probe must be created on the thread that steps the frames.
  std::thread::id mainThread_ = std::this_thread::get_id();
  bool updating_ = false;
};

class JniBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine_ = SharedMachine();
    // The skip leaves SetUp here, but TearDown still runs. It therefore has to cope with a harness
    // and a Java side that were never made.
    if (machine_ == nullptr) GTEST_SKIP() << "no Java virtual machine could be started (see the log above)";
    harness_ = std::make_unique<engine::testing::Harness>();
    // From here on the bridge's own class lookup goes to the real machine. It must be set before
    // CreateBridge, as the bridge looks up its class at start-up.
    NativeBridge::SetClassFinder(JniNativeBridge::FinderOn(*machine_));
    javaSide_ = JniNativeBridge::Open(*machine_, "com.kivora.test.JavaSide");
    ASSERT_NE(javaSide_, nullptr);
    // The record keeps growing over the whole program. Starting at its present end leaves out the
    // calls of earlier tests; a file not yet written counts as empty.
    recordOffset_ = fs::exists(RecordFile()) ? fs::file_size(RecordFile()) : 0;
  }

  void TearDown() override {
    javaSide_.reset();
    harness_.reset();
    // The finder is global, so it is taken out again to keep later tests in the same program away
    // from the machine.
    NativeBridge::SetClassFinder(nullptr);
  }

  Bridge* CreateBridge() {
    // Banners are off without this setting, and ShowBanner would then never reach Java.
    engine::RemoteSettings::Load(std::nullopt, {"EnableBanner=true"});
    return engine::GameObject::Create("Application")->AddComponent<Bridge>();
  }

  /// The calls the Java stand-in recorded since the last look.
  std::vector<json> NewRecords() {
    // Opened in binary because the offset is a number of bytes, and text mode may translate line
    // ends on some platforms.
    std::ifstream in(RecordFile(), std::ios::binary);
    in.seekg(static_cast<std::streamoff>(recordOffset_));
    std::vector<json> records;
    for (std::string line; std::getline(in, line);) records.push_back(json::parse(line));
    // Marks what was read as seen, so calling this and dropping the result skips all calls so far.
    // file_size throws if there is no file, so the record must exist by the first look.
    recordOffset_ = fs::file_size(RecordFile());
    return records;
  }

  /// Steps frames, letting real time pass, until done or ten seconds went by.
  bool StepUntil(const std::function<bool()>& done) {
    // A steady clock, so that a change of the system time can neither cut the wait short nor
    // stretch it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // The Java thread needs real time to send its messages; frames step simulated time and would
      // run through before it got going.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      harness_->Step();
    }
    return true;
  }

  // Pending exceptions belong to a thread, so this tells only about the one that calls it. The
  // check does not clear the exception.
  bool PendingException() { return machine_->Env()->ExceptionCheck() == JNI_TRUE; }

  JavaVirtualMachine* machine_ = nullptr;
  std::unique_ptr<engine::testing::Harness> harness_;
  std::shared_ptr<JniNativeBridge> javaSide_;
  // The byte in the record where the next look begins.
  std::uintmax_t recordOffset_ = 0;
};

json Arg(const char* type, json value) { return json{{"type", type}, {"value", std::move(value)}}; }

TEST_F(JniBridgeTest, EveryCallReachesJavaWithItsArgumentsInOrderAndOfTheirTypes) {
  struct Case {
    std::string method;
    std::function<void(Bridge&)> call;
    // An array with one Arg for each argument, in call order. Calls without arguments need
    // json::array(), since empty braces would make a JSON null.
    json args;
  };
  // Calls that answer something check the answer inside the lambda, so one row covers both
  // directions. The value 5000000000 needs a Java long, and AnalyticsCustom has two rows because
  // its second argument may be text or null.
  const std::vector<Case> cases = {
      {"ShowBanner", [](Bridge& b) { b.ShowBanner(true, "Top"); }, {Arg("boolean", true), Arg("String", "Top")}},
      {"HideBanner", [](Bridge& b) { b.HideBanner(); }, json::array()},
      {"ShowInterstitialAdForTag", [](Bridge& b) { b.ShowInterstitialAdForTag("Inter"); }, {Arg("String", "Inter")}},
      {"IsInterstitialAdAvailableForTag", [](Bridge& b) { EXPECT_TRUE(b.IsInterstitialAdAvailableForTag("I2")); },
       {Arg("String", "I2")}},
      {"ShowStaticInterstitialAdForTag", [](Bridge& b) { b.ShowStaticInterstitialAdForTag("Still"); },
       {Arg("String", "Still")}},
      {"IsStaticInterstitialAdAvailableForTag",
       [](Bridge& b) { EXPECT_TRUE(b.IsStaticInterstitialAdAvailableForTag("S2")); }, {Arg("String", "S2")}},
      {"ShowIncentivizedAdForTag", [](Bridge& b) { b.ShowIncentivizedAdForTag("Reward", nullptr); },
       {Arg("String", "Reward")}},
      {"IsIncentivizedAdAvailableForTag", [](Bridge& b) { EXPECT_TRUE(b.IsIncentivizedAdAvailableForTag("R2")); },
       {Arg("String", "R2")}},
      {"ShowGifAds", [](Bridge& b) { b.ShowGifAds(10, -20, 90, 1.5f); },
       {Arg("int", 10), Arg("int", -20), Arg("int", 90), Arg("float", 1.5)}},
      {"HideGifAds", [](Bridge& b) { b.HideGifAds(); }, json::array()},
      {"QuitApp", [](Bridge& b) { b.QuitApp(); }, json::array()},
      {"RateByUrl", [](Bridge& b) { b.RateByUrl(); }, json::array()},
      {"TapticImpact", [](Bridge& b) { b.TapticImpact(TapticImpactType::Heavy); }, {Arg("int", 2)}},
      {"Share", [](Bridge& b) { b.Share("text", "/tmp/a.png"); }, {Arg("String", "/tmp/a.png")}},
      {"FBShareImage", [](Bridge& b) { b.FBShareImage("#h", "/p.png", nullptr); },
       {Arg("String", "#h"), Arg("String", "/p.png")}},
      {"FBShareText", [](Bridge& b) { b.FBShareText("t", "#h", nullptr); }, {Arg("String", "t"), Arg("String", "#h")}},
      {"AnalyticsCustom",
       [](Bridge& b) {
         // The map is flattened to "level,3,type,finish" in C++, so Java receives a plain string
         // and no map.
         b.AnalyticsCustom("LevelEnd", KivApplication::Params{{"level", std::int64_t{3}}, {"type", std::string("finish")}});
       },
       {Arg("String", "LevelEnd"), Arg("String", "level,3,type,finish")}},
      {"AnalyticsCustom", [](Bridge& b) { b.AnalyticsCustom("Bare"); }, {Arg("String", "Bare"), Arg("String", nullptr)}},
      {"AnalyticsCustomSingleParam", [](Bridge& b) { b.AnalyticsCustomSingleParam("ev", std::int64_t{7}); },
       {Arg("String", "ev"), Arg("String", "7")}},
      {"UmengLevelStart", [](Bridge& b) { b.UmengLevelStart("L1"); }, {Arg("String", "L1")}},
      {"UmengLevelFail", [](Bridge& b) { b.UmengLevelFail("L2"); }, {Arg("String", "L2")}},
      {"UmengLevelFinish", [](Bridge& b) { b.UmengLevelFinish("L3"); }, {Arg("String", "L3")}},
      {"UmengSetUserLevel", [](Bridge& b) { b.UmengSetUserLevel(12); }, {Arg("int", 12)}},
      {"ReYunTrackEvent", [](Bridge& b) { b.ReYunTrackEvent("pay"); }, {Arg("String", "pay")}},
      {"SendEmail", [](Bridge& b) { b.SendEmail("Hi", "a@b.c", "Body"); },
       {Arg("String", "Hi"), Arg("String", "a@b.c"), Arg("String", "Body")}},
      {"GetChannel", [](Bridge& b) { EXPECT_EQ(b.channel(), Channel::android_googleplay); }, json::array()},
      {"GetUDID", [](Bridge& b) { EXPECT_EQ(b.udid(), "udid"); }, json::array()},
      {"Login", [](Bridge& b) { b.Login(); }, json::array()},
      {"IsLeaderboardSupported", [](Bridge& b) { EXPECT_FALSE(b.leaderboardSupported()); }, json::array()},
      {"ReportScoreToLeaderboard", [](Bridge& b) { b.ReportScoreToLeaderboard(std::int64_t{5000000000}, "board"); },
       {Arg("long", 5000000000), Arg("String", "board")}},
      {"ShowLeaderboard", [](Bridge& b) { EXPECT_FALSE(b.ShowLeaderboard()); }, json::array()},
      {"ShowAchievement", [](Bridge& b) { EXPECT_FALSE(b.ShowAchievements()); }, json::array()},
      {"ReportAchievement", [](Bridge& b) { EXPECT_FALSE(b.ReportAchievement(std::int64_t{-3}, "ach")); },
       {Arg("long", -3), Arg("String", "ach")}},
      {"IsNeedShowMoreGame", [](Bridge& b) { EXPECT_FALSE(b.IsNeedShowMoreGame()); }, json::array()},
      {"MoreGameClick", [](Bridge& b) { b.MoreGameClick(); }, json::array()},
  };
  Bridge* bridge = CreateBridge();
  // Drops whatever start-up recorded, so that the first case sees only its own calls.
  NewRecords();
  std::set<std::string> methods;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    methods.insert(c.method);
    c.call(*bridge);
    std::vector<json> calls;
    for (const json& record : NewRecords()) {
      // One operation may make several Java calls, as showing an interstitial first asks whether
      // one is available. Only the calls to the method under test are counted.
      if (record.at("method") == c.method) calls.push_back(record);
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].at("args"), c.args);
    // The calls run on the test's own thread and are not handed to another one.
    EXPECT_EQ(calls[0].at("thread"), "main");
    EXPECT_FALSE(PendingException());
  }
  // The set holds each name once, so the 35 rows with their two AnalyticsCustom entries give 34. A
  // new native method needs a row above and a new number here.
  EXPECT_EQ(methods.size(), 34u) << "every static call of the native class";
}

TEST_F(JniBridgeTest, TheStandInsAdCallbacksArriveInOrderInLaterFrames) {
  Bridge* bridge = CreateBridge();
  // An optional, because false would be a valid answer and could not be told from no answer yet.
  std::optional<bool> rewarded;
  bridge->ShowIncentivizedAd([&](bool result) { rewarded = result; });
  EXPECT_FALSE(rewarded) << "the answer comes from a Java thread, in a later frame";
  ASSERT_TRUE(StepUntil([&] { return rewarded.has_value(); }));
  EXPECT_TRUE(*rewarded);

  // Requested only after the first ad has finished, so that the callbacks of the two cannot mix in
  // the log.
  bool closed = false;
  bridge->ShowInterstitialAd([&] { closed = true; });
  EXPECT_FALSE(closed);
  ASSERT_TRUE(StepUntil([&] { return closed; }));

  std::vector<std::string> order;
  for (const std::string& line : harness_->logLines()) {
    // rfind with position 0 looks only at the start of the line, which makes it a test for the
    // prefix.
    if (line.rfind("NAV-callback_", 0) == 0) order.push_back(line);
  }
  // The rewarded video is shown with an empty tag, so its lines end in the blank after the
  // callback's name. Its result comes before its close, while the interstitial has no result at
  // all.
  const std::vector<std::string> expected = {
      "NAV-callback_didShowAdWithTag ",         "NAV-callback_didCompleteAdWithTag ",
      "NAV-callback_didHideAdWithTag ",         "NAV-callback_didShowAdWithTag Interstitial",
      "NAV-callback_didHideAdWithTag Interstitial",
  };
  EXPECT_EQ(order, expected);
}

TEST_F(JniBridgeTest, CallbacksFromAJavaThreadArriveBetweenFramesInTheOrderSent) {
  auto* probe = engine::GameObject::Create("JniProbe")->AddComponent<MessageProbe>();
  constexpr int kCount = 2000;
  // The Java side sends the numbers from 0 to 1999 as text from a thread of its own, so a
  // message's content gives its place in the order.
  javaSide_->CallStatic("SendBurst", {"JniProbe", "probe", kCount});
  ASSERT_TRUE(StepUntil([&] { return probe->received.size() >= kCount; })) << probe->received.size() << " arrived";
  // The wait ends at 2000 or more; this check makes an extra message that came along fail too.
  ASSERT_EQ(probe->received.size(), static_cast<std::size_t>(kCount));
  // Fatal, so one lost message stops the loop and does not report every message after it as well.
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(probe->received[i], std::to_string(i)) << "message " << i;
  EXPECT_EQ(probe->insideUpdate, 0) << "messages wait for the frame's message phase";
  EXPECT_EQ(probe->offMainThread, 0);
}

TEST_F(JniBridgeTest, AThrowingJavaMethodIsLoggedAndAnswersTheDefaultWithNothingPending) {
  struct Case {
    std::string method;
    // Makes the call and tells whether it returned its type's default: false, 0 or no string. The
    // void call has no answer to check, so its row returns true.
    std::function<bool(JniNativeBridge&)> answersDefault;
  };
  const std::vector<Case> cases = {
      {"Throw", [](JniNativeBridge& b) { b.CallStatic("Throw", {"void"}); return true; }},
      {"ThrowBool", [](JniNativeBridge& b) { return !b.CallStaticBool("ThrowBool", {}); }},
      {"ThrowInt", [](JniNativeBridge& b) { return b.CallStaticInt("ThrowInt", {}) == 0; }},
      {"ThrowLong", [](JniNativeBridge& b) { return b.CallStaticLong("ThrowLong", {}) == 0; }},
      {"ThrowString", [](JniNativeBridge& b) { return !b.CallStaticString("ThrowString", {}).has_value(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    EXPECT_TRUE(c.answersDefault(*javaSide_));
    // Most JNI functions must not be called while an exception is pending, so each failed call has
    // to clear its own before it returns.
    EXPECT_FALSE(PendingException());
    EXPECT_TRUE(harness_->LogContains("com/kivora/test/JavaSide." + c.method));
  }
  // The argument given to Throw becomes the exception's message, hence "void" here. The end of the
  // line depends on the kind of call: a void call answers nothing and a string call answers null.
  EXPECT_TRUE(harness_->LogContains("threw java.lang.IllegalStateException: void; the call answers nothing"));
  EXPECT_TRUE(harness_->LogContains("threw java.lang.IllegalStateException: string; the call answers null"));

  harness_->StepFrames(3);
  EXPECT_EQ(javaSide_->CallStaticString("Echo", {"still here"}), "still here") << "the machine goes on";
}

TEST_F(JniBridgeTest, AMissingClassOrMethodIsOneLogLineAndItsCallsDoNothing) {
  EXPECT_EQ(JniNativeBridge::Open(*machine_, "com.kivora.NoSuchBridge"), nullptr);
  EXPECT_TRUE(harness_->LogContains("Java class com/kivora/NoSuchBridge is not on the class path"));
  EXPECT_FALSE(PendingException());

  // Three rounds of the same wrong calls, so that the counts below can show the log line is
  // written once per method and not once per call.
  for (int i = 0; i < 3; ++i) {
    javaSide_->CallStatic("NoSuchMethod", {"x"});
    // JNI finds a method by name and signature together, and the signature includes the return
    // type. Echo exists but returns a string, so asking for it as a boolean finds nothing and
    // answers false.
    EXPECT_FALSE(javaSide_->CallStaticBool("Echo", {"x"})) << "Echo answers a string, not a boolean";
  }
  EXPECT_FALSE(PendingException());
  const auto count = [&](const std::string& text) {
    // begin and end come from two separate calls, so logLines must return a reference to one list
    // and not a fresh copy.
    return std::count_if(harness_->logLines().begin(), harness_->logLines().end(),
                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
  };
  // The signature is built from the arguments and the return type: one string in and nothing back
  // gives (Ljava/lang/String;)V, while a boolean answer ends in Z.
  EXPECT_EQ(count("has no static method NoSuchMethod(Ljava/lang/String;)V"), 1);
  EXPECT_EQ(count("has no static method Echo(Ljava/lang/String;)Z"), 1);
}

TEST_F(JniBridgeTest, ArgumentsOfEveryKindAndNullArriveAsJavaValues) {
  // The shift gives 1099511627776, which needs 64 bits, and 0.25 has an exact binary form, so its
  // text is the same on both sides.
  EXPECT_EQ(javaSide_->CallStaticString("Describe", {true, -7, std::int64_t{1} << 40, 0.25f, "文"}),
            "true,-7,1099511627776,0.25,文");
  // Null and empty text must stay different in both directions: the empty string is not null in
  // Java, and a Java null comes back as an empty optional.
  EXPECT_TRUE(javaSide_->CallStaticBool("IsNull", {NativeArg::Null()}));
  EXPECT_FALSE(javaSide_->CallStaticBool("IsNull", {""}));
  EXPECT_EQ(javaSide_->CallStaticString("Echo", {NativeArg::Null()}), std::nullopt);
}

TEST_F(JniBridgeTest, TextWithChineseQuotesAndRareCharactersSurvivesBothWays) {
  struct Case {
    std::string text;
    // Counted in Unicode code points, not in bytes and not in Java's 16-bit units.
    int characters;
  };
  // The emoji and the rare character each take four bytes in UTF-8 and two units in a Java string,
  // yet count as one, which gives 13 for that row. The text with a zero byte is built with its
  // length of 10, because a plain literal would end at the zero. JNI's own modified UTF-8 encodes
  // both kinds differently from standard UTF-8, so these rows fail if text is passed through
  // unconverted.
  const std::vector<Case> cases = {
      {"保险箱 \"金\" 宝藏", 10},
      {R"(quote " and backslash \ and 'single')", 36},
      {"emoji 😀 and 𠀋", 13},
      {std::string("nul\0inside", 10), 10},
      {"", 0},
  };
  auto* probe = engine::GameObject::Create("JniProbe")->AddComponent<MessageProbe>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(javaSide_->CallStaticInt("CodePoints", {c.text}), c.characters) << "Java sees the real characters";
    EXPECT_EQ(javaSide_->CallStaticString("Echo", {c.text}), c.text);

    // The reply to the previous text would otherwise end the wait at once and be compared with
    // this one.
    probe->received.clear();
    javaSide_->CallStatic("SendBack", {"JniProbe", "probe", c.text});
    ASSERT_TRUE(StepUntil([&] { return !probe->received.empty(); }));
    EXPECT_EQ(probe->received.front(), c.text) << "and back through a callback";
  }

  Bridge* bridge = CreateBridge();
  NewRecords();
  bridge->AnalyticsCustom("开始 \"一\"", "名字", std::string("值 \"二\""));
  const std::vector<json> records = NewRecords();
  ASSERT_EQ(records.size(), 1u);
  // The parameter's name and value are joined by a comma, and the quotes inside arrive without any
  // escaping.
  EXPECT_EQ(records[0].at("args"), (json{Arg("String", "开始 \"一\""), Arg("String", "名字,值 \"二\"")}));
}

TEST_F(JniBridgeTest, MalformedUtf8ReachesJavaAsReplacementCharacters) {
  // The byte FF is never valid in UTF-8, and C3 starts a two-byte character whose second byte is
  // missing. Each becomes U+FFFD, the bytes EF BF BD. The literals are split before "b" because b
  // is a hex digit and would be read as part of the escape.
  EXPECT_EQ(javaSide_->CallStaticString("Echo", {std::string("a\xFF" "b\xC3")}), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
  EXPECT_FALSE(PendingException());
}

TEST_F(JniBridgeTest, TenThousandCallsFromTwoThreadsLeakNoLocalReferences) {
  const std::string warning = "JNI local refs";
  {
    // The check works: a frame that holds far more references than it planned is reported
    // (the machine allows a few dozen beyond the plan before it warns).
    JNIEnv* env = machine_->Env();
    ASSERT_EQ(env->PushLocalFrame(2), JNI_OK);
    for (int i = 0; i < 100; ++i) env->NewStringUTF("held");
    env->ExceptionCheck();
    // Releases the hundred references at once, so the deliberate excess ends here and does not
    // weigh on the calls that follow.
    env->PopLocalFrame(nullptr);
    ASSERT_GT(MachineSaid(warning), 0) << "-Xcheck:jni reports references beyond a frame's capacity";
  }
  // The provoked warning is already in the count, so the test compares with this number and not
  // with zero.
  const int before = MachineSaid(warning);

  // Each pass makes three calls, and every 500th adds one that throws. For 1700 passes that is
  // 5100 plus 4 (at 0, 500, 1000 and 1500), so the two threads together make a little over ten
  // thousand. The throwing call is there because the error path creates references of its own.
  const auto calls = [this](int count) {
    for (int i = 0; i < count; ++i) {
      javaSide_->CallStatic("CodePoints", {"文字"});
      ASSERT_EQ(javaSide_->CallStaticString("Echo", {"第" + std::to_string(i)}), "第" + std::to_string(i));
      ASSERT_FALSE(javaSide_->CallStaticBool("IsNull", {"x"}));
      if (i % 500 == 0) javaSide_->CallStatic("Throw", {"now and then"});
    }
  };
  std::string workerThread;
  std::thread worker([&] {
    workerThread = javaSide_->CallStaticString("ThreadName", {}).value_or("");
    calls(1700);
  });
  // Runs at the same time as the worker, so both threads use the one JniNativeBridge together.
  calls(1700);
  // workerThread is written by the worker and may be read only after this join.
  worker.join();
  EXPECT_EQ(workerThread, "curio-native") << "a thread of the game's own is attached for its calls";
  EXPECT_EQ(MachineSaid(warning), before) << "no call leaves a local reference behind";
  // Zero over the whole life of the machine, so a call in an earlier test that went ahead with an
  // exception pending fails here too.
  EXPECT_EQ(MachineSaid("JNI call made"), 0) << "no call leaves an exception pending";
}

}  // namespace
}  // namespace game

#else

// Keeps a test of this name in the program, so a build without Java reports a skip and its reason
// and does not silently lack the tests.
TEST(JniBridgeTest, NeedsAJdk) { GTEST_SKIP() << "no JDK was found when the build was configured: the JNI bridge is not built"; }

#endif
