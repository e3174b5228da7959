/*
 * Checks the panel that offers a treasure after a win: its prices, which buttons it shows, what
 * each press costs and hands over, and what the card displays. Open creates the panel from a row
 * and a star count, records each close and puts a probe on the star display; PlayStars then fires
 * the animation events that bring the discounts. Balance, owned copies, the purchase flag and the
 * level reached are kept outside the panel and decide the offer, so the tests set those they
 * depend on before calling Open.
 */
#include "game/awards/WinPanel.h"
#include "game/startup/GameSetting.h"
#include "game/startup/StringTemplate.h"

#include "AwardsFixture.h"

#include "engine/services/PlayerPrefs.h"

#include <string>
#include <vector>

namespace game {
namespace {

/// Stands in for the star display's control: records the star counts it is sent.
class StarCountProbe : public engine::Component {
 public:
  void Awake() override {
    // Each message adds an entry, so a test sees repeats as well as the value. The count arrives
    // as text: three stars are recorded as "3".
    OnMessage("SetStarCount", [this](const std::string& count) { counts.push_back(count); });
  }
  std::vector<std::string> counts;
};

class WinPanelTest : public testing::AwardsFixture {
 protected:
  /// The vase with round numbers: price 2K, no spread, 1.5 times dearer per owned copy, 10 %
  /// off per extra star, half price for an advertisement, a gift of 100 gold.
  static AwardTemplate PricedVase() {
    AwardTemplate row = VaseRow();
    row.SellPrice = "2^K";
    // With no spread the price has no variable part, which lets the tests compare exact texts.
    row.SellPriceFloating = "0^@";
    row.SellPriceCoefficient = 1.5f;
    row.OneStarDiscount = 0.1f;
    row.AdsPriceSpread = 0.5f;
    row.GiftGold = "100^@";
    // At this level GiftGold is a plain amount; at level 100 the same field is read as seconds of
    // earnings.
    row.AwardLevel = 1;
    return row;
  }

  /// A player past the purchase guide who has kept a treasure before.
  static void ExperiencedPlayer() {
    // Without this flag a player past the guide level gets the purchase guide on top of the
    // panel's own buttons.
    engine::PlayerPrefs::SetInt("GA-Shoping", 1);
    ReachLevelIndex(GameSetting::Get().i_BuyAwardGuideLevel + 1);
  }

  WinPanel* Open(const AwardTemplate& row, int stars) {
    WinPanel* panel =
        PanelManager::Instance()->Create<WinPanel>(WinPanel::TemplatePath, scene_->canvas, [&](WinPanel* p) {
          p->temp_Award = row;
          p->i_GetStar = stars;
          p->ED_OnClickNextLevel.Subscribe([this](engine::GameObject* kept) {
            // The name is stored, not the pointer, so the record stays readable after the object
            // is gone; "none" stands for a close without a treasure.
            closedWith_.push_back(kept ? kept->name() : "none");
            // The parent is read at the moment of the close, and is empty when nothing was kept or
            // the treasure has no parent.
            keptParent_ = kept && kept->transform()->parent() ? kept->transform()->parent()->gameObject()->name() : "";
          });
          // Added before the first frame, so the probe is in place when the star count is sent.
          // The display's object owns it, and the pointer is good only while the panel exists.
          starProbe_ = p->sStarControl->AddComponent<StarCountProbe>();
        });
    EXPECT_NE(panel, nullptr) << LogText();
    harness_->Step();
    return panel;
  }

  /// Plays the star display's events up to the stars earned, as its clips do.
  void PlayStars(WinPanel* panel, int stars) {
    // Starts at 2 because the first star brings no discount: one star plays nothing, three stars
    // play Star_2 and then Star_3.
    for (int star = 2; star <= stars; ++star) {
      panel->anEvent_Star->DoCallBackEvent("Star_" + std::to_string(star));
      harness_->StepFor(0.5);
    }
  }

  static bool Shown(const engine::Ref<engine::Button>& button) { return button->gameObject()->activeSelf(); }

  std::vector<std::string> closedWith_;
  std::string keptParent_;
  StarCountProbe* starProbe_ = nullptr;
};

TEST_F(WinPanelTest, EachExtraStarTakesADiscountStepOffTheCopyPriceButNotOffTheAdvertisementPrice) {
  struct Case {
    int stars;
    std::string price;
    std::string discountText;
  };
  // One owned copy raises the price to 2000 x 1.5 = 3000. Each star after the first takes 10 % of
  // that, giving 2700 for two and 2400 for three. The advertisement price is half of the
  // undiscounted 3000, so it stays at 1500.
  const std::vector<Case> cases = {{1, "3K", ""}, {2, "2.7K", "10"}, {3, "2.4K", "20"}};
  const std::string format = StringTemplate::Tem("@1011")->text;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    // Copies are counted across cases, and each one makes the price dearer. Clearing the count
    // lets UnlockModel bring it to exactly one every time.
    engine::PlayerPrefs::DeleteKey("GA-Unlock-Award_Vase");
    ExperiencedPlayer();
    AwardTemplate row = PricedVase();
    GameArchives::UnlockModel(row, 0);
    ASSERT_EQ(GameArchives::GetModelCount(row.AwardModel), 1);
    WinPanel* panel = Open(row, c.stars);
    // With one star no discount is coming, so input is open at once. With more it stays blocked
    // until the star events have played, and no one can buy at a price that is still dropping.
    EXPECT_EQ(panel->mCanvasGroup->blocksRaycasts(), c.stars == 1) << "input waits for the discount";
    PlayStars(panel, c.stars);
    EXPECT_EQ(panel->tx_sell_price->text(), c.price);
    EXPECT_EQ(panel->tx_sell_price_2->text(), c.price);
    EXPECT_EQ(LargeNumberController::ToText(panel->lis_OriginalPrice), "3K");
    EXPECT_EQ(LargeNumberController::ToText(panel->lis_Ads_Price_Spread), "1.5K");
    EXPECT_EQ(panel->go_Discount->activeSelf(), c.stars > 1);
    EXPECT_TRUE(panel->mCanvasGroup->blocksRaycasts());
    if (c.stars > 1) {
      std::string expected = format;
      expected.replace(expected.find("{0}"), 3, c.discountText);
      // The table text holds a backslash followed by an n, two characters, which the panel shows
      // as a real line break.
      expected.replace(expected.find("\\n"), 2, "\n");
      EXPECT_EQ(panel->tx_discount->text(), expected);
    }
    panel->DirectDestroy();
    harness_->Step();
  }
}

TEST_F(WinPanelTest, TheStarDisplayIsToldTheStarsOnTheFrameAfterTheStart) {
  Open(PricedVase(), 3);
  // Open has already stepped the first frame, so the count must arrive on the second step and not
  // before.
  EXPECT_TRUE(starProbe_->counts.empty());
  harness_->Step();
  EXPECT_EQ(starProbe_->counts, std::vector<std::string>{"3"});
  // Two more seconds would reveal a count that is sent again on later frames.
  harness_->StepFor(2);
  EXPECT_EQ(starProbe_->counts, std::vector<std::string>{"3"}) << "told once";
}

TEST_F(WinPanelTest, TheOfferFollowsTheGuideLevelTheFirstPurchaseAndTheBalance) {
  struct Case {
    std::string label;
    bool keptBefore;
    bool pastGuideLevel;
    std::string extraGold;
    bool next, buy, ads, noMask, guide;
  };
  // With no copy owned the price is 2000 and the advertisement price 1000. A balance of 2050 shows
  // the buy button, 1050 the advertisement button in its place, and 50 the buy button with
  // go_no_mask. The gift of 100 paid at the start does not lift a case over the next bound. At the
  // guide level even 3050 offers only next.
  const std::vector<Case> cases = {
      {"new player at the guide level", false, false, "3^K", true, false, false, false, false},
      {"new player past the guide level", false, true, "3^K", true, true, false, false, true},
      {"enough for the price", true, true, "2^K", true, true, false, false, false},
      {"enough for the advertisement price", true, true, "1^K", true, false, true, false, false},
      {"too little gold", true, true, "0^@", true, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    engine::PlayerPrefs::SetInt("GA-Shoping", c.keptBefore ? 1 : 0);
    ReachLevelIndex(c.pastGuideLevel ? GameSetting::Get().i_BuyAwardGuideLevel + 1 : 1);
    CurrencyController::Run().Lis_SilverBalance = Number("50^@");
    GiveGold(c.extraGold);
    WinPanel* panel = Open(PricedVase(), 1);
    EXPECT_EQ(Shown(panel->btn_next), c.next);
    EXPECT_EQ(Shown(panel->btn_buy), c.buy);
    EXPECT_EQ(Shown(panel->btn_ads), c.ads);
    EXPECT_EQ(panel->go_no_mask->activeSelf(), c.noMask);
    EXPECT_EQ(static_cast<bool>(panel->sCollectGuidePanel), c.guide);
    const auto* next = panel->btn_next->gameObject()->GetComponent<engine::RectTransform>();
    // When next is the only button it sits in the middle with its own colour; otherwise it moves
    // left to make room.
    if (!c.keptBefore && !c.pastGuideLevel) {
      EXPECT_EQ(next->anchoredPosition(), engine::Vector2(0, -450));
      EXPECT_EQ(panel->btn_next->targetGraphic()->color(), panel->color_Next);
    } else {
      EXPECT_EQ(next->anchoredPosition(), engine::Vector2(-350, -700));
    }
    // The guide is a panel of its own and is reached through this one, so it is removed while the
    // reference can still be read.
    if (panel->sCollectGuidePanel) panel->sCollectGuidePanel->DirectDestroy();
    panel->DirectDestroy();
    harness_->Step();
  }
}

TEST_F(WinPanelTest, KeepingForGoldPaysThePriceCountsTheCopyAndHandsTheTreasureOver) {
  ExperiencedPlayer();
  GiveGold("2^K");
  WinPanel* panel = Open(PricedVase(), 1);
  engine::Ref<engine::GameObject> object(panel->gameObject());
  EXPECT_TRUE(BalanceIsStartPlus("2^K.100^@")) << "the gift is paid when the panel starts";
  TapOn(panel->btn_buy.get());
  // The second tap falls into the closing of the panel and must neither charge again nor count a
  // second copy.
  TapOn(panel->btn_buy.get());
  EXPECT_TRUE(BalanceIsStartPlus("100^@")) << "the price is paid once";
  EXPECT_EQ(GameArchives::GetModelCount("Award_Vase"), 1);
  EXPECT_EQ(closedWith_, std::vector<std::string>{"Award_Vase"});
  // The treasure has been moved from the panel to the canvas by the time the close is announced,
  // which is what lets it outlive the panel.
  EXPECT_EQ(keptParent_, "Canvas");
  const std::vector<testing::SentEvent> unlocks = EventsNamed("unlockAward");
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_EQ(unlocks[0].params[1].second, engine::Analytics::Value(std::int64_t{0}));
  // Waiting for the panel to be gone first makes the search below prove that the treasure survived
  // it.
  EXPECT_TRUE(harness_->StepUntil([&] { return !object; }, 2.0));
  EXPECT_NE(harness_->Find("UICanva/Canvas/Award_Vase"), nullptr) << "the kept treasure outlives the panel";
}

TEST_F(WinPanelTest, KeepingForAnAdvertisementPaysTheAdvertisementPriceOnlyWhenTheVideoRewards) {
  struct Case {
    std::string label;
    std::optional<std::string> result;
    bool kept;
  };
  // No value means that no callback arrives at all; the panel must then charge nothing and stay
  // open, just as after a refusal.
  const std::vector<Case> cases = {
      {"rewarded", "callback_didCompleteAdWithTag", true},
      {"refused", "callback_didFailToCompleteAdWithTag", false},
      {"no answer", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ExperiencedPlayer();
    // The copy kept in the rewarded case would raise the advertisement price from 1000 to 1500,
    // more than the gold given here, and the button would not be shown.
    engine::PlayerPrefs::DeleteKey("GA-Unlock-Award_Vase");
    CurrencyController::Run().Lis_SilverBalance = Number("50^@");
    GiveGold("1^K");
    closedWith_.clear();
    const int copies = GameArchives::GetModelCount("Award_Vase");
    WinPanel* panel = Open(PricedVase(), 1);
    ASSERT_TRUE(Shown(panel->btn_ads));
    // Read before the video, since a rewarded one closes the panel.
    const std::string price = LargeNumberController::ToText(panel->lis_Ads_Price_Spread);
    WatchRewarded([&] { TapOn(panel->btn_ads.get()); }, c.result);
    EXPECT_GT(native_->CountOf("ShowIncentivizedAdForTag"), 0);
    if (c.kept) {
      EXPECT_TRUE(BalanceIsStartPlus("100^@")) << "paid " << price;
      EXPECT_EQ(GameArchives::GetModelCount("Award_Vase"), copies + 1);
      EXPECT_EQ(closedWith_, std::vector<std::string>{"Award_Vase"});
    } else {
      EXPECT_TRUE(BalanceIsStartPlus("1^K.100^@"));
      EXPECT_EQ(GameArchives::GetModelCount("Award_Vase"), copies);
      EXPECT_TRUE(closedWith_.empty()) << "the panel stays open";
      EXPECT_TRUE(Shown(panel->btn_ads));
      panel->DirectDestroy();
    }
    // Gives both endings time to finish, the closing animation or the direct removal, before the
    // next case opens a panel.
    harness_->StepFor(1.5);
  }
}

TEST_F(WinPanelTest, TooLittleGoldGivesTheTipAndKeepsThePanelOpen) {
  ExperiencedPlayer();
  WinPanel* panel = Open(PricedVase(), 1);
  TapOn(panel->btn_buy.get());
  // The tip appears only after its opening delay; the extra 0.2 seconds leaves room for its text
  // to be set.
  harness_->StepFor(PopupTipsPanel::OpenDelay + 0.2);
  EXPECT_EQ(TipText(), StringTemplate::Tem("@1017")->text);
  EXPECT_TRUE(closedWith_.empty());
  EXPECT_TRUE(BalanceIsStartPlus("100^@"));
  EXPECT_EQ(GameArchives::GetModelCount("Award_Vase"), 0);
}

TEST_F(WinPanelTest, AClickWithTooLittleGoldForItsPriceDoesNothing) {
  ExperiencedPlayer();
  GiveGold("2^K");
  WinPanel* panel = Open(PricedVase(), 1);
  // The buy button was offered when 2000 was covered. At 1000 the handler has to compare the
  // balance again instead of relying on the offer.
  CurrencyController::Run().Lis_SilverBalance = Number("1^K");  // spent elsewhere since the buttons were set
  // The handlers are called directly because the panel shows only one of these two buttons for a
  // given balance.
  panel->OnClickBuy();
  panel->OnClickAds();
  harness_->Step();
  EXPECT_TRUE(closedWith_.empty());
  EXPECT_EQ(native_->CountOf("ShowIncentivizedAdForTag"), 0);
  EXPECT_EQ(GameArchives::GetModelCount("Award_Vase"), 0);
}

TEST_F(WinPanelTest, NextClosesWithoutTheTreasure) {
  ExperiencedPlayer();
  WinPanel* panel = Open(PricedVase(), 1);
  engine::Ref<engine::GameObject> object(panel->gameObject());
  TapOn(panel->btn_next.get());
  EXPECT_EQ(closedWith_, std::vector<std::string>{"none"});
  EXPECT_EQ(GameArchives::GetModelCount("Award_Vase"), 0);
  EXPECT_TRUE(harness_->StepUntil([&] { return !object; }, 2.0));
}

TEST_F(WinPanelTest, TheGiftIsTheRowsGoldOrSecondsOfEarningsForTheTopGrade) {
  struct Case {
    int awardLevel;
    std::string giftGold;
    std::string earnings;
    std::string paid;
  };
  // The first row pays its fixed 100 and ignores the earnings. At level 100 the "3" means seconds:
  // 3 x 1000 gives 3^K, and without earnings the gift is zero.
  const std::vector<Case> cases = {{1, "100^@", "1^K", "100^@"}, {100, "3", "1^K", "3^K"}, {100, "3", "0^@", "0^@"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.awardLevel);
    CurrencyController::Run().Lis_SilverBalance = Number("50^@");
    GameArchives::Run().lis_Earnings = Number(c.earnings);
    AwardTemplate row = PricedVase();
    row.AwardLevel = c.awardLevel;
    row.GiftGold = c.giftGold;
    WinPanel* panel = Open(row, 1);
    EXPECT_TRUE(BalanceIsStartPlus(c.paid));
    EXPECT_EQ(panel->tx_gift_gold->text(), LargeNumberController::ToText(Number(c.paid)));
    panel->DirectDestroy();
    harness_->Step();
  }
}

TEST_F(WinPanelTest, TheCardShowsNameRarityEarningsAndOwnershipAndGrantsTheExperience) {
  const AwardTemplate row = PricedVase();
  const AwardRarityData& rarity = GameSetting::Get().lis_AwardRarityData.at(static_cast<std::size_t>(row.Rank));
  // The order matters: the unlock in the second pass leaves a copy behind, so the unowned card has
  // to be checked first.
  for (bool owned : {false, true}) {
    SCOPED_TRACE(owned);
    if (owned) GameArchives::UnlockModel(row, 0);
    // Read anew for each pass, because opening the panel grants the row's experience every time,
    // owned or not.
    const int exp = GameArchives::Run().PlayerExp;
    WinPanel* panel = Open(row, 1);
    EXPECT_EQ(GameArchives::Run().PlayerExp, exp + row.Exp);
    EXPECT_EQ(panel->tx_name->text(), StringTemplate::Tem(row.ModelName)->text);
    std::string rank = StringTemplate::Tem("@1009")->text;
    // The rank line is a translated sentence with the translated rarity name put in place of {0}.
    rank.replace(rank.find("{0}"), 3, StringTemplate::Tem(rarity.str_LevelName)->text);
    EXPECT_EQ(panel->tx_rank->text(), rank);
    EXPECT_EQ(panel->tx_earning->text(), LargeNumberController::ToText(Number(row.Earnings)));
    EXPECT_EQ(panel->tx_rank->color(), rarity.color_LevelBorderColor);
    EXPECT_EQ(panel->img_Border->color(), rarity.color_LevelBorderColor);
    EXPECT_EQ(panel->img_Bg->color(), rarity.color_LevelBgColor);
    EXPECT_EQ(panel->img_lightA->color(), rarity.color_LightA);
    EXPECT_EQ(panel->img_lightB->color(), rarity.color_LightB);
    EXPECT_EQ(panel->go_Has->activeSelf(), owned);
    EXPECT_EQ(panel->go_New->activeSelf(), !owned);
    ASSERT_TRUE(panel->go_Award);
    EXPECT_EQ(panel->go_Award->transform()->parent(), panel->tran_ModelPoint.get());
    panel->DirectDestroy();
    harness_->Step();
  }
}

TEST_F(WinPanelTest, TheTreasureTurnsOnItsStand) {
  WinPanel* panel = Open(PricedVase(), 1);
  ASSERT_TRUE(panel->go_Award);
  engine::Transform* model = panel->go_Award->transform();
  // A full turn takes 5 seconds, or 72 degrees per second. After 1.25 seconds the model has gone
  // from -180 to -90, which reads as 270. The tolerance of 4 degrees is about 0.06 seconds of
  // turning and covers the frame already stepped in Open.
  harness_->StepFor(1.25);  // a quarter turn from -180
  EXPECT_NEAR(model->localEulerAngles().y, 270, 4);
  harness_->StepFor(5.0);
  EXPECT_NEAR(model->localEulerAngles().y, 270, 4) << "the turn repeats";
}

TEST_F(WinPanelTest, TheGuidePassesItsPressToBuyAndOtherwiseHandsOverToThePanelsButtons) {
  struct Case {
    std::string label;
    std::string extraGold;
    bool kept;
  };
  const std::vector<Case> cases = {{"enough gold", "2^K", true}, {"too little gold", "0^@", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    engine::PlayerPrefs::SetInt("GA-Shoping", 0);
    // The first case keeps a copy; left in place it would raise the price to 3000, and the cases
    // would no longer start alike.
    engine::PlayerPrefs::DeleteKey("GA-Unlock-Award_Vase");
    ReachLevelIndex(GameSetting::Get().i_BuyAwardGuideLevel + 1);
    CurrencyController::Run().Lis_SilverBalance = Number("50^@");
    GiveGold(c.extraGold);
    closedWith_.clear();
    WinPanel* panel = Open(PricedVase(), 1);
    ASSERT_TRUE(panel->sCollectGuidePanel);
    // Closing the guide counts as its press. With 2000 extra gold it goes through to buy and the
    // panel closes with the treasure; with none the guide goes away and the panel's own buttons
    // return.
    panel->sCollectGuidePanel->Close();
    harness_->Step();
    EXPECT_EQ(!closedWith_.empty(), c.kept);
    if (!c.kept) {
      EXPECT_FALSE(panel->sCollectGuidePanel);
      EXPECT_TRUE(panel->go_no_mask->activeSelf()) << "the panel's own offer is back";
      panel->DirectDestroy();
    }
    harness_->StepFor(1.5);
  }
}

TEST_F(WinPanelTest, TheOwnedMarkTellsThePlayerAboutCopies) {
  // The mark is shown only for a treasure already owned, so one copy is needed before the panel
  // opens.
  GameArchives::UnlockModel(PricedVase(), 0);
  WinPanel* panel = Open(PricedVase(), 1);
  TapOn(panel->go_Has->GetComponent<engine::Button>());
  harness_->StepFor(PopupTipsPanel::OpenDelay + 0.2);
  EXPECT_EQ(TipText(), StringTemplate::Tem("@1040")->text);
}

}  // namespace
}  // namespace game
