#include "WidgetScene.h"

#include "game/interface/UIHUD.h"

#include "engine/scene/Camera.h"

namespace game {
namespace {

class UIHUDTest : public testing::WidgetTest {
 protected:
  UIHUDTest() {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    target = engine::GameObject::Create("head");
    hud = AddWidget<UIHUD>(MakeElement("Bubble", {0, 0}, {100, 60}, false));
    label = MakeElement("Label", {0, 0}, {100, 60}, true, hud->transform());
  }

  engine::Vector2 Anchored() const { return hud->Rect_HUDUI->anchoredPosition(); }

  engine::Camera* camera = nullptr;
  engine::GameObject* target = nullptr;
  UIHUD* hud = nullptr;
  engine::GameObject* label = nullptr;
};

TEST_F(UIHUDTest, TheElementGlidesToItsTargetsPlaceOnTheCanvas) {
  harness.Step();
  ASSERT_TRUE(hud->sCanvas) << "found the UI root \"Canvas\"";
  target->transform()->SetPosition({0, 0, 10});
  hud->Tager = target->transform();
  const engine::Vector3 viewport = camera->WorldToViewportPoint({0, 0, 10});
  const engine::Vector2 goal(viewport.x * 1080, viewport.y * 1920);

  harness.Step(0.02);  // one physics step: 20 x 0.02 = 0.4 of the way
  EXPECT_NEAR(hud->ObjPos.x, goal.x, 0.01f);
  EXPECT_NEAR(hud->ObjPos.y, goal.y, 0.01f);
  EXPECT_NEAR(Anchored().x, goal.x * 0.4f, 0.5f);
  EXPECT_NEAR(Anchored().y, goal.y * 0.4f, 0.5f);

  harness.StepFor(1);
  EXPECT_NEAR(Anchored().x, goal.x, 0.5f);
  EXPECT_NEAR(Anchored().y, goal.y, 0.5f);

  target->transform()->SetPosition({2, 1, 10});
  const engine::Vector3 moved = camera->WorldToViewportPoint({2, 1, 10});
  harness.StepFor(1);
  EXPECT_GT(moved.x, viewport.x);
  EXPECT_NEAR(Anchored().x, moved.x * 1080, 0.5f) << "it keeps following";
  EXPECT_NEAR(Anchored().y, moved.y * 1920, 0.5f);
}

TEST_F(UIHUDTest, PlacedAtItsTargetTheElementStartsThereAndStays) {
  harness.Step();
  target->transform()->SetPosition({1, 2, 10});
  hud->Tager = target->transform();
  hud->PlaceAtTager();
  const engine::Vector3 viewport = camera->WorldToViewportPoint({1, 2, 10});
  EXPECT_NEAR(Anchored().x, viewport.x * 1080, 0.01f);
  EXPECT_NEAR(Anchored().y, viewport.y * 1920, 0.01f);
  harness.StepFor(0.5);
  EXPECT_NEAR(Anchored().x, viewport.x * 1080, 0.01f);
  EXPECT_NEAR(Anchored().y, viewport.y * 1920, 0.01f);

  target->SetActive(false);
  hud->Rect_HUDUI->SetAnchoredPosition({5, 5});
  hud->PlaceAtTager();
  EXPECT_EQ(Anchored(), engine::Vector2(5, 5)) << "an inactive target has no place";
}

TEST_F(UIHUDTest, AnInactiveTargetHidesTheChildrenWhichStayHiddenWhenItReturns) {
  target->transform()->SetPosition({0, 0, 10});
  hud->Tager = target->transform();
  harness.StepFor(0.5);
  ASSERT_TRUE(label->activeSelf());

  target->SetActive(false);
  const engine::Vector2 before = Anchored();
  harness.Step(0.02);
  EXPECT_FALSE(label->activeSelf()) << "hidden on the next physics step";

  target->transform()->SetPosition({3, 0, 10});
  target->SetActive(true);
  harness.StepFor(1);
  EXPECT_GT(Anchored().x, before.x + 1) << "following resumes";
  EXPECT_FALSE(label->activeSelf()) << "showing the children again is the subclass's business";
}

TEST_F(UIHUDTest, WithoutATargetTheElementStays) {
  harness.Step();
  hud->Rect_HUDUI->SetAnchoredPosition({123, 456});
  harness.StepFor(0.5);
  EXPECT_FLOAT_EQ(Anchored().x, 123);
  EXPECT_FLOAT_EQ(Anchored().y, 456);

  hud->Tager = target->transform();
  engine::Object::DestroyImmediate(target);
  harness.StepFor(0.5);
  EXPECT_FLOAT_EQ(Anchored().x, 123) << "a destroyed target is none";
  EXPECT_TRUE(label->activeSelf());
}

}  // namespace
}  // namespace game
