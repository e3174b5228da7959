#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

#include <functional>
#include <map>
#include <vector>

namespace engine {

class GameObject;
class UiSystem;

/// Routes pointers to the UI: every frame it reads the touches from Input (the mouse acts as
/// touch 0 while no finger is down, and hovers as pointer -1 while it is over the window), casts
/// each pointer into the canvases and delivers down, up, click, begin-drag, drag, end-drag, enter and exit to the
/// handler interfaces of the topmost element or its nearest ancestor that has one. A click is a
/// release over the same handler that took the press. It also answers whether a pointer is over
/// the UI, so game code can ignore touches the UI takes.
class EventSystem {
 public:
  /// One pointer's state in a frame, as the event system reads it.
  struct PointerSample {
    int pointerId = 0;
    Vector2 position;
    bool down = false;  ///< Went down this frame.
    bool up = false;    ///< Went up this frame (or was taken away).
  };
  /// Supplies the frame's pointers (by default from Input).
  using PointerSource = std::function<std::vector<PointerSample>()>;

  /// The event system of the running engine.
  static EventSystem& Current();

  /// Every element under a screen point, topmost first.
  std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint) const;
  /// True when the primary pointer (touch 0, else the mouse) is over a UI element.
  bool IsPointerOverGameObject() const;
  /// True when the pointer of an id is over a UI element.
  bool IsPointerOverGameObject(int pointerId) const;

  /// Movement in pixels before a press becomes a drag.
  float pixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(float pixels) { dragThreshold_ = pixels; }

  /// Replaces where pointers come from (nullptr: Input again); for tools that drive the UI.
  void SetPointerSource(PointerSource source) { source_ = std::move(source); }
  /// Reads the pointers and delivers the frame's events (the UI system calls it every frame).
  void Process();

  /// The object under the primary pointer that took its press, if any.
  GameObject* currentSelectedGameObject() const;

  /// The GameObject that handles interface I for an element: the element or its nearest
  /// ancestor with an active, enabled component implementing I.
  template <class I>
  static GameObject* GetEventHandler(GameObject* element);

 private:
  friend class UiSystem;
  explicit EventSystem(UiSystem& ui) : ui_(ui) {}

  std::vector<PointerSample> ReadPointers() const;
  void ProcessPointer(const PointerSample& sample);
  void Press(PointerEventData& data);
  void Release(PointerEventData& data);
  void UpdateDrag(PointerEventData& data);
  void UpdateHover(PointerEventData& data, GameObject* target);

  UiSystem& ui_;
  PointerSource source_;
  std::map<int, PointerEventData> pointers_;
  float dragThreshold_ = 10.0f;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class I>
GameObject* EventSystem::GetEventHandler(GameObject* element) {
  for (Transform* t = element != nullptr ? element->transform() : nullptr; t != nullptr; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      if (c->isActiveAndEnabled() && !c->IsDestroying() && dynamic_cast<I*>(c.get()) != nullptr) return t->gameObject();
    }
  }
  return nullptr;
}

}  // namespace engine
