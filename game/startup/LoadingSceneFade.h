#pragma once

#include "game/startup/LoadingScene.h"

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

/// The loading overlay as a full-screen white image that fades in and out over 0.3 s of real
/// time, so it runs while the game is frozen too.
class LoadingSceneFade : public LoadingScene {
 public:
  void Init() override;
  void Enter(Callback callback) override;
  void Exit(Callback callback) override;

  engine::Ref<engine::Image> image;

 private:
  void FadeTo(float alpha, Callback callback);
};

}  // namespace game
