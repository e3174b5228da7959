#include "engine/scene/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/scene/LiveComponents.h"
#include "engine/scene/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

LiveComponents<Camera>& Cameras() {
  static LiveComponents<Camera> cameras;
  return cameras;
}

// Degenerate settings (a zero-depth view, a flat field of view) would make the projection
// singular and every conversion infinite; they are nudged to the nearest usable value.
constexpr float kMinDepthRange = 1e-3f;
constexpr float kMinNear = 1e-4f;

}  // namespace

// The first of allCameras() tagged "MainCamera", found without making that list: HUD elements
// ask for it every frame.
Camera* Camera::main() {
  Camera* found = nullptr;
  Cameras().ForEach([&](Camera* camera) {
    if (!camera->isActiveAndEnabled() || camera->IsDestroying() || !camera->gameObject()->CompareTag("MainCamera")) return;
    if (found == nullptr || camera->depth_ < found->depth_) found = camera;
  });
  return found;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras;
  Cameras().ForEach([&](Camera* camera) {
    if (camera->isActiveAndEnabled() && !camera->IsDestroying()) cameras.push_back(camera);
  });
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
  return cameras;
}

void Camera::OnEnable() { Cameras().Add(this); }

void Camera::OnDisable() { Cameras().Remove(this); }

Rect Camera::pixelRect() const {
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  const float x0 = Mathf::Clamp01(rect_.xMin());
  const float y0 = Mathf::Clamp01(rect_.yMin());
  const float x1 = Mathf::Clamp01(rect_.xMax());
  const float y1 = Mathf::Clamp01(rect_.yMax());
  return Rect::MinMaxRect(x0 * width, y0 * height, std::max(x0, x1) * width, std::max(y0, y1) * height);
}

float Camera::aspect() const {
  const Rect pixels = pixelRect();
  return pixels.height > 0.0f && pixels.width > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Camera::ProjectionInputs Camera::projectionInputs() const {
  return {orthographic_, fieldOfView_, orthographicSize_, nearClipPlane_, farClipPlane_, aspect()};
}

Matrix4x4 Camera::projectionMatrix() const {
  const ProjectionInputs inputs = projectionInputs();
  if (!projectionKnown_ || !(inputs == projectionInputs_)) {
    projection_ = MakeProjection(inputs);
    projectionInputs_ = inputs;
    projectionKnown_ = true;
  }
  return projection_;
}

Matrix4x4 Camera::MakeProjection(const ProjectionInputs& inputs) const {
  const float ratio = inputs.aspect;
  if (inputs.orthographic) {
    const float halfHeight = std::max(std::abs(inputs.orthographicSize), kMinDepthRange);
    const float farPlane = std::max(inputs.farClipPlane, inputs.nearClipPlane + kMinDepthRange);
    return Matrix4x4::OrthoLH(-halfHeight * ratio, halfHeight * ratio, -halfHeight, halfHeight, inputs.nearClipPlane,
                              farPlane);
  }
  const float nearPlane = std::max(inputs.nearClipPlane, kMinNear);
  const float farPlane = std::max(inputs.farClipPlane, nearPlane + kMinDepthRange);
  return Matrix4x4::PerspectiveLH(Mathf::Clamp(inputs.fieldOfView, 0.01f, 179.0f), ratio, nearPlane, farPlane);
}

// The view holds while the transform's world version does (read after bringing it up to date).
Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& placement = *transform();
  placement.localToWorldMatrix();
  if (!viewKnown_ || viewVersion_ != placement.worldVersion()) {
    const Matrix4x4 rotation = Matrix4x4::Rotate(placement.rotation()).Transpose();
    view_ = rotation;
    view_.SetColumn(3, Vector4(rotation.MultiplyVector(-placement.position()), 1.0f));
    viewVersion_ = placement.worldVersion();
    viewKnown_ = true;
  }
  return view_;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  const Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
  return {(clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  // Rebuild the clip-space point the projection gives for this depth, then undo the projection,
  // so the conversion is the exact inverse of WorldToViewportPoint for either kind of camera.
  const Matrix4x4 projection = projectionMatrix();
  const float depth = viewport.z;
  const float w = projection(3, 2) * depth + projection(3, 3);
  const float clipZ = projection(2, 2) * depth + projection(2, 3);
  const Vector4 clip((viewport.x * 2.0f - 1.0f) * w, (viewport.y * 2.0f - 1.0f) * w, clipZ, w);
  const Vector4 view = projection.Inverse() * clip;
  return cameraToWorldMatrix().MultiplyPoint3x4(Vector3(view.x / view.w, view.y / view.w, depth));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  const Rect pixels = pixelRect();
  const float width = pixels.width > 0.0f ? pixels.width : 1.0f;
  const float height = pixels.height > 0.0f ? pixels.height : 1.0f;
  return {(screen.x - pixels.x) / width, (screen.y - pixels.y) / height, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  const Rect pixels = pixelRect();
  return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  // Two points of the same viewport position one unit of depth apart lie on the line of sight:
  // through the eye for perspective, parallel to the view for orthographic.
  const float nearPlane = orthographic_ ? nearClipPlane_ : std::max(nearClipPlane_, kMinNear);
  const Vector3 from = ViewportToWorldPoint({viewport.x, viewport.y, nearPlane});
  const Vector3 to = ViewportToWorldPoint({viewport.x, viewport.y, nearPlane + 1.0f});
  return Ray(from, to - from);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
