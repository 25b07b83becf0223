/*
 * Moves the brush with a looping tween and leads both endings of a wash, the tween's completion
 * and an early Complete, into Finish, which resets the state, stops the effects and calls back.
 */
#include "game/store/CarWashVariant.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Node.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"

namespace game {

void CarWashVariant::Wash(Callback onWashed) {
    // Killed first, so the old run cannot end the new wash.
    engine::Tween::Kill(animation);
    callback = std::move(onWashed);
    isWashing = true;
    if (!Brush) {
        Finish();
        return;
    }
    // Only z is reset; the two yoyo passes then run from -1.8 to 1.8 and back in 2 x 3 = 6
    // seconds.
    engine::Vec3 start = Brush->LocalPosition();
    start.z = -kBrushTravel;
    Brush->SetLocalPosition(start);
    if (Sound)
        Sound->Play();
    if (Particle)
        Particle->Play();
    animation = engine::Tween::LocalMoveZ(*Brush, kBrushTravel, kBrushPassDuration)
                    .SetLoops(kBrushPasses, engine::LoopType::Yoyo)
                    .SetLink(Object())
                    .OnComplete([this] { Finish(); });
}

void CarWashVariant::Complete() {
    if (!IsWashing())
        return;
    engine::Tween::Kill(animation);
    Finish();
}

void CarWashVariant::Finish() {
    // Cleared before the callback runs, so a wash started from there stays marked as running.
    isWashing = false;
    if (Particle)
        Particle->Stop();
    if (Sound)
        Sound->Stop();
    // Taken out before the call: the callback may start the next wash.
    Callback done = std::exchange(callback, nullptr);
    if (done)
        done();
}

}  // namespace game
