#include "engine/ui/EventSystem.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiSystem.h"

#include <set>

namespace engine {
namespace {

constexpr int kMousePointer = -1;
// Two clicks closer than this count as a double click.
constexpr float kMultiClickSeconds = 0.3f;

// Calls fn on every running component of object implementing I; false when there is none.
template <class I, class Fn>
bool Execute(GameObject* object, Fn&& fn) {
  if (object == nullptr) return false;
  std::vector<Ref<Component>> targets;
  for (const auto& c : object->components()) {
    if (dynamic_cast<I*>(c.get()) != nullptr) targets.emplace_back(c.get());
  }
  bool any = false;
  for (const Ref<Component>& ref : targets) {
    Component* c = ref.get();
    if (c == nullptr || !c->isActiveAndEnabled() || c->IsDestroying()) continue;
    fn(*dynamic_cast<I*>(c));
    any = true;
  }
  return any;
}

// Calls the handler found for element by bubbling up; returns the object that handled it.
template <class I, class Fn>
GameObject* ExecuteHierarchy(GameObject* element, Fn&& fn) {
  GameObject* handler = EventSystem::GetEventHandler<I>(element);
  Execute<I>(handler, fn);
  return handler;
}

}  // namespace

EventSystem& EventSystem::Current() { return UiSystem::Current().eventSystem(); }

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) const {
  return ui_.Raycast(screenPoint);
}

bool EventSystem::IsPointerOverGameObject() const {
  const std::vector<PointerSample> pointers = ReadPointers();
  for (int wanted : {0, kMousePointer}) {
    for (const PointerSample& p : pointers) {
      if (p.pointerId == wanted) return !RaycastAll(p.position).empty();
    }
  }
  return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  for (const PointerSample& p : ReadPointers()) {
    if (p.pointerId == pointerId) return !RaycastAll(p.position).empty();
  }
  return false;
}

GameObject* EventSystem::currentSelectedGameObject() const {
  for (int wanted : {0, kMousePointer}) {
    if (auto found = pointers_.find(wanted); found != pointers_.end()) return found->second.pointerPress.get();
  }
  return nullptr;
}

std::vector<EventSystem::PointerSample> EventSystem::ReadPointers() const {
  if (source_) return source_();
  std::vector<PointerSample> samples;
  for (const Touch& touch : Input::touches()) {
    const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    samples.push_back({touch.fingerId, touch.position, touch.phase == TouchPhase::Began, ended});
  }
  // The mouse hovers as its own pointer while it is over the window and not acting as a touch.
  if (samples.empty() && Input::mousePresent()) {
    const Vector3 mouse = Input::mousePosition();
    samples.push_back({kMousePointer, Vector2(mouse.x, mouse.y), false, false});
  }
  return samples;
}

void EventSystem::Process() {
  const std::vector<PointerSample> samples = ReadPointers();
  std::set<int> present;
  for (const PointerSample& sample : samples) {
    present.insert(sample.pointerId);
    ProcessPointer(sample);
  }
  // A pointer that is gone leaves whatever it was over.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (present.count(it->first) == 0) {
      UpdateHover(it->second, nullptr);
      it = pointers_.erase(it);
    } else {
      ++it;
    }
  }
}

void EventSystem::ProcessPointer(const PointerSample& sample) {
  auto [it, fresh] = pointers_.try_emplace(sample.pointerId);
  PointerEventData& data = it->second;
  data.pointerId = sample.pointerId;
  data.delta = fresh ? Vector2::zero() : sample.position - data.position;
  data.position = sample.position;
  data.used = false;
  const std::vector<RaycastResult> hits = RaycastAll(sample.position);
  data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  data.pointerCurrentRaycast.screenPosition = sample.position;
  if (sample.down) Press(data);
  if (data.pressed) UpdateDrag(data);
  if (sample.up) Release(data);
  // Touches hover only while down; the free mouse hovers all the time.
  const bool hovering = (data.pressed || sample.pointerId == kMousePointer) && !sample.up;
  UpdateHover(data, hovering ? data.pointerCurrentRaycast.gameObject.get() : nullptr);
}

void EventSystem::Press(PointerEventData& data) {
  GameObject* hit = data.pointerCurrentRaycast.gameObject.get();
  data.pressed = true;
  data.dragging = false;
  data.eligibleForClick = true;
  data.pressPosition = data.position;
  data.delta = Vector2::zero();
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  data.rawPointerPress = hit;
  UpdateHover(data, hit);
  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // An element that only clicks still owns the press, so that its click can follow.
  if (pressed == nullptr) pressed = GetEventHandler<IPointerClickHandler>(hit);
  const float now = Time::unscaledTime();
  if (pressed != nullptr && pressed == data.pointerPress.get() && now - data.clickTime < kMultiClickSeconds) {
    ++data.clickCount;
  } else {
    data.clickCount = 1;
  }
  data.pointerPress = pressed;
  data.pointerDrag = GetEventHandler<IDragHandler>(hit);
}

void EventSystem::UpdateDrag(PointerEventData& data) {
  GameObject* dragTarget = data.pointerDrag.get();
  if (dragTarget == nullptr) return;
  if (!data.dragging) {
    if ((data.position - data.pressPosition).sqrMagnitude() < dragThreshold_ * dragThreshold_) return;
    Execute<IBeginDragHandler>(dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    data.dragging = true;
    // A drag taken by another object than the pressed one cancels the press and its click.
    if (GameObject* pressed = data.pointerPress.get(); pressed != nullptr && pressed != dragTarget) {
      Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      data.eligibleForClick = false;
      data.pointerPress.reset();
      data.rawPointerPress.reset();
    }
  }
  if (data.dragging && data.delta.sqrMagnitude() > 0.0f) {
    Execute<IDragHandler>(dragTarget, [&](IDragHandler& h) { h.OnDrag(data); });
  }
}

void EventSystem::Release(PointerEventData& data) {
  GameObject* pressed = data.pointerPress.get();
  Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject.get());
  if (pressed != nullptr && pressed == clickHandler && data.eligibleForClick) {
    data.clickTime = Time::unscaledTime();
    Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (data.dragging) {
    Execute<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
  data.pressed = false;
  data.dragging = false;
  data.eligibleForClick = false;
  data.pointerDrag.reset();
  data.rawPointerPress.reset();
  // pointerPress stays until the next press so that a double click can be counted.
  data.pointerPress = pressed;
}

void EventSystem::UpdateHover(PointerEventData& data, GameObject* target) {
  GameObject* previous = data.pointerEnter.get();
  if (previous == target) return;
  // Handlers shared by the old and the new element (a common ancestor) hear nothing.
  GameObject* exitHandler = GetEventHandler<IPointerExitHandler>(previous);
  GameObject* enterHandler = GetEventHandler<IPointerEnterHandler>(target);
  if (exitHandler != nullptr && exitHandler != GetEventHandler<IPointerExitHandler>(target)) {
    Execute<IPointerExitHandler>(exitHandler, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  }
  if (enterHandler != nullptr && enterHandler != GetEventHandler<IPointerEnterHandler>(previous)) {
    Execute<IPointerEnterHandler>(enterHandler, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
  }
  data.pointerEnter = target;
}

}  // namespace engine
