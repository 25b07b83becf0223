#pragma once
// The particle effects of the site as every builder makes them: each made once when the scene
// is built, with its particle store reserved then, and played by what it marks.
#include "engine/math/Types.h"

namespace engine {
class ParticleEffect;
class SceneObject;
}  // namespace engine

namespace content {

class EffectKit {
public:
    // How an effect looks: a burst at Play, then `rate` particles a second for as long as it
    // plays (none: the burst is all), `maxParticles` alive at most.
    struct Look {
        int burst = 0;
        float rate = 0.0f;
        int maxParticles = 0;
        float lifetime = 1.0f;
        float speed = 1.0f;
        float speedVariation = 0.5f;
        float spread = 30.0f;
        float gravity = 0.0f;
        float startRadius = 0.0f;
        float size = 0.3f;
        float endSize = 0.3f;
        engine::Vec4 color{1.0f};
        engine::Vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    };

    // Gold sparkles thrown up and out from over a roof as something built pops in, falling back
    // as they fade to pink.
    static const Look kBuildSparkles;
    // A small puff of white and lilac sparkles over a space swept clean.
    static const Look kCleanSparkles;
    // Soap foam rising slowly from over a car in the wash for as long as the brushes run.
    static const Look kFoam;

    // An effect of `look` on `object`, not playing.
    static engine::ParticleEffect& AddEffect(engine::SceneObject& object, const Look& look);
};

}  // namespace content
