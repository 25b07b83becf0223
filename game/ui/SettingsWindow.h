#pragma once
// The three switches of the settings window: music, sound and vibration. Each is an integer in
// the preference store ("music", "sound", "vibration"; 1 on, anything else off, absent means
// on). Creation restores the toggles from the store without raising their change, then applies
// the settings at once without writing them back; every later change by the player is stored
// and applied.
//
// Music starts or stops the music source; sound sets the global listener volume to 1 or 0
// (silencing the music too, while its switch stays on); vibration is the haptics service's
// global switch. A missing toggle leaves its setting as it is.
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class Toggle;
}  // namespace engine

namespace game {

class SettingsWindow : public engine::Component {
public:
    static constexpr std::string_view kMusicKey = "music";
    static constexpr std::string_view kSoundKey = "sound";
    static constexpr std::string_view kVibrationKey = "vibration";

    // Scene data.
    engine::Toggle* musicToggle = nullptr;
    engine::Toggle* soundToggle = nullptr;
    engine::Toggle* vibrationToggle = nullptr;
    engine::AudioSource* music = nullptr;

    void SetMusic(bool value);
    void SetSound(bool value);
    void SetVibration(bool value);

protected:
    void OnCreate() override;

private:
    void Store(std::string_view key, bool value) const;

    bool isInit = false;
};

}  // namespace game
