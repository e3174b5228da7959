// What sources play on the silent backend: timing, looping, delays and the life of their objects.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::Harness;

// A silent clip: the null backend keeps time by the clip's length only.
std::shared_ptr<AudioClip> Clip(float seconds) {
  // At 1000 samples a second one sample is a millisecond: Clip(0.25f) holds 250 zeros.
  return AudioClip::Create("blank", 1, 1000, std::vector<float>(static_cast<std::size_t>(seconds * 1000)));
}

// Installs a headless audio system into the harness's application, so stepping the harness is what
// moves the sounds on. The system pointer does not own anything and is good only until another
// Install replaces that system.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    RegisterAudioTypes();
    system = &AudioSystem::Install(harness.app(), {.headless = true});
  }

  // The source joins an active object before it has a clip, so being added starts nothing audible
  // and the tests call Play or PlayDelayed themselves.
  AudioSource* MakeSource(float seconds, const std::string& name = "Speaker") {
    auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
    source->SetClip(Clip(seconds));
    return source;
  }

  // Real seconds from now until the source stops playing (or 10 s).
  double SecondsUntilSilent(const AudioSource& source) {
    // Unscaled time keeps the measure in real seconds when a test changes the time scale. A source
    // that never stops gives about 10, which fails the caller's comparison.
    const double start = Time::state().unscaledTime;
    harness.StepUntil([&] { return !source.isPlaying(); }, 10);
    return Time::state().unscaledTime - start;
  }

  Harness harness;
  AudioSystem* system = nullptr;
};

TEST_F(AudioSourceTest, HeadlessRunsUseTheSilentBackend) { EXPECT_EQ(system->backendKind(), AudioBackendKind::Null); }

TEST_F(AudioSourceTest, PlaysForTheClipsLengthDividedByThePitch) {
  struct Case {
    float length;
    float pitch;
    double seconds;
  };
  // The last case has a length and pitch that do not divide evenly: 0.6 / 1.15 is about 0.522 s.
  const std::vector<Case> cases = {{1.0f, 1.0f, 1.0}, {1.0f, 2.0f, 0.5}, {1.0f, 0.5f, 2.0}, {0.6f, 1.15f, 0.6 / 1.15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "length " << c.length << ", pitch " << c.pitch);
    AudioSource* source = MakeSource(c.length);
    source->SetPitch(c.pitch);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Time moves in whole frames and the end is seen only after a step, hence a tolerance of two
    // frames.
    EXPECT_NEAR(SecondsUntilSilent(*source), c.seconds, 2 * Harness::kFrame);
  }
}

TEST_F(AudioSourceTest, ALoopingSourcePlaysUntilStopped) {
  AudioSource* source = MakeSource(0.25f);
  source->SetLoop(true);
  source->Play();
  // Three seconds are twelve passes of the 0.25 s clip. The time read afterwards must lie within
  // one pass, not add up over all of them.
  harness.StepFor(3);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_LT(source->time(), 0.25f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  harness.Step();
  EXPECT_FALSE(source->isPlaying());
  // isPlaying() turns false at once on Stop, while the system's count is read after a step.
  EXPECT_EQ(system->playingSources(), 0u);
}

TEST_F(AudioSourceTest, TurningLoopOffLetsTheClipEnd) {
  AudioSource* source = MakeSource(0.5f);
  source->SetLoop(true);
  source->Play();
  // 1.2 s is two passes of 0.5 s and 0.2 s of the third, so about 0.3 s is left. Had turning the
  // loop off restarted the clip, it would last the full 0.5 s.
  harness.StepFor(1.2);
  source->SetLoop(false);
  EXPECT_LT(SecondsUntilSilent(*source), 0.5);
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
  AudioSource* source = MakeSource(1.0f);
  source->Play();
  harness.StepFor(0.6);
  EXPECT_GT(source->time(), 0.5f);
  source->Play();
  // Going on from 0.6 s would leave only 0.4 s; a full second shows that the second Play went back
  // to the start.
  EXPECT_NEAR(SecondsUntilSilent(*source), 1.0, 2 * Harness::kFrame);
}

TEST_F(AudioSourceTest, PlayDelayedWaitsGameTime) {
  // At half speed the 0.5 s delay takes a full real second. After 0.9 s it still waits, and after
  // 1.1 s, which is 0.55 s of game time, the clip has begun.
  Time::SetTimeScale(0.5f);
  AudioSource* source = MakeSource(1.0f);
  source->PlayDelayed(0.5f);
  EXPECT_TRUE(source->isPlaying()) << "a waiting source counts as playing, so it is not taken for idle";
  harness.StepFor(0.9);  // 0.45 s of game time
  EXPECT_EQ(source->time(), 0.0f);
  harness.StepFor(0.2);
  EXPECT_GT(source->time(), 0.0f);
  // Once started, the clip plays in real time.
  EXPECT_NEAR(SecondsUntilSilent(*source), 1.0 - source->time(), 3 * Harness::kFrame);
}

TEST_F(AudioSourceTest, AtTimeScaleZeroSoundsPlayOnAndDelaysStandStill) {
  AudioSource* playing = MakeSource(1.0f, "playing");
  AudioSource* delayed = MakeSource(1.0f, "delayed");
  playing->Play();
  delayed->PlayDelayed(0.1f);
  // Set after both calls, so the stop in game time meets one clip that is already running and one
  // delay that is already counting. 1.5 real seconds outlast the first clip, while the 0.1 s delay
  // gets no nearer to its end.
  Time::SetTimeScale(0);
  harness.StepFor(1.5);
  EXPECT_FALSE(playing->isPlaying());
  EXPECT_TRUE(delayed->isPlaying());
  EXPECT_EQ(delayed->time(), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
  AudioSource* source = MakeSource(1.0f);
  source->Play();
  harness.StepFor(0.4);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // isPlaying() is false for a paused source as for a stopped one; the kept time is what tells
  // them apart.
  const float heldAt = source->time();
  // Longer than the 0.6 s that were left, so a clip running on unseen would have ended by now.
  harness.StepFor(2);
  EXPECT_EQ(source->time(), heldAt);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(SecondsUntilSilent(*source), 1.0 - heldAt, 2 * Harness::kFrame);
}

TEST_F(AudioSourceTest, AMutedSourceKeepsItsTime) {
  AudioSource* source = MakeSource(0.5f);
  source->SetMute(true);
  source->Play();
  // Muting takes away the sound, not the clock: the clip ends when it would have ended aloud.
  EXPECT_NEAR(SecondsUntilSilent(*source), 0.5, 2 * Harness::kFrame);
}

TEST_F(AudioSourceTest, ANewClipStopsThePlayingOne) {
  AudioSource* source = MakeSource(1.0f);
  source->Play();
  // The new clip is as long as the old one, so the stop comes from the change itself and not from
  // a time beyond the new end.
  source->SetClip(Clip(1.0f));
  EXPECT_FALSE(source->isPlaying());
}

// Runs each way of ending a source against the system's count of playing sources rather than
// isPlaying(), since in some cases the source no longer exists to be asked.
TEST_F(AudioSourceTest, SourcesStopWithTheirObjects) {
  struct Case {
    const char* what;
    void (*end)(AudioSource&);
  };
  const std::vector<Case> cases = {
      {"object destroyed", [](AudioSource& s) { Object::Destroy(s.gameObject()); }},
      {"object deactivated", [](AudioSource& s) { s.gameObject()->SetActive(false); }},
      {"parent deactivated", [](AudioSource& s) { s.transform()->parent()->gameObject()->SetActive(false); }},
      {"component disabled", [](AudioSource& s) { s.SetEnabled(false); }},
      {"component destroyed", [](AudioSource& s) { Object::Destroy(&s); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* parent = GameObject::Create("Parent");
    auto* source = GameObject::Create("Speaker", parent->transform())->AddComponent<AudioSource>();
    source->SetClip(Clip(5.0f));
    // Looping keeps the source from ending by itself, so a count of zero can only come from the
    // case's action.
    source->SetLoop(true);
    source->Play();
    harness.Step();
    // Proves that the source was counted before the action; without it the zero below could mean
    // that it never played.
    ASSERT_EQ(system->playingSources(), 1u);
    c.end(*source);
    harness.Step();
    EXPECT_EQ(system->playingSources(), 0u);
    // Clears what the case left behind, and the step lets the removal go through, so that the next
    // case can again expect exactly one playing source.
    Object::Destroy(parent);
    harness.Step();
  }
}

TEST_F(AudioSourceTest, ReactivatingPlaysAgainOnlyWithPlayOnAwake) {
  for (bool playOnAwake : {false, true}) {
    SCOPED_TRACE(playOnAwake ? "play on awake" : "no play on awake");
    AudioSource* source = MakeSource(1.0f);
    source->SetPlayOnAwake(playOnAwake);
    // Playing in both rounds before the object goes inactive shows that reactivation does not
    // resume an interrupted play: with the flag off the source stays silent.
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->gameObject()->SetActive(true);
    EXPECT_EQ(source->isPlaying(), playOnAwake);
  }
}

TEST_F(AudioSourceTest, AnInactiveSourceDoesNotPlay) {
  AudioSource* source = MakeSource(1.0f);
  source->gameObject()->SetActive(false);
  source->Play();
  source->PlayDelayed(0.1f);
  EXPECT_FALSE(source->isPlaying());
  // Well past the 0.1 s delay, so a delayed start that had been kept in spite of the inactive
  // object would show up here.
  harness.StepFor(0.3);
  EXPECT_EQ(system->playingSources(), 0u);
}

// A component that gives its object a sound while the frame runs, as the game's sound player does.
struct AddsASound : Component {
  // Must be set before the first Update, which hands it to the new source.
  std::shared_ptr<AudioClip> clip;
  AudioSource* added = nullptr;
  void Update() override {
    // Update runs every frame; the pointer makes it add one source only.
    if (added != nullptr) return;
    added = gameObject()->AddComponent<AudioSource>();
    added->SetClip(clip);
    // Leaves the explicit Play as the one thing that can start the sound.
    added->SetPlayOnAwake(false);
    added->Play();
  }
};

TEST_F(AudioSourceTest, ASourceAddedAtRunTimePlaysAtOnce) {
  auto* adder = GameObject::Create("Player")->AddComponent<AddsASound>();
  adder->clip = Clip(0.5f);
  // One step runs the Update that adds the source, and the source must already be playing when
  // that same step is over.
  harness.Step();
  ASSERT_NE(adder->added, nullptr);
  EXPECT_TRUE(adder->added->isPlaying());
  EXPECT_NEAR(SecondsUntilSilent(*adder->added), 0.5, 2 * Harness::kFrame);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenTheObjectActivates) {
  GameObject* go = GameObject::Create("Speaker");
  // Inactive before the source is added, so the clip is in place by the time of the activation.
  // The flag is left alone, which shows that playing on awake is the default.
  go->SetActive(false);
  auto* source = go->AddComponent<AudioSource>();
  source->SetClip(Clip(1.0f));
  EXPECT_FALSE(source->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, InstallingAgainStopsThePlaysOfTheOldOutput) {
  AudioSource* source = MakeSource(1.0f);
  source->Play();
  // From here on the fixture's system pointer belongs to the replaced output, so the test goes
  // through the new reference and Find().
  AudioSystem& replaced = AudioSystem::Install(harness.app(), {.headless = true});
  EXPECT_EQ(AudioSystem::Find(), &replaced);
  EXPECT_FALSE(source->isPlaying());
  // The source itself outlives the change: only its play was lost, and it can start again on the
  // new output.
  source->Play();
  harness.Step();
  EXPECT_TRUE(source->isPlaying());
}

TEST(AudioSystemTest, EachApplicationHasItsOwnSound) {
  {
    // The inner scope ends this application before the next one begins, and its audio system must
    // go with it: Find() then returns null.
    Harness first;
    AudioSystem::Install(first.app(), {.headless = true});
    EXPECT_NE(AudioSystem::Find(), nullptr);
  }
  EXPECT_EQ(AudioSystem::Find(), nullptr);
  Harness second;
  RegisterAudioTypes();
  auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  source->SetClip(Clip(0.5f));
  source->Play();  // nothing was installed: the silent output is put in
  ASSERT_NE(AudioSystem::Find(), nullptr);
  EXPECT_EQ(AudioSystem::Find()->backendKind(), AudioBackendKind::Null);
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace engine
