// Data table texts: rows and fields split, every cell conversion, and every row class built
// from each row.
#include "game/startup/AwardTemplate.h"
#include "game/startup/ExpTemplate.h"
#include "game/startup/MapTemplate.h"
#include "game/startup/MessageTemplate.h"
#include "game/startup/PasswordTemplate.h"
#include "game/startup/SoundTemplate.h"
#include "game/startup/StringTemplate.h"
#include "game/startup/TableRow.h"
#include "game/startup/TableText.h"

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsole(false);
  return 0;
}

// Each non-blank row goes to all row classes, whatever table it resembles, so they also meet rows
// with too few fields or cells of the wrong kind.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (std::string_view piece : game::TableText::SplitRows(text)) {
    if (game::TableText::IsBlank(piece)) continue;
    const game::TableRow row(piece);
    // The bound is inclusive on purpose: with three fields, i runs from 0 to 3, and Field(3) asks
    // for a cell past the end, which must be answered without a crash.
    for (std::size_t i = 0; i <= row.FieldCount(); ++i) {
      game::TableText::ParseInt(row.Field(i));
      game::TableText::ParseFloat(row.Field(i));
      game::TableText::ParseBool(row.Field(i));
    }
    game::AwardTemplate::FromRow(row);
    game::ExpTemplate::FromRow(row);
    game::MapTemplate::FromRow(row);
    game::MessageTemplate::FromRow(row);
    game::PasswordTemplate::FromRow(row);
    game::SoundTemplate::FromRow(row);
    game::StringTemplate::FromRow(row);
  }
  return 0;
}
