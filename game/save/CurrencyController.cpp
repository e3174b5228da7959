#include "game/save/CurrencyController.h"

#include "engine/core/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "game/save/CPrefs.h"

namespace game {
namespace {

bool loaded = false;

int Group(const LargeNumber& number, std::size_t i) { return i < number.size() ? number[i].UnitNumber : 0; }

}  // namespace

LargeNumber CurrencyController::Lis_SilverBalance;
engine::ED_Void CurrencyController::onBalanceChanged;

void CurrencyController::EnsureLoaded() {
  if (loaded) return;
  loaded = true;
  const std::string text = CPrefs::GetString(SaveKey, StartBalance);
  auto balance = LargeNumberController::ToScientificCountForCache(text);
  if (!balance) {
    // The stored text stays as it is until a valid balance is saved over it, so it can be
    // recovered by hand.
    engine::Log::Error("The saved gold balance \"{}\" under \"{}\" cannot be read; the balance starts from 0", text,
                       SaveKey);
    Lis_SilverBalance = LargeNumberController::Create();
    return;
  }
  Lis_SilverBalance = LargeNumberController::Create();
  for (std::size_t i = 0; i < balance->size(); ++i) Lis_SilverBalance[i].UnitNumber = (*balance)[i].UnitNumber;
}

void CurrencyController::Reload() {
  loaded = false;
  EnsureLoaded();
}

LargeNumber& CurrencyController::GetScientificCount() {
  EnsureLoaded();
  return Lis_SilverBalance;
}

std::string CurrencyController::GetTextBalance() { return LargeNumberController::ToText(GetScientificCount()); }

int CurrencyController::CoinCount(const LargeNumber& amount) {
  if (LargeNumberController::CompareTheSize(amount, 50) <= 0) return Group(amount, 0);
  if (LargeNumberController::CompareTheSize(amount, 70) <= 0) return 70;
  if (LargeNumberController::CompareTheSize(amount, 999) <= 0) return 100;
  if (LargeNumberController::CompareTheSize(amount, 1000000) <= 0) return 150;
  return 200;
}

int CurrencyController::CreditBalance(const LargeNumber& amount) {
  const int coins = CoinCount(amount);
  CreditInto(GetScientificCount(), amount);
  SaveAndAnnounce();
  return coins;
}

void CurrencyController::CreditInto(LargeNumber& balance, const LargeNumber& amount) {
  if (balance.empty()) return;
  const std::size_t last = balance.size() - 1;
  for (std::size_t i = 0; i <= last; ++i) {
    int sum = balance[i].UnitNumber + Group(amount, i);
    if (sum >= 1000 && i != last) {
      balance[i + 1].UnitNumber += 1;
      sum -= 1000;
    }
    balance[i].UnitNumber = sum;
  }
}

int CurrencyController::CreditBalance(float amount) {
  return CreditBalance(LargeNumberController::ToScientificCountForFloat(amount));
}

bool CurrencyController::DebitBalance(const LargeNumber& amount) {
  DebitFrom(GetScientificCount(), amount);
  SaveAndAnnounce();
  return true;
}

void CurrencyController::DebitFrom(LargeNumber& balance, const LargeNumber& amount) {
  if (LargeNumberController::CompareTheSize(balance, amount) < 0) {
    // Callers check first; an overdraft would otherwise leave a negative top group.
    engine::Log::Error("Debit of {} exceeds the gold balance {}; the balance goes to 0",
                       LargeNumberController::ToText(amount), LargeNumberController::ToText(balance));
    for (ScientificCount& group : balance) group.UnitNumber = 0;
    return;
  }
  if (balance.empty()) return;
  const std::size_t last = balance.size() - 1;
  for (std::size_t i = 0; i <= last; ++i) {
    const int take = Group(amount, i);
    if (take > 0) {
      const int d = balance[i].UnitNumber - take;
      if (d >= 0) {
        balance[i].UnitNumber = d;
      } else if (i != last) {
        balance[i + 1].UnitNumber -= 1;
        balance[i].UnitNumber = d + 1000;
      } else {
        balance[i].UnitNumber = 0;
      }
    } else if (balance[i].UnitNumber < 0 && i != last) {
      balance[i + 1].UnitNumber -= 1;
      balance[i].UnitNumber += 1000;
    }
  }
}

bool CurrencyController::DebitBalance(float amount) {
  return DebitBalance(LargeNumberController::ToScientificCountForFloat(amount));
}

std::string CurrencyController::ToSavedText(const LargeNumber& balance) {
  std::string text;
  for (const ScientificCount& group : balance) {
    if (!text.empty()) text += ',';
    text += std::to_string(group.UnitNumber);
  }
  return text;
}

void CurrencyController::SaveAndAnnounce() {
  CPrefs::SetString(SaveKey, ToSavedText(Lis_SilverBalance));
  engine::PlayerPrefs::Save();
  onBalanceChanged.Raise();
}

}  // namespace game
