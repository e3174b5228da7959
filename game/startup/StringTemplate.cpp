/*
 * Binds key to cell 0 and text to cell 1.
 */
#include "game/startup/StringTemplate.h"

#include "engine/core/Fields.h"

namespace game {

void StringTemplate::DeclareFields(engine::Fields& f) {
  f.Add("key", &StringTemplate::key)
      .Add("text", &StringTemplate::text);
}

}  // namespace game
