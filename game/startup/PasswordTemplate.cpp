/*
 * Binds the combination code columns to cells by the order of the Add calls, so the digits
 * PasswordA to PasswordD come from cells 3 to 6, after the hint key.
 */
#include "game/startup/PasswordTemplate.h"

#include "engine/core/Fields.h"

namespace game {

void PasswordTemplate::DeclareFields(engine::Fields& f) {
  f.Add("key", &PasswordTemplate::key)
      .Add("PasswordCount", &PasswordTemplate::PasswordCount)
      .Add("HintConundrum", &PasswordTemplate::HintConundrum)
      .Add("PasswordA", &PasswordTemplate::PasswordA)
      .Add("PasswordB", &PasswordTemplate::PasswordB)
      .Add("PasswordC", &PasswordTemplate::PasswordC)
      .Add("PasswordD", &PasswordTemplate::PasswordD);
}

}  // namespace game
