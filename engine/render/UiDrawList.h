#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace engine {

class Texture2D;

/// A vertex of the UI: a screen position in pixels (origin lower left), a texture coordinate
/// and a colour already multiplied by every group alpha above it.
struct UiVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

/// A run of triangles drawn with one texture (nullptr: plain white) inside a clip rectangle.
struct UiDrawCommand {
  const Texture2D* texture = nullptr;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  Rect clip;              ///< In screen pixels; empty means no clipping.
  bool alphaMask = false;  ///< The texture's red channel is coverage (glyphs), not colour.
};

/// What the UI draws in a frame, in draw order: the canvas fills it, the renderer consumes it.
class UiDrawList {
 public:
  /// Appends a quad (corners in order lower left, upper left, upper right, lower right).
  void AddQuad(const Texture2D* texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color& color,
               const Rect& clip = {}, bool alphaMask = false) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
    Command(texture, clip, alphaMask).indexCount += 6;
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  }
  /// Appends triangles of its own vertices (indices relative to the first one).
  void AddTriangles(const Texture2D* texture, const std::vector<UiVertex>& verts, const std::vector<std::uint32_t>& idx,
                    const Rect& clip = {}, bool alphaMask = false) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), verts.begin(), verts.end());
    Command(texture, clip, alphaMask).indexCount += static_cast<std::uint32_t>(idx.size());
    for (std::uint32_t i : idx) indices.push_back(base + i);
  }
  /// Empties the list for the next frame.
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }

  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiDrawCommand> commands;

 private:
  // Consecutive draws with the same texture and clip share one command.
  UiDrawCommand& Command(const Texture2D* texture, const Rect& clip, bool alphaMask) {
    if (commands.empty() || commands.back().texture != texture || !(commands.back().clip == clip) ||
        commands.back().alphaMask != alphaMask) {
      commands.push_back({texture, static_cast<std::uint32_t>(indices.size()), 0, clip, alphaMask});
    }
    return commands.back();
  }
};

}  // namespace engine
