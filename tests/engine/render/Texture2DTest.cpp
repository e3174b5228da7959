/*
 * Checks the pixel store of Texture2D: reads and writes by coordinate, the raw byte layout, the
 * one-channel format, the revision counter, and pictures loaded from PNG files through Resources.
 * The later tests follow a texture that has a file behind it: loading leaves the texels unread,
 * the first pixel access reads the file, ReleaseTexels drops them, and the next access reads the
 * file again. Tests that load pictures write them below the harness data directory and add that
 * folder as a resource root before they call Load.
 */
#include "engine/render/RenderTypes.h"
#include "engine/scene/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"

#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace engine {
namespace {

// Allows one byte step, 1/255 or about 0.0039, in each channel, alpha included, because a channel
// is stored as a byte. A channel of 0.5, for example, comes back as 128/255 = 0.50196, which an
// exact comparison would refuse.
bool Near(const Color& a, const Color& b) {
  constexpr float kByte = 1.0f / 255.0f;
  return std::fabs(a.r - b.r) <= kByte && std::fabs(a.g - b.g) <= kByte && std::fabs(a.b - b.b) <= kByte &&
         std::fabs(a.a - b.a) <= kByte;
}

TEST(Texture2DTest, PixelsReadBackWhatWasWritten) {
  Texture2D texture(4, 3);
  EXPECT_TRUE(Near(texture.GetPixel(1, 1), Color::clear()));
  // Texel (1, 2) lies in the top row and starts at byte (2 * 4 + 1) * 4 = 36 of the raw pixels.
  // Its red is stored there as 0.2 * 255 = 51, the value checked at the end.
  texture.SetPixel(1, 2, Color(0.2f, 0.4f, 0.6f, 0.8f));
  EXPECT_TRUE(Near(texture.GetPixel(1, 2), Color(0.2f, 0.4f, 0.6f, 0.8f)));
  texture.SetPixel(4, 0, Color::red());   // outside: ignored
  texture.SetPixel(-1, 0, Color::red());
  // Reading outside the texture gives clear too, not the colour of the nearest texel.
  EXPECT_TRUE(Near(texture.GetPixel(4, 0), Color::clear()));
  EXPECT_TRUE(Near(texture.GetPixel(0, 0), Color::clear()));
  texture.SetPixel(0, 0, Color(2, -1, 0.5f, 1));  // channels are limited to 0..1
  EXPECT_TRUE(Near(texture.GetPixel(0, 0), Color(1, 0, 0.5f, 1)));
  // Rows are stored bottom first.
  EXPECT_EQ(texture.rawPixels()[(2 * 4 + 1) * 4], 51);
}

TEST(Texture2DTest, FillAndSetPixelsCoverEveryTexel) {
  Texture2D texture(3, 2);
  texture.Fill(Color::green());
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_TRUE(Near(texture.GetPixel(x, y), Color::green()));
  }
  // SetPixels wants a colour for every texel, so the list holds 3 * 2 = 6.
  std::vector<Color> colors(6, Color::blue());
  colors[3] = Color::white();  // first texel of the second row
  texture.SetPixels(colors);
  // The list runs row by row from y = 0: index 3 is y * 3 + x with x = 0 and y = 1.
  EXPECT_TRUE(Near(texture.GetPixel(0, 1), Color::white()));
  EXPECT_TRUE(Near(texture.GetPixel(2, 0), Color::blue()));
  texture.SetPixels({Color::red()});  // wrong count: nothing changes
  EXPECT_TRUE(Near(texture.GetPixel(2, 0), Color::blue()));
}

TEST(Texture2DTest, AOneChannelTextureKeepsAByteATexelAndReadsItBackInEveryChannel) {
  Texture2D texture(5, 3, TextureFormat::R8);
  EXPECT_EQ(texture.bytesPerTexel(), 1);
  // One byte for each of the 5 * 3 texels, with no padding at the end of a row.
  EXPECT_EQ(texture.rawPixels().size(), 15u);
  texture.SetPixel(2, 1, Color(0.4f, 0.9f, 0.1f, 1.0f));  // only red is kept
  // Red comes back in alpha as well, although the colour written had an alpha of 1.
  EXPECT_TRUE(Near(texture.GetPixel(2, 1), Color(0.4f, 0.4f, 0.4f, 0.4f)));
  // The byte index is y * width + x = 7, and 0.4 * 255 = 102.
  EXPECT_EQ(texture.rawPixels()[1 * 5 + 2], 102);
  texture.Fill(Color(0.2f, 0, 0, 0));
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_TRUE(Near(texture.GetPixel(x, y), Color(0.2f, 0.2f, 0.2f, 0.2f)));
  }
  // 60 bytes is what 5 * 3 texels would take at four bytes each. All are 255, so a texture that
  // took them would read back as white.
  const std::vector<std::uint8_t> rgbaSized(60, 255);
  texture.SetRawPixels(rgbaSized.data(), rgbaSized.size());  // four bytes a texel: refused
  EXPECT_TRUE(Near(texture.GetPixel(0, 0), Color(0.2f, 0.2f, 0.2f, 0.2f)));
}

TEST(Texture2DTest, ApplyRaisesTheRevisionOnlyWhenCalled) {
  Texture2D texture(2, 2);
  const unsigned first = texture.revision();
  texture.SetPixel(0, 0, Color::red());
  EXPECT_EQ(texture.revision(), first);
  texture.Apply();
  // Uploads can be skipped while the revision stands still, so a pixel write alone must leave it
  // as it was. The test asks for a larger number, not for a step of exactly one.
  EXPECT_GT(texture.revision(), first);
  Texture2D other(2, 2);
  // Two textures of the same size and format still have different ids.
  EXPECT_NE(texture.uid(), other.uid());
}

TEST(Texture2DTest, PngFilesLoadThroughResources) {
  testing::Harness h;
  RegisterRenderTypes();
  // A 2x2 picture written top row first, as PNG files are: red, green over blue, white.
  const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  const std::filesystem::path folder = h.dataDir() / "content";
  std::filesystem::create_directories(folder / "Textures");
  // The last argument is the length of a row in bytes, 2 texels * 4 channels = 8. The function
  // returns 0 when it could not write the file.
  ASSERT_NE(stbi_write_png((folder / "Textures" / "tiny.png").string().c_str(), 2, 2, 4, rgba, 8), 0);
  Resources::AddRoot(folder);

  // The path is relative to the root and goes without the file extension.
  auto texture = Resources::Load<Texture2D>("Textures/tiny");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 2);
  EXPECT_EQ(texture->height(), 2);
  // Row 0 is the bottom one in a texture, so the file's first row, red and green, is found at y =
  // 1.
  EXPECT_TRUE(Near(texture->GetPixel(0, 1), Color::red()));
  EXPECT_TRUE(Near(texture->GetPixel(1, 1), Color::green()));
  EXPECT_TRUE(Near(texture->GetPixel(0, 0), Color::blue()));
  // Alpha is kept as it was in the file and the white is not darkened by it.
  EXPECT_TRUE(Near(texture->GetPixel(1, 0), Color(1, 1, 1, 128 / 255.0f)));

  std::filesystem::create_directories(folder / "Broken");
  std::FILE* junk = std::fopen((folder / "Broken" / "bad.png").string().c_str(), "wb");
  std::fputs("not a picture", junk);
  std::fclose(junk);
  // A file that cannot be decoded gives null, and the log names the file.
  EXPECT_EQ(Resources::Load<Texture2D>("Broken/bad"), nullptr);
  EXPECT_TRUE(h.LogContains("bad.png"));
}

// A 2x2 picture in folder/Textures/name.png, written top row first as PNG files are: red,
// green over blue, half-clear white.
void WriteTinyPicture(const std::filesystem::path& folder, const std::string& name) {
  const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  std::filesystem::create_directories(folder / "Textures");
  // A failed assertion here returns from this helper and marks the running test as failed.
  ASSERT_NE(stbi_write_png((folder / "Textures" / (name + ".png")).string().c_str(), 2, 2, 4, rgba, 8), 0);
}

TEST(Texture2DTest, APictureReadsItsTexelsWhenNeededAndAgainAfterLettingThemGo) {
  testing::Harness h;
  RegisterRenderTypes();
  const std::filesystem::path folder = h.dataDir() / "content";
  WriteTinyPicture(folder, "tiny");
  Resources::AddRoot(folder);

  auto texture = Resources::Load<Texture2D>("Textures/tiny");
  ASSERT_NE(texture, nullptr);
  EXPECT_TRUE(texture->texelsReleased()) << "nothing is read before it is needed";
  EXPECT_TRUE(Near(texture->GetPixel(0, 1), Color::red()));
  EXPECT_FALSE(texture->texelsReleased());
  // A copy of the bytes, so that it outlasts the release and can be compared with the second read.
  const std::vector<std::uint8_t> first = texture->rawPixels();

  texture->ReleaseTexels();
  EXPECT_TRUE(texture->texelsReleased());
  EXPECT_EQ(texture->rawPixels(), first) << "read again, the texels are the same";

  // Once written to, the texels exist only in the texture: it keeps them.
  texture->SetPixel(1, 0, Color::green());
  // Releasing now has to be refused: reading the file again would bring back the half-clear white
  // at (1, 0) in place of the green.
  texture->ReleaseTexels();
  EXPECT_FALSE(texture->texelsReleased());
  EXPECT_TRUE(Near(texture->GetPixel(1, 0), Color::green()));
  EXPECT_TRUE(Near(texture->GetPixel(0, 0), Color::blue()));

  // A texture made in code has nowhere to read its texels from.
  Texture2D drawn(2, 2);
  drawn.Fill(Color::red());
  drawn.ReleaseTexels();
  EXPECT_FALSE(drawn.texelsReleased());
  EXPECT_TRUE(Near(drawn.GetPixel(1, 1), Color::red()));
}

TEST(Texture2DTest, APictureWhoseFileNoLongerHoldsItReadsAsTransparent) {
  // Each case spoils a good picture in its own way, in the time between loading the texture and
  // first reading its texels.
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> spoil;
  };
  const std::vector<Case> cases = {
      {"removed", [](const std::filesystem::path& file) { std::filesystem::remove(file); }},
      {"damaged", [](const std::filesystem::path& file) { std::ofstream(file) << "not a picture"; }},
      {"resized",
       [](const std::filesystem::path& file) {
         // A valid PNG of the wrong size: 3 * 3 texels of 4 bytes, 12 bytes to a row, where the
         // texture was loaded as 2x2.
         const std::vector<std::uint8_t> rgba(3 * 3 * 4, 255);
         ASSERT_NE(stbi_write_png(file.string().c_str(), 3, 3, 4, rgba.data(), 12), 0);
       }},
  };
  testing::Harness h;
  RegisterRenderTypes();
  const std::filesystem::path folder = h.dataDir() / "content";
  Resources::AddRoot(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTinyPicture(folder, c.name);
    auto texture = Resources::Load<Texture2D>(std::string("Textures/") + c.name);
    ASSERT_NE(texture, nullptr);
    // Load has succeeded by now but has not read the texels, so the damage is met by the GetPixel
    // below.
    c.spoil(folder / "Textures" / (std::string(c.name) + ".png"));
    EXPECT_TRUE(Near(texture->GetPixel(0, 1), Color::clear()));
    // The size stays the one found at loading, 2 * 2 * 4 = 16 bytes, also for the picture that has
    // since grown to 36.
    EXPECT_EQ(texture->rawPixels().size(), 16u);
    EXPECT_TRUE(h.LogContains(std::string(c.name) + ".png"));
  }
}

}  // namespace
}  // namespace engine
