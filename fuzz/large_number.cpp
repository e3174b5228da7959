// Large-number texts as tables write them ("50^@.3^K") and as the save keeps them
// ("50,0,0"), with the arithmetic and the short text of what they read as.
#include "game/numbers/LargeNumberController.h"

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsole(false);
  return 0;
}

// Reads the same bytes in three ways, since a text refused by one reader may be accepted by
// another, then runs each result through the arithmetic. Return values are dropped: the run checks
// only that nothing stops it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using game::LargeNumberController;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (auto number : {LargeNumberController::ToScientificCountForTemp(text, false),
                      LargeNumberController::ToScientificCountForTemp(text, true),
                      LargeNumberController::ToScientificCountForCache(text)}) {
    if (!number) continue;
    LargeNumberController::ToText(*number);
    const game::LargeNumber sum = LargeNumberController::Addition(*number, *number);
    LargeNumberController::CompareTheSize(sum, *number);
    LargeNumberController::CompareTheSize(*number, 999);
    float factor = 1.5f;
    // The first four bytes double as the factor, so NaN, infinities and negative values come up
    // too; shorter inputs keep 1.5. memcpy is used because data need not be aligned for a float.
    if (size >= sizeof(float)) std::memcpy(&factor, data, sizeof(float));
    LargeNumberController::ToText(LargeNumberController::Multiplication(*number, factor));
    LargeNumberController::ToText(LargeNumberController::ToScientificCountForFloat(factor));
  }
  return 0;
}
