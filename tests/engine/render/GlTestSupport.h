#pragma once

// Shared by the tests that draw with GL on a private X server. Include it in one file of a test
// program only: it defines the program's leak-report suppressions.
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/testing/Harness.h"
#include "tests/engine/render/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <cstddef>
#include <memory>

// The system's GL stack (Mesa, glvnd, X11, D-Bus) keeps some allocations for the life of the
// process; they are not the engine's and are not reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libGLX\nleak:libGL\n"
         "leak:libX11\nleak:libxcb\nleak:libdbus-1\nleak:libSDL2\nleak:libglapi\nleak:libdrm\n";
}

namespace engine::testing {

// Keeps every library loaded now (the GL driver SDL just opened) until the process ends, so
// that the leak report can name them instead of showing unloaded code.
inline void PinLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}

/// A window with the GL renderer on a private X server, skipped with a message where neither
/// can be had.
struct GlTest : ::testing::Test {
  void SetUp() override {
    if (!display.running()) GTEST_SKIP() << "no X server (Xvfb) could be started here";
    window = Window::Open({});
    if (!window) GTEST_SKIP() << "no OpenGL 3.3 core context could be had on the private X server";
    PinLoadedLibraries();
    renderer = GlRenderer::Create(window.get());
    ASSERT_NE(renderer, nullptr);
    system = std::make_unique<RenderSystem>(*renderer);
  }
  void TearDown() override {
    system.reset();
    renderer.reset();
    window.reset();
  }

  XvfbDisplay display;
  Harness h;
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
  std::unique_ptr<RenderSystem> system;
};

}  // namespace engine::testing
