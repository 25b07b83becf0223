/*
 * Ties three toggles to stored preferences through one table. OnCreate walks it three times: load
 * the states, attach the listeners, then apply the states. A later toggle change calls the same
 * Set method, which stores the value and puts it into effect.
 */
#include "game/ui/SettingsWindow.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/services/Haptics.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Toggle.h"

namespace game {

namespace {

constexpr int kOn = 1;

// One switch: its toggle, its key and what applies it.
struct Switch {
    // Pointers to members let the loops in OnCreate treat the switches alike; a new setting needs
    // a row here.
    engine::Toggle* SettingsWindow::*toggle;
    std::string_view key;
    void (SettingsWindow::*apply)(bool);
};

constexpr Switch kSwitches[] = {
    {&SettingsWindow::musicToggle, SettingsWindow::kMusicKey, &SettingsWindow::SetMusic},
    {&SettingsWindow::soundToggle, SettingsWindow::kSoundKey, &SettingsWindow::SetSound},
    {&SettingsWindow::vibrationToggle, SettingsWindow::kVibrationKey,
     &SettingsWindow::SetVibration},
};

}  // namespace

void SettingsWindow::OnCreate() {
    // While this is set, Store writes nothing, so applying the loaded states does not save
    // defaults for keys the player has not touched.
    isInit = true;
    // Toggles take their stored states before any listener is attached, so nothing is raised.
    for (const Switch& entry : kSwitches) {
        // A missing key reads as kOn, so settings start switched on; a stored value other than 1
        // reads as off.
        if (engine::Toggle* toggle = this->*entry.toggle)
            toggle->SetIsOnWithoutNotify(engine::Prefs::GetInt(entry.key, kOn) == kOn);
    }
    for (const Switch& entry : kSwitches) {
        if (engine::Toggle* toggle = this->*entry.toggle) {
            toggle->OnValueChanged().Add(
                [this, apply = entry.apply](bool value) { (this->*apply)(value); });
        }
    }
    for (const Switch& entry : kSwitches) {
        // Loading raised no event, so the states are applied by hand. A switch without a toggle is
        // not applied here.
        if (engine::Toggle* toggle = this->*entry.toggle)
            (this->*entry.apply)(toggle->IsOn());
    }
    isInit = false;
}

void SettingsWindow::Store(std::string_view key, bool value) const {
    if (!isInit)
        engine::Prefs::SetInt(key, value ? kOn : 0);
}

void SettingsWindow::SetMusic(bool value) {
    // Stored before the null check, so the choice is kept even without a music source.
    Store(kMusicKey, value);
    if (!music)
        return;
    if (value)
        music->Play();
    else
        music->Stop();
}

void SettingsWindow::SetSound(bool value) {
    Store(kSoundKey, value);
    engine::Audio::SetListenerVolume(value ? 1.0f : 0.0f);
}

void SettingsWindow::SetVibration(bool value) {
    Store(kVibrationKey, value);
    engine::Haptics::SetEnabled(value);
}

}  // namespace game
