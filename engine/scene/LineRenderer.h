#pragma once

#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Renderable.h"

#include <memory>
#include <vector>

namespace engine {

class Texture2D;

/// Draws a ribbon through a list of points, turned to face the camera: its width and colour
/// go from the start values at the first point to the end values at the last. The texture runs
/// along the line once (u from 0 to 1), moved by the texture scale and offset, which tweens
/// drive to make the line flow. Points are in world space, or in the object's own space.
class LineRenderer : public Renderable {
 public:
  LineRenderer();
  ~LineRenderer() override;
  static void DeclareFields(Fields& f);
  RenderableKind kind() const override { return RenderableKind::Line; }

  /// Number of points.
  int positionCount() const { return static_cast<int>(positions_.size()); }
  /// Sets the number of points (new ones at the origin).
  void SetPositionCount(int count);
  /// The point at index (in the line's space), or the origin outside the list.
  Vector3 GetPosition(int index) const;
  /// Sets the point at index; ignored outside the list.
  void SetPosition(int index, const Vector3& position);
  /// Replaces every point.
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  /// The points, in the line's space.
  const std::vector<Vector3>& positions() const { return positions_; }
  /// The points in world space.
  std::vector<Vector3> WorldPositions() const;

  /// True when the points are world positions, false when they are in the object's space.
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  /// Sets both widths.
  void SetWidth(float start, float end) {
    startWidth_ = start;
    endWidth_ = end;
  }
  const Color& startColor() const { return startColor_; }
  const Color& endColor() const { return endColor_; }
  /// Sets both colours.
  void SetColors(const Color& start, const Color& end) {
    startColor_ = start;
    endColor_ = end;
  }
  /// The texture drawn along the line, or nullptr (plain colour); it repeats along the line as
  /// the scale and offset move, whatever its own wrap mode.
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture2D> texture);
  /// How many times the texture repeats along and across the line.
  const Vector2& textureScale() const { return textureScale_; }
  void SetTextureScale(const Vector2& scale) { textureScale_ = scale; }
  /// How far the texture is moved along and across the line.
  const Vector2& textureOffset() const { return textureOffset_; }
  void SetTextureOffset(const Vector2& offset) { textureOffset_ = offset; }

 private:
  std::vector<Vector3> positions_;
  bool useWorldSpace_ = true;
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
  std::shared_ptr<Texture2D> texture_;
  Vector2 textureScale_ = Vector2::one();
  Vector2 textureOffset_ = Vector2::zero();
};

}  // namespace engine
