/*
 * Checks the transform tree: how local position, rotation and scale combine into world values, and
 * when kept world values are refreshed. The fixture supplies a parent with one child; most tests
 * read a world value, change a node or one of its ancestors, and read again, so that a stale
 * result would show. Geometry is compared within a small tolerance, kept values bit for bit
 * against a fresh calculation. The remaining tests cover sibling order, path lookup, reparenting
 * and its effect on activity.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"

namespace engine {
namespace {

using testing::TestWorld;

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Right-handed about the y axis, so 90 degrees takes +z to +x.
Quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)); }

class NodeTest : public ::testing::Test {
protected:
    TestWorld world;
    // The order of these members matters: the child's initialiser takes the address of the
    // parent's node, and both objects need the world.
    Node& parent = SceneObject::Create("parent").GetNode();
    Node& child = SceneObject::Create("child", &parent).GetNode();
};

TEST_F(NodeTest, WorldValuesFollowTheParentChain) {
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(Yaw(90));
    parent.SetLocalScale(2.0f);
    child.SetLocalPosition({0, 0, 1});
    // +z of a parent turned 90 degrees about y is world +x.
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    parent.SetLocalPosition({0, 5, 0});  // the cached matrix must refresh
    ExpectNear(child.Position(), {2, 5, 0});
    child.SetPosition({0, 5, 4});
    // The inverse path: (0, 5, 4) less the parent's position is (0, 0, 4), turned back by 90
    // degrees it is (-4, 0, 0), and halved by the scale it is (-2, 0, 0).
    ExpectNear(child.LocalPosition(), {-2, 0, 0});
}

TEST_F(NodeTest, MoveCountRisesAtEachMoveOfAnAncestorAfterARead) {
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(child.Position(), {0, 0, 1});
    for (const float yaw : {90.0f, 180.0f, 270.0f}) {
        // Only the parent is turned, so a change in the child's count shows that the move was
        // passed down. The position read at the end of each round readies the child for the next
        // one.
        const uint32_t moves = child.MoveCount();
        parent.SetLocalRotation(Yaw(yaw));
        EXPECT_NE(child.MoveCount(), moves) << yaw;
        ExpectNear(child.Position(), Yaw(yaw) * Vec3(0, 0, 1));
    }
}

// The world rotation as the chain of local rotations makes it, each step normalised.
Quat ChainRotation(const Node& node) {
    // Multiplying from the root down and normalising at each link has to match the node's own
    // sequence of operations, because the results are compared bit for bit. A root's local
    // rotation is taken as it is.
    return node.Parent() ? glm::normalize(ChainRotation(*node.Parent()) * node.LocalRotation())
                         : node.LocalRotation();
}

template <typename T>
bool SameBits(const T& a, const T& b) {
    // Stricter than ==, as it tells 0.0 from -0.0. It suits types without padding bytes, whose
    // contents would be undefined.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

TEST_F(NodeTest, KeptWorldValuesMatchFreshOnesAfterEveryKindOfChange) {
    Node& grandchild = SceneObject::Create("grandchild", &child).GetNode();
    Node& other = SceneObject::Create("other").GetNode();
    other.SetLocalRotation(Yaw(33));
    grandchild.SetLocalRotation(Yaw(-12));
    grandchild.SetLocalPosition({0, 1, 2});
    // Each change comes after a read of every kept value, so a stale one would show.
    const std::function<void()> changes[] = {
        [&] { parent.SetLocalRotation(Yaw(40)); },
        [&] { parent.SetLocalPosition({3, 0, -1}); },
        [&] { child.SetLocalRotation(Yaw(75)); },
        [&] { child.SetLocalScale(2.0f); },
        [&] { child.SetParent(&other); },
        [&] { child.SetParent(&parent, false); },
        [&] { grandchild.SetRotation(Yaw(5)); },
        [&] { grandchild.SetPosition({1, 2, 3}); },
        [&] { parent.SetLocalRotation(parent.LocalRotation()); },
    };
    // The changes build on each other: the child moves under the other node, then back without
    // keeping its world placement, and the later entries start from there.
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        for (const Node* node : {&parent, &child, &grandchild}) {
            // The results are dropped on purpose: the calls only make the node work out and keep
            // its values before the change.
            node->Rotation();
            node->WorldToLocal();
        }
        changes[i]();
        for (const Node* node : {&parent, &child, &grandchild}) {
            EXPECT_TRUE(SameBits(node->Rotation(), ChainRotation(*node))) << i;
            EXPECT_TRUE(SameBits(node->WorldToLocal(), glm::inverse(node->LocalToWorld()))) << i;
        }
    }
}

TEST_F(NodeTest, SettingTheValueHeldMarksNothing) {
    child.SetLocalPosition({1, 2, 3});
    // A rotation that normalises to itself bit for bit.
    child.SetLocalRotation(Quat(0.0f, 0.0f, 1.0f, 0.0f));
    // Brings the world values up to date first, so that a setter wrongly counting as a move would
    // show in the count.
    child.Position();
    child.ClearChanged();
    const uint32_t moves = child.MoveCount();
    child.SetLocalPosition(child.LocalPosition());
    child.SetLocalRotation(child.LocalRotation());
    child.SetLocalScale(child.LocalScale());
    EXPECT_EQ(child.MoveCount(), moves);
    EXPECT_FALSE(child.Changed());
    // A signed zero is a different value.
    child.SetLocalPosition({0.0f, 2, 3});
    child.Position();
    child.ClearChanged();
    // The two zeros are equal under ==, so the setter has to compare bits to notice this change.
    child.SetLocalPosition({-0.0f, 2, 3});
    EXPECT_TRUE(child.Changed());
}

TEST_F(NodeTest, ReparentingKeepsOrDropsWorldPlacement) {
    struct Case {
        bool keepWorld;
        Vec3 expectedWorld;
    };
    // Keeping the world placement leaves x at 1, so the local x becomes -4. Dropping it keeps the
    // local x of 1 under a parent at 5, which gives 6.
    for (const Case& c : {Case{true, {1, 0, 0}}, Case{false, {6, 0, 0}}}) {
        Node& other = SceneObject::Create("other").GetNode();
        other.SetLocalPosition({5, 0, 0});
        Node& moved = SceneObject::Create("moved").GetNode();
        moved.SetLocalPosition({1, 0, 0});
        moved.SetParent(&other, c.keepWorld);
        ExpectNear(moved.Position(), c.expectedWorld);
        EXPECT_EQ(moved.Parent(), &other);
    }
}

TEST_F(NodeTest, SiblingOrderAndPathLookup) {
    Node& arrows = SceneObject::Create("Arrows", &parent).GetNode();
    Node& vertical = SceneObject::Create("Vertical Area", &arrows).GetNode();
    SceneObject::Create("Horizontal", &arrows);
    EXPECT_EQ(parent.Find("Arrows/Vertical Area"), &vertical);
    EXPECT_EQ(parent.Find("Arrows/Missing"), nullptr);
    EXPECT_EQ(vertical.SiblingIndex(), 0);
    // Moves the node behind Horizontal, which takes index 0; setting index 0 below swaps them
    // back.
    vertical.SetAsLastSibling();
    EXPECT_EQ(vertical.SiblingIndex(), 1);
    vertical.SetSiblingIndex(0);
    EXPECT_EQ(arrows.Child(0), &vertical);
    // The fixture made this child before Arrows was added, and reordering under Arrows leaves the
    // order one level up alone.
    EXPECT_EQ(child.SiblingIndex(), 0);
    EXPECT_EQ(arrows.SiblingIndex(), 1);
}

TEST_F(NodeTest, CannotParentUnderOwnDescendant) {
    // The request is ignored and both links stay as they were. Accepting it would make a loop in
    // which a walk up the parents never ends.
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
}

TEST_F(NodeTest, ReparentUnderInactiveDeactivatesInHierarchy) {
    SceneObject& off = SceneObject::Create("off");
    off.SetActive(false);
    child.SetParent(&off.GetNode());
    EXPECT_FALSE(child.Object().ActiveInHierarchy());
    // A null parent makes the node a root. Its own active flag was not touched, so it is active
    // again as soon as the inactive ancestor is gone.
    child.SetParent(nullptr);
    EXPECT_TRUE(child.Object().ActiveInHierarchy());
}

TEST_F(NodeTest, LookAtFacesTheTarget) {
    child.SetParent(nullptr);
    child.SetPosition({1, 0, 1});
    child.LookAt({1, 0, 5});
    ExpectNear(child.Forward(), {0, 0, 1});
    // The argument is a point in the world, not a direction: from (1, 0, 1) to (-3, 0, 1) is
    // straight along -x.
    child.LookAt({-3, 0, 1});
    ExpectNear(child.Forward(), {-1, 0, 0});
    ExpectNear(child.Up(), {0, 1, 0});
}

}  // namespace
}  // namespace engine
