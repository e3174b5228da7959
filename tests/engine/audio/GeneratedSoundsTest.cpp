// The sounds synthesised at build time: one for every row of the sound table, each fit to play.

#include "AudioSignals.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/testing/Harness.h"
#include "tools/soundgen/SoundTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

using testing::Harness;

// Bounds on a clip's length in seconds, both inclusive.
struct Limits {
  double shortest;
  double longest;
};

// Dial clicks and the button click are ticks; the two music tracks are loops; the rest are
// short effects.
Limits LimitsOf(const std::string& key) {
  // rfind with position 0 can match only at the very start, so it tests for a prefix without
  // searching the whole key.
  if (key.rfind("Wriggle", 0) == 0 || key == "click") return {0.005, 0.5};
  if (key.rfind("bgm", 0) == 0) return {30, 60};
  return {0.05, 3};
}

bool IsMusic(const std::string& key) { return key.rfind("bgm", 0) == 0; }

// Leaves the resource roots at their defaults, so the tests see the built sounds and not files of
// their own. If the table cannot be loaded, rows stays empty.
class GeneratedSoundsTest : public ::testing::Test {
 protected:
  GeneratedSoundsTest() {
    RegisterAudioTypes();
    auto table = Resources::Load<TextAsset>("Tables/SoundTemplate");
    if (table) rows = soundgen::ParseSoundTable(table->text());
  }

  Harness harness;
  std::vector<soundgen::SoundRow> rows;
};

TEST_F(GeneratedSoundsTest, EveryRowOfTheTableHasAPlayableSound) {
  // Also catches a table that was not loaded: with no rows the loop below would check nothing.
  ASSERT_GE(rows.size(), 27u);
  for (const soundgen::SoundRow& row : rows) {
    SCOPED_TRACE(row.key);
    auto clip = Resources::Load<AudioClip>(row.clipPath);
    ASSERT_NE(clip, nullptr) << "no sound at " << row.clipPath;
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 44100);
    const Limits limits = LimitsOf(row.key);
    EXPECT_GE(clip->length(), limits.shortest);
    EXPECT_LE(clip->length(), limits.longest);
    const double peak = testing::Peak(clip->data());
    EXPECT_LT(peak, 0.99) << "too close to full scale";
    EXPECT_GT(peak, 0.3) << "too quiet";
    // The peak alone would accept a single spike in a silent clip; the mean level needs sound over
    // a good part of it.
    EXPECT_GT(testing::Rms(clip->data()), 0.01) << "nearly silent";
  }
}

TEST_F(GeneratedSoundsTest, EffectsStartAndEndQuietlyAndLoopsJoinSmoothly) {
  for (const soundgen::SoundRow& row : rows) {
    SCOPED_TRACE(row.key);
    auto clip = Resources::Load<AudioClip>(row.clipPath);
    ASSERT_NE(clip, nullptr);
    const std::vector<float>& data = clip->data();
    if (!IsMusic(row.key)) {
      // A waveform that jumps from or to silence is heard as a click, so the first and last
      // samples must be near zero.
      EXPECT_LT(std::abs(data.front()), 0.01);
      EXPECT_LT(std::abs(data.back()), 0.01);
      continue;
    }
    // The step from the last sample back to the first is no bigger than steps inside the loop.
    float largestStep = 0;
    for (std::size_t i = 1; i < data.size(); ++i) largestStep = std::max(largestStep, std::abs(data[i] - data[i - 1]));
    // For example, with a largest inner step of 0.08, a last sample of 0.02 and a first of 0.05
    // join well, as the jump is 0.03. Music need not be near zero at its ends, only continuous
    // across them.
    EXPECT_LE(std::abs(data.front() - data.back()), largestStep);
  }
}

std::string ReadBytes(const std::filesystem::path& file) {
  // Binary mode keeps line end translation from changing the bytes on platforms that do it.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the generator as a separate process through the shell; the single quotes keep paths with
// spaces in one piece. CURIO_SOURCE_DIR has to be a string literal, as it is joined to the text on
// the next line. A result of 0 means success.
int Generate(const std::filesystem::path& out, const std::string& seed) {
  const std::string command = std::string("'") + CURIO_SOUNDGEN + "' --table '" + CURIO_SOURCE_DIR +
                              "/assets/Tables/SoundTemplate.txt' --out '" + out.string() + "' --seed " + seed;
  return std::system(command.c_str());
}

TEST_F(GeneratedSoundsTest, TheSameSeedGivesTheSameBytes) {
  const auto again = harness.dataDir() / "again";
  const auto other = harness.dataDir() / "other";
  // Uses the seed macro, whose output must equal the built files byte for byte; the second run
  // differs from it in the seed alone.
  ASSERT_EQ(Generate(again, CURIO_SOUND_SEED), 0);
  ASSERT_EQ(Generate(other, "7"), 0);
  for (const soundgen::SoundRow& row : rows) {
    SCOPED_TRACE(row.key);
    // Locate gives the path of the file behind a resource, so its raw bytes can be compared
    // instead of decoded samples.
    const auto built = Resources::Locate(row.clipPath, typeid(AudioClip));
    ASSERT_TRUE(built.has_value());
    EXPECT_EQ(ReadBytes(*built), ReadBytes(again / (row.clipPath + ".wav")));
  }
  // The coins are scattered at random: another seed scatters them elsewhere.
  EXPECT_NE(ReadBytes(again / "Sounds/gold_N.wav"), ReadBytes(other / "Sounds/gold_N.wav"));
}

TEST(SoundTableTest, ReadsKeysAndClipPaths) {
  // %^% ends a field and %-% separates rows. The line break before the %-% must not get into the
  // second key, and the one at the end must not make a third row.
  const auto rows = soundgen::ParseSoundTable("A%^%Sounds/A%^%0%^%1%^%False%^%\r\n%-%B%^%Sounds/B%^%0.2%^%1%^%True%^%\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].key, "B");
  EXPECT_EQ(rows[1].clipPath, "Sounds/B");
  // An empty clip path is refused, and so is one that climbs with "..": the path also names the
  // output file, which has to stay below the output folder.
  EXPECT_THROW(soundgen::ParseSoundTable("A%^%%^%0"), std::runtime_error);
  EXPECT_THROW(soundgen::ParseSoundTable("A%^%../../etc/passwd"), std::runtime_error);
}

}  // namespace
}  // namespace engine
