// The floor of a frame: the game's window and renderer, cleared and covered by one textured
// full-screen quad, with nothing else to draw. The frame benchmark (bench/frame-bench) runs it
// beside the game and reports the game's frames as a ratio to this one's, measured in the same
// run, so that the machine's load and the software rasteriser's own cost divide out.
//
//   curio-floor [--window WxH] [--frames N] [--timed-frames K]
#include "app/FrameTimer.h"
#include "engine/core/Application.h"
#include "engine/math/Color.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Texture2D.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// A soft checker, so that the quad samples a real texture and not a single colour.
std::shared_ptr<engine::Texture2D> Checker() {
  constexpr int kSize = 256;
  auto texture = std::make_shared<engine::Texture2D>(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const bool light = ((x / 32) + (y / 32)) % 2 == 0;
      texture->SetPixel(x, y, light ? engine::Color(0.85f, 0.80f, 0.70f, 1) : engine::Color(0.55f, 0.45f, 0.40f, 1));
    }
  }
  texture->Apply();
  return texture;
}

bool ParseArguments(int argc, char** argv, engine::WindowOptions& window, long& frames, long& timed) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--window") == 0 && hasValue &&
        std::sscanf(argv[i + 1], "%dx%d", &window.width, &window.height) == 2 && window.width > 0 &&
        window.height > 0) {
      ++i;
    } else if (std::strcmp(argv[i], "--frames") == 0 && hasValue && std::sscanf(argv[i + 1], "%ld", &frames) == 1 &&
               frames >= 0) {
      ++i;
    } else if (std::strcmp(argv[i], "--timed-frames") == 0 && hasValue && std::sscanf(argv[i + 1], "%ld", &timed) == 1 &&
               timed >= 0) {
      ++i;
    } else {
      std::fprintf(stderr, "usage: curio-floor [--window WxH] [--frames N] [--timed-frames K]\n");
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  engine::WindowOptions options;
  options.vsync = false;
  long frames = 600;
  long timed = 0;
  if (!ParseArguments(argc, argv, options, frames, timed)) return 2;
  engine::Application app;
  std::unique_ptr<engine::Window> window = engine::Window::Open(options);
  std::unique_ptr<engine::GlRenderer> renderer = window ? engine::GlRenderer::Create(window.get()) : nullptr;
  if (!renderer) return 1;
  const std::shared_ptr<engine::Texture2D> texture = Checker();
  {
    engine::RenderSystem system(*renderer);
    const int source = engine::RenderSystem::AddUiSource([&texture](engine::UiDrawList& list) {
      const auto w = static_cast<float>(engine::Screen::width());
      const auto h = static_cast<float>(engine::Screen::height());
      const engine::Vector2 corners[4] = {{0, 0}, {0, h}, {w, h}, {w, 0}};
      const engine::Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      list.AddQuad(texture.get(), corners, uvs, engine::Color::white());
    });
    app::FrameTimer timer;
    for (long i = 0; i < frames && !app.quitRequested(); ++i) {
      if (i == frames - timed) timer.Start();
      app.Frame(1.0 / 60.0);
    }
    renderer->Finish();
    if (timed > 0 && timed <= frames) timer.Report(timed);
    engine::RenderSystem::RemoveUiSource(source);
  }
  renderer.reset();
  window.reset();
  return 0;
}
