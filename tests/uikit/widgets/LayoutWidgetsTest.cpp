/*
 * Checks two small layout widgets: one copies a reference's width to the children of its object,
 * both on request and as the world steps, and the other writes the application's version into a
 * text.
 */
#include <gtest/gtest.h>

#include "engine/services/Application.h"
#include "engine/ui/Text.h"
#include "testkit/UiTestSupport.h"
#include "uikit/widgets/UIChildSizeSync.h"
#include "uikit/widgets/VersionText.h"

namespace uikit {
namespace {

using engine::RectNode;
using engine::uitest::ExpectVec2Near;
using engine::uitest::MakeCanvas;
using engine::uitest::MakeRect;

class LayoutWidgetsTest : public engine::uitest::UiTest {};

TEST_F(LayoutWidgetsTest, ChildrenTakeTheReferenceWidthAndKeepTheirHeights) {
    engine::Canvas& canvas = MakeCanvas();
    RectNode& reference = MakeRect("Reference", &canvas.GetNode(), {.size = {300, 80}});
    RectNode& list = MakeRect("List", &canvas.GetNode());
    RectNode& first = MakeRect("First", &list.GetNode(), {.size = {50, 40}});
    auto& sync = list.Object().AddComponent<UIChildSizeSync>();
    sync.Reference = &reference;
    // Only the width is switched on, so the children's heights of 40 and 60 must survive each
    // resize.
    sync.width = true;
    sync.Calculate();
    ExpectVec2Near(first.SizeDelta(), {300, 40});

    RectNode& added = MakeRect("Added", &list.GetNode(), {.size = {10, 60}});
    world.Step();  // resized within the frame it joined
    ExpectVec2Near(added.SizeDelta(), {300, 60});

    // No call to Calculate follows: a step alone must carry the new width to both children.
    reference.SetSizeDelta({420, 80});
    world.Step();
    ExpectVec2Near(first.SizeDelta(), {420, 40});
    ExpectVec2Near(added.SizeDelta(), {420, 60});
}

TEST_F(LayoutWidgetsTest, VersionTextShowsTheBuildsVersion) {
    engine::Application::SetVersion("1.2.0");
    RectNode& label = MakeRect("Version", &MakeCanvas().GetNode());
    auto& text = label.Object().AddComponent<engine::Text>();
    label.Object().AddComponent<VersionText>();
    // No step has run, so adding the component must fill the text at once; the version and the
    // Text therefore come first.
    EXPECT_EQ(text.GetText(), "V 1.2.0");
}

}  // namespace
}  // namespace uikit
