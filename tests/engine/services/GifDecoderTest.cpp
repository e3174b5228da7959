// GIF decoding: frames composed as players show them (transparency, the three disposals),
// delays, loop counts, and files that are broken, truncated or too large.
#include "engine/services/GifDecoder.h"
#include "engine/services/Md5Job.h"
#include "tests/engine/services/TempDir.h"
#include "tests/support/TestGif.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace {

using curio_test::TestGif;
using engine::GifAnimation;
using engine::GifDecoder;

// The span only views the string's storage. Passing a temporary works because it lives until the
// whole expression, including the Decode call, has ended.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The texel at x, y counted from the top left, as 0xRRGGBBAA.
std::uint32_t At(const GifAnimation& gif, int frame, int x, int y) {
  // Rows are stored bottom first, so y is flipped. In a 4 x 2 image, (3, 1) is in stored row 0 and
  // starts at byte (0 * 4 + 3) * 4 = 12.
  const std::uint8_t* t = &gif.frames[frame].rgba[(static_cast<std::size_t>(gif.height - 1 - y) * gif.width + x) * 4];
  // The first byte is widened before the shift, because 0xFF moved up by 24 bits does not fit a
  // signed int.
  return static_cast<std::uint32_t>(t[0]) << 24 | t[1] << 16 | t[2] << 8 | t[3];
}

constexpr std::uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kClear = 0;

TEST(GifDecoderTest, FramesDelaysAndLoopsAreRead) {
  std::string error;
  // Delays are given in hundredths of a second, so 20 and 50 become 0.2 and 0.5. Colour indices 0,
  // 1 and 2 come out as red, green and blue in these tests.
  const auto gif = GifDecoder::Decode(Bytes(TestGif::Encode(4, 2, {TestGif::Solid(4, 2, 0, 20), TestGif::Solid(4, 2, 1, 50)}, 3)), error);
  ASSERT_TRUE(gif) << error;
  EXPECT_EQ(gif->width, 4);
  EXPECT_EQ(gif->height, 2);
  ASSERT_EQ(gif->frames.size(), 2u);
  EXPECT_FLOAT_EQ(gif->frames[0].delay, 0.2f);
  EXPECT_FLOAT_EQ(gif->frames[1].delay, 0.5f);
  EXPECT_EQ(gif->plays, 4) << "three repeats after the first play";
  EXPECT_EQ(At(*gif, 0, 3, 1), kRed);
  EXPECT_EQ(At(*gif, 1, 0, 0), kGreen);
}

TEST(GifDecoderTest, LoopCountsAndDelays) {
  struct Case {
    int loops;
    int delay;
    int plays;
    float seconds;
  };
  // A repeat count n means n + 1 plays, but 0 stays 0, GIF's mark for endless looping, and -1
  // gives a single play. Delays of 0 and 1 are raised to 0.1 seconds, while 7 is kept as 0.07.
  for (const Case c : {Case{0, 10, 0, 0.1f}, Case{-1, 0, 1, 0.1f}, Case{1, 1, 2, 0.1f}, Case{2, 7, 3, 0.07f}}) {
    SCOPED_TRACE(c.loops);
    std::string error;
    const auto gif = GifDecoder::Decode(Bytes(TestGif::Encode(2, 2, {TestGif::Solid(2, 2, 0, c.delay)}, c.loops)), error);
    ASSERT_TRUE(gif) << error;
    EXPECT_EQ(gif->plays, c.plays);
    EXPECT_FLOAT_EQ(gif->frames[0].delay, c.seconds);
  }
}

TEST(GifDecoderTest, TransparencyAndDisposalCompose) {
  // A red canvas; a green pixel at (1, 1) with the rest transparent; then a blue pixel at (0, 0).
  TestGif::Frame base = TestGif::Solid(3, 3, 0);
  TestGif::Frame spot = TestGif::Solid(3, 3, 7);
  // Index 4 is row 1, column 1 of a 3-wide frame: 1 * 3 + 1.
  spot.indices[4] = 1;
  spot.transparent = 7;
  // Covers a single pixel, so the rest of the last frame shows what the spot's disposal left
  // behind.
  TestGif::Frame corner = TestGif::Solid(1, 1, 2);
  struct Case {
    int disposal;
    std::uint32_t centreAfter;  // the spot's place on the last frame
    std::uint32_t edgeAfter;    // a place only the base frame painted
  };
  // Disposal 1 leaves the frame in place. Disposal 2 clears its whole rectangle, here the full
  // canvas, so even the red that showed through is lost. Disposal 3 restores the red canvas from
  // before the spot.
  for (const Case c : {Case{1, kGreen, kRed}, Case{2, kClear, kClear}, Case{3, kRed, kRed}}) {
    SCOPED_TRACE(c.disposal);
    spot.disposal = c.disposal;
    std::string error;
    const auto gif = GifDecoder::Decode(Bytes(TestGif::Encode(3, 3, {base, spot, corner})), error);
    ASSERT_TRUE(gif) << error;
    ASSERT_EQ(gif->frames.size(), 3u);
    EXPECT_EQ(At(*gif, 1, 1, 1), kGreen);
    EXPECT_EQ(At(*gif, 1, 2, 2), kRed) << "a transparent index keeps what was below";
    EXPECT_EQ(At(*gif, 2, 0, 0), kBlue);
    EXPECT_EQ(At(*gif, 2, 1, 1), c.centreAfter);
    EXPECT_EQ(At(*gif, 2, 2, 2), c.edgeAfter);
  }
}

TEST(GifDecoderTest, BrokenTruncatedAndOversizedFilesAreRefused) {
  const std::string good = TestGif::Animation();
  std::string oversized = TestGif::Encode(2, 2, {TestGif::Solid(2, 2, 0)});
  // The canvas width and height follow the six-byte signature, two bytes each.
  oversized[6] = oversized[7] = oversized[8] = oversized[9] = '\xFF';  // a 65535 x 65535 canvas
  // A small canvas whose frame claims 65535 x 65535 pixels (the frame follows its control block).
  std::string hugeFrame = TestGif::Encode(2, 2, {TestGif::Solid(2, 2, 0)});
  // The control block takes 8 bytes: two that introduce it, a size byte, four of data and a
  // terminator. The frame's descriptor starts right after it with a comma, which the next line
  // confirms before bytes are overwritten.
  const std::size_t frame = hugeFrame.find("\x21\xF9") + 8;
  ASSERT_EQ(hugeFrame[frame], ',');
  // After the comma come two bytes each for left and top, so width and height are at offsets 5 to
  // 8.
  for (std::size_t i = frame + 5; i < frame + 9; ++i) hugeFrame[i] = '\xFF';
  for (const std::string& bytes : {std::string(), std::string("GIF89a"), std::string("not a gif at all"),
                                   good.substr(0, good.size() / 2), good.substr(0, 20), oversized, hugeFrame}) {
    // Declared anew for each file, so a message from an earlier case cannot satisfy the check
    // below.
    std::string error;
    EXPECT_FALSE(GifDecoder::Decode(Bytes(bytes), error)) << bytes.size() << " bytes";
    EXPECT_FALSE(error.empty());
  }
}

TEST(GifDecoderTest, LoadReadsAFile) {
  services_test::TempDir dir;
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(dir.Path() / "a.gif", std::ios::binary) << TestGif::Animation();
  std::string error;
  const auto gif = GifDecoder::Load(dir.Path() / "a.gif", error);
  ASSERT_TRUE(gif) << error;
  EXPECT_EQ(gif->frames.size(), 3u);
  EXPECT_FALSE(GifDecoder::Load(dir.Path() / "missing.gif", error));
}

TEST(Md5JobTest, DigestsAFileOnItsWorker) {
  services_test::TempDir dir;
  std::ofstream(dir.Path() / "abc.txt", std::ios::binary) << "abc";
  engine::Md5Job job(dir.Path() / "abc.txt");
  while (!job.Finished()) std::this_thread::yield();
  // The digest is read only once Finished reports true, since the work runs on another thread.
  ASSERT_TRUE(job.digest());
  EXPECT_EQ(*job.digest(), "900150983cd24fb0d6963f7d28e17f72");

  // A file that cannot be read must still finish the job, or the wait below would never end. The
  // failure then shows as no digest and an error text.
  engine::Md5Job missing(dir.Path() / "nothing");
  while (!missing.Finished()) std::this_thread::yield();
  EXPECT_FALSE(missing.digest());
  EXPECT_FALSE(missing.error().empty());
}

}  // namespace
