/*
 * Checks component lookup through a base class that has been declared a kind, by specialising a
 * variable template for it. Objects receive mixtures of kind subclasses and an unrelated
 * component, and are then queried by base and by concrete type. The queries are repeated after
 * components are added or destroyed, so an outdated answer would show up.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::Component;
using engine::GameObject;
using engine::Object;
using engine::testing::Harness;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class Shape : public Component {};
class Circle : public Shape {};
class Square : public Shape {};
class Plain : public Component {};

}  // namespace

// The specialisation has to stand outside the unnamed namespace, in a scope that encloses
// `engine`, and before the first lookup that uses it. That is why the unnamed namespace is closed
// above and opened again below.
template <>
inline constexpr bool engine::kComponentKind<Shape> = true;

namespace {

class ComponentKindTest : public ::testing::Test {
 protected:
  Harness harness;
};

TEST_F(ComponentKindTest, AnObjectAskedBeforeItHeldAKindFindsTheOneAddedLater) {
  GameObject* go = GameObject::Create("go");
  go->AddComponent<Plain>();
  // Asking while the object holds no Shape is the point of the test: if this empty answer were
  // remembered, the Circle added next would be missed.
  EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
  EXPECT_THAT(go->GetComponents<Shape>(), IsEmpty());

  Circle* circle = go->AddComponent<Circle>();
  EXPECT_EQ(go->GetComponent<Shape>(), circle);
  EXPECT_EQ(circle->As<Shape>(), circle);
  EXPECT_EQ(go->GetComponent<Plain>()->As<Shape>(), nullptr);
}

TEST_F(ComponentKindTest, EverySubclassOfAKindIsFoundInOrderAndNothingElse) {
  GameObject* go = GameObject::Create("go");
  Square* square = go->AddComponent<Square>();
  go->AddComponent<Plain>();
  Circle* circle = go->AddComponent<Circle>();
  // The order is that of adding, and the Plain added between the two shapes is left out.
  EXPECT_THAT(go->GetComponents<Shape>(), ElementsAre(square, circle));
  // Classes that are not kinds are still found by their own type.
  EXPECT_EQ(go->GetComponent<Circle>(), circle);
  EXPECT_EQ(square->As<Circle>(), nullptr);
}

TEST_F(ComponentKindTest, ADestroyedComponentOfAKindIsNoLongerFound) {
  GameObject* go = GameObject::Create("go");
  Circle* first = go->AddComponent<Circle>();
  Square* second = go->AddComponent<Square>();
  ASSERT_EQ(go->GetComponent<Shape>(), first);

  // Destroy takes effect for lookups at once, so the second shape becomes the first match before
  // any frame has run.
  Object::Destroy(first);
  EXPECT_EQ(go->GetComponent<Shape>(), second);  // going already, though not yet gone
  harness.Step();
  EXPECT_THAT(go->GetComponents<Shape>(), ElementsAre(second));
  Object::Destroy(second);
  harness.Step();
  EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
}

}  // namespace
