#pragma once
// The frame loop of the game's scene benchmarks: a booted game stepped frame by frame, with the
// null renderer or with the GL renderer in a hidden window (under Xvfb when no display is set).

#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/Screen.h"
#include "engine/testing/Harness.h"
#include "tests/engine/render/XvfbDisplay.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace bench {

/// Brings the game to the moment measured; false when it never came.
using SceneStart = std::function<bool(engine::testing::Harness&)>;

/// Times one frame with the null renderer, reporting the meshes drawn and the target; between
/// two frames, untimed work (when given) keeps the scene as measured.
inline void NullRendererFrames(benchmark::State& state, const SceneStart& start, const char* moment, double targetMs,
                               const std::function<void()>& untimed = {}) {
  engine::testing::Harness harness;
  engine::NullRenderer renderer;
  engine::RenderSystem system(renderer);
  if (!start(harness)) {
    state.SkipWithError((std::string(moment) + " never came").c_str());
    return;
  }
  for (auto _ : state) {
    harness.Step();
    if (untimed) {
      state.PauseTiming();
      untimed();
      state.ResumeTiming();
    }
  }
  state.counters["meshes"] = renderer.lastFrame().meshes;
  state.counters["triangles"] = renderer.lastFrame().meshTriangles;
  state.counters["gathered"] = static_cast<double>(system.frame().meshes.size());
  state.counters["renderables"] = static_cast<double>(engine::Renderable::liveCount());
  state.counters["target_ms"] = targetMs;
}

/// Times one frame drawn by the GL renderer into a hidden window of width x height, against the
/// 16.7 ms of a 60 fps frame.
inline void GlFrames(benchmark::State& state, int width, int height, const SceneStart& start, const char* moment) {
  std::unique_ptr<engine::testing::XvfbDisplay> display;
  if (std::getenv("DISPLAY") == nullptr) display = std::make_unique<engine::testing::XvfbDisplay>();
  engine::testing::Harness harness;
  engine::WindowOptions options;
  options.hidden = true;
  options.vsync = false;
  options.width = width;
  options.height = height;
  std::unique_ptr<engine::Window> window = engine::Window::Open(options);
  std::unique_ptr<engine::GlRenderer> renderer = window ? engine::GlRenderer::Create(window.get()) : nullptr;
  if (!renderer) {
    state.SkipWithError("no display or no OpenGL 3.3 core context");
    return;
  }
  engine::Screen::SetSize(width, height);
  {
    engine::RenderSystem system(*renderer);
    if (!start(harness)) {
      state.SkipWithError((std::string(moment) + " never came").c_str());
      return;
    }
    for (auto _ : state) {
      harness.Step();
      renderer->Finish();
    }
  }
  state.counters["budget_ms"] = 16.7;
  renderer.reset();
  window.reset();
}

}  // namespace bench
