// The GIF player on a RawImage: each frame for its delay, on unscaled time, as many plays as
// the file asks, then it rests on the last frame.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Texture2D.h"
#include "engine/services/GifDecoder.h"
#include "engine/testing/Harness.h"
#include "engine/ui/GifPlayer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestGif.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using curio_test::TestGif;

// The image is added before the player, which shows its texture through it. The object's name
// turns up in the log text checked below.
engine::GifPlayer* MakePlayer() {
  engine::GameObject* holder = engine::GameObject::CreateWith<engine::RectTransform>("Gif");
  holder->AddComponent<engine::RawImage>();
  return holder->AddComponent<engine::GifPlayer>();
}

TEST(GifPlayerTest, PlaysEachFrameForItsDelayThenRestsAfterItsPlays) {
  engine::testing::Harness harness;
  // Delays are in hundredths of a second, so the frames last 0.1 and 0.3 seconds and one play
  // takes 0.4. The final 1 asks for one repeat, two plays in all.
  const std::string bytes = TestGif::Encode(2, 2, {TestGif::Solid(2, 2, 0, 10), TestGif::Solid(2, 2, 1, 30)}, 1);
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(harness.dataDir() / "two.gif", std::ios::binary) << bytes;
  engine::GifPlayer* player = MakePlayer();
  ASSERT_TRUE(player->Load(harness.dataDir() / "two.gif"));
  EXPECT_EQ(player->GetComponent<engine::RawImage>()->texture(), player->texture());
  player->Play();
  engine::Time::SetTimeScale(0);  // an interface animation plays on while the game is paused
  // Reads the pixel itself, so the picture must change along with the frame number.
  const auto red = [&] { return player->texture()->GetPixel(0, 0).r > 0.9f; };
  EXPECT_TRUE(red());
  harness.StepFor(0.12, 0.02);
  EXPECT_EQ(player->frame(), 1);
  EXPECT_FALSE(red());
  // The clock is now at 0.42, just into the second play.
  harness.StepFor(0.3, 0.02);
  EXPECT_EQ(player->frame(), 0) << "the second play";
  // This reaches 0.87, past the end of both plays at 0.8.
  harness.StepFor(0.45, 0.02);
  EXPECT_EQ(player->frame(), 1);
  EXPECT_FALSE(player->isPlaying()) << "two plays, then it rests on the last frame";
}

TEST(GifPlayerTest, ABrokenFileShowsNothing) {
  engine::testing::Harness harness;
  const std::string bytes = TestGif::Animation();
  // A file cut in half must be refused as a whole, even if its first frames could be decoded.
  std::ofstream(harness.dataDir() / "half.gif", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  engine::GifPlayer* player = MakePlayer();
  EXPECT_FALSE(player->Load(harness.dataDir() / "half.gif"));
  EXPECT_FALSE(player->Load(harness.dataDir() / "missing.gif"));
  EXPECT_EQ(player->texture(), nullptr);
  player->Play();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(harness.LogContains("GifPlayer on \"Gif\""));
}

}  // namespace
