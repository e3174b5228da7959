#pragma once

#include "engine/render/RenderFrame.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class LineRenderer;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class Transform;

/// Draws the scene every frame: in the render phase of the running Application it gathers
/// the running lights, mesh renderers, lines and particle systems, makes one pass per enabled
/// camera in depth order (the drawables of its culling mask: opaque meshes, then transparent
/// meshes, lines and particles farthest first), adds the UI on top and hands the frame to its
/// renderer. Renderables that the UI owns (they live under a canvas: see UiDrawList::Own) are
/// drawn by the UI in its order and skipped by the cameras.
///
/// The UI reaches the renderer in one of two ways, both in screen pixels with the origin at
/// the lower left, straight (not premultiplied) alpha, clip rects as scissor, and alphaMask
/// commands sampling the texture's red channel as coverage:
///  - a UI source (preferred): AddUiSource(fill) once; fill(list) is called in every render,
///    after LateUpdate and the frame's destructions, to append the frame's UI to the list;
///  - SubmitUi(list) each frame before the render phase; the copy is drawn in that frame.
/// Textures a UI list points to must live until the next frame's list replaces it.
class RenderSystem {
 public:
  /// Hooks into the render phase of the running Application, drawing with renderer.
  explicit RenderSystem(Renderer& renderer);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// The render system of the running engine, or nullptr when none draws (headless runs).
  static RenderSystem* Current();

  /// Adds a function that appends the UI to each frame's list; returns a token for RemoveUiSource.
  static int AddUiSource(std::function<void(UiDrawList&)> fill);
  /// Removes a UI source.
  static void RemoveUiSource(int token);
  /// Hands this frame's UI to the running render system (does nothing without one).
  static void SubmitUi(const UiDrawList& list);

  /// Gathers and draws a frame now (the render phase does this every frame).
  void RenderNow();
  /// The frame last drawn.
  const RenderFrame& frame() const { return frame_; }
  /// The renderer drawing.
  Renderer& renderer() { return renderer_; }
  /// Draws the last frame again offscreen and writes it to a PNG file (see Renderer::Screenshot).
  bool Screenshot(const std::string& path);

 private:
  // What the world matrix and bounds of frame_.meshes[i] were made from, whether they were made
  // again this frame, and whether the patch of this frame touched the item at all (it moved, or
  // its look, mesh or layer changed).
  struct MeshPlacement {
    std::uint32_t worldVersion = 0;
    unsigned meshRevision = 0;
    bool changed = true;
    bool touched = true;
  };
  // Per camera pass: the view it culled with last frame and what it found for each mesh, so
  // that a still camera tests only the meshes that changed; and the meshes it drew, opaque ones
  // in drawing order and transparent ones in the order of frame_.meshes, so that while the
  // camera stays still only the touched meshes are taken out and put back in their place.
  enum class Seen : std::uint8_t { Unknown, Inside, Outside };
  struct PassCulling {
    ObjectId camera;
    Matrix4x4 viewProjection;
    std::vector<Seen> meshes;
    bool listed = false;
    int cullingMask = 0;
    bool orthographic = false;
    Vector3 position;
    Vector3 forward;
    std::vector<DrawRef> opaque;
    std::vector<DrawRef> transparent;
  };
  // A running mesh renderer as the last full gather found it, in the order of the running list:
  // the slot of its item in frame_.meshes (kNoSlot when it drew nothing: no mesh, or one without
  // triangles, which is then kept with its revision) and the revision of its look.
  static constexpr std::uint32_t kNoSlot = ~std::uint32_t{0};
  struct MeshRecord {
    const MeshRenderer* renderer = nullptr;
    std::uint32_t slot = kNoSlot;
    std::uint32_t revision = 0;
    const Mesh* emptyMesh = nullptr;
    unsigned emptyMeshRevision = 0;
  };
  // Per object registry slot: the frame at which the UI last claimed it, and for which object.
  struct UiOwnedMark {
    std::uint32_t stamp = 0;
    std::uint32_t generation = 0;
  };

  void Gather();
  void GatherLights();
  void GatherRenderables();
  void GatherAll();
  bool PatchMeshes();
  void MarkUiOwned();
  bool IsUiOwned(ObjectId id) const;
  bool GatherMesh(const MeshRenderer& renderer, std::size_t slot);
  static void PlaceMesh(MeshItem& item, MeshPlacement& known, const Matrix4x4& model, const Transform& placement,
                        const Mesh& mesh);
  void GatherLine(const LineRenderer& line);
  void GatherParticles(const ParticleSystem& system);
  void BuildPasses();
  const std::vector<Seen>& CullMeshes(std::size_t pass, const Camera& camera, const Matrix4x4& viewProjection);
  void ListMeshes(std::size_t pass, const Camera& camera, const CameraPass& view, bool orthographic);
  bool ListTouchedMeshes(PassCulling& culling, const Camera& camera, const CameraPass& view, bool orthographic);
  void MergeInto(std::vector<DrawRef>& list, const std::vector<DrawRef>& more,
                 bool (*before)(const DrawRef&, const DrawRef&));
  static float SortDepth(const CameraPass& pass, bool orthographic, const Vector3& center);
  void Touch(std::uint32_t slot);
  void BuildUi();

  Renderer& renderer_;
  RenderFrame frame_;
  UiDrawList submitted_;
  std::vector<MeshPlacement> meshPlacements_;
  // True when this frame's meshes are last frame's patched; touched_ lists, in slot order, the
  // slots the patch touched.
  bool patched_ = false;
  std::vector<std::uint32_t> touched_;
  std::vector<DrawRef> touchedOpaque_;
  std::vector<DrawRef> touchedTransparent_;
  std::vector<DrawRef> merged_;
  // What the last full gather saw: the running renderables' version, the UI's renderables, each
  // running mesh renderer, and the lines and particle systems, which are gathered every frame.
  bool gathered_ = false;
  std::uint32_t gatheredRunning_ = 0;
  std::vector<ObjectId> gatheredUiOwned_;
  std::vector<MeshRecord> meshRecords_;
  std::vector<const Renderable*> others_;
  std::vector<PassCulling> culling_;
  std::vector<UiOwnedMark> uiOwned_;
  std::uint32_t uiOwnedStamp_ = 0;
  int hook_ = 0;
};

}  // namespace engine
