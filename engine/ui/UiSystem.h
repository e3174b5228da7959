#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RaycastResult.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Transform;

/// The UI's part of the frame, one per Application, made on first use (the first canvas or
/// the first question to the event system) and gone with its Application:
///  - tweens phase (after Update, routines and delayed calls): layout if anything it depends on
///    changed since the last layout (see LayoutChanges), then the event system
///    delivers the frame's pointer events, so clicks see the frame's input and the placement
///    Update left;
///  - render phase (after LateUpdate and destructions, so animators, tweens and late changes all
///    show in the same frame): layout again if anything changed since, then the draw list is
///    built and handed to the
///    render system as a UI source (headless runs keep it for tests to read). The meshes,
///    lines and particles under a canvas are drawn in it, in their place in the canvas's order,
///    and only there: cameras skip them.
class UiSystem {
 public:
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// The UI system of the running Application, made and hooked into its frame on first use.
  static UiSystem& Current();
  /// The UI system of the running Application, or nullptr when none was made.
  static UiSystem* Find();

  /// Adds a canvas (it does so itself when enabled).
  void AddCanvas(Canvas* canvas);
  /// Removes a canvas.
  void RemoveCanvas(Canvas* canvas);
  /// The enabled root canvases in draw order (sortingOrder, then the order they were enabled).
  std::vector<Canvas*> Canvases() const;

  /// Places canvases over the screen and runs fitters and layout groups, top down, whether or
  /// not anything changed.
  void UpdateLayout();
  /// Lays out and rebuilds the draw list now, whether or not anything changed (the render phase
  /// builds it every frame).
  void Rebuild();
  /// The draw list of the last build, in screen pixels.
  const UiDrawList& drawList() const { return drawList_; }
  /// Every raycast target under a screen point, topmost first.
  std::vector<RaycastResult> Raycast(const Vector2& screenPoint) const;

  /// The pointer router.
  EventSystem& eventSystem() { return events_; }

 private:
  struct Walk;
  UiSystem();
  void BuildOnce();
  // Places the canvases, then lays them out unless nothing changed since a layout that itself
  // changed nothing.
  void LayoutIfChanged();
  void LayoutCanvases(const std::vector<Canvas*>& canvases);
  void BuildDrawList();
  void DrawSubtree(Transform& t, const Walk& walk);
  void DrawRenderables(const GameObject& go, const Walk& walk, bool visible);
  void RaycastSubtree(Transform& t, const Walk& walk, const Vector2& point, std::vector<RaycastResult>& hits,
                      int& depth) const;

  std::vector<Ref<Canvas>> canvases_;
  UiDrawList drawList_;
  EventSystem events_;
  std::int64_t builtFrame_ = -1;
  std::uint64_t settledLayout_ = 0;  ///< LayoutChanges::count() after a layout that changed nothing (0: none).
  int uiSource_ = 0;
};

}  // namespace engine
