/*
 * Checks where layout groups put their children and how they size them and themselves. Each test
 * builds a parent with a group, adds children, lets the layout run through a world step or a
 * forced canvas update, then compares rectangles in the parent's space. Nothing may be read before
 * that run, since the group settings only take effect in it.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "testkit/UiTestSupport.h"

namespace engine {
namespace {

using uitest::ExpectVec2Near;
using uitest::MakeCanvas;
using uitest::MakeRect;

class LayoutGroupTest : public uitest::UiTest {
protected:
    // The child's rectangle in its parent's local space: left, bottom, width, height.
    static Rect InParent(const RectNode& child) {
        // The local rectangle is relative to the child's pivot and the node position is that pivot
        // in the parent, so their sum no longer depends on the pivot. It holds for children that
        // are neither rotated nor scaled.
        const Rect local = child.LocalRect();
        const Vec3 at = child.GetNode().LocalPosition();
        return {at.x + local.x, at.y + local.y, local.width, local.height};
    }

    static void ExpectRect(const RectNode& child, Rect expected) {
        SCOPED_TRACE(child.Name());
        const Rect actual = InParent(child);
        ExpectVec2Near({actual.x, actual.y}, {expected.x, expected.y});
        ExpectVec2Near(actual.Size(), expected.Size());
    }
};

TEST_F(LayoutGroupTest, VerticalListStacksFromTheTopAndFitsItsHeight) {
    Canvas& canvas = MakeCanvas();
    // With the pivot at the top, fitting the height moves only the bottom edge; the starting
    // height of 10 is replaced.
    RectNode& list = MakeRect("List", &canvas.GetNode(), {.pivot = {0.5f, 1}, .size = {500, 10}});
    auto& group = list.Object().AddComponent<VerticalLayoutGroup>();
    group.SetPadding({.left = 10, .right = 20, .top = 30, .bottom = 40});
    group.SetSpacing(5);
    group.SetControlChildWidth(true);
    group.SetFitToChildren(true);
    std::vector<RectNode*> entries;
    for (float height : {100.0f, 50.0f, 80.0f}) {
        entries.push_back(&MakeRect("Entry", &list.GetNode(), {.size = {10, height}}));
    }
    world.Step();

    // List rectangle: x -250..250, top at 0 (pivot at the top).
    ExpectVec2Near(list.Size(), {500, 30 + 100 + 5 + 50 + 5 + 80 + 40});
    // Width is 500 - 10 - 20 = 470, from x -250 + 10. The first entry starts 30 below the top and
    // ends at -130; the next starts 5 lower, at -135, and ends at -185.
    ExpectRect(*entries[0], {-240, -130, 470, 100});
    ExpectRect(*entries[1], {-240, -185, 470, 50});
    ExpectRect(*entries[2], {-240, -270, 470, 80});

    // Entries added or hidden re-lay the list in the same frame.
    entries[1]->Object().SetActive(false);
    RectNode& added = MakeRect("Added", &list.GetNode(), {.size = {10, 60}});
    world.Step();
    // The hidden entry gives up its height and its spacing, so this one moves up to start at -135
    // and ends at -215.
    ExpectRect(*entries[2], {-240, -215, 470, 80});
    ExpectRect(added, {-240, -280, 470, 60});
    ExpectVec2Near(list.Size(), {500, 30 + 100 + 5 + 80 + 5 + 60 + 40});
}

TEST_F(LayoutGroupTest, RowAlignsItsBlockAndSharesControlledWidths) {
    Canvas& canvas = MakeCanvas();
    RectNode& row = MakeRect("Row", &canvas.GetNode(), {.size = {500, 200}});
    auto& group = row.Object().AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(10);
    group.SetChildAlignment(Alignment::MiddleCenter);
    std::vector<RectNode*> cells;
    for (float height : {50.0f, 80.0f, 100.0f}) {
        cells.push_back(
            &MakeRect("Cell", &row.GetNode(), {.pivot = {0, 0}, .size = {100, height}}));
    }
    Canvas::ForceUpdateCanvases();  // no frame needed
    // The block is 3 x 100 + 2 x 10 = 320 wide and starts at -160. Vertically each cell is centred
    // by itself, so a height of 50 starts at -25.
    ExpectRect(*cells[0], {-160, -25, 100, 50});
    ExpectRect(*cells[1], {-50, -40, 100, 80});
    ExpectRect(*cells[2], {60, -50, 100, 100});

    group.SetChildAlignment(Alignment::LowerRight);
    group.SetControlChildWidth(true);
    Canvas::ForceUpdateCanvases();
    // The two gaps come off first, leaving 160 for each cell. The row is then full, so aligning
    // right moves nothing and only the lower edge, -100, shows.
    const float share = (500.0f - 20.0f) / 3.0f;
    ExpectRect(*cells[0], {-250, -100, share, 50});
    ExpectRect(*cells[2], {-250 + 2 * (share + 10), -100, share, 100});
}

}  // namespace
}  // namespace engine
