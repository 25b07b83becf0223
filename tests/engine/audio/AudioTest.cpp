/*
 * Checks sound from the sample data up to a real device library. The clip tests look at the
 * synthesized samples themselves. The source tests install a silent backend in place of the
 * current one, so playing, looping and stopping follow the simulated time of the TestWorld and
 * need no hardware. The last tests talk to the OpenAL backend directly, by voice number, and are
 * skipped where its null device cannot be opened.
 */
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "testkit/TestWorld.h"

namespace engine {
namespace {

using testing::TestWorld;

TEST(ClipSynthTest, ClipsAreShortAudibleAndRepeatable) {
    struct Case {
        AudioClip (*make)();
        float maxLength;
    };
    const Case cases[] = {{&ClipSynth::Coin, 0.5f},   {&ClipSynth::Pop, 0.2f},
                          {&ClipSynth::Whoosh, 0.5f}, {&ClipSynth::Footstep, 0.2f},
                          {&ClipSynth::Success, 1.0f}, {&ClipSynth::MusicLoop, 10.0f}};
    for (const Case& c : cases) {
        const AudioClip clip = c.make();
        SCOPED_TRACE(clip.Name());
        EXPECT_GT(clip.Length(), 0.05f);
        EXPECT_LE(clip.Length(), c.maxLength);
        int peak = 0;
        // The cast picks the int form of abs, where the lowest sample, -32768, has a positive
        // counterpart; it has none in 16 bits.
        for (int16_t s : clip.Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 1000);  // audible
        // Builds the clip a second time and compares every sample, so a synth that used a changing
        // random seed would fail here.
        EXPECT_EQ(clip.Samples(), c.make().Samples());
    }
    // The loop starts and ends near silence so it joins without a click.
    const AudioClip music = ClipSynth::MusicLoop();
    EXPECT_LT(std::abs(music.Samples().front()), 200);
    EXPECT_LT(std::abs(music.Samples().back()), 200);
}

// Installing a backend hands back the one it replaces. TearDown puts that one back before the
// fixture's members are destroyed, so the global audio state never points at a dead silent
// backend.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { previous = Audio::Install(&silent); }
    void TearDown() override { Audio::Install(previous); }
    TestWorld world;
    SilentAudioBackend silent;
    AudioBackend* previous = nullptr;
    AudioClip coin = ClipSynth::Coin();
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthScaledByPitchAndLoopsUntilStopped) {
    auto& source = SceneObject::Create("s").AddComponent<AudioSource>();
    source.Clip = &coin;
    source.SetPitch(0.5f);  // half speed: twice as long
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // At half speed the clip lasts two lengths. After 1.5 lengths it must still play; after 2.5 it
    // must have ended by itself.
    world.Run(coin.Length() * 1.5);
    EXPECT_TRUE(source.IsPlaying());
    world.Run(coin.Length());
    EXPECT_FALSE(source.IsPlaying());
    source.Loop = true;
    source.Play();
    // The coin is at most 0.5 s long, so at most 1 s at this pitch; five seconds can only be
    // filled by repeating.
    world.Run(5.0);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // The two calls to Play count, and the repeats of the loop do not.
    EXPECT_EQ(silent.PlayCount("coin"), 2);
}

TEST_F(AudioSourceTest, DeactivatingStopsAndNoClipPlaysNothing) {
    SceneObject& object = SceneObject::Create("s");
    auto& source = object.AddComponent<AudioSource>();
    source.Play();  // no clip
    EXPECT_FALSE(source.IsPlaying());
    source.Clip = &coin;
    source.Loop = true;
    source.Play();
    // No time passes between Play and this call, so only the deactivation can have stopped the
    // sound.
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ListenerVolumeIsClampedAndReachesTheBackend) {
    Audio::SetListenerVolume(0.0f);
    EXPECT_EQ(silent.ListenerGain(), 0.0f);
    Audio::SetListenerVolume(3.0f);
    EXPECT_EQ(Audio::ListenerVolume(), 1.0f);
    EXPECT_EQ(silent.ListenerGain(), 1.0f);
}

// A synthesized clip makes its samples once, only when a device needs them:
// the silent backend keeps time from the clip's length alone.
int synthesized = 0;
std::vector<int16_t> CountedTone() {
    ++synthesized;
    // The size must agree with the count given when the clip is built, as the length is known
    // before these samples exist.
    return std::vector<int16_t>(2205, 1000);
}

TEST_F(AudioSourceTest, SynthesizedClipMakesItsSamplesOnlyWhenAskedAndOnce) {
    // The counter is global, so it starts again here in case the test is repeated in one process.
    synthesized = 0;
    const AudioClip tone("tone", 2205, &CountedTone);
    // 2205 samples in 0.1 s means 22050 samples a second.
    EXPECT_FLOAT_EQ(tone.Length(), 0.1f);
    auto& source = SceneObject::Create("s").AddComponent<AudioSource>();
    source.Clip = &tone;
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(synthesized, 0) << "playing silently makes no samples";
    EXPECT_EQ(tone.Samples().size(), 2205u);
    EXPECT_EQ(tone.Samples().front(), 1000);
    // Samples() has been called twice by now, so a count of 1 shows that the first result was
    // kept.
    EXPECT_EQ(synthesized, 1);
}

std::unique_ptr<OpenAlAudioBackend> OpenNullDevice() {
    // The variable must be set before the device is opened, because OpenAL Soft chooses its driver
    // from it. It is removed afterwards so that later code in this process does not inherit the
    // choice.
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::unique_ptr<OpenAlAudioBackend> backend = OpenAlAudioBackend::Open();
    unsetenv("ALSOFT_DRIVERS");
    return backend;
}

TEST(OpenAlAudioBackendTest, NullDevicePlaysThroughTheRealCodePath) {
    std::unique_ptr<OpenAlAudioBackend> backend = OpenNullDevice();
    if (!backend) GTEST_SKIP() << "OpenAL's null device is not available here";
    const AudioClip loop = ClipSynth::MusicLoop();
    const uint32_t voice = backend->CreateVoice();
    // Voice 0 stands for failure, so the calls below would have nothing to act on.
    ASSERT_NE(voice, 0u);
    backend->Play(voice, loop, 1.0f, 1.0f, true);
    EXPECT_TRUE(backend->IsPlaying(voice));
    backend->Stop(voice);
    EXPECT_FALSE(backend->IsPlaying(voice));
    backend->DestroyVoice(voice);
}

// The device has 256 sources; a scene has more sounding objects than that.
TEST(OpenAlAudioBackendTest, MoreVoicesThanTheDeviceHasSourcesShareChannels) {
    std::unique_ptr<OpenAlAudioBackend> backend = OpenNullDevice();
    if (!backend) GTEST_SKIP() << "OpenAL's null device is not available here";
    const AudioClip clip = ClipSynth::MusicLoop();
    const uint32_t music = backend->CreateVoice();
    // The loop starts before all the shots, so it is the oldest sound. That it survives shows that
    // looping protects it, not its age.
    backend->Play(music, clip, 1.0f, 1.0f, true);
    std::vector<uint32_t> shots;
    for (int i = 0; i < 300; ++i) {
        shots.push_back(backend->CreateVoice());
        ASSERT_NE(shots.back(), 0u) << "voice " << i;
        backend->Play(shots.back(), clip, 1.0f, 1.0f, false);
        ASSERT_TRUE(backend->IsPlaying(shots.back())) << "voice " << i << " is heard";
    }
    EXPECT_TRUE(backend->IsPlaying(music)) << "a loop is never cut off";
    EXPECT_FALSE(backend->IsPlaying(shots.front())) << "the oldest one-shot gave way";
    // This voice has already lost its channel. Stopping it must not reach the voice that now uses
    // that channel.
    backend->Stop(shots.front());
    EXPECT_TRUE(backend->IsPlaying(shots.back())) << "a voice cut off stops nobody else";
    backend->Play(shots.front(), clip, 1.0f, 1.0f, false);
    EXPECT_TRUE(backend->IsPlaying(shots.front())) << "it plays again when asked";
    for (uint32_t shot : shots) backend->DestroyVoice(shot);
    EXPECT_TRUE(backend->IsPlaying(music));
    // The voice was already destroyed in the loop above. If the second call freed its number
    // again, the two new voices below could both get it.
    backend->DestroyVoice(shots.front());
    EXPECT_NE(backend->CreateVoice(), backend->CreateVoice())
        << "a voice destroyed twice is handed out once";
}

}  // namespace
}  // namespace engine
