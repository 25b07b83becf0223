#pragma once
// The mover of a customer car: a SimpleAgent that keeps its distance from the other cars. While
// another live car's body lies in the strip just ahead of this car's nose (along the way it is
// driving, kGap deep and as wide as the car), this car holds still and goes on once the strip
// is clear; a parked car (its carving on) is left out, since the paths already go round it.
//
// Two moving cars that each stand in the other's strip would hold for ever, so of such a pair
// exactly one waits: crossing, the one with the other more squarely ahead; meeting head on, the
// one not standing on the other's next corner, or else the one taken from its pool later. Cars
// are numbered in the order they are taken, so the rule is the same in every run. The site's
// ways in and out are laid so that cars do not meet head on; three or more that still stand
// each in the next one's way drive on after kLongestHold. Two that hold each other that long
// (the one giving way stands in the other's way while the other cannot drive on without
// touching it) part: the one giving way backs off, back and aside of the other's way, until it
// is out of it, and then waits a fresh kLongestHold for the other to drive past.
//
// Whatever the reason it moves, a car never drives onto another: a step that brings its body
// onto a car it was clear of is undone in the same frame (but for its move along, when that
// alone is clear), and the car tries again in the next.
//
// Live cars are kept in one list sized when the first car is created, so holding costs no
// allocation per frame. Each car keeps where its body stands until its node moves again. A
// moving car's frame goes over that list once, as it asks whether it is held: the cars near
// enough that its strip, its body after the frame's step or a step back could reach them are
// noted (in list order), and the hold and the step's check test only those; a car whose
// bounding circle is clear of the ground tested is passed over without the exact test. Beside
// the list lies, entry for entry, where each car's centre was last seen and the node move count
// it was seen at, so that pass reads one small entry per car and looks at a car itself only
// when its node has moved since.
#include <cstdint>
#include <vector>

#include "corelib/time/Delay.h"
#include "engine/math/Types.h"
#include "engine/scene/Node.h"
#include "game/state_machine/SimpleAgent.h"

namespace engine {
class NavObstacle;
}

namespace game {

class CarAgent : public SimpleAgent {
public:
    // Free ground kept ahead of the nose, in units: less than the gap between two cars standing
    // on neighbouring line places, so that a line closes up.
    static constexpr float kGap = 0.5f;
    // How many live cars the list holds without growing.
    static constexpr std::size_t kListCapacity = 256;
    // Game seconds a car waits at most before it tries to drive on all the same: three or more
    // cars can still stand each in the next one's way, and the site must not jam for good.
    static constexpr float kLongestHold = 2.0f;
    // A car backing off the way of another moves at this share of its speed.
    static constexpr float kBackOffSpeed = 0.5f;

    // Scene data: the car's footprint on the ground (width across, length along its front).
    engine::Vec2 BodySize{1.9f, 4.2f};

    // Where the body stands on the ground: its centre and the unit direction of its front.
    struct Footing {
        engine::Vec2 center;
        engine::Vec2 front;
    };
    // Read off the node after its last move, so asking again costs nothing while it stands.
    const Footing& GroundFooting() const {
        if (frontMoves != GetNode().MoveCount())
            ReadFront();
        return footing;
    }
    // The centre alone: most cars are far from one another, and a car's front is read only
    // once its body is needed.
    const engine::Vec2& GroundCenter() const {
        if (centerMoves != GetNode().MoveCount())
            ReadCenter();
        return footing.center;
    }

    // The cars now out of their pools, in no particular order.
    static const std::vector<CarAgent*>& Live() { return LiveCars(); }

    // Whether this car's body and `other`'s share ground.
    bool Overlaps(const CarAgent& other) const;
    // Whether another car that is not parked stands, or is on its way to a destination, within
    // `distance` of `point` on the ground.
    bool IsNear(engine::Vec3 point, float distance) const;

    // True while another car keeps this one from moving on, for at most kLongestHold.
    bool IsHeld() override;

    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

protected:
    // A move that brought this car's body onto another car it was clear of is undone.
    void OnMove() override;

private:
    // Notes in Nearby() the other cars this car's frame may meet: IsHeld does so first, and
    // what follows in the same frame (the hold, a step back, the step's check) reads them.
    void GatherNearby() const;
    // Whether the last step brought this car's body onto a car it was clear of before.
    bool MovedIntoAnother() const;
    // Whether this car gives way to `other`, whose body lies in this car's strip.
    bool GivesWayTo(const CarAgent& other) const;
    // The car that keeps this one from moving on; null when none does.
    const CarAgent* Blocker() const;
    // Notes the pose a move of this frame is undone to, should it drive into another car.
    void KeepPose();
    // Where the body stood in the pose kept.
    Footing FootingBefore() const;
    // One step back and aside of `other`'s way, kept only when it touches no car and stays on
    // the walkable ground.
    void BackOffFrom(const CarAgent& other);
    bool IsParked() const;
    void Leave();
    void ReadCenter() const;
    // Reads the centre first when it is stale: the world read it takes is what makes the next
    // move of the node count, so the front holds for as long as the centre does.
    void ReadFront() const;

    // Where a live car's centre was seen, at which move count of its node; its half sides, and
    // the corners of the square they make round the centre.
    struct Spot {
        const CarAgent* car;
        const engine::Node* node;
        std::uint32_t moves;
        engine::Vec2 center;
        float halfSides;
        engine::Vec2 low;
        engine::Vec2 high;
    };

    static std::vector<CarAgent*>& LiveCars() { return liveList; }
    // Entry for entry with LiveCars.
    static std::vector<Spot>& Spots() { return spotList; }
    Spot SpotNow() const;
    // Filled by the car whose frame runs; sized with the live list.
    static std::vector<const CarAgent*>& Nearby() { return nearbyList; }

    // Members rather than function statics: a car's frame reaches them several times, and
    // (their constructors being constant) they need no guard of a first use.
    static inline std::vector<CarAgent*> liveList;
    static inline std::vector<Spot> spotList;
    static inline std::vector<const CarAgent*> nearbyList;

    engine::NavObstacle* obstacle = nullptr;
    std::uint64_t takenNumber = 0;
    corelib::Delay hold;
    bool backingOff = false;
    // The pose before this frame's step.
    engine::Vec3 lastPosition{0.0f};
    engine::Quat lastRotation = engine::kIdentityRotation;
    mutable Footing footing{};
    // The node's move counts when the centre and the front were read (none yet: a count it
    // cannot have at once).
    mutable std::uint32_t centerMoves = ~std::uint32_t{0};
    mutable std::uint32_t frontMoves = ~std::uint32_t{0};
};

}  // namespace game
