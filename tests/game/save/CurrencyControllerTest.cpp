/*
 * Tests the gold balance, a large number kept as groups of three digits with the lowest group
 * first. Credits and debits carry or borrow between groups, save the result as comma-separated
 * text and announce the change; a credit also returns a coin count. The fixture counts
 * announcements, and one separate test runs two engines in turn to check that neither balance nor
 * handlers pass from one to the next.
 */
#include "game/save/CurrencyController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/services/PlayerPrefs.h"
#include "engine/testing/Harness.h"

namespace game {
namespace {

using engine::PlayerPrefs;
using Groups = std::vector<int>;

// Number({500, 1}) is 1,500. Groups not given keep the zero from Create, and the list must not be
// longer than the number Create returns.
LargeNumber Number(const Groups& lowestFirst) {
  LargeNumber number = LargeNumberController::Create();
  for (std::size_t i = 0; i < lowestFirst.size(); ++i) number[i].UnitNumber = lowestFirst[i];
  return number;
}

Groups Lowest(const LargeNumber& number, std::size_t count) {
  Groups groups;
  for (std::size_t i = 0; i < count; ++i) groups.push_back(number[i].UnitNumber);
  return groups;
}

class CurrencyControllerTest : public ::testing::Test {
 protected:
  // The harness is a member, so the engine already runs when the handler is subscribed here and
  // still runs when TearDown removes it.
  void SetUp() override { token_ = CurrencyController::Run().onBalanceChanged.Subscribe([this] { ++changes_; }); }
  void TearDown() override { CurrencyController::Run().onBalanceChanged.Unsubscribe(token_); }
  // Writes through the returned reference, so the balance is neither saved nor announced and
  // changes_ counts only real credits and debits.
  void SetBalance(const Groups& groups) { CurrencyController::GetScientificCount() = Number(groups); }

  engine::testing::Harness harness_;
  int changes_ = 0;
  engine::DelegateToken token_ = 0;
};

// Without a Reload: each engine run reads the balance of its own store, and a handler of an
// earlier run hears nothing of a later one.
TEST(CurrencyControllerRunTest, ANewEngineRunReadsItsOwnBalance) {
  // The handler is never unsubscribed, so it shares ownership of its counter by value instead of
  // referring to a local.
  const auto earlierRunChanges = std::make_shared<int>(0);
  {
    engine::testing::Harness earlier;
    CurrencyController::Run().onBalanceChanged.Subscribe([earlierRunChanges] { ++*earlierRunChanges; });
    CurrencyController::CreditBalance(Number({950}));
    EXPECT_EQ(CurrencyController::GetTextBalance(), "1K");
    ASSERT_EQ(*earlierRunChanges, 1);
  }
  engine::testing::Harness next;  // with a save of its own
  EXPECT_EQ(CurrencyController::GetTextBalance(), "50");
  CurrencyController::CreditBalance(Number({1}));
  EXPECT_EQ(CurrencyController::GetTextBalance(), "51");
  // Still 1: the credit in the second run did not reach the first run's handler.
  EXPECT_EQ(*earlierRunChanges, 1);
}

TEST_F(CurrencyControllerTest, FreshInstallHoldsFifty) {
  EXPECT_EQ(CurrencyController::GetTextBalance(), "50");
  EXPECT_EQ(CurrencyController::GetScientificCount().size(), 12u);
  // The starting 50 is a default that is not written to the store until the balance changes.
  EXPECT_FALSE(PlayerPrefs::HasKey("GA_Gold_0"));
}

TEST_F(CurrencyControllerTest, CreditCarriesSavesAnnouncesAndCountsCoins) {
  // 50 + 950 = 1,000, which carries into {0, 1}. The returned 100 is the coin count for the
  // credited 950, not the new balance.
  EXPECT_EQ(CurrencyController::CreditBalance(Number({950})), 100);
  EXPECT_EQ(Lowest(CurrencyController::GetScientificCount(), 3), (Groups{0, 1, 0}));
  EXPECT_EQ(CurrencyController::GetTextBalance(), "1K");
  EXPECT_EQ(changes_, 1);
  PlayerPrefs::Close();
  PlayerPrefs::Open();  // flushed
  EXPECT_EQ(PlayerPrefs::GetString("GA_Gold_0"), "0,1,0,0,0,0,0,0,0,0,0,0");
}

TEST_F(CurrencyControllerTest, CoinCounts) {
  // Up to 50 the count equals the amount; the cases from 51 to 70 give 70, those from 71 to 999
  // give 100. Exactly 1K and 1M give 150, while 1,000,001 already gives 200.
  const std::vector<std::pair<Groups, int>> cases = {
      {{30}, 30},  {{50}, 50},        {{51}, 70},     {{60}, 70},        {{70}, 70},       {{71}, 100},
      {{999}, 100}, {{0, 1}, 150},    {{0, 0, 1}, 150}, {{1, 0, 1}, 200}, {{0, 0, 5}, 200}, {{0}, 0}};
  for (const auto& [amount, coins] : cases) {
    EXPECT_EQ(CurrencyController::CoinCount(Number(amount)), coins) << amount[0];
  }
}

TEST_F(CurrencyControllerTest, DebitBorrowsFromTheGroupAbove) {
  struct Case {
    Groups balance;
    Groups amount;
    Groups result;
  };
  // In the last case, 7,000,200 - 1,500,300 = 5,499,900: the lowest group borrows to give 900, the
  // empty middle group must borrow in turn and ends at 499, and the top drops from 7 to 5.
  const std::vector<Case> cases = {
      {{0, 2}, {500, 1}, {500, 0, 0}},      // 2K - 1.5K
      {{0, 1}, {999}, {1, 0, 0}},           // 1,000 - 999
      {{0, 0, 1}, {1}, {999, 999, 0}},      // 1M - 1 borrows through an empty group
      {{5, 3, 2}, {5, 3, 2}, {0, 0, 0}},
      {{200, 0, 7}, {300, 500, 1}, {900, 499, 5}},
  };
  for (const Case& c : cases) {
    SetBalance(c.balance);
    EXPECT_TRUE(CurrencyController::DebitBalance(Number(c.amount)));
    EXPECT_EQ(Lowest(CurrencyController::GetScientificCount(), 3), c.result);
  }
  EXPECT_EQ(changes_, static_cast<int>(cases.size()));
  EXPECT_EQ(PlayerPrefs::GetString("GA_Gold_0"), "900,499,5,0,0,0,0,0,0,0,0,0");
}

TEST_F(CurrencyControllerTest, OverdraftEndsAtZero) {
  SetBalance({500});
  // Debiting more than is held still returns true; the balance stops at zero in all twelve groups
  // and the excess is logged.
  EXPECT_TRUE(CurrencyController::DebitBalance(Number({600})));
  EXPECT_EQ(CurrencyController::GetTextBalance(), "0");
  EXPECT_EQ(Lowest(CurrencyController::GetScientificCount(), 12), Groups(12, 0));
  EXPECT_TRUE(harness_.LogContains("exceeds the gold balance"));
}

TEST_F(CurrencyControllerTest, FloatAmounts) {
  // The float forms follow the same path: 50 + 1,500 is 1,550, and taking 1,549 leaves 1.
  EXPECT_EQ(CurrencyController::CreditBalance(1500.0f), 150);
  EXPECT_EQ(CurrencyController::GetTextBalance(), "1.55K");
  CurrencyController::DebitBalance(1549.0f);
  EXPECT_EQ(CurrencyController::GetTextBalance(), "1");
}

TEST_F(CurrencyControllerTest, ShortSavedBalanceIsPadded) {
  PlayerPrefs::SetString("GA_Gold_0", "7,1");
  // Makes the controller read the store again, since the text was changed behind its back. "7,1"
  // is 1,007.
  CurrencyController::Reload();
  EXPECT_EQ(CurrencyController::GetScientificCount().size(), 12u);
  EXPECT_EQ(CurrencyController::GetTextBalance(), "1.007K");
}

TEST_F(CurrencyControllerTest, UnreadableSavedBalanceStartsAtZeroAndIsKeptUntilSaved) {
  PlayerPrefs::SetString("GA_Gold_0", "12,abc");
  CurrencyController::Reload();
  // One bad group rejects the whole text: the readable 12 is not kept.
  EXPECT_EQ(CurrencyController::GetTextBalance(), "0");
  EXPECT_TRUE(harness_.LogContains("The saved gold balance \"12,abc\" under \"GA_Gold_0\" cannot be read"));
  EXPECT_EQ(PlayerPrefs::GetString("GA_Gold_0"), "12,abc");
  // The credit starts from zero, so 20 replaces the unreadable text, which until then stays in the
  // store.
  CurrencyController::CreditBalance(Number({20}));
  EXPECT_EQ(PlayerPrefs::GetString("GA_Gold_0"), "20,0,0,0,0,0,0,0,0,0,0,0");
}

}  // namespace
}  // namespace game
