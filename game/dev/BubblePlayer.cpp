/*
 * Runs a small state machine, stepped once per call of Play: the boost panel is opened, looked at
 * and closed first, and only then are the visitors' bubbles worked. A tap leaves its bubble in
 * tapped_ and its offer in offer_, and while either is set the following steps look for the result
 * instead of tapping again. inStep_ is the one clock for all of this, so each change of step and
 * each bubble tap sets it back to zero.
 */
#include "game/dev/BubblePlayer.h"

#include "game/awards/AwardControl.h"
#include "game/awards/Boosts.h"
#include "game/awards/BtnDouble.h"
#include "game/awards/BuffPanel.h"
#include "game/awards/CHHUD.h"
#include "game/dev/PlayerHands.h"
#include "game/dev/PrintResult.h"
#include "game/exhibition/ExhibitionCharachterControl.h"
#include "game/exhibition/VisitorBubblePanel.h"
#include "game/ui/Singleton.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <array>
#include <utility>

namespace game {
namespace {

// What each offer button gives: the gift, or the boost of its name.
using Offer = std::pair<engine::Ref<engine::Button> CHHUD::*, const char*>;
// The order is the order of preference: the first button that has a point on screen is tapped. The
// text becomes offer_ and, except for "gold", is also the key passed to Boosts::SecondsLeft.
constexpr std::array<Offer, 4> kOffers{{{&CHHUD::btn_gold, "gold"},
                                        {&CHHUD::btn_time, Boosts::kDoubleTime},
                                        {&CHHUD::btn_speed, Boosts::kDoubleSpeed},
                                        {&CHHUD::btn_earnings, Boosts::kDoubleEarnings}}};

}  // namespace

void BubblePlayer::NewVisit() {
  step_ = Step::BoostPanel;
  inStep_ = 0;
  tapped_.reset();
  answered_.clear();
}

void BubblePlayer::Play(PlayerHands& hands, float dt) {
  inStep_ += dt;
  // An open group panel hides the visitors' bubbles and covers the hall's interface.
  const AwardControl* hall = AwardControl::Instance();
  // LookAtBoosts stands last because it changes the step: while the hands are busy or a group
  // panel is open it isn't called. The clock above runs on regardless, so such pauses count
  // towards the time limits.
  if (hands.Busy() || (hall != nullptr && hall->b_OpenGroupPanel) || LookAtBoosts(hands)) return;
  if (tapped_ || !offer_.empty()) {
    Answered();
    return;
  }
  TapBubbles(hands);
}

bool BubblePlayer::CloseBoosts(PlayerHands& hands) {
  BuffPanel* panel = FindActiveComponent<BuffPanel>();
  if (panel == nullptr) return false;
  // Nothing is tapped again while a close is under way. A refused tap leaves the step as it was,
  // so the next call tries again.
  if (step_ != Step::Closing && hands.TapButton(panel->btn_back.get())) {
    step_ = Step::Closing;
    inStep_ = 0;
  }
  return true;
}

bool BubblePlayer::LookAtBoosts(PlayerHands& hands) {
  switch (step_) {
    case Step::BoostPanel: {
      // Set before the tap, so that a missing indicator or a refused tap skips the look for this
      // visit instead of blocking the bubbles.
      step_ = Step::Bubbles;
      BtnDouble* indicator = FindActiveComponent<BtnDouble>();
      if (indicator != nullptr && hands.TapButton(indicator->GetComponent<engine::Button>())) {
        step_ = Step::Looking;
        inStep_ = 0;
      }
      return true;
    }
    case Step::Looking: {
      BuffPanel* panel = FindActiveComponent<BuffPanel>();
      if (panel == nullptr || inStep_ < kLook) {
        // Time counts from the tap on the indicator, not from the panel's appearance. With kLook
        // at 1 s, a panel that hasn't appeared after 3 s is given up.
        if (inStep_ > 3 * kLook) step_ = Step::Bubbles;
        return true;
      }
      if (onMoment) onMoment("boosts");
      step_ = hands.TapButton(panel->btn_back.get()) ? Step::Closing : Step::Bubbles;
      inStep_ = 0;
      return true;
    }
    case Step::Closing:
      if (FindActiveComponent<BuffPanel>() == nullptr || inStep_ > 3 * kLook) step_ = Step::Bubbles;
      return true;
    case Step::Bubbles: return false;
  }
  return false;
}

void BubblePlayer::TapBubbles(PlayerHands& hands) {
  ExhibitionCharachterControl* visitors = ExhibitionCharachterControl::Instance();
  if (visitors == nullptr || !visitors->sCHHUDPanel) return;
  engine::Transform* panel = visitors->sCHHUDPanel->transform();
  for (int i = 0; i < panel->childCount(); ++i) {
    CHHUD* bubble = panel->GetChild(i)->gameObject()->GetComponent<CHHUD>();
    if (bubble == nullptr || !bubble->isActiveAndEnabled()) continue;
    if (std::find(answered_.begin(), answered_.end(), engine::Ref<CHHUD>(bubble)) != answered_.end()) continue;
    for (const auto& [button, offer] : kOffers) {
      const engine::Button* target = (bubble->*button).get();
      if (!PlayerHands::ButtonPoint(target)) continue;
      if (onMoment) onMoment("visitors");
      if (!hands.TapButton(target)) continue;
      tapped_ = bubble;
      offer_ = offer;
      // Read after the tap, yet still the value before the boost, since the click reaches the
      // interface later.
      secondsBefore_ = offer_ == "gold" ? 0 : Boosts::SecondsLeft(offer_);
      inStep_ = 0;
      return;
    }
  }
}

// The tap's click comes after the player's turn in the frame its lift reaches the interface, so
// the answer is waited for: a gift shows its amount, a boost pays when its video was watched; a
// bubble whose video was not ready keeps its offer for a later tap.
void BubblePlayer::Answered() {
  if (const std::optional<std::string> given = Given()) {
    PrintResult(*given);
    answered_.push_back(tapped_);
  } else if (inStep_ < kAnswerWait) {
    return;
  }
  tapped_.reset();
  offer_.clear();
}

std::optional<std::string> BubblePlayer::Given() const {
  if (offer_ == "gold") {
    if (!tapped_ || !tapped_->tx_info || tapped_->tx_info->text().empty()) return std::nullopt;
    return "hall bubble gold " + tapped_->tx_info->text();
  }
  // With 12 s left before the tap and 42 s now, 30 s were added; no gain means that the offer
  // hasn't paid yet.
  const int added = Boosts::SecondsLeft(offer_) - secondsBefore_;
  if (added <= 0) return std::nullopt;
  return "hall boost " + offer_ + " " + std::to_string(added) + " s";
}

}  // namespace game
