// Checks the sprite atlases the build draws: what the interface and the data tables rely on.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Each name stands for two files, NAME.png and NAME.atlas.json.
const std::vector<std::string> kAtlases{"Game", "Icon", "Parking"};

fs::path GeneratedUi() { return fs::path(CURIO_BINARY_DIR) / "assets-generated" / "UI"; }

// A file that cannot be opened gives an empty string, not an error, so callers have to notice that
// themselves.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A named rectangle of the atlas in pixels, measured from the top left corner, with the border
// widths used for 9-slicing (all 0 when the sprite is not sliced).
struct Sprite {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
  std::array<int, 4> border{};  // left, bottom, right, top
};

// An atlas description together with its decoded pixels: four bytes per pixel, rows from the top
// without padding. rgba stays empty when the texture could not be read.
struct Atlas {
  std::string texture;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  std::vector<Sprite> sprites;

  // The pointer leads into sprites and holds as long as that list is not changed; null means no
  // such name.
  const Sprite* Find(const std::string& name) const {
    for (const Sprite& s : sprites) {
      if (s.name == name) return &s;
    }
    return nullptr;
  }
  std::uint8_t Channel(int x, int y, int channel) const {
    // In a texture 256 wide, channel 3 of pixel (3, 2) is at (2 * 256 + 3) * 4 + 3 = 2063. There
    // is no range check, so the pixel must lie inside the texture.
    return rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + size_t(channel)];
  }
  // Takes coordinates relative to the sprite's own corner; channel 3 is the alpha.
  std::uint8_t Alpha(const Sprite& s, int x, int y) const { return Channel(s.x + x, s.y + y, 3); }
};

// A missing or malformed description throws, from parse or at, while a missing texture only leaves
// the pixels empty for the first test to report.
Atlas LoadAtlas(const std::string& name) {
  Atlas atlas;
  const nlohmann::json description = nlohmann::json::parse(ReadBytes(GeneratedUi() / (name + ".atlas.json")));
  atlas.texture = description.at("texture").get<std::string>();
  for (const auto& entry : description.at("sprites")) {
    Sprite s;
    s.name = entry.at("name").get<std::string>();
    const auto rect = entry.at("rect").get<std::array<int, 4>>();
    s.x = rect[0];
    s.y = rect[1];
    s.w = rect[2];
    s.h = rect[3];
    s.border = entry.at("border").get<std::array<int, 4>>();
    atlas.sprites.push_back(s);
  }
  int channels = 0;
  const std::string file = (GeneratedUi() / atlas.texture).string();
  // The final 4 asks for RGBA whatever the file holds, which is what the indexing in Channel
  // relies on; channels receives the file's own count and is not used.
  stbi_uc* pixels = stbi_load(file.c_str(), &atlas.width, &atlas.height, &channels, 4);
  if (pixels) {
    atlas.rgba.assign(pixels, pixels + size_t(atlas.width) * size_t(atlas.height) * 4);
    stbi_image_free(pixels);
  }
  return atlas;
}

// Loads the atlases once for the whole suite and shares them among its tests, which only read
// them; decoding the textures again for each test would be wasted work.
class GeneratedAtlasTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const std::string& name : kAtlases) atlases_[name] = LoadAtlas(name);
  }
  // Throws for a name that is not in kAtlases, since only those are loaded.
  static const Atlas& Get(const std::string& name) { return atlases_.at(name); }

 private:
  static std::map<std::string, Atlas> atlases_;
};

std::map<std::string, Atlas> GeneratedAtlasTest::atlases_;

// A power of two has a single bit set, which v - 1 clears: 64 & 63 is 0, but 96 & 95 is 64. Zero
// would pass the bit test, hence v > 0.
bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// The GiftIcon column of every player-level row (key, Level, LastExp, MaxExp, GiftIcon, ...).
std::set<std::string> GiftIconsOfTheLevelTable() {
  const std::string text = ReadBytes(fs::path(CURIO_SOURCE_DIR) / "assets" / "Tables" / "ExpTemplate.txt");
  std::set<std::string> icons;
  size_t start = 0;
  while (start <= text.size()) {
    // min turns "not found" into the end of the text, so the last row counts without a separator
    // after it. start then moves past the end and the loop stops.
    const size_t end = std::min(text.find("%-%", start), text.size());
    const std::string row = text.substr(start, end - start);
    std::vector<std::string> fields;
    size_t at = 0;
    // With <= an empty last field is kept as well: "a%^%" gives "a" and "".
    while (at <= row.size()) {
      const size_t next = std::min(row.find("%^%", at), row.size());
      fields.push_back(row.substr(at, next - at));
      at = next + 3;
    }
    // GiftIcon is the fifth column, index 4. Shorter rows, such as the empty one after a final
    // separator, are passed over.
    if (fields.size() > 4 && !fields[4].empty()) icons.insert(fields[4]);
    start = end + 3;
  }
  return icons;
}

TEST_F(GeneratedAtlasTest, EveryAtlasHasItsTextureAndSprites) {
  for (const std::string& name : kAtlases) {
    SCOPED_TRACE(name);
    const Atlas& atlas = Get(name);
    EXPECT_EQ(atlas.texture, name + ".png");
    // Fatal, because the size checks below mean nothing without a decoded texture.
    ASSERT_FALSE(atlas.rgba.empty()) << "texture missing or unreadable";
    EXPECT_TRUE(IsPowerOfTwo(atlas.width) && IsPowerOfTwo(atlas.height)) << atlas.width << "x" << atlas.height;
    EXPECT_LE(atlas.width, 2048);
    EXPECT_LE(atlas.height, 2048);
    EXPECT_FALSE(atlas.sprites.empty());
  }
}

TEST_F(GeneratedAtlasTest, SpritesLieInsideTheTextureApartAndUniquelyNamed) {
  for (const std::string& name : kAtlases) {
    SCOPED_TRACE(name);
    const Atlas& atlas = Get(name);
    std::set<std::string> names;
    for (size_t i = 0; i < atlas.sprites.size(); ++i) {
      const Sprite& a = atlas.sprites[i];
      EXPECT_TRUE(names.insert(a.name).second) << a.name << " appears twice";
      EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.w > 0 && a.h > 0) << a.name;
      EXPECT_LE(a.x + a.w, atlas.width) << a.name;
      EXPECT_LE(a.y + a.h, atlas.height) << a.name;
      // Starting at i + 1 compares each pair once. A gap along one axis is enough: a sprite at x 0
      // with width 10 is clear of one that starts at x 12, wherever the two are in y.
      for (size_t j = i + 1; j < atlas.sprites.size(); ++j) {
        const Sprite& b = atlas.sprites[j];
        // Two pixels between neighbours keep filtering from bleeding one sprite into another.
        const bool apart = a.x + a.w + 2 <= b.x || b.x + b.w + 2 <= a.x || a.y + a.h + 2 <= b.y || b.y + b.h + 2 <= a.y;
        EXPECT_TRUE(apart) << a.name << " and " << b.name << " overlap or touch";
      }
    }
  }
}

TEST_F(GeneratedAtlasTest, TheNamesTheGameLooksUpExist) {
  const std::vector<std::pair<std::string, std::string>> required{
      {"Game", "Icon_Lock_1"},   {"Game", "Icon_Lock_2"},  {"Game", "Icon_Lock_3"},     {"Game", "Icon_Lock_4"},
      {"Game", "Icon_Lock_5"},   {"Game", "Icon_Lock_6"},  {"Game", "Icon_LevelGift"},  {"Game", "btn_green"},
      {"Game", "btn_grey"},      {"Game", "panel_frame"},  {"Game", "bar_track"},       {"Game", "bar_fill"},
      {"Game", "frame_rarity_0"}, {"Game", "frame_rarity_4"}, {"Game", "white_square"}, {"Icon", "icon_coin"},
      {"Icon", "star_full"},     {"Icon", "star_empty"},   {"Icon", "switch_music_on"}, {"Icon", "switch_music_off"},
      {"Parking", "DoubleTime"}, {"Parking", "DoubleSpeed"}, {"Parking", "DoubleEarnings"}, {"Parking", "bubble"},
  };
  // EXPECT carries on after a failure, so one run lists every missing name.
  for (const auto& [atlas, sprite] : required) EXPECT_NE(Get(atlas).Find(sprite), nullptr) << atlas << ":" << sprite;
}

TEST_F(GeneratedAtlasTest, EveryGiftIconOfTheLevelTableIsInTheGameAtlas) {
  const std::set<std::string> icons = GiftIconsOfTheLevelTable();
  // With no icons, as when the table is missing or its separators changed, the loop below would
  // pass without checking anything.
  ASSERT_FALSE(icons.empty());
  for (const std::string& icon : icons) EXPECT_NE(Get("Game").Find(icon), nullptr) << icon;
}

TEST_F(GeneratedAtlasTest, EverySpriteShowsSomething) {
  for (const std::string& name : kAtlases) {
    const Atlas& atlas = Get(name);
    for (const Sprite& s : atlas.sprites) {
      int solid = 0;
      for (int y = 0; y < s.h; ++y) {
        // Only pixels at least half opaque count, so a sprite made of nothing but faint haze fails
        // as well.
        for (int x = 0; x < s.w; ++x) solid += atlas.Alpha(s, x, y) >= 128 ? 1 : 0;
      }
      EXPECT_GT(solid, 0) << name << ":" << s.name << " is empty";
    }
  }
}

TEST_F(GeneratedAtlasTest, RoundedButtonsHaveTransparentCornersAndSolidMiddles) {
  const Atlas& game = Get("Game");
  for (const char* name : {"btn_green", "btn_orange", "btn_blue", "btn_red", "btn_grey", "panel_frame"}) {
    SCOPED_TRACE(name);
    const Sprite* s = game.Find(name);
    ASSERT_NE(s, nullptr);
    // Besides the four outermost corners, this looks 4 pixels in along the diagonal from the top
    // left and bottom right: in a 64 x 64 sprite, (4, 4) and (59, 59). The rounding has to be
    // large enough to leave those clear too.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {s->w - 1, 0}, {0, s->h - 1}, {s->w - 1, s->h - 1},
                                                               {4, 4}, {s->w - 5, s->h - 5}}) {
      EXPECT_EQ(game.Alpha(*s, x, y), 0) << "corner pixel " << x << "," << y;
    }
    EXPECT_EQ(game.Alpha(*s, s->w / 2, s->h / 2), 255);
  }
}

TEST_F(GeneratedAtlasTest, SlicedSpritesStretchWithoutChangingTheirLook) {
  // Between the left and right borders every column of a 9-sliced sprite must be the same,
  // or stretching it would smear a detail across the whole width.
  for (const std::string& name : kAtlases) {
    const Atlas& atlas = Get(name);
    for (const Sprite& s : atlas.sprites) {
      const auto [left, bottom, right, top] = s.border;
      // No border at all means the sprite is not sliced and may vary freely.
      if (left + bottom + right + top == 0) continue;
      SCOPED_TRACE(name + ":" + s.name);
      ASSERT_TRUE(left >= 0 && bottom >= 0 && right >= 0 && top >= 0);
      // The borders may meet but not cross; with left + right equal to the width there is no
      // middle, and the loop below compares nothing.
      ASSERT_LE(left + right, s.w);
      ASSERT_LE(bottom + top, s.h);
      int differing = 0;
      for (int y = 0; y < s.h; ++y) {
        // Column left is the reference for the rest of the middle: with width 32 and borders of
        // 10, columns 11 to 21 are compared with column 10. Rows are not compared with each other,
        // so a vertical gradient passes.
        for (int x = left + 1; x < s.w - right; ++x) {
          for (int c = 0; c < 4; ++c) {
            // A difference of one level per channel is let through as rounding.
            if (std::abs(int(atlas.Channel(s.x + x, s.y + y, c)) - int(atlas.Channel(s.x + left, s.y + y, c))) > 1) {
              ++differing;
            }
          }
        }
      }
      EXPECT_EQ(differing, 0);
    }
  }
}

TEST(Icongen, RunningAgainGivesIdenticalFiles) {
  // The process id keeps test programs running at the same time out of each other's folder; the
  // removal below clears what an earlier process with the same id may have left.
  const fs::path folder = fs::temp_directory_path() / ("icongen_rerun_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  // The quotes keep paths with spaces in one piece for the shell.
  const std::string command = std::string("\"") + CURIO_ICONGEN_EXE + "\" \"" + folder.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const std::string& name : kAtlases) {
    for (const std::string& file : {name + ".png", name + ".atlas.json"}) {
      const std::string again = ReadBytes(folder / file);
      // Two unreadable files would both be empty and compare as equal, so this has to be checked
      // as well.
      EXPECT_FALSE(again.empty()) << file;
      // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message, which
      // EXPECT_EQ would print.
      EXPECT_TRUE(again == ReadBytes(GeneratedUi() / file)) << file << " differs between runs";
    }
  }
  fs::remove_all(folder);
}

TEST(Icongen, ReportsFailureWhenItCannotWrite) {
  // An output "folder" that is a plain file cannot hold the atlases.
  const fs::path blocker = fs::temp_directory_path() / ("icongen_blocker_" + std::to_string(::getpid()));
  // The temporary stream closes at the end of the statement, so the file is in place before the
  // program starts.
  std::ofstream(blocker) << "not a folder";
  // The shell discards the error output, as a failure is expected here; only the exit status
  // counts.
  const std::string command = std::string("\"") + CURIO_ICONGEN_EXE + "\" \"" + blocker.string() + "\" 2>/dev/null";
  EXPECT_NE(std::system(command.c_str()), 0);
  // Without an output folder the program must fail too, not fall back to some default place.
  const std::string usage = std::string("\"") + CURIO_ICONGEN_EXE + "\" 2>/dev/null";
  EXPECT_NE(std::system(usage.c_str()), 0);
  fs::remove(blocker);
}

}  // namespace
