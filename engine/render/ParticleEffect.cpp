/*
 * Emits, moves and ages the particles of one effect. Play restarts the emission clock, emits the
 * burst and joins the ParticleSystem, which then calls Simulate each step until nothing is
 * emitting or alive. Simulate moves the living particles before it emits new ones, so a newborn
 * stays where it started until the next step. The capacity of particles_ is the particle limit
 * itself, so no code here may let the vector grow on its own.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

uint64_t NextSeed() {
    static uint64_t counter = 0;
    // splitmix64 of a counter: distinct, well-spread seeds in creation order.
    uint64_t z = (++counter) * 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    // The generator's state must not be 0, because xorshift turns 0 into 0 for ever; setting the
    // lowest bit rules that out.
    return (z ^ (z >> 31)) | 1u;
}

// Two unit vectors perpendicular to `axis` and to each other.
void Basis(const Vec3& axis, Vec3& u, Vec3& v) {
    // A helper nearly parallel to the axis would give a cross product too short to normalise well,
    // so a steep axis takes the world's right instead of its up.
    const Vec3 helper = std::abs(axis.y) < 0.9f ? kWorldUp : kWorldRight;
    u = glm::normalize(glm::cross(axis, helper));
    v = glm::cross(axis, u);
}

}  // namespace

ParticleEffect::ParticleEffect() : random_(NextSeed()) {
    particles_.reserve(kDefaultMaxParticles);
}

void ParticleEffect::SetSpeedVariation(float variation) {
    speedVariation_ = std::clamp(variation, 0.0f, 1.0f);
}

void ParticleEffect::SetSpread(float degrees) {
    spread_ = std::clamp(degrees, 0.0f, 180.0f);
}

void ParticleEffect::SetColor(const Vec4& color) {
    color_ = color;
    // The end colour follows the start colour until SetEndColor has run, so the two setters work
    // in either order.
    if (!endColorSet_)
        endColor_ = Vec4(color.x, color.y, color.z, 0.0f);
}

void ParticleEffect::SetSize(float size) {
    size_ = size > 0.0f ? size : 0.0f;
    if (!endSizeSet_)
        endSize_ = size_;
}

void ParticleEffect::SetMaxParticles(int count) {
    const size_t capacity = static_cast<size_t>(std::max(count, 1));
    if (particles_.size() > capacity)
        particles_.resize(capacity);
    // Shrinking a vector keeps its capacity, so a fresh store is filled and swapped in. Going from
    // 64 places to 10 with 30 alive keeps the first 10 particles and leaves no room until one
    // dies.
    std::vector<Particle> store;
    store.reserve(capacity);
    store.assign(particles_.begin(), particles_.end());
    particles_.swap(store);
}

void ParticleEffect::Play() {
    if (!IsActiveAndEnabled())
        return;
    // Without a rate there is nothing to emit after the burst.
    emitting_ = emitRate_ > 0.0f;
    emitTime_ = 0.0f;
    emitCarry_ = 0.0f;
    Emit(burst_);
    // Joins even when nothing was emitted; the system's next step then finds the effect not
    // playing and removes it.
    ParticleSystem::Instance().Add(*this);
}

void ParticleEffect::Stop() {
    emitting_ = false;
}

void ParticleEffect::Clear() {
    particles_.clear();
}

Vec4 ParticleEffect::ColorOf(const Particle& particle) const {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return color_ + (endColor_ - color_) * t;
}

float ParticleEffect::SizeOf(const Particle& particle) const {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return size_ + (endSize_ - size_) * t;
}

void ParticleEffect::Simulate(float dt) {
    const Vec3 fall(0.0f, -gravity_ * dt, 0.0f);
    // The survivors move down over the dead in the same pass; `out` never passes the particle
    // read, so each is read whole before its place is written.
    Particle* out = particles_.data();
    for (const Particle& particle : particles_) {
        const float age = particle.age + dt;
        if (age >= particle.lifetime)
            continue;
        // The new velocity, not the old one, moves the particle. With gravity 4 and dt 0.1, an
        // upward speed of 2 becomes 1.6 and the particle rises 0.16.
        const Vec3 velocity = particle.velocity + fall;
        *out++ = {particle.position + velocity * dt, velocity, age, particle.lifetime};
    }
    particles_.resize(static_cast<size_t>(out - particles_.data()));
    if (!emitting_)
        return;
    emitTime_ += dt;
    const bool over = !looping_ && emitTime_ >= duration_;
    // The rate runs up to the end of the emission, not past it.
    const float emitted = over ? dt - (emitTime_ - duration_) : dt;
    // The fraction is carried over so that low rates still emit: at 25 a second and dt 0.1 the
    // carry reaches 2.5, two are emitted, and the next step reaches 3.0 and emits three. The max
    // covers a duration shortened during emission, which can make the remainder negative.
    emitCarry_ += emitRate_ * std::max(emitted, 0.0f);
    const int count = static_cast<int>(emitCarry_);
    // Whole particles leave the carry whether or not Emit finds room for them, so a full store
    // builds up no backlog.
    emitCarry_ -= static_cast<float>(count);
    Emit(count);
    if (over)
        emitting_ = false;
}

void ParticleEffect::Emit(int count) {
    const size_t room = particles_.capacity() - particles_.size();
    // Negative counts become 0 before the cast, which would turn them into huge sizes. The limit
    // to the room left keeps push_back from reallocating.
    const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), room);
    if (n == 0)
        return;
    const Node& node = GetNode();
    const Vec3 origin = node.Position();
    const Cone cone = EmissionCone();
    for (size_t i = 0; i < n; ++i) {
        Particle particle;
        particle.position = origin + RandomDirection(cone) * (startRadius_ * NextRandom());
        const float speed = speed_ * (1.0f - speedVariation_ * NextRandom());
        particle.velocity = RandomDirection(cone) * speed;
        particle.lifetime = lifetime_;
        particles_.push_back(particle);
    }
}

float ParticleEffect::NextRandom() {
    // xorshift64*
    random_ ^= random_ >> 12;
    random_ ^= random_ << 25;
    random_ ^= random_ >> 27;
    const uint64_t bits = random_ * 0x2545f4914f6cdd1dull;
    // A float holds 24-bit integers exactly, so the largest result is just below 1 and never
    // rounds up to it.
    return static_cast<float>(bits >> 40) / static_cast<float>(1u << 24);
}

ParticleEffect::Cone ParticleEffect::EmissionCone() const {
    Cone cone{GetNode().Up(), {}, {}, std::cos(spread_ * std::numbers::pi_v<float> / 180.0f)};
    Basis(cone.axis, cone.u, cone.v);
    return cone;
}

Vec3 ParticleEffect::RandomDirection(const Cone& cone) {
    // Uniform over the spherical cap of half-angle spread about the axis.
    const float cosTheta = 1.0f - NextRandom() * (1.0f - cone.minCos);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = 2.0f * std::numbers::pi_v<float> * NextRandom();
    return cone.axis * cosTheta + (cone.u * std::cos(phi) + cone.v * std::sin(phi)) * sinTheta;
}

void ParticleEffect::OnEnabled() {
    if (playOnEnable_)
        Play();
}

void ParticleEffect::OnDisabled() {
    emitting_ = false;
    particles_.clear();
    ParticleSystem::Instance().Remove(*this);
}

// Destruction disables first, so this only guards against a path that skips it.
void ParticleEffect::OnDestroyed() {
    ParticleSystem::Instance().Remove(*this);
}

}  // namespace engine
