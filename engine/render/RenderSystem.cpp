#include "engine/render/RenderSystem.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Frustum.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Light.h"
#include "engine/scene/LineRenderer.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderSettings.h"
#include "engine/scene/Screen.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace engine {
namespace {

RenderSystem* current = nullptr;

struct UiSource {
  int token;
  std::function<void(UiDrawList&)> fill;
};

std::vector<UiSource>& UiSources() {
  static std::vector<UiSource> sources;
  return sources;
}

int nextUiToken = 1;

}  // namespace

RenderSystem::RenderSystem(Renderer& renderer) : renderer_(renderer) {
  hook_ = Application::Current().AddHook(FramePhase::Render, [this] { RenderNow(); });
  current = this;
}

RenderSystem::~RenderSystem() {
  if (Application::Running()) Application::Current().RemoveHook(hook_);
  renderer_.ReleaseFrame();
  if (current == this) current = nullptr;
}

RenderSystem* RenderSystem::Current() { return current; }

int RenderSystem::AddUiSource(std::function<void(UiDrawList&)> fill) {
  UiSources().push_back({nextUiToken, std::move(fill)});
  return nextUiToken++;
}

void RenderSystem::RemoveUiSource(int token) {
  std::erase_if(UiSources(), [token](const UiSource& s) { return s.token == token; });
}

void RenderSystem::SubmitUi(const UiDrawList& list) {
  if (current == nullptr) return;
  current->submitted_ = list;
}

void RenderSystem::RenderNow() {
  Gather();
  renderer_.Render(frame_);
}

bool RenderSystem::Screenshot(const std::string& path) { return renderer_.Screenshot(path); }

void RenderSystem::Gather() {
  frame_.width = Screen::width();
  frame_.height = Screen::height();
  GatherLights();
  // The UI first: it tells which renderables live under a canvas, and cameras leave those to it.
  BuildUi();
  GatherRenderables();
  BuildPasses();
}

void RenderSystem::GatherLights() {
  FrameLighting& lighting = frame_.lighting;
  lighting.hasSun = false;
  lighting.sunColor = Color::black();
  lighting.ambient = RenderSettings::ambientLight();
  lighting.points.clear();
  Light::ForEach([&](Light* light) {
    const Color color = light->color() * light->intensity();
    if (light->type() == LightType::Directional) {
      if (lighting.hasSun) return;
      lighting.hasSun = true;
      lighting.toSun = (-light->transform()->forward()).normalized();
      lighting.sunColor = Color(color.r, color.g, color.b, 1.0f);
    } else if (lighting.points.size() < FrameLighting::kMaxPointLights) {
      lighting.points.push_back({light->transform()->position(), light->range(), color});
    }
  });
}

// While the same renderables run and the UI claims the same ones, the meshes of the last frame
// are patched where something changed; otherwise the scene is gathered afresh.
void RenderSystem::GatherRenderables() {
  const bool sameRenderables = gathered_ && gatheredRunning_ == Renderable::runningVersion() &&
                               gatheredUiOwned_ == frame_.ui.ownedRenderables;
  patched_ = sameRenderables && PatchMeshes();
  if (!patched_) GatherAll();
  frame_.lines.clear();
  frame_.linePoints.clear();
  frame_.particles.clear();
  frame_.sprites.clear();
  for (const Renderable* r : others_) {
    if (r->kind() == RenderableKind::Line) {
      GatherLine(static_cast<const LineRenderer&>(*r));
    } else {
      GatherParticles(static_cast<const ParticleSystem&>(*r));
    }
  }
}

void RenderSystem::GatherAll() {
  MarkUiOwned();
  meshRecords_.clear();
  others_.clear();
  std::size_t meshCount = 0;
  Renderable::ForEach([&](Renderable* r) {
    if (IsUiOwned(r->id())) return;
    if (r->kind() != RenderableKind::Mesh) {
      others_.push_back(r);
      return;
    }
    const auto& renderer = static_cast<const MeshRenderer&>(*r);
    MeshRecord& record = meshRecords_.emplace_back();
    record.renderer = &renderer;
    record.revision = renderer.revision();
    if (GatherMesh(renderer, meshCount)) {
      record.slot = static_cast<std::uint32_t>(meshCount++);
    } else {
      record.emptyMesh = renderer.mesh().get();
      record.emptyMeshRevision = record.emptyMesh != nullptr ? record.emptyMesh->revision() : 0;
    }
  });
  frame_.meshes.resize(meshCount);
  meshPlacements_.resize(meshCount);
  gathered_ = true;
  gatheredRunning_ = Renderable::runningVersion();
  gatheredUiOwned_ = frame_.ui.ownedRenderables;
}

// Makes again the items whose look, mesh or layer changed since the last frame, places again
// those that only moved, and tells the others unchanged. False when a mesh renderer starts or
// stops drawing: the list of meshes itself changes, and the scene must be gathered afresh. The
// culling kept per camera is then forgotten, since the patch may already have marked some
// meshes up to date.
bool RenderSystem::PatchMeshes() {
  touched_.clear();
  for (MeshRecord& record : meshRecords_) {
    const MeshRenderer& renderer = *record.renderer;
    const bool sameLook = renderer.revision() == record.revision;
    if (record.slot == kNoSlot) {
      // With the same look it still holds the same mesh, so that mesh may be asked.
      if (sameLook && (record.emptyMesh == nullptr || record.emptyMesh->revision() == record.emptyMeshRevision)) continue;
    } else {
      const GameObject& object = *renderer.gameObject();
      MeshItem& item = frame_.meshes[record.slot];
      MeshPlacement& known = meshPlacements_[record.slot];
      if (sameLook && item.mesh->revision() == known.meshRevision && object.layer() == item.layer) {
        const Transform& placement = *object.transform();
        if (placement.worldVersion() == known.worldVersion) {
          known.changed = false;
          known.touched = false;
          continue;
        }
        PlaceMesh(item, known, placement.localToWorldMatrix(), placement, *item.mesh);
        Touch(record.slot);
        continue;
      }
      record.revision = renderer.revision();
      if (GatherMesh(renderer, record.slot)) {
        Touch(record.slot);
        continue;
      }
    }
    for (PassCulling& culling : culling_) culling.camera = ObjectId();
    return false;
  }
  return true;
}

void RenderSystem::Touch(std::uint32_t slot) {
  meshPlacements_[slot].touched = true;
  touched_.push_back(slot);
}

// The renderables the UI draws are marked by their slot in the object registry, stamped with
// the frame, so that telling them apart costs one look-up in a flat list.
void RenderSystem::MarkUiOwned() {
  ++uiOwnedStamp_;
  for (const ObjectId id : frame_.ui.ownedRenderables) {
    if (id.index >= uiOwned_.size()) uiOwned_.resize(id.index + 1);
    uiOwned_[id.index] = {uiOwnedStamp_, id.generation};
  }
}

bool RenderSystem::IsUiOwned(ObjectId id) const {
  if (id.index >= uiOwned_.size()) return false;
  const UiOwnedMark& mark = uiOwned_[id.index];
  return mark.stamp == uiOwnedStamp_ && mark.generation == id.generation;
}

// The mesh list is kept from frame to frame: a renderer found in the slot it had last frame
// keeps its world matrix and bounds unless its transform or its mesh changed since.
bool RenderSystem::GatherMesh(const MeshRenderer& renderer, std::size_t slot) {
  const std::shared_ptr<const Mesh>& mesh = renderer.mesh();
  if (!mesh || mesh->indices().empty()) return false;
  const Transform& placement = *renderer.gameObject()->transform();
  const Matrix4x4& model = placement.localToWorldMatrix();
  if (slot == frame_.meshes.size()) {
    frame_.meshes.emplace_back();
    meshPlacements_.emplace_back();
  }
  MeshItem& item = frame_.meshes[slot];
  MeshPlacement& known = meshPlacements_[slot];
  known.changed = item.source != renderer.id() || item.mesh != mesh || known.worldVersion != placement.worldVersion() ||
                  known.meshRevision != mesh->revision();
  if (known.changed) {
    PlaceMesh(item, known, model, placement, *mesh);
    item.source = renderer.id();
  }
  if (item.mesh != mesh) item.mesh = mesh;
  if (item.texture != renderer.texture()) item.texture = renderer.texture();
  item.color = renderer.color();
  item.lit = renderer.lit();
  item.transparent = renderer.transparent();
  item.layer = renderer.gameObject()->layer();
  return true;
}

void RenderSystem::PlaceMesh(MeshItem& item, MeshPlacement& known, const Matrix4x4& model, const Transform& placement,
                             const Mesh& mesh) {
  const Bounds& bounds = mesh.bounds();
  item.model = model;
  item.center = model.MultiplyPoint3x4(bounds.center);
  item.extents = Frustum::WorldExtents(model, bounds.extents);
  known.worldVersion = placement.worldVersion();
  known.meshRevision = mesh.revision();
  known.changed = true;
}

void RenderSystem::GatherLine(const LineRenderer& line) {
  if (line.positionCount() < 2) return;
  LineItem item;
  item.first = static_cast<std::uint32_t>(frame_.linePoints.size());
  item.count = static_cast<std::uint32_t>(line.positionCount());
  Vector3 sum;
  const Matrix4x4& toWorld = line.transform()->localToWorldMatrix();
  for (const Vector3& p : line.positions()) {
    const Vector3 world = line.useWorldSpace() ? p : toWorld.MultiplyPoint3x4(p);
    frame_.linePoints.push_back(world);
    sum += world;
  }
  item.startWidth = line.startWidth();
  item.endWidth = line.endWidth();
  item.startColor = line.startColor();
  item.endColor = line.endColor();
  item.textureScale = line.textureScale();
  item.textureOffset = line.textureOffset();
  item.texture = line.texture();
  item.layer = line.gameObject()->layer();
  item.center = sum / static_cast<float>(item.count);
  item.source = line.id();
  frame_.lines.push_back(std::move(item));
}

void RenderSystem::GatherParticles(const ParticleSystem& system) {
  if (system.particleCount() == 0) return;
  ParticleItem item;
  item.first = static_cast<std::uint32_t>(frame_.sprites.size());
  item.count = static_cast<std::uint32_t>(system.particleCount());
  const Matrix4x4 toWorld = system.simulationToWorld();
  Vector3 sum;
  for (const Particle& p : system.particles()) {
    const Vector3 world = toWorld.MultiplyPoint3x4(p.position);
    frame_.sprites.push_back({world, p.size, p.rotation, p.color});
    sum += world;
  }
  item.texture = system.texture();
  item.additive = system.additive();
  item.layer = system.gameObject()->layer();
  item.center = sum / static_cast<float>(item.count);
  item.source = system.id();
  frame_.particles.push_back(std::move(item));
}

void RenderSystem::BuildPasses() {
  const std::vector<Camera*> cameras = Camera::allCameras();
  frame_.passes.resize(cameras.size());
  culling_.resize(cameras.size());
  for (std::size_t c = 0; c < cameras.size(); ++c) {
    const Camera& camera = *cameras[c];
    CameraPass& pass = frame_.passes[c];
    const Transform& placement = *camera.transform();
    pass.camera = camera.id();
    pass.depth = camera.depth();
    pass.view = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix();
    pass.position = placement.position();
    pass.right = placement.right();
    pass.up = placement.up();
    pass.forward = placement.forward();
    pass.pixelRect = camera.pixelRect();
    pass.clearFlags = camera.clearFlags();
    pass.background = camera.backgroundColor();

    const bool orthographic = camera.orthographic();
    PassCulling& culling = culling_[c];
    if (!ListTouchedMeshes(culling, camera, pass, orthographic)) ListMeshes(c, camera, pass, orthographic);
    pass.opaque = culling.opaque;
    pass.transparent = culling.transparent;
    auto index = [](std::size_t i) { return static_cast<std::uint32_t>(i); };
    for (std::size_t i = 0; i < frame_.lines.size(); ++i) {
      if (camera.DrawsLayer(frame_.lines[i].layer))
        pass.transparent.push_back({RenderableKind::Line, index(i), SortDepth(pass, orthographic, frame_.lines[i].center)});
    }
    for (std::size_t i = 0; i < frame_.particles.size(); ++i) {
      if (camera.DrawsLayer(frame_.particles[i].layer))
        pass.transparent.push_back({RenderableKind::Particles, index(i), SortDepth(pass, orthographic, frame_.particles[i].center)});
    }
    std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                     [](const DrawRef& a, const DrawRef& b) { return a.sortDepth > b.sortDepth; });
  }
}

float RenderSystem::SortDepth(const CameraPass& pass, bool orthographic, const Vector3& center) {
  const Vector3 offset = center - pass.position;
  return orthographic ? Vector3::Dot(offset, pass.forward) : offset.sqrMagnitude();
}

namespace {

bool NearerFirst(const DrawRef& a, const DrawRef& b) { return a.sortDepth < b.sortDepth; }
// The order a stable sort nearest first leaves meshes listed in their slots' order in.
bool NearerThenEarlier(const DrawRef& a, const DrawRef& b) {
  return a.sortDepth < b.sortDepth || (a.sortDepth == b.sortDepth && a.index < b.index);
}
bool Earlier(const DrawRef& a, const DrawRef& b) { return a.index < b.index; }
bool Unordered(const DrawRef& d) { return std::isnan(d.sortDepth); }

}  // namespace

// Culls every mesh for the camera and lists those it draws.
void RenderSystem::ListMeshes(std::size_t pass, const Camera& camera, const CameraPass& view, bool orthographic) {
  const std::vector<Seen>& seen = CullMeshes(pass, camera, view.projection * view.view);
  PassCulling& culling = culling_[pass];
  culling.opaque.clear();
  culling.transparent.clear();
  for (std::size_t i = 0; i < frame_.meshes.size(); ++i) {
    if (seen[i] != Seen::Inside) continue;
    const MeshItem& item = frame_.meshes[i];
    (item.transparent ? culling.transparent : culling.opaque)
        .push_back({RenderableKind::Mesh, static_cast<std::uint32_t>(i), SortDepth(view, orthographic, item.center)});
  }
  std::stable_sort(culling.opaque.begin(), culling.opaque.end(), NearerFirst);
  // A depth that is not a number has no place in the order, so such a list is made afresh.
  culling.listed = std::none_of(culling.opaque.begin(), culling.opaque.end(), Unordered);
  culling.cullingMask = camera.cullingMask();
  culling.orthographic = orthographic;
  culling.position = view.position;
  culling.forward = view.forward;
}

// While the meshes are last frame's patched and the camera is still (the same view, projection,
// place and culling mask), only the meshes the patch touched are culled again and put back into
// the lists in their place. False when the lists must be made afresh.
bool RenderSystem::ListTouchedMeshes(PassCulling& culling, const Camera& camera, const CameraPass& view,
                                     bool orthographic) {
  if (!patched_ || !culling.listed || culling.camera != camera.id() || culling.cullingMask != camera.cullingMask() ||
      culling.orthographic != orthographic || culling.position != view.position ||
      culling.forward != view.forward || culling.viewProjection != view.projection * view.view) {
    return false;
  }
  if (touched_.empty()) return true;
  const auto touched = [&](const DrawRef& d) { return meshPlacements_[d.index].touched; };
  std::erase_if(culling.opaque, touched);
  std::erase_if(culling.transparent, touched);
  touchedOpaque_.clear();
  touchedTransparent_.clear();
  const Frustum frustum(culling.viewProjection);
  for (const std::uint32_t slot : touched_) {
    const MeshItem& item = frame_.meshes[slot];
    Seen& seen = culling.meshes[slot];
    if (!camera.DrawsLayer(item.layer)) {
      seen = Seen::Unknown;
      continue;
    }
    seen = frustum.MayContain(item.center, item.extents) ? Seen::Inside : Seen::Outside;
    if (seen == Seen::Inside) {
      (item.transparent ? touchedTransparent_ : touchedOpaque_)
          .push_back({RenderableKind::Mesh, slot, SortDepth(view, orthographic, item.center)});
    }
  }
  if (std::any_of(touchedOpaque_.begin(), touchedOpaque_.end(), Unordered)) return false;
  std::stable_sort(touchedOpaque_.begin(), touchedOpaque_.end(), NearerFirst);
  MergeInto(culling.opaque, touchedOpaque_, NearerThenEarlier);
  MergeInto(culling.transparent, touchedTransparent_, Earlier);
  return true;
}

void RenderSystem::MergeInto(std::vector<DrawRef>& list, const std::vector<DrawRef>& more,
                             bool (*before)(const DrawRef&, const DrawRef&)) {
  if (more.empty()) return;
  merged_.clear();
  std::merge(list.begin(), list.end(), more.begin(), more.end(), std::back_inserter(merged_), before);
  list.swap(merged_);
}

// A mesh's answer from last frame holds while neither it nor the camera's view changed; one on
// a layer the camera does not draw is left unknown, to be tested once it is drawn again.
const std::vector<RenderSystem::Seen>& RenderSystem::CullMeshes(std::size_t pass, const Camera& camera,
                                                                const Matrix4x4& viewProjection) {
  PassCulling& culling = culling_[pass];
  const bool sameView = culling.camera == camera.id() && culling.viewProjection == viewProjection;
  culling.camera = camera.id();
  culling.viewProjection = viewProjection;
  culling.meshes.resize(frame_.meshes.size(), Seen::Unknown);
  const Frustum frustum(viewProjection);
  for (std::size_t i = 0; i < frame_.meshes.size(); ++i) {
    const MeshItem& item = frame_.meshes[i];
    Seen& seen = culling.meshes[i];
    if (!camera.DrawsLayer(item.layer)) {
      seen = Seen::Unknown;
    } else if (!sameView || seen == Seen::Unknown || meshPlacements_[i].changed) {
      seen = frustum.MayContain(item.center, item.extents) ? Seen::Inside : Seen::Outside;
    }
  }
  return culling.meshes;
}

void RenderSystem::BuildUi() {
  std::swap(frame_.ui, submitted_);
  submitted_.Clear();
  // A source may add or remove sources; only the ones present now run.
  const std::vector<UiSource> sources = UiSources();
  for (const UiSource& source : sources) source.fill(frame_.ui);
}

}  // namespace engine
