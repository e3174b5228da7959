/*
 * Declares the mask's one stored setting under the name showMaskGraphic.
 */
#include "engine/ui/Mask.h"

namespace engine {

void Mask::DeclareFields(Fields& f) { f.Add("showMaskGraphic", &Mask::showMaskGraphic_); }

}  // namespace engine
