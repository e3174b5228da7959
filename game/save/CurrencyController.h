#pragma once

#include <optional>
#include <string>

#include "engine/core/EventDelegates.h"
#include "game/numbers/LargeNumberController.h"

namespace game {

/// The player's gold balance, a large number saved under "GA_Gold_0" after every change and
/// announced to the balance displays.
class CurrencyController {
 public:
  /// Key of the saved balance.
  static constexpr const char* SaveKey = "GA_Gold_0";
  /// The balance of a fresh install: 50 gold.
  static constexpr const char* StartBalance = "50,0,0,0,0,0,0,0,0,0,0,0";

  /// The balance's in-memory state, kept for one engine run: a new run loads the balance again.
  struct State {
    /// Whether the balance was read from the store.
    bool loaded = false;
    /// The balance (loaded on first use).
    LargeNumber Lis_SilverBalance;
    /// Raised after every credit and debit.
    engine::ED_Void onBalanceChanged;
  };
  /// This run's state. Reading it does not load the balance; GetScientificCount does.
  static State& Run();

  /// The balance itself (shared).
  static LargeNumber& GetScientificCount();
  /// Short text of the balance.
  static std::string GetTextBalance();
  /// The balance a saved text holds: at most twelve groups (missing ones are 0), those below the
  /// top from 0 to 999 and the top one not negative; none (with the reason in problem) otherwise.
  static std::optional<LargeNumber> FromSavedText(const std::string& text, std::string* problem = nullptr);
  /// Adds amount, saves and announces; returns the number of coins the flying-gold effect shows.
  static int CreditBalance(const LargeNumber& amount);
  /// CreditBalance of a float amount.
  static int CreditBalance(float amount);
  /// Subtracts amount (callers first check the balance covers it), saves and announces; returns
  /// true. A larger amount leaves the balance at 0, with an error logged.
  static bool DebitBalance(const LargeNumber& amount);
  /// DebitBalance of a float amount.
  static bool DebitBalance(float amount);
  /// Reads the balance from the store again (after another save was opened).
  static void Reload();
  /// The saved form of a balance: its groups joined by ",".
  static std::string ToSavedText(const LargeNumber& balance);
  /// Coins the flying-gold effect shows for a credit of amount.
  static int CoinCount(const LargeNumber& amount);
  /// Adds amount into balance group by group, carrying once into the next group.
  static void CreditInto(LargeNumber& balance, const LargeNumber& amount);
  /// Subtracts amount from balance group by group, borrowing from the next group; an amount
  /// larger than the balance leaves it at 0 (logged as an error).
  static void DebitFrom(LargeNumber& balance, const LargeNumber& amount);

 private:
  static void EnsureLoaded();
  static void SaveAndAnnounce();
};

}  // namespace game
