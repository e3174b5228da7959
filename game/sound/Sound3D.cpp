/*
 * Publishes the most recently woken Sound3D for the current engine run; Instance gives null before
 * that.
 */
#include "game/sound/Sound3D.h"

#include "engine/core/PerRun.h"

namespace game {
namespace {

engine::PerRun<engine::Ref<Sound3D>> instance;

}  // namespace

Sound3D* Sound3D::Instance() { return instance->get(); }

void Sound3D::Awake() { *instance = this; }

}  // namespace game
