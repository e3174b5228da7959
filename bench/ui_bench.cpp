// Building the UI's draw list: layout, images and text of a screenful of elements.
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;

// 200 elements: 100 labelled buttons (an image with a text child) in a grid.
void BuildScreen() {
  GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  for (int i = 0; i < 100; ++i) {
    GameObject* button = GameObject::CreateWith<RectTransform>("Button" + std::to_string(i), canvas->transform());
    // This cast is unchecked. It holds because CreateWith was given RectTransform as the transform
    // type, as it was for the label below.
    auto* rt = static_cast<RectTransform*>(button->transform());
    // Five columns and twenty rows: button 0 sits at (-400, -900) and button 99 at (400, 810).
    // Steps of 200 by 90 around a size of 180 by 80 leave gaps of 20 and 10.
    rt->SetAnchoredPosition(Vector2(static_cast<float>((i % 5) * 200 - 400), static_cast<float>((i / 5) * 90 - 900)));
    rt->SetSizeDelta(Vector2(180, 80));
    button->AddComponent<Image>()->SetColor(Color(0.2f, 0.4f, 0.8f, 1.0f));
    GameObject* label = GameObject::CreateWith<RectTransform>("Label", button->transform());
    auto* labelRect = static_cast<RectTransform*>(label->transform());
    // Anchors on opposite corners of the parent with no extra size stretch the label over the
    // whole button.
    labelRect->SetAnchorMin(Vector2::zero());
    labelRect->SetAnchorMax(Vector2::one());
    labelRect->SetSizeDelta(Vector2::zero());
    Text* text = label->AddComponent<Text>();
    text->SetFontSize(28);
    text->SetAlignment(TextAnchor::MiddleCenter);
    // Even labels are Latin text with a number, such as "Gold 2468" for button 2, and odd ones mix
    // Chinese characters with digits, so both kinds of glyph are laid out.
    text->SetText(i % 2 == 0 ? "Gold " + std::to_string(i * 1234) : "\u5b9d\u7bb1 " + std::to_string(i));
  }
}

void BM_BuildDrawList(benchmark::State& state) {
  engine::testing::Harness harness;
  RegisterUiTypes();
  BuildScreen();
  UiSystem& ui = UiSystem::Current();
  ui.Rebuild();  // rasterises the glyphs once
  for (auto _ : state) {
    ui.Rebuild();
    benchmark::DoNotOptimize(ui.drawList().vertices.data());
  }
  state.counters["vertices"] = static_cast<double>(ui.drawList().vertices.size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// The same with every text changing each frame (a counting gold label on every button).
void BM_BuildDrawListChangingText(benchmark::State& state) {
  engine::testing::Harness harness;
  RegisterUiTypes();
  BuildScreen();
  UiSystem& ui = UiSystem::Current();
  // Collected once before the loop, so the search is not timed. The pointers stay usable because
  // the loop creates and destroys no objects.
  std::vector<Text*> texts = GameObject::Find("Canvas")->GetComponentsInChildren<Text>();
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // All labels get the same string within a frame: 7919 in frame 1, 15838 in frame 2. Making and
    // setting the strings is part of the timed work.
    for (Text* text : texts) text->SetText(std::to_string(frame * 7919 % 100000));
    ui.Rebuild();
    benchmark::DoNotOptimize(ui.drawList().vertices.data());
  }
}
BENCHMARK(BM_BuildDrawListChangingText)->Unit(benchmark::kMicrosecond);

}  // namespace
