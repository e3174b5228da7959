// Linked into every fuzz target: bytes from outside never reach a precondition check, so a check
// that fails under a fuzz input is a finding, and it stops the run as a crash does.
#include "engine/core/Precondition.h"

namespace {

const bool fatalChecks = engine::Precondition::SetFatal(true) || true;

}  // namespace
