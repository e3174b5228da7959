#pragma once

#include "engine/core/ObjectId.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Renderable.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Mesh;
class Texture2D;

/// A mesh to draw: the shared mesh, its placement and its look.
struct MeshItem {
  std::shared_ptr<const Mesh> mesh;
  Matrix4x4 model;
  Color color;
  std::shared_ptr<Texture2D> texture;
  bool lit = true;
  bool transparent = false;
  int layer = 0;
  Vector3 center;   ///< World centre of its bounds, for sorting.
  Vector3 extents;  ///< World half-size of its bounds, for leaving it out where no camera sees it.
  ObjectId source;
};

/// A line to draw: its world points are points[first, first + count) of the frame.
struct LineItem {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor;
  Color endColor;
  Vector2 textureScale = Vector2::one();
  Vector2 textureOffset = Vector2::zero();
  std::shared_ptr<Texture2D> texture;
  int layer = 0;
  Vector3 center;
  ObjectId source;
};

/// One particle in world space, ready to be drawn as a camera-facing quad.
struct ParticleSprite {
  Vector3 position;
  float size = 1.0f;
  float rotation = 0.0f;  ///< Degrees about the view axis.
  Color color;
};

/// A particle system to draw: its sprites are sprites[first, first + count) of the frame.
struct ParticleItem {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  std::shared_ptr<Texture2D> texture;  ///< nullptr: the renderer's soft round dot.
  bool additive = false;
  int layer = 0;
  Vector3 center;
  ObjectId source;
};

/// A drawable of the frame seen by one camera: its kind and index in the frame's list.
struct DrawRef {
  RenderableKind kind = RenderableKind::Mesh;
  std::uint32_t index = 0;
  float sortDepth = 0.0f;  ///< How far from the camera (opaque ones draw nearest first, transparent ones farthest first).
};

/// What one camera draws: its view, its clear, and its drawables in drawing order.
struct CameraPass {
  ObjectId camera;
  float depth = 0.0f;
  Matrix4x4 view;
  Matrix4x4 projection;
  Vector3 position;
  Vector3 right;
  Vector3 up;
  Vector3 forward;
  Rect pixelRect;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color background;
  std::vector<DrawRef> opaque;       ///< Opaque meshes in view, nearest first, so that hidden pixels fail the depth test early.
  std::vector<DrawRef> transparent;  ///< Transparent meshes in view, lines and particles, farthest first.
};

/// A point light's placement and reach.
struct PointLightData {
  Vector3 position;
  float range = 10.0f;
  Color color;  ///< Colour times intensity.
};

/// The light shared by every camera of the frame.
struct FrameLighting {
  bool hasSun = false;
  Vector3 toSun = Vector3::up();  ///< Unit vector from surfaces towards the directional light.
  Color sunColor = Color::black();  ///< Colour times intensity.
  Color ambient;
  std::vector<PointLightData> points;  ///< At most kMaxPointLights.
  static constexpr std::size_t kMaxPointLights = 4;
};

/// Everything a renderer needs for one frame, gathered from the scene by the RenderSystem: the
/// drawables, the cameras that see them in depth order, the light, and the UI on top. It owns
/// its data (meshes and textures by shared pointer), so a renderer may draw it again later
/// (screenshots), except the UI's textures, which the UI keeps alive.
struct RenderFrame {
  int width = 1;   ///< The screen in pixels.
  int height = 1;
  FrameLighting lighting;
  std::vector<MeshItem> meshes;
  std::vector<LineItem> lines;
  std::vector<Vector3> linePoints;
  std::vector<ParticleItem> particles;
  std::vector<ParticleSprite> sprites;
  std::vector<CameraPass> passes;  ///< Lowest camera depth first.
  UiDrawList ui;                   ///< Drawn over every camera, in screen pixels, with the canvases' meshes.
};

}  // namespace engine
