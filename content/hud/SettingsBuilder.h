#pragma once
// The HUD's settings and speed controls: at the right edge of the safe area, under the top
// strip of the level bar and the bag counters, the settings button, under it the game-speed
// button and beside it the focus button (the camera flies over the current goal again); and the
// settings window (music, sound, vibration, a close button, the build's version), a panel on its
// own screen canvas above the HUD, so that while open it takes every touch, the joystick's half of
// the screen too. The settings button opens the window; its close button and the back key close it.
#include <string_view>

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace content {

class SettingsBuilder {
public:
    static constexpr std::string_view kSettingsButtonName = "Settings Button";
    static constexpr std::string_view kSpeedButtonName = "Game Speed Button";
    static constexpr std::string_view kFocusButtonName = "Focus Button";
    static constexpr std::string_view kCanvasName = "Settings Canvas";
    static constexpr std::string_view kWindowName = "Settings Window";
    static constexpr std::string_view kCloseButtonName = "Close Button";
    static constexpr std::string_view kVersionName = "Version";
    // The rows of the window's switches, each holding its toggle.
    static constexpr std::string_view kMusicName = "Music Switch";
    static constexpr std::string_view kSoundName = "Sound Switch";
    static constexpr std::string_view kVibrationName = "Vibration Switch";
    // Above the HUD's canvas.
    static constexpr int kCanvasSortOrder = 10;

    // Builds the buttons under `safeArea` (the HUD's) and the closed window at the scene's root.
    static void Build(engine::SceneObject& safeArea);
    // Gives the window the music it switches; for the scene builder, once the music exists.
    static void SetMusic(engine::AudioSource& music);
};

}  // namespace content
