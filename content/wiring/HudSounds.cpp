/*
 * Gives the finished HUD its sound sources. The reward show and the level-up window are reached
 * through the game controller's own pointers, so the HUD must be built before this runs; a part
 * that is absent simply stays silent.
 */
#include "content/wiring/HudSounds.h"

#include "content/hud/HudBuilder.h"
#include "content/wiring/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/ItemParticleSpawner.h"
#include "game/world/GameController.h"
#include "game/world/LevelUpPanel.h"
#include "uikit/panel/UIPanel.h"

namespace content {

namespace {

// Each sound gets a child object of its own under the show, which then holds a pointer to the
// source.
void AddRewardShowSounds(game::ItemParticleSpawner& show) {
    show.spawnSound = &SoundBank::AddSound(
        engine::SceneObject::Create("Spawn Sound", &show.GetNode()), SoundBank::Pop());
    show.destroySound = &SoundBank::AddSound(
        engine::SceneObject::Create("Arrive Sound", &show.GetNode()), SoundBank::Coin());
}

// The window only holds its sound; it plays as the window's panel starts to open.
void AddLevelUpSound(game::LevelUpPanel& window) {
    engine::AudioSource& sound = SoundBank::AddSound(window.Object(), SoundBank::Build());
    window.levelUpSound = &sound;
    // The handler keeps a reference to the source, which sits on the window's own object, so the
    // source must not be removed while the panel can still open.
    if (auto* panel = window.GetComponent<uikit::UIPanel>())
        panel->OnOpening().Add([&sound] { sound.Play(); });
}

}  // namespace

void HudSounds::Build() {
    engine::SceneObject* manager = engine::SceneObject::Find(HudBuilder::kGameControllerName);
    const auto* game = manager ? manager->GetComponent<game::GameController>() : nullptr;
    if (!game)
        return;
    if (game->itemParticleSpawner)
        AddRewardShowSounds(*game->itemParticleSpawner);
    if (game->levelUpPanel)
        AddLevelUpSound(*game->levelUpPanel);
}

}  // namespace content
