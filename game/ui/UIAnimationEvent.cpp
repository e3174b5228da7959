/*
 * Connects animation events to callbacks stored by key. Awake routes three message names to
 * methods here, and AddAnimatorEvent stores a callback and puts an event with its key into a clip.
 * When that event arrives, DoCallBackEvent looks the key up and runs the callback. Inserted events
 * are recorded per clip so that OnDestroy can take them out again.
 */
#include "game/ui/UIAnimationEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <set>

namespace game {

void UIAnimationEvent::Awake() {
  An_Self = GetComponent<engine::Animator>();
  // The lookup sees the controller as it is now; one swapped in later is not seen.
  if (An_Self) An_OverrideController = An_Self->controller();
  // Inserted events carry this same name as their functionName, so the two strings must stay
  // equal.
  OnMessage("DoCallBackEvent", [this](const std::string& key) { DoCallBackEvent(key); });
  OnMessage("DoCallBackEvents", [this](const std::string& keys) { DoCallBackEvents(keys); });
  OnMessage("PlayEndDestroySelf", [this](const std::string&) { PlayEndDestroySelf(); });
}

void UIAnimationEvent::OnDestroy() {
  ClearCallBackEvent();
  for (auto& [clip, inserted] : Dic_AnimationEvent) {
    std::set<std::string> keys;
    // Events are matched by key: the clip's list is rebuilt from those whose stringParameter is
    // not among the inserted keys.
    for (const auto& event : inserted) keys.insert(event.stringParameter);
    std::vector<engine::AnimationEvent> kept;
    for (const auto& event : clip->events()) {
      if (!keys.contains(event.stringParameter)) kept.push_back(event);
    }
    clip->SetEvents(std::move(kept));
  }
  Dic_AnimationEvent.clear();
}

void UIAnimationEvent::SetCallBackEvent(const std::string& key, Callback callback) {
  mDic_CallBackEvent[key] = std::move(callback);
}

void UIAnimationEvent::DoCallBackEvent(const std::string& key) {
  auto it = mDic_CallBackEvent.find(key);
  // Calling an empty std::function would throw, so an empty callback is treated like an unknown
  // key.
  if (it == mDic_CallBackEvent.end() || !it->second) return;
  // The callback may replace or remove itself.
  Callback call = it->second;
  call();
}

void UIAnimationEvent::DoCallBackEvents(const std::string& keys) {
  std::size_t start = 0;
  // For "a;b" the pieces start at 0 and 2, then start becomes 4, past the size of 3, and the loop
  // ends. A trailing ';' yields one empty key, which does nothing unless registered.
  while (start <= keys.size()) {
    const std::size_t end = std::min(keys.find(';', start), keys.size());
    DoCallBackEvent(keys.substr(start, end - start));
    start = end + 1;
  }
}

std::shared_ptr<engine::AnimationClip> UIAnimationEvent::FindClip(const std::string& clipname) const {
  return An_OverrideController ? An_OverrideController->FindClip(clipname) : nullptr;
}

std::string UIAnimationEvent::ControllerClipName(const std::string& clipname) const {
  // Controller "Hero" and clip "Run" give "Hero@Run". Without a controller the result is "@Run",
  // but FindClip then returns null anyway.
  return (An_OverrideController ? An_OverrideController->name() : std::string()) + "@" + clipname;
}

float UIAnimationEvent::AddAnimatorEvent(const std::string& clipname, const std::string& key, Callback callback,
                                         float time, TimeAdd addtype) {
  // An_Self is set in Awake, so a call before that returns 0 and does not even store the callback.
  if (!An_Self) return 0;
  // Stored before the clip lookup, so the callback stays registered under its key even when the
  // clip is missing.
  SetCallBackEvent(key, std::move(callback));
  std::shared_ptr<engine::AnimationClip> clip = FindClip(clipname);
  if (!clip) {
    engine::Log::Warning("'{}' has no clip named '{}'", gameObject()->name(), clipname);
    return 0;
  }
  const float length = clip->length();
  engine::AnimationEvent event;
  event.functionName = "DoCallBackEvent";
  event.stringParameter = key;
  // For a clip of 2 s, time 0.5 gives 2.5 with LaterAdd, 1.0 with Percent and 0.5 with Fixation.
  // LaterAdd counts from the end, so -0.5 gives 1.5.
  switch (addtype) {
    case TimeAdd::LaterAdd: event.time = length + time; break;
    case TimeAdd::Percent: event.time = length * time; break;
    case TimeAdd::Fixation: event.time = time; break;
  }
  clip->AddEvent(event);
  // The shared_ptr key keeps the clip alive until OnDestroy has cleaned it.
  Dic_AnimationEvent[clip].push_back(event);
  return length;
}

float UIAnimationEvent::AddAnimatorEventByControllerName(const std::string& clipname, const std::string& key,
                                                         Callback callback, float time, TimeAdd addtype) {
  return AddAnimatorEvent(ControllerClipName(clipname), key, std::move(callback), time, addtype);
}

void UIAnimationEvent::RemoveAnimatorEvent(const std::string& clipname, const std::string& key) {
  if (std::shared_ptr<engine::AnimationClip> clip = FindClip(clipname)) {
    // Only the clip's events go; the callback stays registered and can still be run by its key.
    clip->RemoveEventsIf([&key](const engine::AnimationEvent& event) { return event.stringParameter == key; });
  }
}

void UIAnimationEvent::RemoveAnimatorEventByControllerName(const std::string& clipname, const std::string& key) {
  RemoveAnimatorEvent(ControllerClipName(clipname), key);
}

void UIAnimationEvent::PlayEndDestroySelf() { engine::Object::Destroy(gameObject()); }

}  // namespace game
