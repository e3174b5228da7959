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

void RenderSystem::GatherRenderables() {
  frame_.meshes.clear();
  frame_.lines.clear();
  frame_.linePoints.clear();
  frame_.particles.clear();
  frame_.sprites.clear();
  uiOwned_.clear();
  uiOwned_.insert(frame_.ui.ownedRenderables.begin(), frame_.ui.ownedRenderables.end());
  Renderable::ForEach([&](Renderable* r) {
    if (!uiOwned_.empty() && uiOwned_.contains(r->id())) return;
    const int layer = r->gameObject()->layer();
    switch (r->kind()) {
      case RenderableKind::Mesh: {
        const auto* renderer = static_cast<const MeshRenderer*>(r);
        std::shared_ptr<const Mesh> mesh = renderer->mesh();
        if (!mesh || mesh->indices().empty()) return;
        const Matrix4x4& model = r->transform()->localToWorldMatrix();
        const Bounds& bounds = mesh->bounds();
        frame_.meshes.push_back({std::move(mesh), model, renderer->color(), renderer->texture(), renderer->lit(),
                                 renderer->transparent(), layer, model.MultiplyPoint3x4(bounds.center),
                                 Frustum::WorldExtents(model, bounds.extents), r->id()});
        return;
      }
      case RenderableKind::Line: {
        const auto* line = static_cast<const LineRenderer*>(r);
        if (line->positionCount() < 2) return;
        LineItem item;
        item.first = static_cast<std::uint32_t>(frame_.linePoints.size());
        item.count = static_cast<std::uint32_t>(line->positionCount());
        Vector3 sum;
        const Matrix4x4& toWorld = r->transform()->localToWorldMatrix();
        for (const Vector3& p : line->positions()) {
          const Vector3 world = line->useWorldSpace() ? p : toWorld.MultiplyPoint3x4(p);
          frame_.linePoints.push_back(world);
          sum += world;
        }
        item.startWidth = line->startWidth();
        item.endWidth = line->endWidth();
        item.startColor = line->startColor();
        item.endColor = line->endColor();
        item.textureScale = line->textureScale();
        item.textureOffset = line->textureOffset();
        item.texture = line->texture();
        item.layer = layer;
        item.center = sum / static_cast<float>(item.count);
        item.source = r->id();
        frame_.lines.push_back(std::move(item));
        return;
      }
      case RenderableKind::Particles: {
        const auto* system = static_cast<const ParticleSystem*>(r);
        if (system->particleCount() == 0) return;
        ParticleItem item;
        item.first = static_cast<std::uint32_t>(frame_.sprites.size());
        item.count = static_cast<std::uint32_t>(system->particleCount());
        const Matrix4x4 toWorld = system->simulationToWorld();
        Vector3 sum;
        for (const Particle& p : system->particles()) {
          const Vector3 world = toWorld.MultiplyPoint3x4(p.position);
          frame_.sprites.push_back({world, p.size, p.rotation, p.color});
          sum += world;
        }
        item.texture = system->texture();
        item.additive = system->additive();
        item.layer = layer;
        item.center = sum / static_cast<float>(item.count);
        item.source = r->id();
        frame_.particles.push_back(std::move(item));
        return;
      }
    }
  });
}

void RenderSystem::BuildPasses() {
  const std::vector<Camera*> cameras = Camera::allCameras();
  frame_.passes.resize(cameras.size());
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
    pass.opaque.clear();
    pass.transparent.clear();

    const bool orthographic = camera.orthographic();
    auto distance = [&](const Vector3& center) {
      const Vector3 offset = center - pass.position;
      return orthographic ? Vector3::Dot(offset, pass.forward) : offset.sqrMagnitude();
    };
    auto index = [](std::size_t i) { return static_cast<std::uint32_t>(i); };
    const Frustum frustum(pass.projection * pass.view);
    for (std::size_t i = 0; i < frame_.meshes.size(); ++i) {
      const MeshItem& item = frame_.meshes[i];
      if (!camera.DrawsLayer(item.layer) || !frustum.MayContain(item.center, item.extents)) continue;
      std::vector<DrawRef>& list = item.transparent ? pass.transparent : pass.opaque;
      list.push_back({RenderableKind::Mesh, index(i), distance(item.center)});
    }
    std::stable_sort(pass.opaque.begin(), pass.opaque.end(),
                     [](const DrawRef& a, const DrawRef& b) { return a.sortDepth < b.sortDepth; });
    for (std::size_t i = 0; i < frame_.lines.size(); ++i) {
      if (camera.DrawsLayer(frame_.lines[i].layer))
        pass.transparent.push_back({RenderableKind::Line, index(i), distance(frame_.lines[i].center)});
    }
    for (std::size_t i = 0; i < frame_.particles.size(); ++i) {
      if (camera.DrawsLayer(frame_.particles[i].layer))
        pass.transparent.push_back({RenderableKind::Particles, index(i), distance(frame_.particles[i].center)});
    }
    std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                     [](const DrawRef& a, const DrawRef& b) { return a.sortDepth > b.sortDepth; });
  }
}

void RenderSystem::BuildUi() {
  std::swap(frame_.ui, submitted_);
  submitted_.Clear();
  // A source may add or remove sources; only the ones present now run.
  const std::vector<UiSource> sources = UiSources();
  for (const UiSource& source : sources) source.fill(frame_.ui);
}

}  // namespace engine
