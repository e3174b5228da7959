#pragma once

#include "engine/core/ObjectId.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Mesh;
class Texture2D;

/// A vertex of the UI: a screen position in pixels (origin lower left), a texture coordinate
/// and a colour already multiplied by every group alpha above it.
struct UiVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

/// A scene mesh drawn as part of the UI: its model matrix places it in screen pixels (x, y up)
/// and depth (z, away from the viewer). It is lit by the frame's directional and ambient light
/// and tested for depth only against the other meshes of its depth layer.
struct UiMesh {
  std::shared_ptr<const Mesh> mesh;
  Matrix4x4 model;
  Color color;  ///< Already multiplied by every group alpha above it.
  std::shared_ptr<Texture2D> texture;
  bool lit = true;
  bool transparent = false;  ///< Blended without writing depth.
  bool clearsDepth = false;  ///< The first mesh of its depth layer: whatever was drawn before cannot hide it.
  ObjectId source;           ///< The renderer component drawn.
};

/// A run of triangles drawn with one texture (nullptr: plain white) inside a clip rectangle,
/// or one of the list's meshes.
struct UiDrawCommand {
  const Texture2D* texture = nullptr;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  Rect clip;               ///< In screen pixels; empty means no clipping.
  bool alphaMask = false;  ///< The texture's red channel is coverage (glyphs), not colour.
  std::int32_t mesh = -1;  ///< When not negative, the command draws meshes[mesh] instead of triangles.
};

/// What the UI draws in a frame, in draw order: the canvas fills it, the renderer consumes it.
class UiDrawList {
 public:
  /// Appends a quad (corners in order lower left, upper left, upper right, lower right). A wholly
  /// transparent one (a touch area, a faded-out panel) would change no pixel and is left out.
  void AddQuad(const Texture2D* texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color& color,
               const Rect& clip = {}, bool alphaMask = false) {
    if (color.a <= 0.0f) return;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
    Command(texture, clip, alphaMask).indexCount += 6;
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  }
  /// Appends triangles of its own vertices (indices relative to the first one); left out when
  /// every vertex is wholly transparent.
  void AddTriangles(const Texture2D* texture, const std::vector<UiVertex>& verts, const std::vector<std::uint32_t>& idx,
                    const Rect& clip = {}, bool alphaMask = false) {
    if (std::none_of(verts.begin(), verts.end(), [](const UiVertex& v) { return v.color.a > 0.0f; })) return;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), verts.begin(), verts.end());
    Command(texture, clip, alphaMask).indexCount += static_cast<std::uint32_t>(idx.size());
    for (std::uint32_t i : idx) indices.push_back(base + i);
  }
  /// Appends a mesh, drawn over what came before it and under what comes after it. The first
  /// mesh of the list and the first after StartDepthLayer clear the depth for their layer.
  void AddMesh(UiMesh mesh, const Rect& clip = {}) {
    if (!mesh.mesh) return;
    mesh.clearsDepth = freshDepthLayer_;
    freshDepthLayer_ = false;
    commands.push_back({nullptr, static_cast<std::uint32_t>(indices.size()), 0, clip, false,
                        static_cast<std::int32_t>(meshes.size())});
    meshes.push_back(std::move(mesh));
  }
  /// Starts a new depth layer (one per canvas): its meshes hide one another, never the layers before.
  void StartDepthLayer() { freshDepthLayer_ = true; }
  /// Marks a scene renderable as the UI's (it lives under a canvas), so that cameras skip it,
  /// whether or not the UI shows it this frame.
  void Own(ObjectId renderable) { ownedRenderables.push_back(renderable); }
  /// Appends another list after this one's draws.
  void Append(const UiDrawList& other) {
    if (vertices.empty() && commands.empty() && meshes.empty() && ownedRenderables.empty()) {
      CopyDraws(other);
      return;
    }
    const auto vertexBase = static_cast<std::uint32_t>(vertices.size());
    const auto indexBase = static_cast<std::uint32_t>(indices.size());
    const auto meshBase = static_cast<std::int32_t>(meshes.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (std::uint32_t i : other.indices) indices.push_back(vertexBase + i);
    for (UiDrawCommand command : other.commands) {
      command.firstIndex += indexBase;
      if (command.mesh >= 0) command.mesh += meshBase;
      commands.push_back(command);
    }
    meshes.insert(meshes.end(), other.meshes.begin(), other.meshes.end());
    ownedRenderables.insert(ownedRenderables.end(), other.ownedRenderables.begin(), other.ownedRenderables.end());
  }
  /// Empties the list for the next frame.
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    meshes.clear();
    ownedRenderables.clear();
    freshDepthLayer_ = true;
  }

  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiDrawCommand> commands;
  std::vector<UiMesh> meshes;
  std::vector<ObjectId> ownedRenderables;  ///< Renderables under a canvas: the UI draws them, cameras do not.

 private:
  // An empty list takes the other's draws as they stand: no index moves.
  void CopyDraws(const UiDrawList& other) {
    vertices = other.vertices;
    indices = other.indices;
    commands = other.commands;
    meshes = other.meshes;
    ownedRenderables = other.ownedRenderables;
  }
  // Consecutive draws with the same texture and clip share one command.
  UiDrawCommand& Command(const Texture2D* texture, const Rect& clip, bool alphaMask) {
    const bool joins = !commands.empty() && commands.back().mesh < 0 && commands.back().texture == texture &&
                       commands.back().clip == clip && commands.back().alphaMask == alphaMask;
    if (!joins) commands.push_back({texture, static_cast<std::uint32_t>(indices.size()), 0, clip, alphaMask, -1});
    return commands.back();
  }

  bool freshDepthLayer_ = true;
};

}  // namespace engine
