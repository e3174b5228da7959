/*
 * Measures what one 60 fps frame costs with many running tweens and with many animators. Each
 * benchmark builds its scene in an Application, runs one frame untimed so that first-frame work
 * stays out of the figures, then times further frames. Tweens and clips loop without end, so the
 * load lasts however many iterations are run.
 */
#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// One frame with 1,000 running tweens (the target is below 0.1 ms per frame).
void BM_ThousandTweensPerFrame(benchmark::State& state) {
  engine::Application app;
  // Sized once and never resized, because each tween's getter and setter hold a reference to its
  // element.
  std::vector<float> values(1000, 0.0f);
  for (float& v : values) {
    engine::Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
  }
  app.Frame(1.0 / 60.0);
  for (auto _ : state) {
    app.Frame(1.0 / 60.0);
    benchmark::DoNotOptimize(values.data());
  }
}
BENCHMARK(BM_ThousandTweensPerFrame)->Unit(benchmark::kMicrosecond);

std::shared_ptr<engine::AnimatorController> MakeController() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->SetName("Bob");
  clip->SetLength(1.0f);
  clip->SetLoop(true);
  // The arm's height goes 0, 1, 0 within the second, so the loop closes without a jump.
  clip->AddCurve("Arm", "Transform", "localPosition.y", engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}}));
  clip->AddCurve("", "Transform", "localEulerAngles.y", engine::AnimationCurve({{0, 0}, {1, 90}}));
  clip->AddEvent({0.5f, "Beat", ""});
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->SetName("Bench");
  engine::AnimatorLayer layer;
  layer.name = "Base Layer";
  layer.states.push_back({"Bob", clip, 1.0f, {}, {}});
  controller->layers().push_back(std::move(layer));
  return controller;
}

// One frame with 200 animators each moving two properties (the target is below 0.2 ms).
void BM_TwoHundredAnimatorsPerFrame(benchmark::State& state) {
  engine::RegisterAnimTypes();
  engine::Application app;
  const auto controller = MakeController();
  for (int i = 0; i < 200; ++i) {
    // The child must be called "Arm", the path the clip's first curve names. The extra component
    // listens for "Beat", so the event has a receiver on every figure.
    engine::GameObject* go = engine::GameObject::Create("Figure");
    engine::GameObject::Create("Arm", go->transform());
    go->AddComponent<engine::Animator>()->SetController(controller);
    go->AddComponent<engine::Component>()->OnMessage("Beat", [](const std::string&) {});
  }
  app.Frame(1.0 / 60.0);
  for (auto _ : state) app.Frame(1.0 / 60.0);
}
BENCHMARK(BM_TwoHundredAnimatorsPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
