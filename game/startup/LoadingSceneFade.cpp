/*
 * Covers and uncovers the screen for a scene switch by animating the alpha of a white-tinted
 * image: Enter fades it to 1 and Exit to 0, both through FadeTo.
 */
#include "game/startup/LoadingSceneFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

void LoadingSceneFade::Init() {
  if (engine::Transform* child = transform()->Find("Image")) image = child->gameObject()->GetComponent<engine::Image>();
  if (image) image->SetColor(engine::Color(1, 1, 1, 0));
}

void LoadingSceneFade::FadeTo(float alpha, Callback callback) {
  // Without an image the callback still runs, at once, because the scene switch continues only
  // from it.
  if (!image) {
    if (callback) callback();
    return;
  }
  engine::Ref<engine::Image> target = image;
  // Unscaled time lets the 0.3-second fade proceed even when the game's time scale is zero.
  engine::Tween::To([target] { return target ? target->color() : engine::Color(); },
                    [target](engine::Color c) {
                      if (target) target->SetColor(c);
                    },
                    engine::Color(1, 1, 1, alpha), 0.3f)
      .SetUnscaledTime(true)
      .SetTarget(image.get())
      .OnComplete(std::move(callback));
}

void LoadingSceneFade::Enter(Callback callback) { FadeTo(1, std::move(callback)); }

void LoadingSceneFade::Exit(Callback callback) { FadeTo(0, std::move(callback)); }

}  // namespace game
