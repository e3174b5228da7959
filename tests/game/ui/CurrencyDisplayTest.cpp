/*
 * Checks the two on-screen gold displays against the saved amounts. The shipped GoldPanel prefab
 * carries a CurrencyBallance, which changes its label as soon as the balance changes, and a
 * GoldPanel, which refreshes its label on a timer. The fixture creates the prefab on a canvas and
 * steps one frame so that its components start; tests then change the balance or the plain gold
 * count and read the labels.
 */
#include "game/ui/CurrencyBallance.h"
#include "game/ui/GoldPanel.h"

#include "UiFrameworkScene.h"

#include "game/save/CurrencyController.h"
#include "game/save/GameArchives.h"
#include "game/ui/PoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace game {
namespace {

class CurrencyDisplayTest : public ::testing::Test {
 protected:
  CurrencyDisplayTest() {
    // Gives the canvas another child, so that the sibling order checked below means something.
    engine::GameObject::CreateWith<engine::RectTransform>("Sibling", scene.canvas);
    display = PoolManager::Instance()->CreatePool("UI/Prefabs/GoldPanel", scene.canvas);
    harness.Step();
  }

  std::string Label() const {
    return display->transform()->Find("lb_goldcount")->gameObject()->GetComponent<engine::Text>()->text();
  }

  engine::testing::Harness harness;
  testing::UiFrameworkScene scene;
  engine::GameObject* display = nullptr;
};

TEST_F(CurrencyDisplayTest, TheBalanceDisplayFollowsCreditsAndDebitsAtOnce) {
  EXPECT_EQ(Label(), "50") << "a fresh install";
  ASSERT_NE(CurrencyBallance::Instance(), nullptr);
  EXPECT_EQ(CurrencyBallance::Instance()->gameObject(), display);
  EXPECT_EQ(CurrencyBallance::Instance()->sp_Icon->gameObject()->name(), "sp_Icon");

  struct Case {
    const char* name;
    std::function<void()> change;
    const char* shown;
  };
  // The changes add up from the starting 50: 50 + 950 = 1000 shows as "1K", another 1000 makes
  // "2K", and 2000 - 1500 leaves "500". The order of the cases therefore matters.
  const std::vector<Case> cases{
      {"credit 950", [] { CurrencyController::CreditBalance(950.0f); }, "1K"},
      {"credit 1000", [] { CurrencyController::CreditBalance(1000.0f); }, "2K"},
      {"debit 1500", [] { CurrencyController::DebitBalance(1500.0f); }, "500"},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(Label(), c.shown) << c.name << ": shown without waiting for a frame";
  }
}

TEST_F(CurrencyDisplayTest, GoldPanelsRefreshEveryTenthOfASecondWithTheirKindOfGold) {
  // A second panel, on the archive's plain gold count.
  engine::GameObject* plain = engine::GameObject::CreateWith<engine::RectTransform>("PlainGold", scene.canvas);
  // The label is made before the panel and carries the name used in the prefab. Nothing here hands
  // it to the panel, which finds it by itself.
  engine::GameObject::CreateWith<engine::RectTransform>("lb_goldcount", plain->transform())->AddComponent<engine::Text>();
  GoldPanel* common = plain->AddComponent<GoldPanel>();
  // Puts the panel behind its siblings first, so that finding it in front after the step must be
  // the work of its own start.
  plain->transform()->SetAsFirstSibling();
  harness.Step();
  EXPECT_EQ(GoldPanel::Instance(), common) << "the panel started last";
  EXPECT_EQ(plain->transform()->GetSiblingIndex(), scene.canvas->childCount() - 1) << "drawn in front of its siblings";
  EXPECT_EQ(common->lb_goldcount->text(), std::to_string(GameArchives::GoldCount()));

  GameArchives::AddGold(25);
  const std::string plainText = std::to_string(GameArchives::GoldCount());
  // The large panel follows the balance through its own refresh as well as the balance event.
  CurrencyController::CreditBalance(950.0f);
  // Slightly longer than the tenth of a second between refreshes, so at least one falls inside.
  harness.StepFor(0.12);
  EXPECT_EQ(common->lb_goldcount->text(), plainText);
  EXPECT_EQ(Label(), "1K");
  EXPECT_EQ(display->GetComponent<GoldPanel>()->en_CurrencyType, GoldPanel::CurrencyType::Large);
}

TEST_F(CurrencyDisplayTest, ADestroyedDisplayIsNoLongerTheTargetNorRefreshed) {
  // Takes effect at once, so both Instance values can be checked without stepping a frame.
  engine::Object::DestroyImmediate(display);
  EXPECT_EQ(CurrencyBallance::Instance(), nullptr);
  EXPECT_EQ(GoldPanel::Instance(), nullptr);
  CurrencyController::CreditBalance(10.0f);  // must not reach the destroyed display
  harness.StepFor(0.2);
  // The credit itself still counts, 50 + 10, with no display to show it.
  EXPECT_EQ(CurrencyController::GetTextBalance(), "60");
}

}  // namespace
}  // namespace game
