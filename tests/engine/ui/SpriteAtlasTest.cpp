/*
 * Loads sprites and textures through atlas descriptions and checks which part of the picture they
 * stand for. SetUp writes two copies of one picture under a content root; a test then writes a
 * description beside them and loads by "path:entry" for one entry or by the plain path for the
 * whole. Rects in a description count from the top left, while loaded rects and GetPixel count
 * from the bottom left, so most expected numbers include a flip of y. The failing loads return
 * null and leave the reason in the log.
 */
#include "UiTestSupport.h"

#include "engine/render/ImageFile.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"

#include <fstream>

namespace engine::ui_test {
namespace {

class SpriteAtlasTest : public UiTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, since h.dataDir() and the type registration are used right
    // after it.
    UiTest::SetUp();
    RegisterRenderTypes();
    root = h.dataDir() / "content";
    std::filesystem::create_directories(root / "UI");
    // A 64 x 32 picture, red in its top-left 16 x 8 texels (as an image editor shows it).
    std::vector<std::uint8_t> rgba(64 * 32 * 4, 255);
    // Row 0 is the bottom one, so the top 8 of 32 rows are y 24..31. Clearing green and blue turns
    // a white texel red and leaves its alpha at 255.
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 64; ++x) {
        const bool topLeft = x < 16 && y >= 24;  // rows are given bottom first
        std::uint8_t* p = &rgba[static_cast<std::size_t>((y * 64 + x) * 4)];
        p[1] = p[2] = topLeft ? 0 : 255;
      }
    }
    ASSERT_TRUE(ImageFile::WritePng(root / "UI/Test.png", 64, 32, rgba.data()));
    // The same picture with no description beside it, for loading a sprite straight from an image.
    ASSERT_TRUE(ImageFile::WritePng(root / "UI/Plain.png", 64, 32, rgba.data()));
    Resources::AddRoot(root);
  }
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // test goes on to load it.
  void WriteAtlas(const std::string& name, const std::string& json) { std::ofstream(root / "UI" / name) << json; }

  std::filesystem::path root;
};

TEST_F(SpriteAtlasTest, AtlasEntriesAreAddressedByFileAndNameWithTopLeftRects) {
  WriteAtlas("Test.atlas.json", R"({"texture": "Test.png", "sprites": [
      {"name": "corner", "rect": [0, 0, 16, 8]},
      {"name": "btn", "rect": [8, 4, 16, 8], "border": [2, 3, 4, 1], "pivot": [0.25, 0.75]}]})");
  auto corner = Resources::Load<Sprite>("UI/Test:corner");
  auto button = Resources::Load<Sprite>("UI/Test:btn");
  ASSERT_NE(corner, nullptr);
  ASSERT_NE(button, nullptr);
  // The flip is height - top - rect height: 32 - 0 - 8 = 24 here, and 32 - 4 - 8 = 20 for the
  // button.
  EXPECT_EQ(corner->rect(), Rect(0, 24, 16, 8));
  // This and the next check read opposite corners of the red area, so a rect flipped the wrong way
  // would hit white.
  EXPECT_EQ(corner->texture()->GetPixel(0, 31), Color(1, 0, 0, 1));
  EXPECT_EQ(corner->texture()->GetPixel(15, 24), Color(1, 0, 0, 1));
  EXPECT_EQ(button->rect(), Rect(8, 20, 16, 8));
  EXPECT_EQ(button->uvRect(), Rect(8.0f / 64, 20.0f / 32, 16.0f / 64, 8.0f / 32));
  EXPECT_EQ(button->border(), Vector4(2, 3, 4, 1));
  EXPECT_EQ(button->pivot(), Vector2(0.25f, 0.75f));
  // Entries of one atlas share a single page texture rather than each holding its own.
  EXPECT_EQ(corner->texture(), button->texture());

  auto atlas = Resources::Load<SpriteAtlas>("UI/Test");
  ASSERT_NE(atlas, nullptr);
  // Names keep the order of the description.
  EXPECT_EQ(atlas->names(), (std::vector<std::string>{"corner", "btn"}));
  EXPECT_EQ(atlas->GetSprite("btn"), button);
  EXPECT_EQ(atlas->GetSprite("missing"), nullptr);

  auto plain = Resources::Load<Sprite>("UI/Plain");
  ASSERT_NE(plain, nullptr);
  // With no atlas, the sprite covers the whole picture.
  EXPECT_EQ(plain->rect(), Rect(0, 0, 64, 32));

  Image* image = MakeImage("Icon", {0, 0}, {10, 10});
  image->SetSprite(button);
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform()->rect().size(), Vector2(16, 8));
}

TEST_F(SpriteAtlasTest, BadDescriptionsFailNamingTheFileAndTheKey) {
  struct Case {
    const char* name;
    std::string json;
    std::string expectedLog;
  };
  // One fault spoils the whole description: in "twice" the first 'a' is well formed, yet loading
  // it gives null. "rect outside" reaches x 60 + 16 = 76 on a page 64 wide.
  const std::vector<Case> cases = {
      {"no texture", R"({"sprites": []})", "texture is missing"},
      {"rect outside", R"({"texture": "Test.png", "sprites": [{"name": "a", "rect": [60, 0, 16, 8]}]})",
       "sprites[0].rect of sprite 'a' lies outside"},
      {"twice", R"({"texture": "Test.png", "sprites": [{"name": "a", "rect": [0, 0, 1, 1]}, {"name": "a", "rect": [0, 0, 1, 1]}]})",
       "sprites[1].name 'a' appears twice"},
      {"short rect", R"({"texture": "Test.png", "sprites": [{"name": "a", "rect": [0, 0, 1]}]})",
       "sprites[0].rect must be an array of 4 numbers"},
      {"not json", "{", "not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases rewrite one path, so the cache is emptied to keep a result of the previous case
    // from answering the load.
    Resources::ClearCache();
    WriteAtlas("Bad.atlas.json", c.json);
    EXPECT_EQ(Resources::Load<Sprite>("UI/Bad:a"), nullptr);
    EXPECT_TRUE(h.LogContains("Bad.atlas.json")) << c.expectedLog;
    EXPECT_TRUE(h.LogContains(c.expectedLog));
  }
  // Here the description is good and the request is wrong, so the log names the entry asked for.
  WriteAtlas("Test.atlas.json", R"({"texture": "Test.png", "sprites": [{"name": "a", "rect": [0, 0, 1, 1]}]})");
  EXPECT_EQ(Resources::Load<Sprite>("UI/Test:nope"), nullptr);
  EXPECT_TRUE(h.LogContains("the atlas has no sprite named 'nope'"));
}

TEST_F(SpriteAtlasTest, ATextureNamedByAnAtlasEntryHoldsThatEntryAlone) {
  WriteAtlas("Test.atlas.json", R"({"texture": "Test.png", "sprites": [
      {"name": "corner", "rect": [0, 0, 16, 8]},
      {"name": "btn", "rect": [8, 4, 16, 8]}]})");
  auto corner = Resources::Load<Texture2D>("UI/Test:corner");
  ASSERT_NE(corner, nullptr);
  ASSERT_EQ(corner->width(), 16);
  ASSERT_EQ(corner->height(), 8);
  // The four corners of the copy are red, so it was cut at the right place and has the right size.
  for (const auto& [x, y] : {std::pair{0, 0}, {15, 0}, {0, 7}, {15, 7}}) {
    EXPECT_EQ(corner->GetPixel(x, y), Color(1, 0, 0, 1)) << x << ", " << y;
  }
  // The button's top-left quarter overlaps the red corner; the rest of it is white.
  auto button = Resources::Load<Texture2D>("UI/Test:btn");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->width(), 16);
  // The button covers x 8..23 and y 20..27 of the page, and red is x below 16 with y from 24 up.
  // In the copy that leaves x 0..7 and y 4..7 red: (7, 4) is the last red texel, (8, 4) the first
  // white one to its right and (0, 3) the first below.
  EXPECT_EQ(button->GetPixel(0, 7), Color(1, 0, 0, 1));
  EXPECT_EQ(button->GetPixel(7, 4), Color(1, 0, 0, 1));
  EXPECT_EQ(button->GetPixel(8, 4), Color::white());
  EXPECT_EQ(button->GetPixel(0, 3), Color::white());

  auto page = Resources::Load<Texture2D>("UI/Test");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->width(), 64) << "the plain path is still the whole page";

  EXPECT_EQ(Resources::Load<Texture2D>("UI/Test:nope"), nullptr);
  EXPECT_TRUE(h.LogContains("the atlas has no sprite named 'nope'"));
}

TEST_F(SpriteAtlasTest, AnEntryCopiedFromAPageThatLetGoOfItsTexelsLeavesThePageWithout) {
  WriteAtlas("Test.atlas.json", R"({"texture": "Test.png", "sprites": [{"name": "corner", "rect": [0, 0, 16, 8]}]})");
  auto page = Resources::Load<Texture2D>("UI/Test");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetPixel(0, 31), Color(1, 0, 0, 1));
  // The page is released before the entry is loaded, so the copy cannot rely on texels still in
  // memory. Holding the page here lets the test see its state afterwards.
  page->ReleaseTexels();
  auto corner = Resources::Load<Texture2D>("UI/Test:corner");
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->GetPixel(0, 7), Color(1, 0, 0, 1));
  EXPECT_EQ(corner->GetPixel(15, 0), Color(1, 0, 0, 1));
  EXPECT_TRUE(page->texelsReleased()) << "the page's texels were read for the copy and let go again";
}

}  // namespace
}  // namespace engine::ui_test
