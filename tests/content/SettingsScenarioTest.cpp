// The settings window and the speed button of the scene "Game", used as a player does: through
// pointer taps on the screen and the back key, then the stored switches as `drivein prefs dump`
// shows them.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "content/hud/HudClips.h"
#include "content/hud/SettingsBuilder.h"
#include "content/scenes/SceneCatalog.h"
#include "engine/app/DesktopWindow.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Application.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/mission/WorldMissionController.h"
#include "game/mission/WorldMissionType.h"
#include "game/ui/SettingsWindow.h"
#include "testkit/ScopedSqliteStore.h"
#include "testkit/TempDir.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"
#include "tests/cli/RunDrivein.h"
#include "uikit/panel/UIPanel.h"

namespace content {
namespace {

using uikit::UIPanelState;

// Members are built in declaration order before the constructor body runs and are destroyed in
// reverse, so the world goes first, while the services, the store and the directory it may use
// still exist.
class SettingsScenarioTest : public ::testing::Test {
protected:
    // The screen size is set before the scene loads, and the two seconds let the scene start up
    // before a test taps anything.
    SettingsScenarioTest() {
        engine::Screen::SetSize(1080, 1920);
        SceneCatalog::RegisterAll();
        engine::SceneManager::LoadScene(0);
        world.Run(2.0);
    }
    ~SettingsScenarioTest() override { engine::Screen::Reset(); }

    // The name must exist in the loaded scene. The check is an EXPECT because gtest's ASSERT
    // macros return from the function without a value, which one returning a reference cannot do.
    static engine::SceneObject& Named(std::string_view name) {
        engine::SceneObject* object = engine::SceneObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    static uikit::UIPanel& Window() {
        return *Named(SettingsBuilder::kWindowName).GetComponent<uikit::UIPanel>();
    }
    // A tap in the middle of the named element, a frame down and a frame up.
    void Tap(engine::SceneObject& element) {
        const engine::Vec3 centre = element.GetComponent<engine::RectNode>()->WorldCenter();
        // The pointer state is read by the next step, so press and release each need a step of
        // their own; without the first one, the release would overwrite the press before any frame
        // saw it.
        engine::Input::SetPointer(true, {centre.x, centre.y});
        world.Step();
        engine::Input::SetPointer(false, {centre.x, centre.y});
        world.Step();
    }
    // The row itself is not the touch target: the tap goes to the object that carries the toggle,
    // in the row or below it.
    void TapToggle(std::string_view row) {
        Tap(Named(row).GetComponentInChildren<engine::Toggle>()->Object());
    }
    void PressBack() {
        // The key goes through the desktop window's own mapping, so this also covers Escape acting
        // as the back key; if Escape had no mapping, `value()` would throw.
        const engine::Key back = engine::DesktopWindow::MapKey(GLFW_KEY_ESCAPE).value();
        engine::Input::SetKeyState(back, true);
        world.Step();
        engine::Input::SetKeyState(back, false);
        world.Step();
    }

    engine::testing::TempDir dir;
    game::testing::ScopedServices services;
    // Optional, so that a test can close the store before the fixture ends. It is opened inside
    // `dir`, which therefore has to be declared above it.
    std::optional<engine::testing::ScopedSqliteStore> store{std::in_place, dir.Path()};
    engine::testing::TestWorld world{false};
};

TEST_F(SettingsScenarioTest,
       TheHudButtonOpensTheWindowWhoseSwitchesAreStoredAndTheBackKeyClosesIt) {
    EXPECT_EQ(Window().State(), UIPanelState::Closed);
    Tap(Named(SettingsBuilder::kSettingsButtonName));
    // Half a second lets the opening finish, since the check wants the state Opened and not one on
    // the way there.
    world.Run(0.5);
    ASSERT_EQ(Window().State(), UIPanelState::Opened);
    EXPECT_EQ(
        Named(SettingsBuilder::kVersionName).GetComponentInChildren<engine::Text>()->GetText(),
        "V " + engine::Application::Version());

    // One tap on each switch must store 0, so all three start out on. The fallback of -1 in the
    // reads below tells a key that was not written from a stored 0.
    for (std::string_view row : {SettingsBuilder::kMusicName, SettingsBuilder::kSoundName,
                                 SettingsBuilder::kVibrationName}) {
        TapToggle(row);
    }
    EXPECT_EQ(engine::Prefs::GetInt(game::SettingsWindow::kMusicKey, -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt(game::SettingsWindow::kSoundKey, -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt(game::SettingsWindow::kVibrationKey, -1), 0);
    // A second tap on one switch shows that it also turns back on, and leaves a mix of 0 and 1 for
    // the dump to tell apart.
    TapToggle(SettingsBuilder::kSoundName);
    EXPECT_EQ(engine::Prefs::GetInt(game::SettingsWindow::kSoundKey, -1), 1);

    PressBack();
    world.Run(0.5);
    EXPECT_EQ(Window().State(), UIPanelState::Closed);

    // The order matters: the runtime stops while its store is still open, then the store closes,
    // and only then does the command read the same directory. What it prints thus comes from disk
    // and not from this test's memory.
    world.GetRuntime().Shutdown();
    store.reset();
    const drivein::testing::Result dump =
        drivein::testing::RunDrivein("prefs dump --data-dir " + dir.Path());
    ASSERT_EQ(dump.exitCode, 0) << dump.out;
    const nlohmann::json entries = nlohmann::json::parse(dump.out);
    // The keys are spelled out here instead of taken from the constants, so changing a stored
    // name, which would lose players' settings, fails this test.
    EXPECT_EQ(entries.value("music", -1), 0);
    EXPECT_EQ(entries.value("sound", -1), 1);
    EXPECT_EQ(entries.value("vibration", -1), 0);
}

TEST_F(SettingsScenarioTest, TheSpeedButtonStartsAtOneAndEachTapMovesToTheNextSpeed) {
    engine::SceneObject& button = Named(SettingsBuilder::kSpeedButtonName);
    // A reference to the live component, so each read below sees the text as the latest tap left
    // it.
    const engine::Text& label = *button.GetComponentInChildren<engine::Text>();
    EXPECT_EQ(label.GetText(), "1x");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // Three taps go once round the cycle, from 1x through 2x and 3x back to 1x, so the time scale
    // checked afterwards must again be the 1.0 it began with.
    for (const char* expected : {"2x", "3x", "1x"}) {
        Tap(button);
        EXPECT_EQ(label.GetText(), expected);
    }
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// Held down, a button stays pressed in; let go, it springs back to its size. The settings button
// goes last, since the window it opens takes every touch until its own close button shuts it.
TEST_F(SettingsScenarioTest, EveryHudButtonPressesInWhileHeldAndSpringsBack) {
    // The close button can only come after the settings button, whose release opens the window it
    // sits in. The 0.6 seconds after that release serve both the spring back and the opening.
    for (std::string_view name :
         {SettingsBuilder::kSpeedButtonName, SettingsBuilder::kFocusButtonName,
          SettingsBuilder::kSettingsButtonName, SettingsBuilder::kCloseButtonName}) {
        engine::SceneObject& button = Named(name);
        const engine::Vec3 centre = button.GetComponent<engine::RectNode>()->WorldCenter();
        engine::Input::SetPointer(true, {centre.x, centre.y});
        world.Run(0.3);
        EXPECT_FLOAT_EQ(button.GetNode().LocalScale().x, HudClips::kPressScale) << name;
        engine::Input::SetPointer(false, {centre.x, centre.y});
        world.Run(0.6);
        EXPECT_FLOAT_EQ(button.GetNode().LocalScale().x, 1.0f) << name;
    }
    EXPECT_EQ(Window().State(), UIPanelState::Closed);
}

// Once the opening flight over the first goal is over, the focus button flies the camera over it
// again.
TEST_F(SettingsScenarioTest, TheFocusButtonReplaysTheFlightToTheCurrentGoal) {
    const game::WorldMissionController* missions = game::WorldMissionController::Instance();
    ASSERT_NE(missions, nullptr);
    const game::WorldMissionType* mission = missions->CurrentMission();
    ASSERT_NE(mission, nullptr);
    // At most 1800 steps, so a flight that does not end fails the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 60 * 30 && mission->IsFocusing(); ++i) world.Step();
    ASSERT_FALSE(mission->IsFocusing());
    Tap(Named(SettingsBuilder::kFocusButtonName));
    // Asked right after the tap's two steps, because a flight ends by itself and would be over if
    // the world ran on for long.
    EXPECT_TRUE(mission->IsFocusing());
}

}  // namespace
}  // namespace content
