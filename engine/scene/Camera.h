#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/scene/LayerMask.h"

#include <cstdint>
#include <vector>

namespace engine {

/// What a camera clears its part of the screen to before it draws.
enum class CameraClearFlags {
  Skybox,      ///< The sky (the renderer's sky gradient), and depth.
  SolidColor,  ///< The background colour, and depth.
  DepthOnly,   ///< Depth only: the picture of cameras drawn before it stays.
  Nothing,     ///< Nothing at all.
};

/// A view of the scene drawn into a rectangle of the screen. The camera sits at its transform's
/// position and looks along the transform's +z with +y up; view space is left-handed (+x right,
/// +y up, +z forward). Viewport points run 0..1 over the camera's rect, screen points are pixels
/// with the origin at the lower left, and the z of both is the depth along the view.
class Camera : public Component {
 public:
  /// The first enabled camera, by depth, whose object is tagged "MainCamera"; nullptr if none.
  static Camera* main();
  /// Every enabled camera of active objects, lowest depth first (drawn first).
  static std::vector<Camera*> allCameras();

  /// True for an orthographic projection, false for perspective.
  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  /// The vertical field of view in degrees (perspective).
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  /// Half the view's height in world units (orthographic).
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  /// The near clipping plane's depth.
  float nearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float depth) { nearClipPlane_ = depth; }
  /// The far clipping plane's depth.
  float farClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float depth) { farClipPlane_ = depth; }
  /// The layers this camera draws (bit i for layer i).
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  /// True when the culling mask includes layer.
  bool DrawsLayer(int layer) const { return LayerMask::Contains(cullingMask_, layer); }
  /// Draw order: cameras of lower depth draw first.
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  /// The part of the screen drawn into, in viewport units (0..1; the whole screen by default).
  const Rect& rect() const { return rect_; }
  void SetRect(const Rect& rect) { rect_ = rect; }
  /// What is cleared before drawing.
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  /// The colour cleared to with SolidColor.
  const Color& backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }

  /// The rect in screen pixels (limited to the screen).
  Rect pixelRect() const;
  /// Width over height of the pixel rect.
  float aspect() const;
  /// Everything the projection is made from; while it compares equal, projectionMatrix() holds.
  struct ProjectionInputs {
    bool orthographic = false;
    float fieldOfView = 0.0f;
    float orthographicSize = 0.0f;
    float nearClipPlane = 0.0f;
    float farClipPlane = 0.0f;
    float aspect = 0.0f;
    friend bool operator==(const ProjectionInputs&, const ProjectionInputs&) = default;
  };
  ProjectionInputs projectionInputs() const;

  /// View space to OpenGL clip space.
  Matrix4x4 projectionMatrix() const;
  /// World space to view space (the camera's placement inverted, scale ignored).
  Matrix4x4 worldToCameraMatrix() const;
  /// View space to world space.
  Matrix4x4 cameraToWorldMatrix() const;

  /// A world point as a viewport point (z: depth along the view, negative behind the camera).
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  /// A world point as a screen point in pixels (z: depth along the view).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  /// The world point at a viewport point and a depth z along the view.
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  /// The world point at a screen point in pixels and a depth z along the view.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  /// A screen point as a viewport point (z kept).
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  /// A viewport point as a screen point (z kept).
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  /// The ray from the near plane through a viewport point (z ignored).
  Ray ViewportPointToRay(const Vector3& viewport) const;
  /// The ray from the near plane through a screen point in pixels (z ignored).
  Ray ScreenPointToRay(const Vector3& screen) const;

  void OnEnable() override;
  void OnDisable() override;

  /// The serialised fields.
  static void DeclareFields(Fields& f) {
    f.AddEnum("clearFlags", &Camera::clearFlags_,
              {{"Skybox", CameraClearFlags::Skybox},
               {"SolidColor", CameraClearFlags::SolidColor},
               {"DepthOnly", CameraClearFlags::DepthOnly},
               {"Nothing", CameraClearFlags::Nothing}});
    f.Add("backgroundColor", &Camera::backgroundColor_);
    f.Add("orthographic", &Camera::orthographic_);
    f.Add("fieldOfView", &Camera::fieldOfView_);
    f.Add("orthographicSize", &Camera::orthographicSize_);
    f.Add("nearClipPlane", &Camera::nearClipPlane_);
    f.Add("farClipPlane", &Camera::farClipPlane_);
    f.Add("cullingMask", &Camera::cullingMask_);
    f.Add("depth", &Camera::depth_);
    f.Add("rect", &Camera::rect_);
  }

 private:
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
  bool orthographic_ = false;
  float fieldOfView_ = 60.0f;
  float orthographicSize_ = 5.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  int cullingMask_ = LayerMask::kEverything;
  float depth_ = 0.0f;
  Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};

  // The last view and projection made, with what they were made from: labels that follow the
  // scene project through the main camera many times a frame. Fields may be written directly
  // (content, animation), so the projection is checked against the values themselves.
  Matrix4x4 MakeProjection(const ProjectionInputs& inputs) const;
  mutable ProjectionInputs projectionInputs_;
  mutable Matrix4x4 projection_;
  mutable bool projectionKnown_ = false;
  mutable Matrix4x4 view_;
  mutable std::uint32_t viewVersion_ = 0;
  mutable bool viewKnown_ = false;
};

}  // namespace engine
