#pragma once
// The reward show: a count label pops in, a burst of icons springs out of this node, and then
// the icons fly one by one to a target point, each arrival reported to the caller (with a
// rising arrival sound) before its icon goes. The game controller shows star awards with it,
// flying them to the level bar.
//
// A show runs as a routine of this component, on game time: icons are made kBurstInterval
// apart and burst kBurstDistance out over kBurstDuration; once every burst has ended they
// leave kFlightInterval apart in the order their bursts ended, each flight lasting
// kFlightDuration and shrinking the icon to half size for its last kShrinkDuration + 0.1 s.
// The caller gets exactly one arrival per icon, before the icon's object is destroyed, and the
// completion after the last arrival.
//
// Shows may overlap; each keeps its own record (shared by its routine and its animations'
// completions, so neither outlives the other's needs), while the label and the arrival sound
// are shared: the later text wins, and a later show restarts the pitch ramp.
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Types.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {
class AudioSource;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class ItemParticleSpawner : public engine::Component {
public:
    static constexpr float kLabelDuration = 0.25f;
    static constexpr double kBurstInterval = 0.06;
    static constexpr float kBurstDistance = 100.0f;
    static constexpr float kBurstDuration = 0.5f;
    static constexpr double kFlightInterval = 0.1;
    static constexpr float kFlightDuration = 0.6f;
    static constexpr float kShrinkStart = 0.45f;
    static constexpr float kShrinkDuration = 0.05f;
    static constexpr float kShrinkScale = 0.5f;
    static constexpr float kPitchStep = 0.1f;

    // The caller's action for each icon that arrives, with the icon's object.
    using OnDestroyParticle = std::function<void(engine::SceneObject&)>;
    using OnComplete = std::function<void()>;

    // The spawner created last; null when there is none.
    static ItemParticleSpawner* Instance() { return instance; }

    // Scene data.
    engine::Text* countText = nullptr;
    // Played for each icon made, and for each icon that arrives (its pitch rising by kPitchStep
    // per arrival of a show).
    engine::AudioSource* spawnSound = nullptr;
    engine::AudioSource* destroySound = nullptr;

    // Starts a show of particleCount copies of particle labelled text, flying to the world
    // position targetPos, and returns at once. Either callback may be empty.
    void Spawn(engine::ObjectTemplate particle, int particleCount, std::string text,
               engine::Vec3 targetPos, OnDestroyParticle onDestroyParticle = {},
               OnComplete onComplete = {});
    // The same show as a routine that another routine can wait on.
    engine::Routine SpawnCoroutine(engine::ObjectTemplate particle, int particleCount,
                                   std::string text, engine::Vec3 targetPos,
                                   OnDestroyParticle onDestroyParticle = {},
                                   OnComplete onComplete = {});

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    struct Show;

    void ShowLabel(const std::string& text);
    void HideLabel();
    // Starts the burst of a new icon; when it ends the icon takes the show's next slot.
    void Burst(const std::shared_ptr<Show>& show, engine::SceneObject& icon);
    // Starts the flight of icon `index` of the show.
    void Fly(const std::shared_ptr<Show>& show, int index, const engine::Vec3& targetPos);
    void Arrive(Show& show, engine::SceneObject& icon);

    static inline ItemParticleSpawner* instance = nullptr;
};

}  // namespace game
