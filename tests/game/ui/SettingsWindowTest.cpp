/*
 * Checks that the settings window's three switches, for music, sound and vibration, agree with the
 * stored prefs and with what the engine does. A registered scene builds the window and its music
 * source, and Load() creates it anew from whatever the prefs hold at that moment. One test stores
 * values first and checks that creation applies them without writing anything. The other flips the
 * toggles and checks that each change is stored once and takes effect immediately. Listener volume
 * and haptics are global engine state, so the tests set them before a load or restore them
 * afterwards.
 */
#include "game/ui/SettingsWindow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Haptics.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Toggle.h"
#include "testkit/RecordingPrefsStore.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"

namespace game {
namespace {

using engine::HapticImpulse;

// Static, so the clip is synthesised once and outlives the scenes whose music source points to it.
const engine::AudioClip& MusicClip() {
    static const engine::AudioClip clip = engine::ClipSynth::MusicLoop();
    return clip;
}

engine::Toggle& AddToggle(engine::SceneObject& window, const char* name) {
    return engine::SceneObject::Create(name, &window.GetNode()).AddComponent<engine::Toggle>();
}

// The window as a scene builds it: toggles and the music source set before creation.
void BuildWindow(engine::Scene&) {
    engine::SceneObject& window = engine::SceneObject::Create("Settings Window");
    auto& settings = window.AddComponent<SettingsWindow>();
    settings.musicToggle = &AddToggle(window, "Music Toggle");
    settings.soundToggle = &AddToggle(window, "Sound Toggle");
    settings.vibrationToggle = &AddToggle(window, "Vibration Toggle");
    auto& music = engine::SceneObject::Create("Music").AddComponent<engine::AudioSource>();
    music.Clip = &MusicClip();
    music.Loop = true;
    settings.music = &music;
}

class SettingsWindowTest : public ::testing::Test {
protected:
    // The silent backend is installed while the members are initialised, before `world` is built,
    // so no sound of the scene reaches the earlier backend.
    SettingsWindowTest() : previousAudio(engine::Audio::Install(&audio)) {
        engine::SceneManager::RegisterScene("Settings", BuildWindow);
    }
    ~SettingsWindowTest() override {
        // The order matters: the runtime shuts down while the counting backend is still installed,
        // and only then does the earlier one return. The volume is reset because a test may leave
        // it at 0, which would carry over into later tests.
        world.GetRuntime().Shutdown();
        engine::Audio::SetListenerVolume(1.0f);
        engine::Audio::Install(previousAudio);
    }

    // Finds the window by name after each load, so a test that loads again gets the new window and
    // not the earlier one.
    SettingsWindow& Load() {
        engine::SceneManager::LoadScene("Settings");
        world.Step();
        return *engine::SceneObject::Find("Settings Window")->GetComponent<SettingsWindow>();
    }
    static bool MusicPlays() {
        return engine::SceneObject::Find("Music")->GetComponent<engine::AudioSource>()->IsPlaying();
    }

    game::testing::ScopedServices services;
    engine::testing::RecordingPrefsStore prefs;
    engine::SilentAudioBackend audio;
    engine::AudioBackend* previousAudio;
    engine::testing::TestWorld world{false};
};

TEST_F(SettingsWindowTest, CreationRestoresTheSwitchesAndAppliesThemWithoutWritingBack) {
    struct Case {
        const char* name;
        // An empty optional means that the key is not stored at all, which differs from a stored
        // 0: a missing key counts as on.
        std::optional<int> music, sound, vibration;
        bool musicOn, soundOn, vibrationOn;
        bool musicPlays;
    };
    const Case cases[] = {
        {"a first start: all on", {}, {}, {}, true, true, true, true},
        {"only exactly 1 is on", 2, 1, -1, false, true, false, false},
        {"all stored off", 0, 0, 0, false, false, false, false},
        // The listener volume silences the music; its own switch stays on.
        {"sound off mutes the music", 1, 0, 1, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's values; otherwise a key meant to be missing would still hold
        // one.
        engine::Prefs::DeleteAll();
        for (auto [key, value] : {std::pair{SettingsWindow::kMusicKey, c.music},
                                  std::pair{SettingsWindow::kSoundKey, c.sound},
                                  std::pair{SettingsWindow::kVibrationKey, c.vibration}}) {
            if (value)
                engine::Prefs::SetInt(key, *value);
        }
        // The setup's own writes were recorded as well, so they are cleared here and the later
        // count covers the window alone.
        prefs.ClearWrites();
        // Haptics and volume start at the opposite of what is expected, so the checks can pass
        // only if creating the window really applies the settings.
        engine::Haptics::SetEnabled(!c.vibrationOn);
        engine::Audio::SetListenerVolume(c.soundOn ? 0.0f : 1.0f);

        SettingsWindow& window = Load();
        // A few more frames, so that a write made after creation would be caught too.
        world.Step(3);
        EXPECT_EQ(window.musicToggle->IsOn(), c.musicOn);
        EXPECT_EQ(window.soundToggle->IsOn(), c.soundOn);
        EXPECT_EQ(window.vibrationToggle->IsOn(), c.vibrationOn);
        EXPECT_EQ(MusicPlays(), c.musicPlays);
        EXPECT_EQ(engine::Audio::ListenerVolume(), c.soundOn ? 1.0f : 0.0f);
        EXPECT_EQ(engine::Haptics::IsEnabled(), c.vibrationOn);
        EXPECT_EQ(prefs.Writes(), 0);
        // Adds up the keys this case stored: 0 for the first start, 3 for the others. A default
        // written back would raise the number of entries.
        const size_t stored = c.music.has_value() + c.sound.has_value() + c.vibration.has_value();
        EXPECT_EQ(engine::Prefs::Entries().size(), stored) << "no key was added";
    }
}

TEST_F(SettingsWindowTest, EveryChangeIsStoredAndAppliedAtOnce) {
    SettingsWindow& window = Load();
    // With nothing stored the music is on, so loading alone has already started it once.
    ASSERT_EQ(audio.PlayCount("music"), 1);

    window.musicToggle->SetIsOn(false);
    EXPECT_FALSE(MusicPlays());
    window.soundToggle->SetIsOn(false);
    EXPECT_EQ(engine::Audio::ListenerVolume(), 0.0f);
    window.vibrationToggle->SetIsOn(false);
    engine::Haptics::Light();
    EXPECT_EQ(services.haptics.Impulses().size(), 0u) << "vibration off drops every impulse";
    for (std::string_view key :
         {SettingsWindow::kMusicKey, SettingsWindow::kSoundKey, SettingsWindow::kVibrationKey}) {
        // The fallback of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(engine::Prefs::GetInt(key, -1), 0) << key;
        EXPECT_EQ(prefs.Writes(key), 1) << key;
    }

    window.musicToggle->SetIsOn(true);
    window.soundToggle->SetIsOn(true);
    window.vibrationToggle->SetIsOn(true);
    EXPECT_TRUE(MusicPlays());
    // One play from the load and one from switching the music back on; the sound switch changes
    // only the volume and starts nothing.
    EXPECT_EQ(audio.PlayCount("music"), 2);
    EXPECT_EQ(engine::Audio::ListenerVolume(), 1.0f);
    engine::Haptics::Light();
    engine::Haptics::Success();
    EXPECT_EQ(services.haptics.Count(HapticImpulse::Light), 1u);
    EXPECT_EQ(services.haptics.Count(HapticImpulse::Success), 1u);
    EXPECT_EQ(engine::Prefs::GetInt(SettingsWindow::kMusicKey, -1), 1);
    // Three switches, each turned off and on again, with one write per change.
    EXPECT_EQ(prefs.Writes(), 6);

    // A new window restores what was stored, writing nothing.
    prefs.ClearWrites();
    SettingsWindow& again = Load();
    EXPECT_TRUE(again.musicToggle->IsOn());
    EXPECT_EQ(prefs.Writes(), 0);
}

}  // namespace
}  // namespace game
