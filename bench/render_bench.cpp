// One frame of a busy scene: 300 meshes and a system of 500 particles seen by one camera.
// With the null renderer this is the cost of gathering, culling and sorting (aim: under
// 0.3 ms); with the GL renderer at 1080 x 1920 (when a display can be had) the median frame
// is compared with the 16.7 ms of a 60 fps frame.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Screen.h"
#include "tests/engine/render/XvfbDisplay.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace engine;

// BuildBusyScene picks from this list with i % 5, so the length of the list and that modulus must
// change together.
constexpr PrimitiveType kShapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                     PrimitiveType::RoundedBox, PrimitiveType::Torus};

void BuildBusyScene() {
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->transform()->SetPosition({0, 8, -30});
  cameraObject->transform()->LookAt(Vector3::zero());
  cameraObject->AddComponent<Camera>();
  GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({50, -30, 0});
  for (int i = 0; i < 300; ++i) {
    GameObject* go = GameObject::Create("Mesh");
    // Twenty columns by fifteen rows, with i / 20 divided as integers before the cast. Mesh 299
    // lands in column 19 and row 14, at x = 9, y = 7, z = 5.
    go->transform()->SetPosition({static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20) - 7.0f,
                                  static_cast<float>(i % 7)});
    go->transform()->SetLocalScale(Vector3::one() * 0.6f);
    auto* mesh = go->AddComponent<MeshRenderer>();
    mesh->SetPrimitive(kShapes[i % 5]);
    mesh->SetColor(Color::HSVToRGB(static_cast<float>(i) / 300.0f, 0.5f, 0.9f));
    // Makes 30 of the 300 transparent. Multiples of ten are also multiples of five, so all of
    // these are boxes.
    mesh->SetTransparent(i % 10 == 0);
  }
  auto* particles = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
  // With no steady emission and a lifetime of a million seconds, the single burst below is the
  // whole population, and it neither grows nor dies out while frames are timed.
  particles->SetRateOverTime(0);
  particles->SetStartLifetime(1e6f);
  particles->SetStartSpeed(0.5f);
  particles->SetStartSize(0.3f);
  particles->SetShape(ParticleShape::Sphere);
  particles->SetShapeRadius(8.0f);
  particles->SetMaxParticles(500);
  particles->Emit(500);
}

void BM_NullRendererFrame(benchmark::State& state) {
  Application app;
  NullRenderer renderer;
  RenderSystem system(renderer);
  BuildBusyScene();
  // An untimed frame first, so that work done once on a new scene stays out of the measurements.
  app.Frame(1.0 / 60);
  for (auto _ : state) app.Frame(1.0 / 60);
  state.counters["meshes"] = renderer.lastFrame().meshes;
  state.counters["particles"] = renderer.lastFrame().particles;
  state.counters["target_ms"] = 0.3;
}
BENCHMARK(BM_NullRendererFrame)->Unit(benchmark::kMillisecond);

void BM_GlRendererFrame1080x1920(benchmark::State& state) {
  std::unique_ptr<testing::XvfbDisplay> display;
  // A virtual display is started only when the environment names none. It is declared before the
  // window and the renderer, so it is destroyed after them, on the early returns too.
  if (std::getenv("DISPLAY") == nullptr) display = std::make_unique<testing::XvfbDisplay>();
  Application app;
  WindowOptions options;
  options.hidden = true;
  options.vsync = false;
  options.width = 1080;
  options.height = 1920;
  std::unique_ptr<Window> window = Window::Open(options);
  if (!window) {
    state.SkipWithError("no display or no OpenGL 3.3 core context");
    return;
  }
  std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(window.get());
  if (!renderer) {
    state.SkipWithError("the GL renderer could not start");
    return;
  }
  Screen::SetSize(1080, 1920);
  {
    // The inner block ends the render system before the renderer it refers to is released below.
    RenderSystem system(*renderer);
    BuildBusyScene();
    app.Frame(1.0 / 60);
    for (auto _ : state) {
      app.Frame(1.0 / 60);
      // Inside the timed loop, so the time spent waiting here counts towards the frame.
      renderer->Finish();
    }
  }
  state.counters["budget_ms"] = 16.7;
  // The renderer was created from the window, so it must go while the window still exists.
  renderer.reset();
  window.reset();
}
BENCHMARK(BM_GlRendererFrame1080x1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace
