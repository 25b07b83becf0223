#include "game/cinema/ClearableArea.h"

#include <algorithm>
#include <cstdio>

#include "corelib/pooling/PoolObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Math.h"
#include "engine/random/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/markers/AreaMarker.h"
#include "game/points/TimeProggressPoint.h"

namespace game {

namespace {

// Half-sizes of the piece's mesh in its own units; none for a piece that shows no mesh.
engine::Vec3 MeshExtents(const corelib::PoolObject& piece) {
    const auto* renderer = piece.GetComponentInChildren<engine::MeshRenderer>(true);
    if (!renderer || !renderer->GetMesh())
        return engine::Vec3(0.0f);
    return renderer->GetMesh()->LocalBounds().Extents();
}

// How far a piece of half-size `extent` may move off the centre of a box side of `size` and
// still lie inside it; a piece wider than the box stays centred.
float FreeHalfSpan(float size, float extent) {
    return std::max(0.0f, (size - 2.0f * extent) * 0.5f);
}

}  // namespace

void ClearableArea::OnCreate() {
    ShowCleaningPoint(false);
    pool = corelib::SceneObjectPool::GetSceneObjectPool(poolName);
    if (!pool)
        std::fprintf(stderr,
                     "warning: clearable area \"%s\" finds no pool component named \"%s\"; its "
                     "space gets dirty without litter\n",
                     Name().c_str(), poolName.c_str());
    dirtyObjects.reserve(static_cast<size_t>(std::max(maxDirtyObjects, 0)));
    // The pieces lie under the dirty area's node, beside whatever else it carries (the clean
    // effect): room for a whole batch there too, so laying litter never grows that list.
    if (dirtyArea) {
        engine::Node& area = dirtyArea->GetNode();
        area.ReserveChildren(static_cast<size_t>(area.ChildCount() + std::max(maxDirtyObjects, 0)));
    }
    clearableAreas.push_back(this);
}

void ClearableArea::OnDestroyed() {
    std::erase(clearableAreas, this);
}

void ClearableArea::SetDirty() {
    isDirty = true;
    const int count = engine::Random::Range(minDirtyObjects, maxDirtyObjects);
    corelib::SceneObjectPool* litterPool = pool.Get();
    if (litterPool && dirtyArea) {
        for (int i = 0; i < count; ++i) LayPiece(*litterPool);
    }
    if (timeProggressPoint) {
        timeProggressPoint->IsAvailable = true;
        timeProggressPoint->ResetProggress();
    }
    ShowCleaningPoint(true);
}

void ClearableArea::LayPiece(corelib::SceneObjectPool& litterPool) {
    corelib::PoolObject* piece = litterPool.TakeRandom();
    if (!piece)
        return;
    engine::Node& area = dirtyArea->GetNode();
    engine::Node& node = piece->GetNode();
    node.SetParent(&area, false);
    node.SetLocalScale(1.0f);

    const engine::Vec3 extents = MeshExtents(*piece);
    const float hx = FreeHalfSpan(dirtyArea->Size.x, extents.x);
    const float hz = FreeHalfSpan(dirtyArea->Size.z, extents.z);
    // Separate statements: the order of the draws is part of a seeded run.
    const float x = engine::Random::Range(-hx, hx);
    const float z = engine::Random::Range(-hz, hz);
    const float jitter = engine::Random::Range(-kLiftJitter, kLiftJitter);
    // Offsets along the world axes: the pieces lie flat whatever the area's heading.
    node.SetPosition(area.Position() + engine::Vec3(x, extents.y + jitter, z));
    const int heading = engine::Random::Range(0, 360);
    node.SetLocalRotation(engine::Math::Euler(0.0f, static_cast<float>(heading), 0.0f));
    dirtyObjects.push_back(piece);
}

void ClearableArea::Clear() {
    // A stray completion (the point wired twice, a mission clearing first) must not replay
    // the clear or reopen anything.
    if (!isDirty)
        return;
    isDirty = false;
    if (clearSound)
        clearSound->Play();
    if (clearParticle)
        clearParticle->Play();
    if (timeProggressPoint)
        timeProggressPoint->IsAvailable = false;
    ShowCleaningPoint(false);
    for (corelib::PoolObject* piece : dirtyObjects) {
        // A piece destroyed meanwhile ends its animation silently, so the callback never sees
        // a dead piece.
        engine::Tween::Scale(piece->GetNode(), 0.0f, kShrinkDuration)
            .SetEase(engine::Ease::InBack)
            .OnComplete([piece] { piece->Return(); });
    }
    dirtyObjects.clear();
    OnClearedEvent.Invoke();
}

void ClearableArea::ShowCleaningPoint(bool shown) {
    if (timeProggressPoint)
        timeProggressPoint->Object().SetActive(shown);
}

}  // namespace game
