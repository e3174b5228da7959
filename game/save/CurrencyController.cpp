/*
 * Holds the gold balance as groups of three decimal digits, lowest group first, and changes it in
 * memory before writing it out. The first access in a run loads the saved text through the same
 * checks that FromSavedText offers to others. A credit or debit then goes through the shared
 * balance, is saved and flushed, and raises the change event. The arithmetic works on balances
 * passed in, so it can be used without touching the store.
 */
#include "game/save/CurrencyController.h"

#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/services/PlayerPrefs.h"
#include "game/save/CPrefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace game {
namespace {

// Groups past the end count as 0, so an amount may have fewer groups than the balance.
int Group(const LargeNumber& number, std::size_t i) { return i < number.size() ? number[i].UnitNumber : 0; }

}  // namespace

CurrencyController::State& CurrencyController::Run() {
  static engine::PerRun<State> state;
  return state.get();
}

void CurrencyController::EnsureLoaded() {
  State& s = Run();
  if (s.loaded) return;
  // Set before reading, so an unreadable text is reported once and not at each access; Reload() or
  // a new run tries again.
  s.loaded = true;
  const std::string text = CPrefs::GetString(SaveKey, StartBalance);
  std::string problem;
  auto balance = FromSavedText(text, &problem);
  if (!balance) {
    // The archive sets such a text aside when it starts, so the store keeps a copy of the file
    // before a balance is saved over it.
    engine::Log::Error("The saved gold balance \"{}\" under \"{}\" cannot be read ({}); the balance starts from 0", text,
                       SaveKey, problem);
    s.Lis_SilverBalance = LargeNumberController::Create();
    return;
  }
  s.Lis_SilverBalance = std::move(*balance);
}

std::optional<LargeNumber> CurrencyController::FromSavedText(const std::string& text, std::string* problem) {
  const auto why = [&](std::string reason) -> std::optional<LargeNumber> {
    if (problem != nullptr) *problem = fmt::format("gold balance \"{}\" {}", text, reason);
    return std::nullopt;
  };
  const auto read = LargeNumberController::ToScientificCountForCache(text);
  if (!read) return why("cannot be read");
  if (read->size() > LargeNumberController::UnitCount) {
    return why(fmt::format("has more than {} groups", LargeNumberController::UnitCount));
  }
  // A shorter text is padded with zero groups.
  LargeNumber balance = LargeNumberController::Create();
  for (std::size_t i = 0; i < read->size(); ++i) {
    const int group = (*read)[i].UnitNumber;
    // The top group has nowhere to carry to, so it may exceed 999, while "1000,2" is refused for
    // its lowest group.
    const bool top = i + 1 == balance.size();
    if (group < 0 || (!top && group > 999)) return why(fmt::format("has a group {} outside 0 to 999", group));
    balance[i].UnitNumber = group;
  }
  return balance;
}

void CurrencyController::Reload() {
  // Clearing just the flag keeps the listeners of onBalanceChanged attached; the event is not
  // raised by a reload.
  Run().loaded = false;
  EnsureLoaded();
}

LargeNumber& CurrencyController::GetScientificCount() {
  EnsureLoaded();
  return Run().Lis_SilverBalance;
}

std::string CurrencyController::GetTextBalance() { return LargeNumberController::ToText(GetScientificCount()); }

int CurrencyController::CoinCount(const LargeNumber& amount) {
  // Small credits show one coin per gold, so 30 gives 30; above that the count moves in steps, so
  // 60 gives 70 and 500 gives 100.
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
    // In 64 bits: the top group saturates rather than overflowing.
    std::int64_t sum = std::int64_t{balance[i].UnitNumber} + Group(amount, i);
    // Two groups of at most 999 and a carry make at most 1999, so one carry is enough. Adding 700
    // to "600,1" makes 1300 in the lowest group, which leaves "300,2".
    if (sum >= 1000 && i != last) {
      balance[i + 1].UnitNumber = static_cast<int>(std::min<std::int64_t>(std::int64_t{balance[i + 1].UnitNumber} + 1, INT_MAX));
      sum -= 1000;
    }
    balance[i].UnitNumber = static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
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
        // The borrow is taken from the next group before its own turn: "200,3" less "500,1" gives
        // 700 in the lowest group, then 2 - 1, so "700,1".
        balance[i + 1].UnitNumber -= 1;
        balance[i].UnitNumber = d + 1000;
      } else {
        balance[i].UnitNumber = 0;
      }
    } else if (balance[i].UnitNumber < 0 && i != last) {
      // A borrow can push a group with nothing to subtract below 0, and it must be passed on:
      // "0,0,1" less 1 becomes "999,999,0".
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
  // Saving comes before the event, so a listener that reads the store finds the new balance. The
  // callers have loaded the balance by now, so Run() is read directly.
  CPrefs::SetString(SaveKey, ToSavedText(Run().Lis_SilverBalance));
  engine::PlayerPrefs::Save();
  Run().onBalanceChanged.Raise();
}

}  // namespace game
