// The shipped level maps of the combination lock level, played through the map's camera with
// injected pointer input.
#include "game/locks/LockPassword.h"
#include "game/locks/TouchPassRotate.h"
#include "game/scene/MapControl.h"
#include "game/startup/ConfigManager.h"
#include "game/startup/MapTemplate.h"
#include "game/startup/PasswordTemplate.h"
#include "game/startup/StringTemplate.h"
#include "tests/game/scene/ShippedMap.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/services/SystemLanguage.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

// The row is looked up as 2_ plus index; wheels is the number of wheels that its map must carry.
// Two levels share a count of four, so the index alone tells levels apart.
struct Level {
  int index;
  int wheels;
};

// Starts shipped maps for the tests and records the tips they show. The language test derives from
// it without a parameter, so the fixture's own members must not call GetParam.
class PasswordMapTest : public ::testing::TestWithParam<Level> {
 protected:
  PasswordMapTest() { testing::RegisterMapContentTypes(); }

  /// The level's map started as the game scene starts it, recording its tips, with the box come
  /// to rest.
  MapControl* StartLevel(const std::shared_ptr<const MapTemplate>& row) {
    // The callback subscribes to the tips during the start, since the riddle is already shown then
    // and a later subscription would miss it.
    MapControl* map = testing::StartShippedMap(row, [this](MapControl& started) {
      started.ED_OnChangeTips.Subscribe([this](int index, std::string text, engine::GameObject* anchor) {
        tips.push_back({index, std::move(text), anchor});
      });
    });
    if (map != nullptr) testing::WaitForTheSafe(harness, map);
    return map;
  }

  /// The digit face of a wheel nearest the level camera: the one the player reads.
  static int FrontDigit(const TouchPassRotate* wheel) {
    // The distance from the camera to each of the ten faces decides, so this reads the picture and
    // not the wheel's own digit. It returns -1 when a face is missing, which matches no digit.
    const engine::Vector3 eye = engine::Camera::main()->transform()->position();
    int nearest = -1;
    float best = 1e9f;
    for (int d = 0; d < 10; ++d) {
      engine::Transform* face = wheel->t_TouchButton->Find("Digit" + std::to_string(d));
      if (face == nullptr) return -1;
      const float distance = (face->position() - eye).magnitude();
      if (distance < best) {
        best = distance;
        nearest = d;
      }
    }
    return nearest;
  }

  /// Drags a wheel by whole digits through the camera, half a digit per frame so that the
  /// release does not flick, and lets it settle.
  void Turn(const TouchPassRotate* wheel, int digits) {
    const engine::Vector3 centre = engine::Camera::main()->WorldToScreenPoint(wheel->t_TouchButton->position());
    harness.PointerDown(centre.x, centre.y);
    harness.Step();
    // A digit is 36 pixels of drag, and each frame moves half of that. For 3 digits the loop makes
    // 6 moves of 18 pixels, 108 in all, measured from the press point; for 0 digits it makes none.
    const float step = digits > 0 ? 18.0f : -18.0f;
    for (int k = 1; k <= 2 * std::abs(digits); ++k) {
      harness.PointerMove(centre.x, centre.y + step * static_cast<float>(k));
      harness.Step();
    }
    // A frame with the pointer still leaves no speed for a flick at the release.
    harness.Step();
    harness.PointerUp();
    harness.Step();
    harness.StepFor(0.2);
  }

  struct Tip {
    int index;
    std::string text;
    engine::GameObject* anchor;
  };
  engine::testing::Harness harness;
  std::vector<Tip> tips;
};

TEST_P(PasswordMapTest, TheWheelsTakeDragsThroughTheLevelCameraAndOpenTheSafe) {
  const Level level = GetParam();
  const auto row = MapTemplate::Tem("2_" + std::to_string(level.index));
  ASSERT_TRUE(row);
  MapControl* map = StartLevel(row);
  ASSERT_NE(map, nullptr) << row->LevelPrefab;
  ASSERT_EQ(map->lis_LockData.size(), 1u);
  auto* lock = dynamic_cast<LockPassword*>(map->lis_LockData[0].sLockControl.get());
  ASSERT_NE(lock, nullptr) << "the door carries a combination lock";
  ASSERT_EQ(static_cast<int>(lock->lis_PasswordData.size()), level.wheels);

  ASSERT_FALSE(tips.empty());
  EXPECT_EQ(tips[0].index, 0);
  EXPECT_FALSE(tips[0].text.empty()) << "the riddle shows as the level starts";
  ASSERT_NE(tips[0].anchor, nullptr);
  EXPECT_EQ(tips[0].anchor->name(), "TipsAnchor");

  for (int i = 0; i < level.wheels; ++i) {
    SCOPED_TRACE("wheel " + std::to_string(i));
    PasswordData& data = lock->lis_PasswordData[i];
    TouchPassRotate* wheel = data.sTouchPassRotate.get();
    engine::Animator* lamp = data.an_ShowLigth.get();
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(wheel->b_RelieveTouch) << "the only lock takes touches";
    EXPECT_EQ(FrontDigit(wheel), wheel->i_PassWord) << "the wheel shows its start digit";

    // The face in front follows the finger up.
    const engine::Vector3 centre = engine::Camera::main()->WorldToScreenPoint(wheel->t_TouchButton->position());
    engine::Transform* face = wheel->t_TouchButton->Find("Digit" + std::to_string(wheel->i_PassWord));
    const float faceY = face->position().y;
    harness.PointerDown(centre.x, centre.y);
    harness.Step();
    // Ten pixels are under a third of a digit, enough to move the face but not to change the
    // digit. The pointer returns to the centre before the release, so the wheel can settle on the
    // digit it started from.
    harness.PointerMove(centre.x, centre.y + 10.0f);
    harness.Step();
    EXPECT_TRUE(wheel->b_IsTouch) << "the drag starts on the wheel";
    EXPECT_GT(face->position().y, faceY);
    harness.PointerMove(centre.x, centre.y);
    harness.Step();
    harness.PointerUp();
    harness.Step();
    harness.StepFor(0.2);

    Turn(wheel, data.i_UnLockPassword - wheel->i_PassWord);
    EXPECT_EQ(wheel->i_PassWord, data.i_UnLockPassword);
    EXPECT_EQ(FrontDigit(wheel), data.i_UnLockPassword) << "the wheel shows the digit it settled on";
    EXPECT_TRUE(data.b_Unlocked);
    // The last wheel opens the safe as well, and its lamp may light only later, so that one is
    // waited for below.
    if (i + 1 < level.wheels) {
      EXPECT_TRUE(lamp->GetBool("b_Open")) << "an open wheel lights its lamp";
    }
  }
  EXPECT_TRUE(lock->b_Unlocked);
  EXPECT_TRUE(map->b_IsGameEnd);
  engine::Animator* last = lock->lis_PasswordData.back().an_ShowLigth.get();
  EXPECT_TRUE(harness.StepUntil([&] { return last->GetBool("b_Open"); }, 10.0)) << "the last lamp lights with the safe";
  // The parameter alone does not prove a visible light, so after a second the glow objects
  // themselves are checked.
  harness.StepFor(1.0);
  for (PasswordData& data : lock->lis_PasswordData) {
    engine::Transform* glow = data.an_ShowLigth->transform()->Find("Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->gameObject()->activeSelf());
  }
}

TEST(PasswordMapLampTest, AWheelLampGoesOutWhenItsWheelCloses) {
  engine::testing::Harness harness;
  engine::RegisterResourceTypes();
  engine::RegisterRenderableTypes();
  engine::RegisterAnimTypes();
  auto prefab = engine::Resources::Load<engine::Prefab>("Entities/Prefabs/Lock/WheelLamp");
  ASSERT_TRUE(prefab);
  engine::GameObject* lamp = prefab->Instantiate();
  ASSERT_NE(lamp, nullptr);
  auto* animator = lamp->GetComponent<engine::Animator>();
  engine::GameObject* glow = lamp->transform()->Find("Glow")->gameObject();
  harness.StepFor(0.2);
  EXPECT_FALSE(glow->activeSelf());
  // Two rounds show that the lamp not only lights but goes out again, and that it can be lit a
  // second time.
  for (const bool open : {true, false, true, false}) {
    animator->SetBool("b_Open", open);
    harness.StepFor(1.5);
    EXPECT_EQ(glow->activeSelf(), open);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, PasswordMapTest,
                         ::testing::Values(Level{1, 1}, Level{2, 2}, Level{3, 3}, Level{4, 4}, Level{5, 4}),
                         [](const ::testing::TestParamInfo<Level>& info) {
                           // The name comes from the index, which is unique; the wheel count 4
                           // occurs twice, and gtest refuses duplicate names. The third level's
                           // test ends in Map_2_3.
                           return "Map_2_" + std::to_string(info.param.index);
                         });

}  // namespace
}  // namespace game

namespace game {
namespace {

class PasswordRiddleLanguageTest : public PasswordMapTest {
 protected:
  // The override outlives the test object, so it is cleared here. A destructor runs even when an
  // ASSERT leaves the test body early.
  ~PasswordRiddleLanguageTest() override { engine::SystemLanguage::SetOverride(std::nullopt); }
};

struct Language {
  const char* name;
  bool wide;  ///< Written in characters beyond ASCII.
};

TEST_F(PasswordRiddleLanguageTest, TheRiddleShowsAtItsAnchorInThePlayersLanguage) {
  for (const Language language : {Language{"english", false}, Language{"chinesesimplified", true}}) {
    SCOPED_TRACE(language.name);
    engine::SystemLanguage::SetOverride(std::string(language.name));
    // The language changes within one run, so the tables are loaded again for it.
    ConfigManager::Reset();
    // Both languages run in one fixture, so the tips of the first must not pass for those of the
    // second.
    tips.clear();
    ASSERT_NE(StartLevel(MapTemplate::Tem("2_1")), nullptr);
    ASSERT_FALSE(tips.empty());
    ASSERT_NE(tips[0].anchor, nullptr);
    EXPECT_EQ(tips[0].anchor->name(), "TipsAnchor");
    bool riddle = false;
    for (const PasswordTemplate::RowPtr& row : PasswordTemplate::Lis()) {
      const StringTemplate::RowPtr text = StringTemplate::Tem(row->HintConundrum);
      // The map may draw any row for its wheel count, so the tip has to match one riddle of the
      // table. A row whose text is not found is skipped, not dereferenced.
      riddle = riddle || (text && text->text == tips[0].text);
    }
    EXPECT_TRUE(riddle) << "a riddle of the table: " << tips[0].text;
    // In UTF-8 a character beyond ASCII has the top bit set in each of its bytes, while ASCII
    // bytes do not have it.
    const bool wide = std::any_of(tips[0].text.begin(), tips[0].text.end(), [](char c) { return (c & 0x80) != 0; });
    EXPECT_EQ(wide, language.wide) << tips[0].text;
  }
}

}  // namespace
}  // namespace game
