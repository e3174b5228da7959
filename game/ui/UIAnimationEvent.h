#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

/// Runs callbacks at chosen moments of the clips of the animator on the same object: code
/// registers a callback under a key and may insert an event carrying that key into a clip; when
/// playback passes it, DoCallBackEvent runs the callback. Events it inserted leave the shared
/// clips again when it is destroyed; authored events stay.
class UIAnimationEvent : public engine::Component {
 public:
  /// How the given time places an inserted event.
  enum class TimeAdd { LaterAdd = 0, Percent = 1, Fixation = 2 };
  using Callback = std::function<void()>;

  void Awake() override;
  void OnDestroy() override;

  /// Registers the callback under the key, replacing an earlier one.
  void SetCallBackEvent(const std::string& key, Callback callback);
  /// Runs the callback of the key, if any (the target of animation events).
  void DoCallBackEvent(const std::string& key);
  /// Runs the callbacks of several keys separated by ';', in order.
  void DoCallBackEvents(const std::string& keys);
  /// Forgets every callback.
  void ClearCallBackEvent() { mDic_CallBackEvent.clear(); }
  /// Registers the callback and inserts an event of the key into the named clip; returns the
  /// clip's length, 0 without an animator.
  float AddAnimatorEvent(const std::string& clipname, const std::string& key, Callback callback, float time,
                         TimeAdd addtype);
  /// The same for the clip named "<controller>@<clipname>".
  float AddAnimatorEventByControllerName(const std::string& clipname, const std::string& key, Callback callback,
                                         float time, TimeAdd addtype);
  /// Removes every event of the key from the named clip.
  void RemoveAnimatorEvent(const std::string& clipname, const std::string& key);
  /// The same for the clip named "<controller>@<clipname>".
  void RemoveAnimatorEventByControllerName(const std::string& clipname, const std::string& key);
  /// Destroys this object (the target of an authored event).
  void PlayEndDestroySelf();

  engine::Ref<engine::Animator> An_Self;
  std::shared_ptr<engine::AnimatorController> An_OverrideController;
  std::map<std::shared_ptr<engine::AnimationClip>, std::vector<engine::AnimationEvent>> Dic_AnimationEvent;

 private:
  std::shared_ptr<engine::AnimationClip> FindClip(const std::string& clipname) const;
  std::string ControllerClipName(const std::string& clipname) const;

  std::map<std::string, Callback> mDic_CallBackEvent;
};

}  // namespace game
