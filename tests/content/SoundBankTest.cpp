/*
 * Loads the first scene over a silent audio backend that counts plays, then checks that the music
 * keeps looping from a single start and that the two kinds of money piece use their own sounds.
 */
#include <gtest/gtest.h>

#include "content/scenes/SceneCatalog.h"
#include "content/wiring/SoundBank.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"

namespace content {
namespace {

TEST(SoundBankTest, TheGameOpensWithItsMusicLoopingAndMoneyClinks) {
    game::testing::ScopedServices services;
    engine::testing::TestWorld world(false);
    engine::SilentAudioBackend silent;
    // Installed before the scene loads, so that the music's first play is counted.
    engine::AudioBackend* previous = engine::Audio::Install(&silent);
    SceneCatalog::RegisterAll();
    engine::SceneManager::LoadScene(0);
    world.Run(1.5);

    engine::SceneObject* music = engine::SceneObject::Find("Music");
    ASSERT_NE(music, nullptr);
    auto* source = music->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->Loop);
    world.Run(10.0);  // longer than the loop itself
    EXPECT_TRUE(source->IsPlaying());
    // A count of one shows that looping does not start the clip anew.
    EXPECT_EQ(silent.PlayCount("music"), 1);
    EXPECT_EQ(&SoundBank::PieceSound(true), &SoundBank::Coin());
    EXPECT_EQ(&SoundBank::PieceSound(false), &SoundBank::Pop());

    // The runtime stops while `silent` is still installed, and the former backend returns before
    // `silent` goes out of scope.
    world.GetRuntime().Shutdown();
    engine::Audio::Install(previous);
}

}  // namespace
}  // namespace content
