// The saved gold balance ("GA_Gold_0") as the game reads it back, then paid into and out of.
#include "game/save/CPrefs.h"
#include "game/save/CurrencyController.h"

#include "engine/core/Log.h"
#include "engine/services/PlayerPrefs.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsole(false);
  // The process id keeps fuzzers running side by side out of each other's store.
  const auto folder = std::filesystem::temp_directory_path() / ("curio-fuzz-gold-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  engine::PlayerPrefs::Open(folder / "prefs.sqlite3");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using game::CurrencyController;
  game::CPrefs::SetString(CurrencyController::SaveKey, std::string(reinterpret_cast<const char*>(data), size));
  // Without this the balance could still be the one left by the previous input, as the text was
  // written behind the controller's back.
  CurrencyController::Reload();
  game::LargeNumber& balance = CurrencyController::GetScientificCount();
  // A copy, because balance refers to the live amount: the credit changes it, and the debit must
  // take off the same sum.
  const game::LargeNumber before = balance;
  CurrencyController::CreditInto(balance, before);
  CurrencyController::DebitFrom(balance, before);
  CurrencyController::ToSavedText(balance);
  CurrencyController::GetTextBalance();
  return 0;
}
