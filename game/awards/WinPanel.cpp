/*
 * Presents the treasure won in a level, pays its gift and lets the player take the treasure for
 * gold, take it after an advertisement or go on without it. SuperOnStart works out the prices,
 * offers a button and starts the star display; the display's events trigger the discount clip,
 * whose ComputeDiscount message lowers the price and chooses the button again. The ways out meet
 * in ClosePanel, which sets closing_ and raises ED_OnClickNextLevel with the kept model or null.
 * temp_Award and i_GetStar must be set before SuperOnStart runs.
 */
#include "game/awards/WinPanel.h"

#include "game/awards/AwardStand.h"
#include "game/awards/GoldReward.h"
#include "game/awards/RewardText.h"
#include "game/awards/TableNumber.h"
#include "game/platform/AdsManager.h"
#include "game/save/CurrencyController.h"
#include "game/save/GameArchives.h"
#include "game/startup/GameSetting.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PopupTipsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <cstdint>

namespace game {
namespace {

constexpr const char* kShoppingKey = "GA-Shoping";
constexpr const char* kAwardTable = "AwardTemplate";
// An award level that pays its gift as seconds of the player's earnings.
constexpr int kEarningsGiftLevel = 100;

// This and the next helpers skip an empty reference, so a template may leave a part out.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetActive(const engine::Ref<engine::Button>& button, bool active) {
  if (button) button->gameObject()->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

template <class G>
void SetColor(const engine::Ref<G>& graphic, const engine::Color& color) {
  if (graphic) graphic->SetColor(color);
}

// The settings record's threshold; its default when the record could not be loaded (logged there).
int BuyAwardGuideLevel() {
  return GameSetting::Get().i_BuyAwardGuideLevel;
}

}  // namespace

void WinPanel::DeclareFields(engine::Fields& f) {
  f.Add("img_lightA", &WinPanel::img_lightA)
      .Add("img_lightB", &WinPanel::img_lightB)
      .Add("img_Border", &WinPanel::img_Border)
      .Add("img_Bg", &WinPanel::img_Bg)
      .Add("btn_next", &WinPanel::btn_next)
      .Add("btn_buy", &WinPanel::btn_buy)
      .Add("btn_ads", &WinPanel::btn_ads)
      .Add("tx_name", &WinPanel::tx_name)
      .Add("tx_rank", &WinPanel::tx_rank)
      .Add("tx_sell_price", &WinPanel::tx_sell_price)
      .Add("tx_sell_price_2", &WinPanel::tx_sell_price_2)
      .Add("tx_earning", &WinPanel::tx_earning)
      .Add("tx_discount", &WinPanel::tx_discount)
      .Add("tx_gift_gold", &WinPanel::tx_gift_gold)
      .Add("an_WinPanel", &WinPanel::an_WinPanel)
      .Add("sStarControl", &WinPanel::sStarControl)
      .Add("anEvent_Star", &WinPanel::anEvent_Star)
      .Add("go_Discount", &WinPanel::go_Discount)
      .Add("go_Has", &WinPanel::go_Has)
      .Add("go_New", &WinPanel::go_New)
      .Add("go_no_mask", &WinPanel::go_no_mask)
      .Add("go_goldFly", &WinPanel::go_goldFly)
      .Add("tran_ModelPoint", &WinPanel::tran_ModelPoint)
      .Add("color_Next", &WinPanel::color_Next);
}

void WinPanel::SuperOnAwake() {
  if (btn_next) btn_next->onClick.AddListener(this, &WinPanel::OnClickNext);
  // The owned mark answers a press when the template makes it a button.
  if (go_Has) {
    if (auto* has = go_Has->GetComponent<engine::Button>()) has->onClick.AddListener(this, &WinPanel::OnClickHas);
  }
  // The panel's discount clip names this as its event target.
  OnMessage("ComputeDiscount", [this](const std::string&) { ComputeDiscount(); });
}

void WinPanel::SuperOnStart() {
  // Until the shopping key is set, the level decides between the purchase guide and a lone next
  // button. With a threshold of 3, level 3 still shows next alone and level 4 opens the guide.
  if (engine::PlayerPrefs::GetInt(kShoppingKey, 0) == 0) {
    if (GameArchives::LevelIndex() > BuyAwardGuideLevel()) {
      OpenGuide();
    } else {
      ShowNextOnly();
    }
  }
  GameArchives::AddExp(temp_Award.Exp);
  // Read before UpdateInfo, which picks the owned or new mark from it.
  b_Unlock = GameArchives::IsUnlockModel(temp_Award.AwardModel);
  go_Award = AwardStand::ShowModel(temp_Award.AwardModel, tran_ModelPoint.get());
  UpdateInfo();
  // Has to come before UpdateButton, which compares the balance with these prices, and before the
  // gift is paid below, since it sets lis_Gift_Gold.
  UpdatePrice();
  UpdateButton();
  // The Star_2 and Star_3 events each ask the animator for one discount step, so the first star
  // gives none.
  const auto discount = [this] { SetTrigger("t_discount"); };
  if (anEvent_Star) {
    anEvent_Star->SetCallBackEvent("Star_2", discount);
    anEvent_Star->SetCallBackEvent("Star_3", discount);
  }
  // Follows UpdatePrice, which turns raycasts on. With two or three stars the panel ignores
  // presses until the first discount step turns them on again through RefreshPriceTexts, so its
  // buttons do not sell at the price before discount.
  if (i_GetStar > 1) SetBlocksRaycasts(false);
  i_GoldCount = GoldReward::Pay(lis_Gift_Gold, go_goldFly ? go_goldFly->transform() : nullptr);
  StartRoutine(StarSequence());
}

void WinPanel::OpenGuide() {
  engine::GameObject* parent = engine::GameObject::Find(GuideParent);
  if (parent == nullptr) {
    engine::Log::Warning("No {} for the purchase guide", GuideParent);
    return;
  }
  PanelManager::Instance()->Create<CollectGuidePanel>(
      CollectGuidePanel::kTemplatePath, parent->transform(),
      [this](CollectGuidePanel* guide) {
        guide->ED_OnClick.Subscribe(this, &WinPanel::OnGuideClick);
        sCollectGuidePanel = guide;
      },
      PanelManager::OpenType::None, 0.3f, engine::Ease::InOutSine);
}

void WinPanel::OnGuideClick() {
  // The guide goes away with this press; if the purchase cannot be made now, the panel's own
  // buttons take over instead of a buy button that nothing answers.
  sCollectGuidePanel = nullptr;
  OnClickBuy();
  if (!closing_) UpdateButton();
}

void WinPanel::ShowNextOnly() {
  if (!btn_next) return;
  if (engine::Graphic* graphic = btn_next->targetGraphic()) graphic->SetColor(color_Next);
  if (auto* rect = btn_next->gameObject()->GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition({NextOnlyX, NextOnlyY});
  }
  SetActive(btn_buy, false);
}

void WinPanel::UpdateInfo() {
  SetText(tx_name, RewardText::Get(temp_Award.ModelName));
  lis_Earnings = TableNumber::Parse(kAwardTable, temp_Award.key, "Earnings", temp_Award.Earnings, false);
  SetText(tx_earning, LargeNumberController::ToText(lis_Earnings));
  const GameSetting& setting = GameSetting::Get();
  const std::size_t rank = static_cast<std::size_t>(temp_Award.Rank);
  // Rank is an index into the rarity list. A negative or too large one is logged and leaves the
  // caption and colours as the template has them.
  if (temp_Award.Rank >= 0 && rank < setting.lis_AwardRarityData.size()) {
    const AwardRarityData& rarity = setting.lis_AwardRarityData[rank];
    SetText(tx_rank, RewardText::Format("@1009", RewardText::Get(rarity.str_LevelName)));
    SetColor(tx_rank, rarity.color_LevelBorderColor);
    SetColor(img_Border, rarity.color_LevelBorderColor);
    SetColor(img_Bg, rarity.color_LevelBgColor);
    SetColor(img_lightA, rarity.color_LightA);
    SetColor(img_lightB, rarity.color_LightB);
  } else {
    engine::Log::Error("{} row {}: Rank {} has no entry in GameSetting lis_AwardRarityData", kAwardTable,
                       temp_Award.key, temp_Award.Rank);
  }
  SetActive(go_Has, b_Unlock);
  SetActive(go_New, !b_Unlock);
}

void WinPanel::UpdatePrice() {
  // The floating part is parsed with random draws, so calling this method again could change the
  // price; lis_OriginalPrice keeps the drawn one for the discount steps.
  const LargeNumber floating =
      TableNumber::Parse(kAwardTable, temp_Award.key, "SellPriceFloating", temp_Award.SellPriceFloating, true);
  lis_SellPrice = TableNumber::Parse(kAwardTable, temp_Award.key, "SellPrice", temp_Award.SellPrice, false);
  LargeNumberController::AddBalance(lis_SellPrice, floating);
  const int copies = GameArchives::GetModelCount(temp_Award.AwardModel);
  // Each copy already owned multiplies the price by the coefficient again: with 1.5 and 2 copies
  // the factor is 1.5 to the power 2, or 2.25, and with no copies it is 1.
  LargeNumberController::MultiplyBalance(lis_SellPrice,
                                         std::pow(temp_Award.SellPriceCoefficient, static_cast<float>(copies)));
  lis_OriginalPrice = lis_SellPrice;
  if (temp_Award.AwardLevel == kEarningsGiftLevel) {
    // This award level's cell holds whole seconds, so "60" pays 60 times the run's current
    // earnings instead of a fixed amount.
    const int seconds = TableNumber::ParseInt(kAwardTable, temp_Award.key, "GiftGold", temp_Award.GiftGold);
    lis_Gift_Gold = LargeNumberController::Multiplication(GameArchives::Run().lis_Earnings, static_cast<float>(seconds));
  } else {
    lis_Gift_Gold = TableNumber::Parse(kAwardTable, temp_Award.key, "GiftGold", temp_Award.GiftGold, false);
  }
  // Taken from the price before discount; later discount steps leave it unchanged.
  lis_Ads_Price_Spread = LargeNumberController::Multiplication(lis_OriginalPrice, temp_Award.AdsPriceSpread);
  SetText(tx_gift_gold, LargeNumberController::ToText(lis_Gift_Gold));
  RefreshPriceTexts();
}

void WinPanel::RefreshPriceTexts() {
  const std::string price = LargeNumberController::ToText(lis_SellPrice);
  SetText(tx_sell_price, price);
  SetText(tx_sell_price_2, price);
  SetBlocksRaycasts(true);
}

void WinPanel::ComputeDiscount() {
  f_Discount += temp_Award.OneStarDiscount;
  if (f_Discount > 0 && go_Discount && !go_Discount->activeSelf()) go_Discount->SetActive(true);
  // Computed from the original price and not from the current one, so steps add up instead of
  // compounding: with 0.1 a step, a price of 100 goes to 90 and then 80, and the caption's number
  // is 10 and then 20.
  lis_SellPrice = LargeNumberController::Multiplication(lis_OriginalPrice, 1 - f_Discount);
  SetText(tx_discount, RewardText::Format("@1011", RewardText::FloatText(f_Discount * 100)));
  SetTrigger("t_btn");
  RefreshPriceTexts();
  UpdateButton();
}

void WinPanel::UpdateButton() {
  SetActive(btn_ads, false);
  SetActive(btn_buy, false);
  SetActive(go_no_mask, false);
  // This method runs again after each discount step, so old listeners go first; otherwise one
  // press would call several handlers. btn_buy serves both OnClickBuy and OnClickNotEnough.
  if (btn_ads) btn_ads->onClick.RemoveAllListeners();
  if (btn_buy) btn_buy->onClick.RemoveAllListeners();
  if (GameArchives::LevelIndex() <= BuyAwardGuideLevel()) return;
  // With the guide open the buy button is shown without a listener, as the press arrives through
  // the guide.
  if (sCollectGuidePanel) {
    SetActive(btn_buy, true);
    return;
  }
  if (CanAfford(lis_SellPrice)) {
    SetActive(btn_buy, true);
    if (btn_buy) btn_buy->onClick.AddListener(this, &WinPanel::OnClickBuy);
  } else if (CanAfford(lis_Ads_Price_Spread)) {
    SetActive(btn_ads, true);
    if (btn_ads) btn_ads->onClick.AddListener(this, &WinPanel::OnClickAds);
  } else {
    SetActive(go_no_mask, true);
    SetActive(btn_buy, true);
    if (btn_buy) btn_buy->onClick.AddListener(this, &WinPanel::OnClickNotEnough);
  }
}

bool WinPanel::CanAfford(const LargeNumber& price) const {
  // A balance equal to the price is enough.
  return LargeNumberController::CompareTheSize(CurrencyController::GetScientificCount(), price) >= 0;
}

void WinPanel::OnClickNext() {
  if (closing_) return;
  AdsManager::Instance()->PlayInterstitialAd({{"level", std::int64_t{GameArchives::LevelIndex()}}});
  ClosePanel(false);
}

void WinPanel::OnClickBuy() {
  // The balance is tested at the press, since it may differ from when the button was chosen.
  if (closing_ || !CanAfford(lis_SellPrice)) return;
  SetTrigger("b_buy");
  if (btn_buy) btn_buy->SetInteractable(false);
  CurrencyController::DebitBalance(lis_SellPrice);
  BuySucceed(0);
}

void WinPanel::OnClickAds() {
  if (closing_ || !CanAfford(lis_Ads_Price_Spread)) return;
  engine::Ref<WinPanel> self(this);
  AdsManager::Instance()->PlayIncentivizedAd(
      AdsKey,
      [self](bool rewarded) {
        // The balance is checked again: it may have changed while the video played.
        if (!rewarded || !self || self->closing_ || !self->CanAfford(self->lis_Ads_Price_Spread)) return;
        // The gold is taken after the rewarded result, so an advertisement that is not rewarded
        // costs nothing.
        CurrencyController::DebitBalance(self->lis_Ads_Price_Spread);
        self->BuySucceed(1);
      },
      {{"from", std::string("WinPanelShopAward")}, {"award", temp_Award.AwardModel}});
}

void WinPanel::OnClickNotEnough() {
  SetTrigger("b_no");
  PopupTipsPanel::PopupTips(RewardText::Get("@1017"));
}

void WinPanel::OnClickHas() { PopupTipsPanel::PopupTips(RewardText::Get("@1040")); }

void WinPanel::BuySucceed(int source) {
  // source is 0 for a purchase with gold alone and 1 for one with an advertisement.
  GameArchives::UnlockModel(temp_Award, source);
  ClosePanel(true);
}

void WinPanel::ClosePanel(bool taken) {
  closing_ = true;
  engine::GameObject* kept = nullptr;
  if (taken && go_Award) {
    kept = go_Award.get();
    engine::GameObject* parent = engine::GameObject::Find(KeptAwardParent);
    if (parent == nullptr) engine::Log::Warning("No {} for the kept treasure", KeptAwardParent);
    // The kept model gets its new parent before the event and the closing, so listeners receive it
    // already moved. A missing parent object is logged, and null is then passed as the parent.
    kept->transform()->SetParent(parent ? parent->transform() : nullptr);
  }
  // kept is null when the treasure is passed over, and also when it was taken but there is no
  // model.
  if (ED_OnClickNextLevel) ED_OnClickNextLevel.Raise(kept);
  PanelManager::Instance()->ClosePanel(
      this, PanelManager::CloseType::Animated, [] {}, 1.0f, engine::Ease::Linear);
}

void WinPanel::SetStarCount() {
  if (sStarControl && !sStarControl->SendMessageNow("SetStarCount", std::to_string(i_GetStar))) {
    engine::Log::Warning("The star display {} does not take the star count", sStarControl->name());
  }
}

void WinPanel::SetTrigger(const std::string& name) {
  if (an_WinPanel) an_WinPanel->SetTrigger(name);
}

engine::Routine WinPanel::StarSequence() {
  co_await engine::NextFrame{};
  SetStarCount();
  co_await engine::WaitForSeconds{1.0};
}

}  // namespace game
