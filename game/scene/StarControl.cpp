/*
 * Drives the star animator through two separate integers, the earned count and the popped-up
 * count. Awake caches the animator and registers message handlers. A count arriving as text is
 * parsed and handed to SetStarCount, while ResetStar and PopupStarCount work on the other integer.
 * Without an animator, these calls do nothing.
 */
#include "game/scene/StarControl.h"

#include "game/platform/KivApplication.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

#include <charconv>
#include <string>

namespace game {

void StarControl::DeclareFields(engine::Fields& f) {
  f.Add("StartShow", &StarControl::StartShow)
      .Add("starcount", &StarControl::starcount)
      .Add("MaxStatCount", &StarControl::MaxStatCount)
      .Add("NeedPlayTween", &StarControl::NeedPlayTween)
      .Add("IsPlaySound_a", &StarControl::IsPlaySound_a)
      .Add("IsPlaySound_b", &StarControl::IsPlaySound_b);
}

void StarControl::Awake() {
  MainAnimator = GetComponent<engine::Animator>();
  // The star clips name these as their event targets.
  OnMessage("PlaySound_A", [this](const std::string&) { PlaySound_A(); });
  OnMessage("PlaySound_B", [this](const std::string&) { PlaySound_B(); });
  // The result panel, which does not link this module, sends the level's stars by name.
  OnMessage("SetStarCount", [this](const std::string& text) { OnStarCountMessage(text); });
  // Comes last, so the animator and the handlers are in place before the object may be hidden.
  gameObject()->SetActive(StartShow);
}

void StarControl::Update() {
  if (!KivApplication::s_DevMode || !engine::Input::GetKeyDown("u")) return;
  ++starcount;
  if (MainAnimator) MainAnimator->SetInteger(kStarCountParameter, starcount);
}

void StarControl::OnStarCountMessage(const std::string& text) {
  int count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  // The whole text must be consumed: "3" passes, while "", "3 stars" and a number too large for
  // int are logged and dropped.
  if (error != std::errc() || end != text.data() + text.size()) {
    engine::Log::Warning("StarControl on '{}': star count \"{}\" is not a whole number", gameObject()->name(), text);
    return;
  }
  SetStarCount(count);
}

void StarControl::SetStarCount(int count) {
  if (MainAnimator) MainAnimator->SetInteger(kStarCountParameter, count);
}

void StarControl::ResetStar() {
  if (!MainAnimator) return;
  MainAnimator->SetInteger(kStarParameter, 0);
  MainAnimator->Play(kNoStarState);
}

void StarControl::PopupStarCount(int count) {
  // Only a rise gets through: with 2 popped up, a request for 2 or 1 returns here and a request
  // for 3 goes on.
  if (!MainAnimator || MainAnimator->GetInteger(kStarParameter) >= count) return;
  MainAnimator->SetInteger(kStarParameter, count);
  // The first star starts its clip from the empty display.
  if (count == 1) MainAnimator->Play(kNoStarState);
}

void StarControl::FadeIn(engine::Image* img, float from, float to, float duration, float delay) {
  if (img == nullptr) return;
  engine::GameObject* id = img->gameObject();
  // The image's object serves as the tween id, so this removes the earlier fade before a second
  // one could write the same alpha.
  engine::Tweens::Kill(id);
  // The tween may outlive this call, so its callbacks hold a Ref and test it instead of keeping
  // the raw pointer.
  engine::Ref<engine::Image> image(img);
  engine::Tween::To([image] { return image ? image->color().a : 0.0f; },
                    [image](float a) {
                      if (!image) return;
                      engine::Color color = image->color();
                      color.a = a;
                      image->SetColor(color);
                    },
                    to, duration)
      .From(from)
      .SetEase(engine::Ease::Linear)
      .SetDelay(delay)
      .SetId(id)
      .SetLink(img);
}

}  // namespace game
