#include "engine/render/ParticleSystem.h"

#include "engine/render/ParticleEffect.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr size_t kInitialEffects = 128;

}  // namespace

ParticleSystem& ParticleSystem::Instance() {
    // Never destroyed: effects freed by late static destructors may still leave it.
    static ParticleSystem* instance = new ParticleSystem();
    return *instance;
}

ParticleSystem::ParticleSystem() {
    playing_.reserve(kInitialEffects);
}

void ParticleSystem::Step() {
    const float dt = Time::DeltaTime();
    size_t i = 0;
    while (i < playing_.size()) {
        ParticleEffect& effect = *playing_[i];
        effect.Simulate(dt);
        if (effect.IsPlaying()) {
            ++i;
        } else {
            Remove(effect);  // swaps the last effect into slot i
        }
    }
}

// The effects may be gone already (a scene reset frees objects without hooks), so they are
// not touched; a stale slot of a survivor fails the check in Add and Remove.
void ParticleSystem::Reset() {
    playing_.clear();
}

void ParticleSystem::Add(ParticleEffect& effect) {
    FrameSystems::Register(FramePhase::LateSystems, *this);
    const uint32_t slot = effect.systemSlot_;
    if (slot < playing_.size() && playing_[slot] == &effect)
        return;
    effect.systemSlot_ = static_cast<uint32_t>(playing_.size());
    playing_.push_back(&effect);
}

void ParticleSystem::Remove(ParticleEffect& effect) {
    const uint32_t slot = effect.systemSlot_;
    effect.systemSlot_ = UINT32_MAX;
    if (slot >= playing_.size() || playing_[slot] != &effect)
        return;
    ParticleEffect* last = playing_.back();
    playing_[slot] = last;
    last->systemSlot_ = slot;
    playing_.pop_back();
}

int ParticleSystem::ParticleCount() const {
    int count = 0;
    for (const ParticleEffect* effect : playing_) count += effect->AliveCount();
    return count;
}

}  // namespace engine
