/*
 * Builds small trees of transforms and checks world and local placement, the matrices kept between
 * reads, reparenting, sibling order, lookups by path and the active state passed down the tree.
 * The fixture supplies a parent with one child, and tests add further objects where they need
 * them. World values are worked out from local ones through the chain of parents, so most checks
 * write at one level and read at another.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine;
using engine::testing::Harness;

namespace {

// Compares each component within 1e-4, since rotations leave small rounding errors that an exact
// comparison would reject.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
 protected:
  Harness harness;
  Transform* parent = GameObject::Create("Parent")->transform();
  Transform* child = GameObject::Create("Child", parent)->transform();
};

TEST_F(TransformTest, ChildPlacementFollowsTheParent) {
  parent->SetLocalPosition({1, 2, 3});
  parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});
  child->SetLocalPosition({0, 0, 1});
  // +90 about y turns forward into right; scale 2 doubles the offset.
  ExpectNear(child->position(), {3, 2, 3});
  ExpectNear(child->forward(), {1, 0, 0});
  ExpectNear(child->InverseTransformPoint(child->position()), {0, 0, 0});
  // Undoing the parent's move, turn and scale gives back the child's local position.
  ExpectNear(parent->InverseTransformPoint(child->position()), {0, 0, 1});
  // Seen from the parent at {1, 2, 3} the target is {0, 0, 2} away; turning back by 90 about y
  // makes that {-2, 0, 0}, and halving for the scale gives {-1, 0, 0}.
  child->SetPosition({1, 2, 5});
  ExpectNear(child->localPosition(), {-1, 0, 0});
}

// Writes and reads in any order leave every world placement right, whichever parts were read
// in between (a stale matrix makes its whole subtree stale).
TEST_F(TransformTest, WorldPlacementsFollowEveryWriteWhateverWasReadInBetween) {
  Transform* grandchild = GameObject::Create("Grandchild", child)->transform();
  child->SetLocalPosition({0, 1, 0});
  grandchild->SetLocalPosition({0, 0, 1});
  struct Step {
    const char* what;
    std::function<void()> act;
    Vector3 grandchildAt;
  };
  // Each step builds on the ones before, so the expected places add up. When the parent at {7, 0,
  // 0} turns by 90 about y, the grandchild's offset {0, 0, 2} points along x, giving 7 + 2 = 9,
  // with y still 2 from the child. The bare reads are there to bring one matrix up to date before
  // a write above or below it.
  const std::vector<Step> steps = {
      {"read once", [] {}, {0, 1, 1}},
      {"parent moved, nothing read", [&] { parent->SetLocalPosition({5, 0, 0}); }, {5, 1, 1}},
      {"parent moved, then the child", [&] {
         parent->SetLocalPosition({6, 0, 0});
         child->SetLocalPosition({0, 2, 0});
       }, {6, 2, 1}},
      {"child read, then the parent moved", [&] {
         (void)child->position();
         parent->SetLocalPosition({7, 0, 0});
       }, {7, 2, 1}},
      {"grandchild moved, then the parent turned", [&] {
         grandchild->SetLocalPosition({0, 0, 2});
         parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
       }, {9, 2, 0}},
      {"parent read, then the child moved", [&] {
         (void)parent->position();
         child->SetLocalPosition({0, 3, 0});
       }, {9, 3, 0}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    ExpectNear(grandchild->position(), step.grandchildAt);
  }
}

// The matrices kept between reads (each part's local one, the world one and its inverse) are
// exactly the ones worked out afresh, after every kind of change.
TEST_F(TransformTest, KeptMatricesFollowEveryChange) {
  Transform* grandchild = GameObject::Create("Grandchild", child)->transform();
  Transform* other = GameObject::Create("Other")->transform();
  // A scale other than 1 makes the move below rewrite the child's local values: to stay at {5, 0,
  // 0} under this parent its local position has to become {2.5, 0, 0}.
  other->SetLocalScale({2, 2, 2});
  grandchild->SetLocalPosition({0, 0, 1});
  struct Step {
    const char* what;
    std::function<void()> act;
  };
  const std::vector<Step> steps = {
      {"nothing yet", [] {}},
      {"parent moved", [&] { parent->SetLocalPosition({5, 0, 0}); }},
      {"child turned", [&] { child->SetLocalRotation(Quaternion::Euler(0, 90, 0)); }},
      {"child scaled", [&] { child->SetLocalScale({1, 3, 1}); }},
      {"grandchild moved", [&] { grandchild->SetLocalPosition({1, 2, 3}); }},
      {"child moved under a scaled parent, keeping its place", [&] { child->SetParent(other, true); }},
      {"child moved back, keeping its local values", [&] { child->SetParent(parent, false); }},
  };
  const auto fresh = [](const Transform* t) {
    Matrix4x4 m = Matrix4x4::identity();
    // Climbs from the transform to its root, multiplying each parent on the left, so a grandchild
    // ends up as parent * child * grandchild. It uses local values alone and so does not depend on
    // the kept world matrices.
    for (; t != nullptr; t = t->parent()) m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale()) * m;
    return m;
  };
  const auto expectSame = [](const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(a.m[i], b.m[i]) << "element " << i;
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    // All three are compared after each step, so a change that fails to reach a descendant shows
    // up, as does one that disturbs an ancestor.
    for (const Transform* t : {parent, child, grandchild}) {
      expectSame(t->localToWorldMatrix(), fresh(t));
      expectSame(t->worldToLocalMatrix(), fresh(t).Inverse());
    }
  }
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementOrLocalOnRequest) {
  parent->SetLocalPosition({5, 0, 0});
  Transform* other = GameObject::Create("Other")->transform();
  other->SetLocalPosition({0, 10, 0});
  child->SetLocalPosition({1, 0, 0});
  // Keeping the world place {5 + 1, 0, 0} under a parent at {0, 10, 0} makes the local position
  // {6, -10, 0}.
  child->SetParent(other, true);
  ExpectNear(child->position(), {6, 0, 0});
  ExpectNear(child->localPosition(), {6, -10, 0});
  // Now the local values stay and the world place changes: {5, 0, 0} + {6, -10, 0} = {11, -10, 0}.
  child->SetParent(parent, false);
  ExpectNear(child->localPosition(), {6, -10, 0});
  ExpectNear(child->position(), {11, -10, 0});
}

TEST_F(TransformTest, SiblingOrderAndFindByPath) {
  Transform* second = GameObject::Create("Second", parent)->transform();
  GameObject::Create("Leaf", second);
  EXPECT_EQ(child->GetSiblingIndex(), 0);
  child->SetAsLastSibling();
  EXPECT_EQ(parent->GetChild(0), second);
  EXPECT_EQ(parent->GetChild(1), child);
  // An index past the end is clamped: with two siblings, 5 becomes 1, the last place.
  second->SetSiblingIndex(5);
  EXPECT_EQ(second->GetSiblingIndex(), 1);
  EXPECT_EQ(parent->Find("Second/Leaf")->gameObject()->name(), "Leaf");
  // Find follows a path from the transform's own children, while FindDeep takes a bare name at a
  // deeper level.
  EXPECT_EQ(parent->FindDeep("Leaf"), parent->Find("Second/Leaf"));
  EXPECT_EQ(parent->Find("Second/Nope"), nullptr);
  EXPECT_EQ(GameObject::Find("Parent/Second/Leaf"), parent->Find("Second/Leaf")->gameObject());
  // GameObject::Find accepts a full path from the root, as above, and also the bare name of an
  // object that is not a root.
  EXPECT_EQ(GameObject::Find("Leaf"), parent->Find("Second/Leaf")->gameObject());
}

TEST_F(TransformTest, FindSkipsInactiveObjectsButTransformFindDoesNot) {
  child->gameObject()->SetActive(false);
  EXPECT_EQ(GameObject::Find("Parent/Child"), nullptr);
  EXPECT_EQ(parent->Find("Child"), child);
  // The child's own flag is switched on under an inactive parent: activeSelf reports that flag,
  // while activeInHierarchy also needs the ancestors to be active.
  parent->gameObject()->SetActive(false);
  child->gameObject()->SetActive(true);
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  EXPECT_TRUE(child->gameObject()->activeSelf());
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
  Transform* hidden = GameObject::Create("Hidden")->transform();
  hidden->gameObject()->SetActive(false);
  child->SetParent(hidden);
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  // The child's own flag was not touched, so leaving the hidden parent is enough to make it active
  // again.
  child->SetParent(nullptr);
  EXPECT_TRUE(child->gameObject()->activeInHierarchy());
  EXPECT_EQ(child->root(), child);
}

TEST_F(TransformTest, CannotBecomeItsOwnAncestor) {
  // The child already hangs under the parent, so this would close a loop, and any walk up to the
  // root would not end. The request is refused and both links stay as they were.
  parent->SetParent(child);
  EXPECT_EQ(parent->parent(), nullptr);
  EXPECT_EQ(child->parent(), parent);
}

TEST_F(TransformTest, LookAtAndRotate) {
  parent->SetPosition({0, 0, 0});
  parent->LookAt(Vector3{0, 0, -5});
  ExpectNear(parent->forward(), {0, 0, -1});
  // Clears the half turn left by LookAt, so the angles below are measured from zero.
  parent->SetRotation(Quaternion::identity());
  parent->Rotate({0, 90, 0});
  ExpectNear(parent->localEulerAngles(), {0, 90, 0});
  // Rotate adds to the turn already there: 90 + 270 is a full circle, so forward is back on z.
  parent->Rotate({0, 270, 0});
  ExpectNear(parent->forward(), {0, 0, 1});
}

TEST_F(TransformTest, ComponentsAreFoundInChildrenAndParents) {
  struct Tag : Component {};
  auto* tag = child->gameObject()->AddComponent<Tag>();
  EXPECT_EQ(parent->gameObject()->GetComponentInChildren<Tag>(), tag);
  // The search upwards begins at the object itself, so it finds the child's own Transform before
  // the parent's.
  EXPECT_EQ(child->gameObject()->GetComponentInParent<Transform>(), child);
  // The downward search includes its starting object too: the parent's Transform and the child's
  // make 2.
  EXPECT_EQ(parent->gameObject()->GetComponentsInChildren<Transform>().size(), 2u);
  child->gameObject()->SetActive(false);
  // Inactive objects are passed over unless the argument asks for them.
  EXPECT_EQ(parent->gameObject()->GetComponentInChildren<Tag>(), nullptr);
  EXPECT_EQ(parent->gameObject()->GetComponentInChildren<Tag>(true), tag);
}

}  // namespace
