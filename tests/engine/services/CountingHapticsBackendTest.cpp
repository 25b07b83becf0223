#include "engine/services/CountingHapticsBackend.h"

#include <gtest/gtest.h>

#include "engine/services/Haptics.h"

namespace engine {
namespace {

using enum HapticImpulse;

// The desktop's backend: what the game asked for is counted, per kind, while the switch is on.
TEST(CountingHapticsBackendTest, CountsEachKindOfImpulseTheSwitchLetsThrough) {
    CountingHapticsBackend counting;
    HapticsBackend* previous = Haptics::Install(&counting);
    Haptics::Light();
    Haptics::Light();
    Haptics::Success();
    Haptics::SetEnabled(false);
    Haptics::Medium();
    Haptics::SetEnabled(true);
    Haptics::Install(previous);

    EXPECT_EQ(counting.Count(Light), 2u);
    EXPECT_EQ(counting.Count(Medium), 0u);
    EXPECT_EQ(counting.Count(Success), 1u);
    EXPECT_EQ(counting.Total(), 3u);
}

}  // namespace
}  // namespace engine
