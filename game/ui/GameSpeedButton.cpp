/*
 * Applies one entry of Levels to the background, the time scale and the label. Creation and clicks
 * both go through SetLevel, which keeps currentIndex inside the list.
 */
#include "game/ui/GameSpeedButton.h"

#include <fmt/format.h>

#include <string_view>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// "{speed}x" with the speed in its shortest round-trip form.
void ShowSpeed(engine::Text& text, float speed) {
    char label[32];
    // At most 32 characters are written and no terminator is added, hence the view built from the
    // end pointer.
    const auto written = fmt::format_to_n(label, sizeof(label), "{}x", speed);
    text.SetText(std::string_view(label, static_cast<size_t>(written.out - label)));
}

}  // namespace

void GameSpeedButton::OnCreate() {
    SetLevel(0);
}

void GameSpeedButton::SetLevel(int index) {
    if (index < 0 || index >= static_cast<int>(Levels.size()))
        return;
    const Level& level = Levels[static_cast<size_t>(index)];
    if (Background)
        Background->SetSprite(level.sprite);
    engine::Time::SetTimeScale(level.speed);
    if (Text)
        ShowSpeed(*Text, level.speed);
    currentIndex = index;
}

void GameSpeedButton::OnClick() {
    const int count = static_cast<int>(Levels.size());
    // With three levels, index 2 leads to (2 + 1) % 3 = 0. The count check avoids a modulo by
    // zero.
    if (count > 0)
        SetLevel((currentIndex + 1) % count);
}

}  // namespace game
