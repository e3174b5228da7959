// Particle systems under a canvas are drawn as part of the UI, in its order.
#include "UiTestSupport.h"

#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ParticleSystem.h"

namespace engine::ui_test {
namespace {

class UiParticlesTest : public UiTest {};

TEST_F(UiParticlesTest, ParticlesUnderACanvasBecomeUiQuadsAndCamerasSkipThem) {
  NullRenderer renderer;
  RenderSystem system(renderer);
  // The camera has to be there for the last check to mean something: with no camera, a particle
  // count of zero would not show that one had skipped them.
  GameObject::Create("Camera")->AddComponent<Camera>();
  RectTransform* holder = MakeRect("Coins", {0, 0}, {100, 100});
  auto* coins = holder->gameObject()->AddComponent<ParticleSystem>();
  coins->SetRateOverTime(0);
  coins->SetStartLifetime(5.0f);
  coins->SetStartSpeed(0.0f);
  // With the steady rate at zero the burst is the only source, and the 5 s lifetime outlasts the
  // three frames stepped below, so exactly 12 particles are alive.
  coins->SetBursts({{0.0f, 12, 1, 0.01f}});
  coins->Play();
  h.StepFrames(3);
  ASSERT_EQ(coins->particleCount(), 12);
  const UiDrawList& list = UiSystem::Current().drawList();
  EXPECT_GE(list.vertices.size(), 12u * 4u) << "one quad per particle";
  EXPECT_EQ(renderer.lastFrame().particles, 0) << "the cameras leave them to the UI";
}

}  // namespace
}  // namespace engine::ui_test
