#pragma once

#include "game/interface/CollectGuidePanel.h"
#include "game/numbers/LargeNumberController.h"
#include "game/startup/AwardTemplate.h"
#include "game/startup/MapTemplate.h"
#include "game/ui/EffectWidget.h"
#include "game/ui/UIAnimationEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/EventDelegates.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

/// The result panel of a won level: the treasure found in the safe on its turning stand, with
/// its name, rarity, earnings and price; it pays the treasure's gift gold, shows the stars, lowers
/// the price for every star above the first, and lets the player keep the treasure for gold, keep
/// it for an advertisement and a smaller price, or go on without it.
class WinPanel : public EffectWidget {
 public:
  /// Template of the panel.
  static constexpr const char* TemplatePath = "UI/Prefabs/WinPanel";
  /// Where the kept treasure goes when the panel closes.
  static constexpr const char* KeptAwardParent = "UICanva/Canvas";
  /// Where the first-purchase guide is placed.
  static constexpr const char* GuideParent = "Canvas";
  /// Rewarded-advertisement placement of keeping a treasure.
  static constexpr const char* AdsKey = "WinPanel";
  /// Where "next" moves while it is the only choice.
  static constexpr float NextOnlyX = 0;
  static constexpr float NextOnlyY = -450;

  /// The serialised view references.
  static void DeclareFields(engine::Fields& f);

  /// Binds "next".
  void SuperOnAwake() override;
  /// Guide, experience, model, prices, buttons, gift gold and the star sequence.
  void SuperOnStart() override;

  /// One discount step (the "ComputeDiscount" event of the panel's discount animation).
  void ComputeDiscount();
  /// Tells the player the treasure is already owned.
  void OnClickHas();
  /// Goes on without the treasure.
  void OnClickNext();
  /// Keeps the treasure for its price, when the balance covers it.
  void OnClickBuy();
  /// Keeps the treasure for the advertisement price after a rewarded advertisement.
  void OnClickAds();
  /// Tells the player there is too little gold.
  void OnClickNotEnough();

  /// Name, rarity, earnings, rarity colours and the owned/new mark.
  void UpdateInfo();
  /// Price, gift and advertisement price of the treasure.
  void UpdatePrice();
  /// Which way of keeping the treasure is offered.
  void UpdateButton();

  /// Stars earned in the level (1 to 3).
  int i_GetStar = 1;
  /// The treasure drawn for this win.
  AwardTemplate temp_Award;
  /// The level played.
  MapTemplate temp_Map;
  /// Raised when the panel closes, with the kept treasure object or none.
  engine::ED_Void_Go ED_OnClickNextLevel;

  /// Current price (after discount).
  LargeNumber lis_SellPrice;
  /// Price before discount.
  LargeNumber lis_OriginalPrice;
  /// Price when keeping through an advertisement.
  LargeNumber lis_Ads_Price_Spread;
  /// Gold paid when the panel opens.
  LargeNumber lis_Gift_Gold;
  /// The treasure's base earnings.
  LargeNumber lis_Earnings;
  /// Accumulated discount fraction.
  float f_Discount = 0;
  /// Coins of the gift's flying gold.
  int i_GoldCount = 0;
  /// The player already owns a copy.
  bool b_Unlock = false;
  /// The treasure model on the stand.
  engine::Ref<engine::GameObject> go_Award;
  /// The first-purchase guide, when shown.
  engine::Ref<CollectGuidePanel> sCollectGuidePanel;

  /// First glow image (rarity colour).
  engine::Ref<engine::Image> img_lightA;
  /// Second glow image (rarity colour).
  engine::Ref<engine::Image> img_lightB;
  /// Rarity frame.
  engine::Ref<engine::Image> img_Border;
  /// Card background.
  engine::Ref<engine::Image> img_Bg;
  /// Goes on without the treasure.
  engine::Ref<engine::Button> btn_next;
  /// Keeps the treasure (or tells there is too little gold).
  engine::Ref<engine::Button> btn_buy;
  /// Keeps the treasure after an advertisement.
  engine::Ref<engine::Button> btn_ads;
  /// Treasure name.
  engine::Ref<engine::Text> tx_name;
  /// Rarity caption.
  engine::Ref<engine::Text> tx_rank;
  /// Price.
  engine::Ref<engine::Text> tx_sell_price;
  /// Price, second place.
  engine::Ref<engine::Text> tx_sell_price_2;
  /// Base earnings per second.
  engine::Ref<engine::Text> tx_earning;
  /// Discount caption.
  engine::Ref<engine::Text> tx_discount;
  /// Gift gold.
  engine::Ref<engine::Text> tx_gift_gold;
  /// The panel's animator.
  engine::Ref<engine::Animator> an_WinPanel;
  /// The star display object; its star control takes the stars as the "SetStarCount" message.
  engine::Ref<engine::GameObject> sStarControl;
  /// The star display's animation-event hook ("Star_2", "Star_3").
  engine::Ref<UIAnimationEvent> anEvent_Star;
  /// Discount badge, shown from the first discount step.
  engine::Ref<engine::GameObject> go_Discount;
  /// Mark of an owned treasure.
  engine::Ref<engine::GameObject> go_Has;
  /// Mark of a new treasure.
  engine::Ref<engine::GameObject> go_New;
  /// Cover over the offer when the gold does not reach.
  engine::Ref<engine::GameObject> go_no_mask;
  /// Where the gift's coins start.
  engine::Ref<engine::GameObject> go_goldFly;
  /// The stand point of the model.
  engine::Ref<engine::Transform> tran_ModelPoint;
  /// Colour of "next" while it is the only choice.
  engine::Color color_Next = engine::Color::white();

 private:
  void OpenGuide();
  void OnGuideClick();
  void ShowNextOnly();
  void RefreshPriceTexts();
  void BuySucceed(int source);
  void ClosePanel(bool taken);
  void SetStarCount();
  void SetTrigger(const std::string& name);
  engine::Routine StarSequence();
  bool CanAfford(const LargeNumber& price) const;

  bool closing_ = false;
};

}  // namespace game
