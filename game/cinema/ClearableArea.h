#pragma once
// The litter of one parking space. A car that leaves the space makes it dirty: a few pieces
// from the litter pool are spread over the dirty area's box and the cleaning point opens. The
// space cannot be sold again until the cleaning point has been filled (by the avatar standing
// on it or by a cleaner); its completion calls Clear, which shrinks the pieces away and gives
// them back to their pool.
//
// Litter is spread with engine::Random in a fixed order of draws (count, then per piece x, z,
// lift jitter, heading), so a seeded run lays the same litter every time.
//
// Every live area is listed in ClearableAreas, in creation order.
#include <cstdint>
#include <string>
#include <vector>

#include "corelib/pooling/SceneObjectPool.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class AudioSource;
class ParticleEffect;
}  // namespace engine

namespace game {

class AreaMarker;
class TimeProggressPoint;

class ClearableArea : public engine::Component {
public:
    // Game seconds the litter takes to shrink away.
    static constexpr float kShrinkDuration = 0.5f;
    // Largest random lift of a piece above its resting height, either way.
    static constexpr float kLiftJitter = 0.05f;

    // Every live area, in creation order.
    static const std::vector<ClearableArea*>& ClearableAreas() { return clearableAreas; }

    // Scene data.
    // Name of the scene object whose pool component holds the litter pieces.
    std::string poolName;
    // The box over which litter is spread; its Size is the full extent.
    AreaMarker* dirtyArea = nullptr;
    // The cleaning point; its completed event is wired to Clear.
    game::TimeProggressPoint* timeProggressPoint = nullptr;
    engine::AudioSource* clearSound = nullptr;
    engine::ParticleEffect* clearParticle = nullptr;
    // Litter pieces per SetDirty are drawn from [minDirtyObjects, maxDirtyObjects).
    std::int32_t minDirtyObjects = 3;
    std::int32_t maxDirtyObjects = 5;
    // Raised as a dirty space turns clean.
    engine::Event<> OnClearedEvent;

    bool IsDirty() const { return isDirty; }
    game::TimeProggressPoint* TimeProggressPoint() const { return timeProggressPoint; }
    // The pieces lying here now, in the order they were laid.
    const std::vector<corelib::PoolObject*>& DirtyObjects() const { return dirtyObjects; }

    // Marks the space dirty, lays a new batch of litter (added to any already lying) and opens
    // the cleaning point with its progress at 0. With no litter pool, or a count below 1, the
    // space is still marked dirty and the point still opens.
    void SetDirty();
    // Marks the space clean, plays the clear sound and particles, closes and hides the
    // cleaning point and lets every piece shrink back into its pool. Nothing on a clean space.
    void Clear();

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void LayPiece(corelib::SceneObjectPool& pool);
    void ShowCleaningPoint(bool shown);

    static inline std::vector<ClearableArea*> clearableAreas;

    engine::Handle<corelib::SceneObjectPool> pool;
    std::vector<corelib::PoolObject*> dirtyObjects;
    bool isDirty = false;
};

}  // namespace game
