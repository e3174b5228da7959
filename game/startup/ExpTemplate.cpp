/*
 * Declares the columns of the player-level table; DataTable fills them by position, so the calls
 * follow the cells.
 */
#include "game/startup/ExpTemplate.h"

#include "engine/core/Fields.h"

namespace game {

void ExpTemplate::DeclareFields(engine::Fields& f) {
  f.Add("key", &ExpTemplate::key)
      .Add("Level", &ExpTemplate::Level)
      .Add("LastExp", &ExpTemplate::LastExp)
      .Add("MaxExp", &ExpTemplate::MaxExp)
      .Add("GiftIcon", &ExpTemplate::GiftIcon)
      .Add("UnclockGift", &ExpTemplate::UnclockGift);
}

}  // namespace game
