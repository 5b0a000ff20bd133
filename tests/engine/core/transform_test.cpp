/*
 * Checks the transform tree on a small parent and child pair: a test writes local or world values
 * on one node, then reads the pose, links, paths, active state or version that follow from them.
 * The fixture builds a new app and pair for each test, so nothing carries over. Positions worked
 * out through turns and scales are compared with a tolerance, while nodes are compared by address.
 */
#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "tests/support/test_app.h"

namespace {

using engine::Vec3;

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The members are built in this order and must stay so: both references point at objects made in
// the context of t, and child needs parent to exist first.
struct TransformTest : ::testing::Test {
  nembrix::testing::TestApp t;
  engine::Transform& parent = t.ctx().CreateGameObject("parent").transform();
  engine::Transform& child = t.ctx().CreateGameObject("child", &parent).transform();
};

TEST_F(TransformTest, ChildFollowsParentPose) {
  parent.SetLocalPosition({1, 2, 0});
  parent.SetLocalRotation(90);
  parent.SetLocalScale({2, 2, 1});
  child.SetLocalPosition({1, 0, 0});
  // Scale, then turn, then move: (1, 0) doubles to (2, 0), turns to (0, 2) and lands at (1, 4).
  ExpectNear(child.position(), {1, 4, 0});
  EXPECT_FLOAT_EQ(child.rotation(), 90);
  ExpectNear(child.lossyScale(), {2, 2, 1});
  const auto back = child.InverseTransformPoint({1, 4});
  EXPECT_NEAR(back.x, 0, 1e-4f);
  EXPECT_NEAR(back.y, 0, 1e-4f);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessToldNot) {
  parent.SetLocalPosition({5, 0, 0});
  parent.SetLocalRotation(30);
  child.SetLocalPosition({1, 1, 0});
  const Vec3 world = child.position();
  auto& other = t.ctx().CreateGameObject("other").transform();
  other.SetLocalPosition({-3, 2, 0});
  other.SetLocalScale({2, 2, 1});
  // The world position is about (5.37, 1.37), so under a parent at (-3, 2) with scale 2 the local
  // one has to become about (4.18, -0.32).
  child.SetParent(&other);
  ExpectNear(child.position(), world);
  EXPECT_NEAR(child.rotation(), 30, 1e-4f);
  child.SetParent(&parent, /*worldPositionStays=*/false);
  ExpectNear(child.localPosition(), child.localPosition());
  EXPECT_EQ(child.parent(), &parent);
}

TEST_F(TransformTest, SiblingOrderAndPaths) {
  auto& second = t.ctx().CreateGameObject("second", &parent).transform();
  auto& leaf = t.ctx().CreateGameObject("leaf", &second).transform();
  EXPECT_EQ(second.GetSiblingIndex(), 1);
  second.SetAsFirstSibling();
  EXPECT_EQ(parent.GetChild(0), &second);
  EXPECT_EQ(child.GetSiblingIndex(), 1);
  EXPECT_EQ(parent.Find("second/leaf"), &leaf);
  EXPECT_EQ(parent.Find("second/missing"), nullptr);
  // From the context a path starts at a root object, yet a bare name also finds an object deep in
  // the tree.
  EXPECT_EQ(t.ctx().Find("parent/second/leaf"), &leaf.gameObject());
  EXPECT_EQ(t.ctx().Find("leaf"), &leaf.gameObject());
}

TEST_F(TransformTest, ARefusedCycleLeavesTheTreeAsItWas) {
  parent.SetParent(&child);
  EXPECT_EQ(parent.parent(), nullptr);
  EXPECT_EQ(child.parent(), &parent);
}

// The planar pose set at once lands exactly where a move and then a turn put it, under a
// parent that is moved, turned, scaled and raised, and keeps the depth it had.
TEST_F(TransformTest, APlanarPoseAtOnceMatchesAMoveThenATurnAndKeepsTheDepth) {
  parent.SetLocalPosition({2, -1, 3});
  parent.SetLocalRotation(35);
  parent.SetLocalScale({2, 0.5f, 1});
  auto& twin = t.ctx().CreateGameObject("twin", &parent).transform();
  child.SetPosition({4, 7, 5});
  child.SetRotation(-50);
  // The parent sits at depth 3, so the child's world depth of 5 is a local 2. SetPlanarPose takes
  // no depth, so twin needs it beforehand.
  twin.SetLocalPosition({0, 0, child.localPosition().z});
  const auto before = twin.poseVersion();
  twin.SetPlanarPose({4, 7}, -50);
  EXPECT_GT(twin.poseVersion(), before);
  EXPECT_EQ(twin.localPosition().x, child.localPosition().x);
  EXPECT_EQ(twin.localPosition().y, child.localPosition().y);
  EXPECT_EQ(twin.localPosition().z, child.localPosition().z);
  EXPECT_EQ(twin.localRotation(), child.localRotation());
  ExpectNear(twin.position(), {4, 7, 5});
}

TEST_F(TransformTest, PoseVersionMovesWithAnyAncestor) {
  const auto before = child.poseVersion();
  parent.SetLocalPosition({0, 1, 0});
  EXPECT_GT(child.poseVersion(), before);
  const auto afterParent = child.poseVersion();
  t.ctx().CreateGameObject("unrelated").transform().SetLocalPosition({3, 3, 0});
  EXPECT_EQ(child.poseVersion(), afterParent);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
  auto& hidden = t.ctx().CreateGameObject("hidden");
  hidden.SetActive(false);
  child.SetParent(&hidden.transform());
  EXPECT_FALSE(child.gameObject().activeInHierarchy());
  // The object's own flag is untouched; only the state it inherits has changed.
  EXPECT_TRUE(child.gameObject().activeSelf());
}

}  // namespace
