/*
 * Presses, releases and clicks on-screen buttons through the harness and checks the feedback
 * recorded for them: vibrations in the bridge's taps, sounds through SoundKeys(). ButtonEffect is
 * shown to split the two, vibrating on the press and sounding on the click, each under its own
 * flag. ButtonInherit gives both on the press and ignores its flags.
 */
#include "WidgetScene.h"

#include "game/interface/ButtonEffect.h"
#include "game/interface/ButtonInherit.h"

#include "engine/ui/Button.h"

namespace game {
namespace {

using Taps = std::vector<TapticImpactType>;
using Keys = std::vector<std::string>;

class ButtonFeedbackTest : public testing::WidgetTest {};

TEST_F(ButtonFeedbackTest, ButtonEffectVibratesOnPressAndSoundsOnClickAsItsFlagsSay) {
  struct Case {
    const char* name;
    bool vibrate;
    bool sound;
    bool releaseOnButton;
    Taps taps;
    Keys keys;
  };
  const std::vector<Case> cases = {
      {"both on, clicked", true, true, true, {TapticImpactType::Medium}, {"click"}},
      {"no vibration: the click still sounds", false, true, true, {}, {"click"}},
      {"no sound: the press still vibrates", true, false, true, {TapticImpactType::Medium}, {}},
      {"released off the button: vibration, no click", true, true, false, {TapticImpactType::Medium}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* object = MakeElement("btn", {100, 100}, {200, 100});
    object->AddComponent<engine::Button>();
    auto* effect = object->AddComponent<ButtonEffect>();
    effect->NeedVibrateEffect = c.vibrate;
    effect->NeedSoundEffect = c.sound;
    // Both recorders outlive a case, so they are emptied before the next button is used.
    bridge->taps.clear();
    scene.keys.clear();
    harness.Step();

    harness.PointerDown(150, 150);
    harness.Step();
    EXPECT_EQ(bridge->taps, c.taps) << "vibration belongs to the press";
    EXPECT_TRUE(scene.keys.empty()) << "no sound before the click";
    if (!c.releaseOnButton) {
      // (900, 1500) lies outside the 200 by 100 button, so the release there makes no click and
      // with it no sound.
      harness.PointerMove(900, 1500);
      harness.Step();
    }
    harness.PointerUp();
    harness.Step();
    EXPECT_EQ(bridge->taps, c.taps);
    EXPECT_EQ(SoundKeys(), c.keys);
    // Removed at once, since the next case puts its button in the same place and would otherwise
    // share it with this one.
    engine::Object::DestroyImmediate(object);
  }
}

TEST_F(ButtonFeedbackTest, ButtonEffectPlaysItsOwnSoundName) {
  engine::GameObject* object = MakeElement("btn", {100, 100}, {200, 100});
  object->AddComponent<ButtonEffect>()->SoundName = "Correct";
  harness.Step();
  harness.Tap(150, 150);
  harness.StepFrames(3);
  EXPECT_EQ(SoundKeys(), Keys{"Correct"});
}

TEST_F(ButtonFeedbackTest, ButtonInheritVibratesHeavilyAndSoundsOnEveryPressWhateverItsFlags) {
  engine::GameObject* object = MakeElement("btn", {100, 100}, {200, 100});
  auto* button = object->AddComponent<ButtonInherit>();
  // Both flags are off, so the vibration and the sound below can only come from the press ignoring
  // them.
  button->NeedVibrateEffect = false;
  button->NeedSoundEffect = false;
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  harness.Step();

  harness.PointerDown(150, 150);
  harness.Step();
  EXPECT_EQ(bridge->taps, Taps{TapticImpactType::Heavy});
  EXPECT_EQ(SoundKeys(), Keys{"click"}) << "the press itself sounds";
  EXPECT_EQ(button->currentState(), engine::Selectable::State::Pressed) << "the button's own press handling ran";
  harness.PointerUp();
  harness.Step();
  EXPECT_EQ(clicks, 1) << "still a button";
  EXPECT_EQ(SoundKeys(), Keys{"click"}) << "the release adds nothing";
}

}  // namespace
}  // namespace game
