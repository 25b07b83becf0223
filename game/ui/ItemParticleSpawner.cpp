/*
 * Runs a show as one coroutine in phases: make the icons, wait for their bursts, launch the
 * flights, wait for the arrivals, then call onComplete. The phases meet through two counters in
 * the Show record: the burst completions raise spawnCount, while Fly and Arrive raise
 * destroyCount. Tween completions hold the record by shared_ptr and the icons by handle, so an
 * icon can disappear without leaving a dangling pointer.
 */
#include "game/ui/ItemParticleSpawner.h"

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/random/Random.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace game {

// One show's record: its icons in the order their bursts ended and its two counts.
struct ItemParticleSpawner::Show {
    // Sized to the icon count up front; the slots below spawnCount are the filled ones.
    std::vector<engine::Handle<engine::SceneObject>> particles;
    int spawnCount = 0;
    int particleCount = 0;
    OnDestroyParticle onDestroyParticle;
    // Counts arrivals as well as icons found gone at launch, because the routine's last wait ends
    // on this number.
    int destroyCount = 0;
};

namespace {

// A direction picked uniformly in the plane; (0, 0) for a draw too close to the centre to
// have one.
engine::Vec2 BurstDirection() {
    constexpr float kLeast = 0.00001f;
    const engine::Vec2 point = engine::Random::InsideUnitCircle();
    const float length = glm::length(point);
    // The length check avoids dividing by zero; an icon with no direction bursts in place.
    return length > kLeast ? point / length : engine::Vec2(0.0f);
}

}  // namespace

void ItemParticleSpawner::OnCreate() {
    instance = this;
    if (countText)
        countText->Object().SetActive(false);
}

void ItemParticleSpawner::OnDestroyed() {
    // A newer spawner may have taken the slot already, and destroying the older one must not clear
    // it.
    if (instance == this)
        instance = nullptr;
}

void ItemParticleSpawner::Spawn(engine::ObjectTemplate particle, int particleCount,
                                std::string text, engine::Vec3 targetPos,
                                OnDestroyParticle onDestroyParticle, OnComplete onComplete) {
    // The arguments are moved into the coroutine's own parameters, since the show goes on after
    // Spawn has returned and the caller's objects may be gone.
    StartRoutine(SpawnCoroutine(std::move(particle), particleCount, std::move(text), targetPos,
                                std::move(onDestroyParticle), std::move(onComplete)));
}

engine::Routine ItemParticleSpawner::SpawnCoroutine(engine::ObjectTemplate particle,
                                                    int particleCount, std::string text,
                                                    engine::Vec3 targetPos,
                                                    OnDestroyParticle onDestroyParticle,
                                                    OnComplete onComplete) {
    assert(particle.Valid() && "ItemParticleSpawner::Spawn needs an icon template");
    auto show = std::make_shared<Show>();
    // Without a template there are no icons, and the show ends with its label.
    show->particles.resize(particle.Valid() ? static_cast<size_t>(std::max(particleCount, 0)) : 0);
    // Taken from the vector, not the argument, so a negative count or an invalid template gives 0;
    // both loops are then skipped and both waits are already satisfied.
    show->particleCount = static_cast<int>(show->particles.size());
    show->onDestroyParticle = std::move(onDestroyParticle);
    ShowLabel(text);
    for (int i = 0; i < show->particleCount; ++i) {
        engine::SceneObject& icon =
            particle.Instantiate(GetNode().Position(), engine::kIdentityRotation, &GetNode());
        if (spawnSound)
            spawnSound->Play();
        Burst(show, icon);
        co_await engine::Wait(kBurstInterval);
    }
    // The conditions hold the record by plain pointer, the routine's own reference keeping it:
    // with GCC 12, a shared_ptr captured in a co_awaited Until condition loses one reference
    // too many, which would free the record while the show still runs.
    const Show* record = show.get();
    // Making icons takes less time than their bursts may need. With 5 icons the last burst starts
    // at about 0.24 s and ends near 0.74 s, while the loop is done at about 0.3 s. Flying earlier
    // would read slots not yet filled.
    co_await engine::Until([record] { return record->spawnCount >= record->particleCount; });
    if (destroySound)
        destroySound->SetPitch(1.0f);
    for (int i = 0; i < show->particleCount; ++i) {
        Fly(show, i, targetPos);
        co_await engine::Wait(kFlightInterval);
    }
    // The label starts to shrink one flight interval after the last launch, while that icon is
    // still on its way.
    HideLabel();
    co_await engine::Until([record] { return record->destroyCount >= record->particleCount; });
    if (onComplete)
        onComplete();
}

void ItemParticleSpawner::ShowLabel(const std::string& text) {
    if (!countText)
        return;
    engine::Node& label = countText->GetNode();
    countText->Object().SetActive(true);
    // Set to zero first so that the label grows from nothing, whatever scale an earlier HideLabel
    // left.
    label.SetLocalScale(0.0f);
    engine::Tween::Scale(label, 1.0f, kLabelDuration).SetEase(engine::Ease::OutBack);
    countText->SetText(text);
}

void ItemParticleSpawner::HideLabel() {
    if (!countText)
        return;
    engine::SceneObject& label = countText->Object();
    // The completion holds a handle to the label's object and checks it, as the object may be
    // destroyed during the shrink.
    engine::Tween::Scale(label.GetNode(), 0.0f, kLabelDuration)
        .SetEase(engine::Ease::InBack)
        .OnComplete([label = engine::Handle<engine::SceneObject>(&label)] {
            if (engine::SceneObject* object = label.Get())
                object->SetActive(false);
        });
}

void ItemParticleSpawner::Burst(const std::shared_ptr<Show>& show, engine::SceneObject& icon) {
    const engine::Vec2 direction = BurstDirection() * kBurstDistance;
    // The target is local to this node, whose position the icon was made at, so the icon ends 100
    // units from the node in its local space.
    engine::Tween::LocalMove(icon.GetNode(), engine::Vec3(direction, 0.0f), kBurstDuration)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([show, icon = engine::Handle<engine::SceneObject>(&icon)] {
            // spawnCount is the next free slot: the first burst to end fills slot 0, the second
            // slot 1. Store before incrementing, because the routine treats the slots as complete
            // once the count reaches particleCount.
            show->particles[static_cast<size_t>(show->spawnCount)] = icon;
            ++show->spawnCount;
        });
}

void ItemParticleSpawner::Fly(const std::shared_ptr<Show>& show, int index,
                              const engine::Vec3& targetPos) {
    engine::SceneObject* icon = show->particles[static_cast<size_t>(index)].Get();
    if (!icon) {
        // An icon destroyed from outside still counts, so the show ends.
        ++show->destroyCount;
        return;
    }
    engine::Node& node = icon->GetNode();
    // The move spans 0 to 0.6 s and the shrink 0.45 to 0.5 s, so the icon covers its last 0.1 s at
    // half size. The completion belongs to the whole sequence and so fires at the end of the move.
    engine::Sequence::Create()
        .Insert(0.0f,
                engine::Tween::Move(node, targetPos, kFlightDuration).SetEase(engine::Ease::InQuad))
        .Insert(
            kShrinkStart,
            engine::Tween::Scale(node, kShrinkScale, kShrinkDuration).SetEase(engine::Ease::InQuad))
        .OnComplete([this, show, handle = engine::Handle<engine::SceneObject>(icon)] {
            if (engine::SceneObject* arrived = handle.Get())
                Arrive(*show, *arrived);
        });
}

void ItemParticleSpawner::Arrive(Show& show, engine::SceneObject& icon) {
    // Called while the icon is still alive, since the callback receives a reference to it.
    if (show.onDestroyParticle)
        show.onDestroyParticle(icon);
    if (destroySound) {
        destroySound->Play();
        // Raised after playing, so within one show the arrivals start at pitch 1.0 and go on to
        // 1.1 and 1.2.
        destroySound->SetPitch(destroySound->Pitch() + kPitchStep);
    }
    // The reference must not be used after this call; what remains touches the record alone.
    engine::SceneObject::Destroy(&icon);
    ++show.destroyCount;
}

}  // namespace game
