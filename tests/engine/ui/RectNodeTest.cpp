/*
 * Checks how anchors, pivot, position and size turn into a rectangle, and how that rectangle
 * follows its parent. Children are placed under a parent that is moved and scaled, so local
 * results and world corners differ and a mix-up between the two spaces shows. Later tests change
 * the parent, the node or the anchors after the child exists and expect the values derived from
 * them to agree straight away.
 */
#include "engine/ui/RectNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "testkit/UiTestSupport.h"

namespace engine {
namespace {

using uitest::ExpectVec2Near;
using uitest::ExpectVec3Near;
using uitest::MakeRect;
using uitest::RectSetup;

class RectNodeTest : public uitest::UiTest {
protected:
    // A 400 x 200 parent centred on its pivot, at world (1000, 500), drawn at twice its size.
    RectNode& MakeParent() {
        RectNode& parent = MakeRect("Parent", nullptr, {.size = {400.0f, 200.0f}});
        parent.GetNode().SetLocalPosition(Vec3(1000.0f, 500.0f, 0.0f));
        // The scale makes each local unit two world units, so an offset that misses the parent's
        // transform gives a wrong corner.
        parent.GetNode().SetLocalScale(2.0f);
        return parent;
    }
};

struct AnchorCase {
    std::string name;
    RectSetup setup;
    Rect localRect;     // in the child's own space, relative to its pivot
    Vec2 nodePosition;  // the pivot in the parent's local space
};

TEST_F(RectNodeTest, AnchorsPivotAndSizeGiveRectAndCorners) {
    // The parent's local rectangle is x -200 to 200, y -100 to 100. With both anchors on one
    // point, the pivot lies at that point plus the position: (-200, 100) + (10, -10) = (-190, 90).
    // With anchors apart, the size is added to the area between them: 400 - 40 = 360 and 200 - 20
    // = 180.
    const std::vector<AnchorCase> cases = {
        {"centre", {.position = {10, 20}, .size = {100, 50}}, {-50, -25, 100, 50}, {10, 20}},
        {"top-left corner",
         {.anchorMin = {0, 1},
          .anchorMax = {0, 1},
          .pivot = {0, 1},
          .position = {10, -10},
          .size = {50, 30}},
         {0, -30, 50, 30},
         {-190, 90}},
        {"bottom-right corner",
         {.anchorMin = {1, 0},
          .anchorMax = {1, 0},
          .pivot = {1, 0},
          .position = {-5, 5},
          .size = {40, 40}},
         {-40, 0, 40, 40},
         {195, -95}},
        {"full stretch",
         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}},
         {-200, -100, 400, 200},
         {0, 0}},
        {"stretch with margins",
         {.anchorMin = {0, 0},
          .anchorMax = {1, 1},
          .pivot = {0, 0},
          .position = {20, 10},
          .size = {-40, -20}},
         {0, 0, 360, 180},
         {-180, -90}},
        {"top strip",
         {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 60}},
         {-200, -60, 400, 60},
         {0, 100}},
    };
    RectNode& parent = MakeParent();
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectNode& child = MakeRect(c.name, &parent.GetNode(), c.setup);
        const Rect rect = child.LocalRect();
        ExpectVec2Near({rect.x, rect.y}, {c.localRect.x, c.localRect.y});
        ExpectVec2Near(rect.Size(), c.localRect.Size());
        ExpectVec2Near(Vec2(child.GetNode().LocalPosition()), c.nodePosition);
        // Reading back must give the value that was set, not the node position, which differs as
        // soon as the anchors leave the parent's pivot.
        ExpectVec2Near(child.AnchoredPosition(), c.setup.position);

        // Corners: parent origin + 2 x (pivot position + corner offset).
        const Vec2 origin(1000.0f, 500.0f);
        // For the centre case: 1000 + 2 x (10 - 50) = 920 and 500 + 2 x (20 - 25) = 490; the size
        // of 100 x 50 doubles, so the high corner is (1120, 590).
        const Vec2 low = origin + 2.0f * (c.nodePosition + Vec2(c.localRect.x, c.localRect.y));
        const Vec2 high = low + 2.0f * c.localRect.Size();
        const auto corners = child.WorldCorners();
        ExpectVec3Near(corners[0], {low.x, low.y, 0});
        ExpectVec3Near(corners[1], {low.x, high.y, 0});
        ExpectVec3Near(corners[2], {high.x, high.y, 0});
        ExpectVec3Near(corners[3], {high.x, low.y, 0});
        ExpectVec3Near(child.WorldCenter(), Vec3((low + high) * 0.5f, 0.0f));
    }
}

TEST_F(RectNodeTest, ParentResizeKeepsAnchoredPositionsAndStretchesDescendants) {
    RectNode& parent = MakeParent();
    RectNode& corner = MakeRect("corner", &parent.GetNode(),
                                {.anchorMin = {0, 1},
                                 .anchorMax = {0, 1},
                                 .pivot = {0, 1},
                                 .position = {10, -10},
                                 .size = {50, 30}});
    RectNode& stretch = MakeRect("stretch", &parent.GetNode(),
                                 {.anchorMin = {0, 0},
                                  .anchorMax = {1, 1},
                                  .pivot = {0, 0},
                                  .position = {20, 10},
                                  .size = {-40, -20}});
    // A grandchild that stretches with its own parent, to show that a resize passes down more than
    // one level.
    RectNode& inner = MakeRect("inner", &stretch.GetNode(),
                               {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-10, -10}});

    // The pivot is central, so the width grows on both sides to x -300 to 300. The corner child's
    // anchor moves to -300, which puts its node at -300 + 10 = -290.
    parent.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 600.0f);

    ExpectVec2Near(parent.Size(), {600, 200});
    ExpectVec2Near(corner.AnchoredPosition(), {10, -10});
    ExpectVec2Near(Vec2(corner.GetNode().LocalPosition()), {-290, 90});
    ExpectVec2Near(stretch.Size(), {560, 180});
    // Offsets measure the distance of the low and high corners from their anchors. The high corner
    // is at 20 + 560 = 580 from the left, 20 short of 600, so the margins outlast the resize.
    ExpectVec2Near(stretch.OffsetMin(), {20, 10});
    ExpectVec2Near(stretch.OffsetMax(), {-20, -10});
    ExpectVec2Near(inner.Size(), {550, 170});

    // A pivot change keeps the anchored position, so the rectangle moves and its children with it.
    parent.SetPivot(Vec2(0.0f));
    const auto corners = corner.WorldCorners();
    // The parent now extends up and right from (1000, 500), so its top is at local y 200 and the
    // child's top left at (10, 190).
    ExpectVec3Near(corners[1], {1000.0f + 2 * 10, 500.0f + 2 * (200 - 10), 0});
}

TEST_F(RectNodeTest, NodeMovesAndOffsetsStayConsistent) {
    RectNode& parent = MakeParent();
    RectNode& child = MakeRect("child", &parent.GetNode(),
                               {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .position = {30, -40}});

    // Moving the node moves the anchored position: the node holds the only position.
    child.GetNode().SetLocalPosition(Vec3(-150.0f, 50.0f, 7.0f));
    // The anchor is the parent's top left, (-200, 100): -150 + 200 = 50 and 50 - 100 = -50.
    ExpectVec2Near(child.AnchoredPosition(), {50, -50});
    child.SetAnchoredPosition(Vec2(0.0f));
    // Anchored position has no depth, so the z set on the node has to survive.
    ExpectVec3Near(child.GetNode().LocalPosition(), {-200, 100, 7});

    // Anchors to an area with zero offsets covers exactly that area, whatever came before.
    child.SetAnchors(Vec2(0.1f, 0.0f), Vec2(0.9f, 0.5f));
    // The offsets are set after the anchors because they are measured from them. The area is x 0.1
    // to 0.9 of 400, so -160 to 160, and the lower half in y, -100 to 0.
    child.SetOffsetMin(Vec2(0.0f));
    child.SetOffsetMax(Vec2(0.0f));
    const auto corners = child.WorldCorners();
    ExpectVec3Near(corners[0], {1000.0f + 2 * -160, 500.0f + 2 * -100, 2 * 7});
    ExpectVec3Near(corners[2], {1000.0f + 2 * 160, 500.0f + 2 * 0, 2 * 7});
}

TEST_F(RectNodeTest, ScreenPointsMapOntoTheRectangle) {
    RectNode& parent = MakeParent();
    Vec2 local;
    ASSERT_TRUE(parent.ScreenPointToLocalPoint({1100.0f, 480.0f}, local));
    // The inverse of the parent's transform: (1100 - 1000) / 2 = 50 and (480 - 500) / 2 = -10.
    ExpectVec2Near(local, {50, -10});
    // The right edge is at 1000 + 2 x 200 = 1400 and the top at 500 + 2 x 100 = 700, so these
    // points lie one pixel inside and one outside.
    EXPECT_TRUE(parent.ContainsScreenPoint({1399.0f, 699.0f}));
    EXPECT_FALSE(parent.ContainsScreenPoint({1401.0f, 500.0f}));

    // Seen edge-on the plane has no point under the screen position.
    parent.GetNode().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), kWorldUp));
    EXPECT_FALSE(parent.ScreenPointToLocalPoint({1000.0f, 500.0f}, local));
}

}  // namespace
}  // namespace engine
