/*
 * Checks that impulses pass from the static Haptics calls to the installed backend in order, and
 * are dropped while the switch is off or no backend is installed. The fixture installs a recording
 * backend around each test.
 */
#include "engine/services/Haptics.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/services/RecordingHapticsBackend.h"

namespace engine {
namespace {

using enum HapticImpulse;

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = Haptics::Install(&backend_); }
    void TearDown() override {
        // The switch is static and outlives the test, so leaving it off would silence later tests.
        Haptics::SetEnabled(true);
        Haptics::Install(previous_);
    }

    RecordingHapticsBackend backend_;

private:
    HapticsBackend* previous_ = nullptr;
};

TEST_F(HapticsTest, DeliversImpulsesInOrderWhileEnabled) {
    EXPECT_TRUE(Haptics::IsEnabled());
    Haptics::Light();
    Haptics::Medium();
    Haptics::Success();
    Haptics::Light();
    EXPECT_EQ(backend_.Impulses(), (std::vector{Light, Medium, Success, Light}));
    EXPECT_EQ(backend_.Count(Light), 2u);
    EXPECT_EQ(backend_.Count(Success), 1u);
}

TEST_F(HapticsTest, TheSwitchSuppressesImpulsesUntilTurnedBackOn) {
    Haptics::SetEnabled(false);
    EXPECT_FALSE(Haptics::IsEnabled());
    Haptics::Light();
    Haptics::Medium();
    Haptics::Success();
    EXPECT_TRUE(backend_.Impulses().empty());

    Haptics::SetEnabled(true);
    // Only this impulse arrives: those made while the switch was off are dropped, not queued.
    Haptics::Success();
    EXPECT_EQ(backend_.Impulses(), (std::vector{Success}));
}

TEST_F(HapticsTest, WithoutABackendImpulsesAreDropped) {
    EXPECT_EQ(Haptics::Install(nullptr), &backend_);
    Haptics::Light();
    // Puts the fixture's backend back; the null returned confirms that none was installed in
    // between.
    EXPECT_EQ(Haptics::Install(&backend_), nullptr);
    EXPECT_TRUE(backend_.Impulses().empty());
}

}  // namespace
}  // namespace engine
