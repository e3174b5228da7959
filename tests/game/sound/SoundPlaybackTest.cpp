/*
 * Plays effects and music through the keyed SampleSound2D calls and the path-based Sound2D calls,
 * and inspects the audio sources that result. A key passes through a hook to a row of the shipped
 * sound table, whose clip path then loads a silent clip of known length written by the fixture.
 * Play ids lead to sources through the static player state, and the sources themselves sit on the
 * player's object, where idle ones are used again. Time moves only when a test steps the harness,
 * so the waits are worked out from clip lengths and delays. The mute switches live in the
 * preference store, and several tests read them there directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "game/sound/KivUtils.h"
#include "game/sound/SampleSound2D.h"
#include "game/sound/Sound2D.h"
#include "game/sound/Sound2DKey2AudioProxy.h"
#include "tests/game/sound/SoundTestContent.h"

namespace game {
namespace {

using engine::AudioSource;
using engine::PlayerPrefs;

// Rows of the shipped sound table used here: "Correct" (volume 0.9, no delay), "LevelUp" (delay
// 0.2, volume 1), "bgm" and "bgm02" (looping music, volume 0.5).
constexpr double kEffectLength = 0.5;
// Short enough that stepping 2.5 s runs past the end of the clip, which is how a test sees that
// music loops.
constexpr double kMusicLength = 2.0;

class SoundPlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Held by pointer, so that TearDown can end the engine run before it resets the resource
    // roots.
    harness_ = std::make_unique<engine::testing::Harness>();
    engine::RegisterAudioTypes();
    // Needed only while writing and mounting; the files stay in the harness's data folder after
    // this object is gone.
    testing::SoundTestContent content(harness_->dataDir() / "content");
    for (const char* effect : {"Sounds/Correct", "Sounds/LevelUp"}) content.WriteClip(effect, kEffectLength);
    for (const char* music : {"Sounds/bgm", "Sounds/bgm02"}) content.WriteClip(music, kMusicLength);
    content.Mount();
    // Keys are resolved through these hooks; with OnKey2Audio unset, even a key that has a row
    // plays nothing.
    SampleSound2D::Run().OnKey2Audio = &Sound2DKey2AudioProxy::OnKey2Audio;
    SampleSound2D::Run().OnKey2AudioNoParam = &Sound2DKey2AudioProxy::OnKey2AudioNoParam;
    player_ = NewPlayer();
  }

  void TearDown() override {
    harness_.reset();
    // The roots still name the harness's folder, and the cache may hold a silent clip under a
    // shipped path. Both are reset so that later tests in the process load the shipped content.
    engine::Resources::UseDefaultRoots();
    engine::Resources::ClearCache();
  }

  static Sound2D* NewPlayer() { return engine::GameObject::Create("SoundPlayer")->AddComponent<Sound2D>(); }

  std::vector<AudioSource*> Sources() const { return player_->gameObject()->GetComponents<AudioSource>(); }

  // Finds the source serving a play id. Null for 0, the id of a play that did not start, and for a
  // play that has ended, since its entry has left the map; fetch the source while the sound is
  // still going.
  AudioSource* SourceOfPlay(int id) const {
    const auto found = Sound2D::Run().sAudioEffectSources.find(id);
    return found == Sound2D::Run().sAudioEffectSources.end() ? nullptr : found->second.get();
  }

  std::unique_ptr<engine::testing::Harness> harness_;
  Sound2D* player_ = nullptr;
};

TEST_F(SoundPlaybackTest, EffectPlaysItsRowOnAnEffectSource) {
  const int id = SampleSound2D::PlayEffect("Correct");
  // Ids start at 1 in a new run, which leaves 0 free to mean that nothing was played.
  ASSERT_EQ(id, 1);
  AudioSource* source = SourceOfPlay(id);
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume(), 0.9f);
  EXPECT_FALSE(source->loop());
  ASSERT_NE(source->clip(), nullptr);
  EXPECT_EQ(source->clip()->name(), "Correct");

  harness_->StepFor(kEffectLength + 0.1);
  // The pointer outlives the map entry, because a finished source stays on the player to be used
  // again.
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(Sound2D::Run().sAudioEffectSources.empty()) << "finished plays leave the id map";
}

TEST_F(SoundPlaybackTest, DelayedEffectCountsAsPlayingUntilItEnds) {
  AudioSource* source = SourceOfPlay(SampleSound2D::PlayEffect("LevelUp"));
  ASSERT_NE(source, nullptr);
  // The sound ends at 0.2 + 0.5 = 0.7 s. This stops at 0.6 s, past the clip length but before the
  // end, and the next step reaches 0.8 s.
  harness_->StepFor(kEffectLength + 0.1);
  EXPECT_TRUE(source->isPlaying()) << "the 0.2 s delay pushes the end past the clip length";
  harness_->StepFor(0.2);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundPlaybackTest, TenSimultaneousEffectsMakeTenSourcesAndLaterOnesReuseTheFirstIdle) {
  std::vector<AudioSource*> used;
  // No frame runs between the plays, so none can finish and free its source for the next.
  for (int i = 0; i < 10; ++i) used.push_back(SourceOfPlay(SampleSound2D::PlayEffect("Correct")));
  EXPECT_EQ(Sources().size(), 10u);
  EXPECT_EQ(Sound2D::Run().sAudioEffectSources.size(), 10u);
  for (AudioSource* source : used) EXPECT_TRUE(source->isPlaying());

  harness_->StepFor(kEffectLength + 0.1);
  const int id = SampleSound2D::PlayEffect("Correct");
  // Ids keep counting while sources are recycled: the eleventh play has a new id but sits on the
  // first source.
  EXPECT_EQ(id, 11);
  EXPECT_EQ(Sources().size(), 10u);
  EXPECT_EQ(SourceOfPlay(id), used.front());
}

TEST_F(SoundPlaybackTest, BusySourcesAreSkippedAndIdleOnesReused) {
  // Goes by resource path instead of key, which lets the test ask for a loop that the row for this
  // clip does not have.
  AudioSource* looping = SourceOfPlay(Sound2D::PlayEffect("Sounds/Correct", true, 0, 1));
  AudioSource* shortOne = SourceOfPlay(SampleSound2D::PlayEffect("Correct"));
  ASSERT_NE(looping, shortOne);
  harness_->StepFor(kEffectLength + 0.1);
  ASSERT_TRUE(looping->isPlaying());

  EXPECT_EQ(SourceOfPlay(SampleSound2D::PlayEffect("Correct")), shortOne);
  EXPECT_EQ(Sources().size(), 2u);
  // The looping source and the short one are now both busy, so a third has to be made.
  AudioSource* third = SourceOfPlay(SampleSound2D::PlayEffect("Correct"));
  EXPECT_NE(third, looping);
  EXPECT_NE(third, shortOne);
  EXPECT_EQ(Sources().size(), 3u);
}

TEST_F(SoundPlaybackTest, MutingEffectsAppliesAtOnceToPlayingAndLaterEffects) {
  AudioSource* looping = SourceOfPlay(Sound2D::PlayEffect("Sounds/Correct", true, 0, 1));
  SampleSound2D::SetSoundEffectMute(true);
  EXPECT_TRUE(looping->mute());
  EXPECT_TRUE(looping->isPlaying()) << "muting keeps it going, silently";
  // An effect started while the switch is on begins muted, so the switch reaches new plays as well
  // as current ones.
  EXPECT_TRUE(SourceOfPlay(SampleSound2D::PlayEffect("Correct"))->mute());

  SampleSound2D::SetSoundEffectMute(false);
  for (AudioSource* source : Sources()) EXPECT_FALSE(source->mute());
}

TEST_F(SoundPlaybackTest, MutingMusicAppliesAtOnce) {
  SampleSound2D::PlayBackground("bgm", 0);
  AudioSource* music = SampleSound2D::GetBackground();
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(music->mute());
  SampleSound2D::SetBackgroundMute(true);
  EXPECT_TRUE(music->mute());
  SampleSound2D::SetBackgroundMute(false);
  EXPECT_FALSE(music->mute());
}

TEST_F(SoundPlaybackTest, SameTrackKeepsPlayingAnotherTrackReplacesIt) {
  SampleSound2D::PlayBackground("bgm02", 0);
  AudioSource* music = SampleSound2D::GetBackground();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->loop());
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);
  harness_->StepFor(0.5);
  const float played = music->time();
  // Makes sure playback has really advanced; near zero, the two time comparisons below would prove
  // little.
  ASSERT_GT(played, 0.3f);

  SampleSound2D::PlayBackground("bgm02", 0);
  EXPECT_GE(music->time(), played) << "the same track is not restarted";

  SampleSound2D::PlayBackground("bgm", 0);
  EXPECT_EQ(SampleSound2D::GetBackground(), music) << "one music source serves every track";
  EXPECT_EQ(music->clip()->name(), "bgm");
  // The source is the same object, so a smaller time shows that the new track began from its
  // start.
  EXPECT_LT(music->time(), played);
}

TEST_F(SoundPlaybackTest, StoppedTrackStartsAgainWhenAskedFor) {
  SampleSound2D::PlayBackground("bgm", 0);
  SampleSound2D::StopBackground();
  EXPECT_EQ(SampleSound2D::GetBackground(), nullptr);
  EXPECT_EQ(Sound2D::Run().sLastClipResName, "");

  SampleSound2D::PlayBackground("bgm", 0);
  ASSERT_NE(SampleSound2D::GetBackground(), nullptr);
  // 2.5 s is beyond the 2 s clip, so a track that did not loop would have ended by now.
  harness_->StepFor(kMusicLength + 0.5);
  EXPECT_NE(SampleSound2D::GetBackground(), nullptr) << "music loops";
}

TEST_F(SoundPlaybackTest, MusicFadesInToItsRowVolume) {
  SampleSound2D::PlayBackground("bgm", 1.0f);
  AudioSource* music = SampleSound2D::GetBackground();
  ASSERT_NE(music, nullptr);
  // The fade starts from silence within the call. Halfway through the second the volume lies
  // between the ends, and at 1.1 s it rests at the row's 0.5, not at full volume.
  EXPECT_FLOAT_EQ(music->volume(), 0.0f);
  harness_->StepFor(0.5);
  EXPECT_GT(music->volume(), 0.0f);
  EXPECT_LT(music->volume(), 0.5f);
  harness_->StepFor(0.6);
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);
}

TEST_F(SoundPlaybackTest, SwitchesAreRememberedInThePreferenceStore) {
  SampleSound2D::SetSoundEffectMute(true);
  // The fallback of -1 differs from both stored values, so a key that was never written cannot
  // pass for one.
  EXPECT_EQ(PlayerPrefs::GetInt("IsSoundEffectMute", -1), 1);
  // Written to the store behind the sound code's back, so only a fresh read by the next player can
  // bring it to light.
  PlayerPrefs::SetInt("IsBackgroundMute", 1);

  // A new run: the next player reads the switches again.
  engine::Object::DestroyImmediate(player_->gameObject());
  // Takes over as the fixture's player, so that Sources looks at the object now in use; the old
  // one was destroyed immediately because no frame runs in between.
  player_ = NewPlayer();
  EXPECT_TRUE(SampleSound2D::IsSoundEffectMute());
  EXPECT_TRUE(SampleSound2D::IsBackgroundMute());
  SampleSound2D::PlayBackground("bgm", 0);
  EXPECT_TRUE(SampleSound2D::GetBackground()->mute());
  EXPECT_TRUE(SourceOfPlay(SampleSound2D::PlayEffect("Correct"))->mute());
}

// A later engine run reads the switches from its own store, though no player woke in it.
TEST(SoundSwitchesTest, ANewEngineRunReadsTheSwitchesOfItsOwnStore) {
  {
    // The inner scope ends this run before the next harness is built, so the two never overlap.
    engine::testing::Harness earlier;
    Sound2D::SetSoundEffectMute(true);
    Sound2D::SetBackgroundMute(true);
    EXPECT_TRUE(Sound2D::IsSoundEffectMute());
  }
  engine::testing::Harness next;  // a fresh store: both switches off
  EXPECT_FALSE(Sound2D::IsSoundEffectMute());
  EXPECT_FALSE(Sound2D::IsBackgroundMute());
  EXPECT_EQ(Sound2D::Run()._instance.get(), nullptr) << "no player of an earlier run";
}

TEST_F(SoundPlaybackTest, KeysWithoutASoundPlayNothing) {
  struct Case {
    std::string key;
    bool installHook;
    std::string logged;
  };
  // The last row uses a key that does exist, so its failure comes from the unset hook alone. The
  // order matters, because that row leaves the hook unset for the music check after the loop.
  const std::vector<Case> cases = {
      {"", true, "音效Key为空。输入错误"},
      {"NoSuchSound", true, "确认音效配置表！key不存在NoSuchSound"},
      {"Correct", false, "必须做一个Key转audio信息的代理！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    SampleSound2D::Run().OnKey2Audio = c.installHook ? &Sound2DKey2AudioProxy::OnKey2Audio : nullptr;
    EXPECT_EQ(SampleSound2D::PlayEffect(c.key), 0);
    EXPECT_TRUE(harness_->LogContains(c.logged));
    // A refused key must not leave an idle source behind, and as the cases share one player, this
    // covers the earlier ones too.
    EXPECT_TRUE(Sources().empty());
  }
  SampleSound2D::PlayBackground("Correct", 0);
  EXPECT_EQ(SampleSound2D::GetBackground(), nullptr);
}

TEST_F(SoundPlaybackTest, KeyHooksAnswerFromTheSoundTable) {
  const SoundClipInfo info = Sound2DKey2AudioProxy::OnKey2Audio("LevelUp");
  EXPECT_EQ(info.ClipPath, "Sounds/LevelUp");
  EXPECT_FALSE(info.IsLoop);
  EXPECT_FLOAT_EQ(info.Delay, 0.2f);
  EXPECT_FLOAT_EQ(info.volume, 1.0f);
  EXPECT_TRUE(Sound2DKey2AudioProxy::OnKey2Audio("bgm").IsLoop);
  // This hook returns just the clip path, without the loop, delay and volume of the row.
  EXPECT_EQ(Sound2DKey2AudioProxy::OnKey2AudioNoParam("Correct"), "Sounds/Correct");
  EXPECT_EQ(Sound2DKey2AudioProxy::OnKey2AudioNoParam("NoSuchSound"), "");
}

TEST_F(SoundPlaybackTest, SettingsSwitchesToggleAndVibrationIsOnWhenFresh) {
  // Despite the names, true means switched off: the same getters read true once the mute keys hold
  // 1 and is_vibrate_on holds 0. A fresh store therefore gives false for all three, with music,
  // sound and vibration on.
  EXPECT_FALSE(KivUtils::IsOpenVibrateEffect());
  EXPECT_FALSE(KivUtils::IsOpenMusicEffect());
  EXPECT_FALSE(KivUtils::IsOpenSoundEffect());

  // The buttons write the negation of what they read.
  KivUtils::SetIsOpenMusicEffect(!KivUtils::IsOpenMusicEffect());
  KivUtils::SetIsOpenSoundEffect(!KivUtils::IsOpenSoundEffect());
  KivUtils::SetIsOpenVibrateEffect(!KivUtils::IsOpenVibrateEffect());
  EXPECT_TRUE(KivUtils::IsOpenMusicEffect());
  EXPECT_TRUE(KivUtils::IsOpenSoundEffect());
  EXPECT_TRUE(KivUtils::IsOpenVibrateEffect());
  EXPECT_EQ(PlayerPrefs::GetInt("IsBackgroundMute", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("IsSoundEffectMute", -1), 1);

  // Only the vibration switch is flushed at once.
  PlayerPrefs::Close();
  // Reopening makes the store read back what was saved; had the vibration value not been written
  // out, the next check would see -1.
  PlayerPrefs::Open();
  EXPECT_EQ(PlayerPrefs::GetInt("is_vibrate_on", -1), 0);

  KivUtils::SetIsOpenVibrateEffect(!KivUtils::IsOpenVibrateEffect());
  EXPECT_FALSE(KivUtils::IsOpenVibrateEffect());
  // Toggling back stores 1, so the key follows its own name while the getter reads the opposite.
  EXPECT_EQ(PlayerPrefs::GetInt("is_vibrate_on", -1), 1);
}

}  // namespace
}  // namespace game
