/*
 * Exercises a toggle through taps on the screen and a group of toggles through direct calls. Both
 * tests log the value-changed callbacks, so they can tell a change that was announced from one
 * that was silent or did not happen. The steps of each test build on the state left by the step
 * before, so their order matters.
 */
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ToggleGroup.h"
#include "testkit/UiTestSupport.h"

namespace engine {
namespace {

using uitest::MakeCanvas;
using uitest::MakeImage;

class ToggleTest : public uitest::UiTest {};

TEST_F(ToggleTest, ClickFlipsWhileInteractableAndShowsCheckMark) {
    Canvas& canvas = MakeCanvas();
    Image& background = MakeImage("Music", &canvas.GetNode(), {.size = {200, 100}});
    Toggle& toggle = background.Object().AddComponent<Toggle>();
    Image& check = MakeImage("Check", &background.GetNode(), {.size = {50, 50}});
    toggle.SetCheckGraphic(&check);
    std::vector<bool> changes;
    toggle.OnValueChanged().Add([&](bool on) { changes.push_back(on); });
    EXPECT_FALSE(check.Enabled());

    const Vec2 centre(540, 960);
    Tap(centre);  // on the check mark: the click bubbles to the toggle
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.Enabled());
    // Back to off without an entry in changes. A tap that still got through would then show twice:
    // as a toggle that is on and as a second true in the log.
    toggle.SetIsOnWithoutNotify(false);
    background.Object().AddComponent<CanvasGroup>().SetInteractable(false);
    Tap(centre);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(changes, (std::vector<bool>{true}));
}

TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
    SceneObject& panel = SceneObject::Create("Speeds");
    ToggleGroup& group = panel.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> offEvents(3, 0);
    for (int i = 0; i < 3; ++i) {
        Toggle& toggle = SceneObject::Create("Speed", &panel.GetNode()).AddComponent<Toggle>();
        toggle.SetGroup(&group);
        toggle.OnValueChanged().Add([&offEvents, i](bool on) { offEvents[i] += on ? 0 : 1; });
        toggles.push_back(&toggle);
    }
    toggles[0]->SetIsOn(true);
    // Turning the third on makes the group turn the first off, and that forced change raises the
    // first one's own callback as well.
    toggles[2]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_EQ(offEvents[0], 1);
    EXPECT_EQ(group.ActiveToggle(), toggles[2]);

    toggles[2]->SetIsOn(false);  // the last one on stays on
    EXPECT_TRUE(toggles[2]->IsOn());
    group.SetAllowSwitchOff(true);
    toggles[2]->SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
}

}  // namespace
}  // namespace engine
