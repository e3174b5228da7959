// Clips read from content files through the resources.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>

namespace engine {
namespace {

using testing::Harness;

// Writes frames of a 440 Hz tone at half scale in a libsndfile format.
void WriteSound(const std::filesystem::path& file, int format, int channels, int rate, int frames) {
  // The zeroed SF_INFO leaves the fields that only a read fills at nothing; for SFM_WRITE
  // libsndfile needs just the rate, the channels and the format.
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
  // With no handle to ask, sf_strerror(nullptr) reports the last failed open. A failed ASSERT here
  // returns from this helper only, so the calling test runs on and fails later at its load.
  ASSERT_NE(sound, nullptr) << sf_strerror(nullptr);
  std::vector<float> data(static_cast<std::size_t>(frames * channels));
  for (std::size_t i = 0; i < data.size(); ++i) {
    // The integer division i / channels turns a sample index into a frame index, so both channels
    // of a frame carry the same value: in stereo, samples 6 and 7 both belong to frame 3.
    data[i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * 440 * static_cast<double>(i / channels) / rate));
  }
  // The count is in frames, not in single floats. The sound has to be closed before a test loads
  // it, since closing completes the file on disk.
  sf_writef_float(sound, data.data(), frames);
  sf_close(sound);
}

// Gives each test a content folder of its own under the harness's data directory. The resource
// root is global, so the destructor puts the default roots back; otherwise later tests would look
// in this folder. The harness is a member and so exists before the constructor body asks for its
// directory.
class AudioClipTest : public ::testing::Test {
 protected:
  AudioClipTest() {
    RegisterAudioTypes();
    root = harness.dataDir() / "content";
    std::filesystem::create_directories(root / "Sounds");
    Resources::SetRoot(root);
  }
  ~AudioClipTest() override { Resources::UseDefaultRoots(); }

  Harness harness;
  std::filesystem::path root;
};

TEST_F(AudioClipTest, LoadsWavAndOggByResourcePath) {
  struct Case {
    const char* file;
    int format;
    int channels;
    int rate;
  };
  const std::vector<Case> cases = {
      {"Pcm16Mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100},
      {"FloatStereo.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000},
      {"VorbisMono.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Half the rate in frames is half a second at any rate: 22050 frames at 44100, 11025 at 22050.
    WriteSound(root / "Sounds" / c.file, c.format, c.channels, c.rate, c.rate / 2);
    // Resource paths carry no extension: "Pcm16Mono.wav" is asked for as "Sounds/Pcm16Mono", so
    // the lookup has to find the file type itself.
    const std::string path = "Sounds/" + std::filesystem::path(c.file).stem().string();
    auto clip = Resources::Load<AudioClip>(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->path(), path);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.rate);
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    // The data is interleaved and samples() counts frames: the stereo case has 24000 frames and
    // 48000 floats.
    EXPECT_EQ(clip->data().size(), static_cast<std::size_t>(clip->samples() * c.channels));
    float peak = 0;
    for (float s : clip->data()) peak = std::max(peak, std::abs(s));
    // Vorbis is lossy and the peak need not fall exactly on a sample, so the half scale tone is
    // matched only roughly.
    EXPECT_NEAR(peak, 0.5f, 0.05f);
  }
}

TEST_F(AudioClipTest, UnreadableFilesAreErrorsNamingTheFile) {
  struct Case {
    const char* file;
    const char* expected;
  };
  // A well-formed file that is refused for its three channels alone, unlike Broken.wav, which has
  // the extension but no sound in it.
  WriteSound(root / "Sounds" / "Surround.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3, 44100, 100);
  std::ofstream(root / "Sounds" / "Broken.wav") << "not a sound at all";
  const std::vector<Case> cases = {{"Surround", "3 channels"}, {"Broken", "cannot read"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(Resources::Load<AudioClip>(std::string("Sounds/") + c.file), nullptr);
    // The request has no extension, but the log must name the real file with its ".wav".
    EXPECT_TRUE(harness.LogContains(std::string("Sounds/") + c.file + ".wav"));
    EXPECT_TRUE(harness.LogContains(c.expected));
  }
}

TEST_F(AudioClipTest, AClipLetsGoOfItsSamplesOnceABackendHoldsWhatItNeeds) {
  WriteSound(root / "Sounds" / "Tone.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 8000, 4000);
  auto clip = Resources::Load<AudioClip>("Sounds/Tone");
  ASSERT_NE(clip, nullptr);
  // A copy, not a reference: it has to outlive the release below to be compared with what is read
  // again.
  const std::vector<float> samples = clip->data();
  NullAudioBackend backend;
  const VoiceId voice = backend.Start(clip, VoiceSettings{}, 0);
  EXPECT_TRUE(clip->samplesReleased()) << "a silent play needs only the length";
  backend.Advance(0.1);  // the frame it started in had passed already
  backend.Advance(0.25);
  EXPECT_NEAR(backend.Position(voice), 0.25, 1e-6);
  EXPECT_FALSE(backend.IsFinished(voice));
  // 0.25 s and 0.3 s make 0.55 s, past the clip's 4000 / 8000 = 0.5 s. The first 0.1 s did not
  // count.
  backend.Advance(0.3);
  EXPECT_TRUE(backend.IsFinished(voice)) << "it lasts the clip's half second";
  // The frame count and length stay known without the samples; only data() goes back to the file.
  EXPECT_EQ(clip->samples(), 4000);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_EQ(clip->data(), samples) << "the file is read again";

  // A clip made in code has nowhere to read its samples from: it keeps them.
  auto made = AudioClip::Create("made", 1, 8000, {0.25f, -0.5f});
  made->ReleaseSamples();
  EXPECT_FALSE(made->samplesReleased());
  EXPECT_EQ(made->data(), (std::vector<float>{0.25f, -0.5f}));

  // A file that no longer holds the sound reads as silence of the clip's length.
  clip->ReleaseSamples();
  std::ofstream(root / "Sounds" / "Tone.wav") << "not a sound at all";
  // The release above matters, because the earlier data() call had brought the samples back and
  // they would hide the changed file. The silence keeps the full 8000 floats, 4000 frames of two
  // channels.
  EXPECT_EQ(clip->data(), std::vector<float>(samples.size(), 0.0f));
  EXPECT_TRUE(harness.LogContains("Tone.wav"));
}

TEST(AudioClipCreateTest, RefusesWhatCannotBePlayed) {
  EXPECT_NE(AudioClip::Create("ok", 2, 44100, std::vector<float>(8)), nullptr);
  // Twelve values are two whole frames of six channels, so the channel count is the only reason to
  // refuse. Below, three values in stereo leave one frame without its second channel.
  EXPECT_EQ(AudioClip::Create("surround", 6, 44100, std::vector<float>(12)), nullptr);
  EXPECT_EQ(AudioClip::Create("no rate", 1, 0, std::vector<float>(4)), nullptr);
  EXPECT_EQ(AudioClip::Create("half frame", 2, 44100, std::vector<float>(3)), nullptr);
}

}  // namespace
}  // namespace engine
