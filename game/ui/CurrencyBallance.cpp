/*
 * Keeps the balance text in step with CurrencyController through its change event, and records the
 * display last started in a shared slot that Instance reads. Start and OnDestroy pair the
 * subscription and the slot.
 */
#include "game/ui/CurrencyBallance.h"

#include "game/save/CurrencyController.h"

#include "engine/core/PerRun.h"

namespace game {
namespace {

engine::Ref<CurrencyBallance>& Shown() {
  static engine::PerRun<engine::Ref<CurrencyBallance>> shown;
  return shown.get();
}

}  // namespace

void CurrencyBallance::DeclareFields(engine::Fields& f) {
  f.Add("sp_Icon", &CurrencyBallance::sp_Icon).Add("tx_Currency", &CurrencyBallance::tx_Currency);
}

CurrencyBallance* CurrencyBallance::Instance() { return Shown().get(); }

std::string CurrencyBallance::DisplayText() {
  std::string text = CurrencyController::GetTextBalance();
  // A written "\n" is two characters and its replacement one: in 5\nK the match at 1 leaves three
  // characters, and the search resumes at 2.
  for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
    text.replace(at, 2, "\n");
  }
  return text;
}

void CurrencyBallance::Start() {
  Shown() = this;
  Refresh();
  CurrencyController::Run().onBalanceChanged.Subscribe(this, &CurrencyBallance::Refresh);
}

void CurrencyBallance::OnDestroy() {
  CurrencyController::Run().onBalanceChanged.Unsubscribe(this, &CurrencyBallance::Refresh);
  if (Shown().get() == this) Shown() = nullptr;
}

void CurrencyBallance::Refresh() {
  if (tx_Currency) tx_Currency->SetText(DisplayText());
}

}  // namespace game
