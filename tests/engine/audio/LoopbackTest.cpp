// What is actually heard: sources mixed by OpenAL Soft into memory and measured.

#include "AudioSignals.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::Channel;
using testing::Harness;
using testing::Rms;
using testing::SineClip;

// RMS level that still counts as silence. It is a thousand times below the 0.1 that the tests ask
// of an audible tone, so neither check sits near the other.
constexpr double kSilence = 1e-4;

class LoopbackTest : public ::testing::Test {
 protected:
  // A skip or a failed assertion in here keeps GoogleTest from running the test body, so no test
  // reaches the null `system` or the zero `rate`.
  void SetUp() override {
    if (!AudioSystem::LoopbackAvailable()) GTEST_SKIP() << "OpenAL Soft's loopback extension is unavailable";
    RegisterAudioTypes();
    system = &AudioSystem::Install(harness.app(), {.headless = true, .loopback = true});
    // Without this check a different backend could let the silence tests pass while nothing was
    // being mixed into memory.
    ASSERT_EQ(system->backendKind(), AudioBackendKind::Loopback);
    rate = system->loopbackFrequency();
  }

  AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, const std::string& name = "Speaker") {
    auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
    source->SetClip(std::move(clip));
    return source;
  }

  // The left channel of what is mixed over the next seconds (the sounds are centred: both
  // channels carry the same).
  std::vector<float> Listen(double seconds) {
    // Takes and drops whatever was mixed earlier, so the result covers only the steps made by this
    // call. Tests use the same effect to let a change settle: they call Listen(0.05) and ignore
    // the result.
    system->TakeLoopbackOutput();
    harness.StepFor(seconds);
    return Channel(system->TakeLoopbackOutput(), 2, 0);
  }

  Harness harness;
  AudioSystem* system = nullptr;
  int rate = 0;
};

TEST_F(LoopbackTest, APlayedClipIsHeardAndNothingBefore) {
  AudioSource* source = MakeSource(SineClip(440, 1.0, 0.5));
  EXPECT_LT(Rms(Listen(0.2)), kSilence);
  source->Play();
  const std::vector<float> heard = Listen(0.3);
  // The expected count is seconds times sample rate. The tolerance allows for one frame's worth of
  // samples, plus one for rounding.
  EXPECT_NEAR(static_cast<double>(heard.size()), 0.3 * rate, rate * Harness::kFrame + 1);
  EXPECT_GT(Rms(heard), 0.1);
}

TEST_F(LoopbackTest, MuteSilencesAtOnceAndUnmuteRestores) {
  AudioSource* source = MakeSource(SineClip(440, 2.0, 0.5));
  source->SetMute(true);
  source->Play();
  EXPECT_LT(Rms(Listen(0.3)), kSilence);
  source->SetMute(false);
  Listen(0.05);  // OpenAL eases gain changes over a few milliseconds
  EXPECT_GT(Rms(Listen(0.2)), 0.1);
}

TEST_F(LoopbackTest, VolumesScaleTheLevel) {
  struct Case {
    float sourceVolume;
    float listenerVolume;
    double ratio;
  };
  // The unscaled level is measured first and the cases are compared with it as ratios, so the test
  // does not depend on how loud a centred source comes out in one channel.
  AudioSource* reference = MakeSource(SineClip(440, 1.0, 0.5));
  reference->Play();
  Listen(0.05);
  const double full = Rms(Listen(0.2));
  // Left playing, the reference would add its own tone to the cases measured below.
  reference->Stop();
  const std::vector<Case> cases = {{0.5f, 1.0f, 0.5}, {1.0f, 0.25f, 0.25}, {0.0f, 1.0f, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "source " << c.sourceVolume << ", listener " << c.listenerVolume);
    // The listener volume is static and outlives an iteration: the second case leaves 0.25 behind,
    // so each case has to set its own value, even when that is 1.
    AudioListener::SetVolume(c.listenerVolume);
    AudioSource* source = MakeSource(SineClip(440, 1.0, 0.5));
    source->SetVolume(c.sourceVolume);
    source->Play();
    Listen(0.05);
    EXPECT_NEAR(Rms(Listen(0.2)) / full, c.ratio, 0.03);
    source->Stop();
  }
}

TEST_F(LoopbackTest, PitchRaisesTheFrequency) {
  struct Case {
    float pitch;
    double hz;
  };
  const std::vector<Case> cases = {{1.0f, 441.0}, {1.15f, 441.0 * 1.15}, {2.0f, 882.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch);
    // At pitch 2 the 0.45 seconds of listening use up about 0.9 seconds of clip, so a 2 second
    // clip cannot run out during the measurement.
    AudioSource* source = MakeSource(SineClip(441, 2.0, 0.5));
    source->SetPitch(c.pitch);
    source->Play();
    Listen(0.05);
    // The tolerance is one percent of the expected tone: pitch 1.15 should give 507.15 Hz, give or
    // take about 5 Hz.
    EXPECT_NEAR(testing::ZeroCrossingHz(Listen(0.4), rate), c.hz, c.hz * 0.01);
    source->Stop();
  }
}

TEST_F(LoopbackTest, TenSimultaneousSourcesAllSound) {
  std::vector<AudioSource*> sources;
  std::vector<double> tones;
  for (int i = 0; i < 10; ++i) {
    tones.push_back(300.0 + 70.0 * i);
    // The tones run from 300 to 930 Hz in steps of 70, far enough apart to measure singly. With an
    // amplitude of 0.05 each, ten peaks falling together reach only 0.5, which leaves room below
    // the limit of 1.0 checked at the end.
    sources.push_back(MakeSource(SineClip(tones.back(), 1.0, 0.05), "Speaker" + std::to_string(i)));
  }
  sources[0]->Play();
  Listen(0.05);
  const double one = Rms(Listen(0.2));
  for (AudioSource* source : sources) source->Play();
  Listen(0.05);
  const std::vector<float> all = Listen(0.4);
  // Unrelated tones add in power: ten are about three times as loud as one.
  EXPECT_GT(Rms(all), one * 2.8);
  // A louder sum alone could hide a missing source, so each tone is also measured by itself and
  // compared with the first.
  const double single = testing::ToneLevel(all, tones[0], rate);
  for (double hz : tones) {
    SCOPED_TRACE(::testing::Message() << hz << " Hz");
    EXPECT_NEAR(testing::ToneLevel(all, hz, rate), single, single * 0.2);
  }
  EXPECT_LT(testing::Peak(all), 1.0);
}

TEST_F(LoopbackTest, AOneShotSoundsBesideTheClip) {
  AudioSource* source = MakeSource(SineClip(440, 1.0, 0.3));
  source->Play();
  source->PlayOneShot(SineClip(660, 1.0, 0.3), 0.5f);
  Listen(0.05);
  const std::vector<float> heard = Listen(0.3);
  // The one-shot is played at half volume, so its threshold is half that of the clip.
  EXPECT_GT(testing::ToneLevel(heard, 660, rate), 0.02);
  EXPECT_GT(testing::ToneLevel(heard, 440, rate), 0.04);
  source->Stop();
  Listen(0.05);
  // Both clips last a second and only about 0.6 seconds have passed by the end, so this silence
  // comes from Stop, which has to end the one-shot as well.
  EXPECT_LT(Rms(Listen(0.2)), kSilence);
}

TEST_F(LoopbackTest, ADestroyedSourceFallsSilent) {
  AudioSource* source = MakeSource(SineClip(440, 5.0, 0.5));
  // A looping source does not end by itself, which leaves the destruction as the only cause of the
  // silence below.
  source->SetLoop(true);
  source->Play();
  EXPECT_GT(Rms(Listen(0.2)), 0.1);
  Object::Destroy(source->gameObject());
  Listen(0.05);
  EXPECT_LT(Rms(Listen(0.2)), kSilence);
}

TEST_F(LoopbackTest, ALoopingClipKeepsSounding) {
  AudioSource* source = MakeSource(SineClip(441, 0.2, 0.5));
  source->SetLoop(true);
  source->Play();
  // One second is five lengths of the 0.2 second clip, so what is heard afterwards has to come
  // from repeats.
  harness.StepFor(1.0);
  EXPECT_GT(Rms(Listen(0.3)), 0.1);
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace engine
