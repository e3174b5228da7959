#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine::ui_test {

/// A harness with a 1080 x 1920 screen and one scaled canvas, and helpers to build elements.
class UiTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() { RegisterUiTypes(); }

  void SetUp() override {
    Screen::SetSize(1080, 1920);
    canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    scaler = canvasObject->AddComponent<CanvasScaler>();
    UiSystem::Current().UpdateLayout();
  }
  void TearDown() override { Screen::SetSize(1080, 1920); }

  /// A rect under parent (the canvas by default), centred on its anchor point.
  RectTransform* MakeRect(const std::string& name, const Vector2& position, const Vector2& size,
                          Transform* parent = nullptr) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent != nullptr ? parent : canvasObject->transform());
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
  }
  /// A plain-colour image; positions are from the canvas centre, which is the screen centre.
  Image* MakeImage(const std::string& name, const Vector2& position, const Vector2& size, Transform* parent = nullptr) {
    return MakeRect(name, position, size, parent)->gameObject()->AddComponent<Image>();
  }
  /// Builds and returns this frame's draw list.
  const UiDrawList& Draw() {
    UiSystem::Current().Rebuild();
    return UiSystem::Current().drawList();
  }

  /// The screen centre, in pixels.
  static Vector2 Centre() { return Vector2(Screen::width() * 0.5f, Screen::height() * 0.5f); }

  engine::testing::Harness h;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  CanvasScaler* scaler = nullptr;
};

/// The area covered by every triangle of a draw list.
inline float TriangleArea(const UiDrawList& list) {
  float area = 0.0f;
  for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
    const Vector2 a = list.vertices[list.indices[i]].position;
    const Vector2 b = list.vertices[list.indices[i + 1]].position;
    const Vector2 c = list.vertices[list.indices[i + 2]].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

/// The bounding box of every vertex of a draw list.
inline Rect VertexBounds(const UiDrawList& list) {
  if (list.vertices.empty()) return Rect();
  Vector2 lo = list.vertices.front().position;
  Vector2 hi = lo;
  for (const UiVertex& v : list.vertices) {
    lo = Vector2::Min(lo, v.position);
    hi = Vector2::Max(hi, v.position);
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace engine::ui_test
