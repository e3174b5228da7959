#include "game/sound/Sound3D.h"

namespace game {

engine::Ref<Sound3D> Sound3D::_instance;

void Sound3D::Awake() { _instance = this; }

}  // namespace game
