#include "engine/ui/UiSystem.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/render/UiRenderables.h"
#include "engine/scene/Renderable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutChanges.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::weak_ptr<UiSystem>& Installed() {
  static std::weak_ptr<UiSystem> installed;
  return installed;
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin());
  const float y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax());
  const float y1 = std::min(a.yMax(), b.yMax());
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// The screen-aligned box around a RectTransform's rect.
Rect ScreenBounds(const RectTransform& rt, const Matrix4x4& localToScreen) {
  const Rect r = rt.rect();
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (Vector2 corner : {Vector2(r.xMin(), r.yMin()), Vector2(r.xMin(), r.yMax()), Vector2(r.xMax(), r.yMax()),
                         Vector2(r.xMax(), r.yMin())}) {
    const Vector3 p = localToScreen.MultiplyPoint3x4(Vector3(corner.x, corner.y, 0.0f));
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool ClipsChildren(const GameObject& go) {
  const Mask* mask = go.GetComponent<Mask>();
  const RectMask2D* rectMask = go.GetComponent<RectMask2D>();
  return (mask != nullptr && mask->isActiveAndEnabled()) || (rectMask != nullptr && rectMask->isActiveAndEnabled());
}

// A Mask that hides its own graphic still clips, but its graphic is not drawn.
bool HidesGraphic(const GameObject& go) {
  const Mask* mask = go.GetComponent<Mask>();
  return mask != nullptr && mask->isActiveAndEnabled() && !mask->showMaskGraphic();
}

// parentRect is the rect of t's parent (empty when that is no RectTransform). Fitters and groups
// change only their own object and its children, so each rect, taken once its own fitters and
// groups have run, holds for the whole walk of its children.
void LayoutSubtree(Transform& t, const Rect& parentRect) {
  GameObject* go = t.gameObject();
  if (!go->activeInHierarchy()) return;
  auto* rt = RectTransform::Of(&t);
  if (rt != nullptr) rt->SyncLocalPosition(parentRect);
  go->ForEachComponent<ContentSizeFitter>([](ContentSizeFitter* fitter) {
    if (fitter->isActiveAndEnabled()) fitter->Fit();
  });
  go->ForEachComponent<LayoutGroup>([](LayoutGroup* group) {
    if (group->isActiveAndEnabled()) group->Arrange();
  });
  const Rect rect = rt != nullptr ? rt->RectWithin(parentRect) : Rect();
  for (std::size_t i = 0; i < t.children().size(); ++i) LayoutSubtree(*t.children()[i], rect);
}

// An object's matrix to the screen, worked out when first asked for: most objects of a walk
// neither draw nor clip, and their children need only the walk's own matrix.
class ScreenPlacement {
 public:
  ScreenPlacement(const Transform& t, const Matrix4x4& worldToScreen) : t_(t), worldToScreen_(worldToScreen) {}
  const Matrix4x4& operator()() {
    if (!known_) {
      localToScreen_ = worldToScreen_ * t_.localToWorldMatrix();
      known_ = true;
    }
    return localToScreen_;
  }

 private:
  const Transform& t_;
  const Matrix4x4& worldToScreen_;
  Matrix4x4 localToScreen_;
  bool known_ = false;
};

}  // namespace

/// What a walk down a canvas carries from parents to children.
struct UiSystem::Walk {
  const Matrix4x4* worldToScreen = nullptr;  ///< The canvas's, the same all the way down (a walk is copied at each object).
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip;
  int sortingOrder = 0;

  // Folds in the groups and masks of an object (masks clip only the children: see Child).
  Walk Entering(const GameObject& go) const {
    Walk w = *this;
    go.ForEachComponent<CanvasGroup>([&](const CanvasGroup* group) {
      if (!group->enabled()) return;
      w.alpha = (group->ignoreParentGroups() ? 1.0f : w.alpha) * group->alpha();
      w.blocksRaycasts = (group->ignoreParentGroups() || w.blocksRaycasts) && group->blocksRaycasts();
    });
    return w;
  }
  // localToScreen gives the object's matrix to the screen, asked for only when it clips.
  template <class Placement>
  Walk ForChildren(const GameObject& go, Placement&& localToScreen) const {
    Walk w = *this;
    const auto* rt = RectTransform::Of(go.transform());
    if (rt == nullptr || !ClipsChildren(go)) return w;
    const Rect bounds = ScreenBounds(*rt, localToScreen());
    w.clip = clipped ? Intersect(clip, bounds) : bounds;
    w.clipped = true;
    return w;
  }
  bool ClippedAway() const { return clipped && (clip.width <= 0.0f || clip.height <= 0.0f); }
};

UiSystem::UiSystem() : events_(*this) {
  uiSource_ = RenderSystem::AddUiSource([this](UiDrawList& list) {
    BuildOnce();
    list.Append(drawList_);
  });
}

UiSystem::~UiSystem() { RenderSystem::RemoveUiSource(uiSource_); }

UiSystem& UiSystem::Current() {
  if (UiSystem* existing = Find()) return *existing;
  // The hooks own the system, so it goes when its Application clears them.
  std::shared_ptr<UiSystem> system(new UiSystem());
  Application& app = Application::Current();
  app.AddHook(FramePhase::Tweens, [system] {
    system->LayoutIfChanged();
    system->events_.Process();
  });
  app.AddHook(FramePhase::Render, [system] { system->BuildOnce(); });
  Installed() = system;
  return *system;
}

UiSystem* UiSystem::Find() {
  if (!Application::Running()) return nullptr;
  return Installed().lock().get();
}

void UiSystem::AddCanvas(Canvas* canvas) {
  RemoveCanvas(canvas);
  canvases_.emplace_back(canvas);
  LayoutChanges::Note();
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
  std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
  LayoutChanges::Note();
}

std::vector<Canvas*> UiSystem::Canvases() const {
  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* canvas = ref.get();
    if (canvas != nullptr && canvas->isActiveAndEnabled() && canvas->rectTransform() != nullptr && canvas->isRootCanvas()) {
      roots.push_back(canvas);
    }
  }
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->enableSequence() < b->enableSequence();
  });
  return roots;
}

void UiSystem::UpdateLayout() {
  const std::vector<Canvas*> canvases = Canvases();
  for (Canvas* canvas : canvases) canvas->ApplyScreen();
  LayoutCanvases(canvases);
}

void UiSystem::LayoutIfChanged() {
  const std::vector<Canvas*> canvases = Canvases();
  for (Canvas* canvas : canvases) canvas->ApplyScreen();
  if (LayoutChanges::count() != settledLayout_) LayoutCanvases(canvases);
}

// A pass that changed nothing leaves every rect where the next pass would put it; one that
// changed something (a fitter, a group) may move what an earlier part of it measured.
void UiSystem::LayoutCanvases(const std::vector<Canvas*>& canvases) {
  const std::uint64_t before = LayoutChanges::count();
  for (Canvas* canvas : canvases) LayoutSubtree(*canvas->transform(), canvas->rectTransform()->parentRect());
  settledLayout_ = LayoutChanges::count() == before ? before : 0;
}

void UiSystem::BuildOnce() {
  if (builtFrame_ == Time::frameCount()) return;
  builtFrame_ = Time::frameCount();
  LayoutIfChanged();
  BuildDrawList();
}

void UiSystem::Rebuild() {
  UpdateLayout();
  BuildDrawList();
}

void UiSystem::BuildDrawList() {
  const RectTransform::RectMemo rects;
  drawList_.Clear();
  for (Canvas* canvas : Canvases()) {
    const Matrix4x4 worldToScreen = canvas->worldToScreenMatrix();
    Walk walk;
    walk.worldToScreen = &worldToScreen;
    walk.sortingOrder = canvas->sortingOrder();
    drawList_.StartDepthLayer();
    DrawSubtree(*canvas->transform(), walk);
  }
}

void UiSystem::DrawSubtree(Transform& t, const Walk& parentWalk) {
  GameObject& go = *t.gameObject();
  if (!go.activeInHierarchy()) return;
  const Walk walk = parentWalk.Entering(go);
  ScreenPlacement localToScreen(t, *walk.worldToScreen);
  const bool visible = walk.alpha > 0.0f && !walk.ClippedAway();
  if (visible && !HidesGraphic(go)) {
    UiPainter painter(drawList_);
    go.ForEachComponent<Graphic>([&](Graphic* graphic) {
      if (!graphic->isActiveAndEnabled()) return;
      painter.Begin(localToScreen(), walk.alpha, walk.clipped ? walk.clip : Rect());
      graphic->Paint(painter);
    });
  }
  DrawRenderables(go, walk, visible);
  // Hidden subtrees are still walked: the renderables in them stay the UI's, unseen.
  const Walk childWalk = walk.ForChildren(go, localToScreen);
  for (std::size_t i = 0; i < t.children().size(); ++i) DrawSubtree(*t.children()[i], childWalk);
}

// Meshes, lines and particles under a canvas are part of the UI: drawn here, in its order, and
// never by cameras, even while a group or a mask hides them.
void UiSystem::DrawRenderables(const GameObject& go, const Walk& walk, bool visible) {
  go.ForEachComponent<Renderable>([&](Renderable* renderable) {
    if (!renderable->isActiveAndEnabled()) return;
    drawList_.Own(renderable->id());
    if (!visible) return;
    UiRenderables::Add(*renderable, *walk.worldToScreen, walk.alpha, walk.clipped ? walk.clip : Rect(), drawList_);
  });
}

std::vector<RaycastResult> UiSystem::Raycast(const Vector2& point) const {
  const RectTransform::RectMemo rects;
  std::vector<RaycastResult> hits;
  for (Canvas* canvas : Canvases()) {
    const Matrix4x4 worldToScreen = canvas->worldToScreenMatrix();
    Walk walk;
    walk.worldToScreen = &worldToScreen;
    walk.sortingOrder = canvas->sortingOrder();
    int depth = 0;
    RaycastSubtree(*canvas->transform(), walk, point, hits, depth);
  }
  // Later canvases and later elements draw on top; the topmost comes first.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  });
  return hits;
}

void UiSystem::RaycastSubtree(Transform& t, const Walk& parentWalk, const Vector2& point,
                              std::vector<RaycastResult>& hits, int& depth) const {
  GameObject& go = *t.gameObject();
  if (!go.activeInHierarchy()) return;
  const Walk walk = parentWalk.Entering(go);
  ScreenPlacement localToScreen(t, *walk.worldToScreen);
  const bool insideClip = !walk.clipped || walk.clip.Contains(point);
  go.ForEachComponent<Graphic>([&](Graphic* graphic) {
    if (!graphic->isActiveAndEnabled()) return;
    ++depth;
    if (!graphic->raycastTarget() || !walk.blocksRaycasts || !insideClip) return;
    Matrix4x4 screenToLocal;
    if (!localToScreen().TryInverse(screenToLocal)) return;  // scaled to nothing: cannot be hit
    const Vector3 local = screenToLocal.MultiplyPoint3x4(Vector3(point.x, point.y, 0.0f));
    if (!graphic->HitsLocalPoint(Vector2(local.x, local.y))) return;
    hits.push_back({&go, graphic, walk.sortingOrder, depth, point});
  });
  const Walk childWalk = walk.ForChildren(go, localToScreen);
  if (childWalk.ClippedAway()) return;
  for (std::size_t i = 0; i < t.children().size(); ++i) RaycastSubtree(*t.children()[i], childWalk, point, hits, depth);
}

}  // namespace engine
