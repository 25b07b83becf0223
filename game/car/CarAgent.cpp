#include "game/car/CarAgent.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/nav/NavGrid.h"
#include "engine/nav/NavObstacle.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace game {

namespace {

using engine::Vec2;

// A rectangle on the ground: its centre, two perpendicular unit axes and the half extents
// along them.
struct Box {
    Vec2 center;
    Vec2 u;
    Vec2 v;
    float halfU;
    float halfV;
};

// Two ways whose directions make a cosine below this meet head on.
constexpr float kHeadOn = -0.7f;

Vec2 Ground(const engine::Vec3& p) {
    return {p.x, p.z};
}

Vec2 Perpendicular(Vec2 a) {
    return {a.y, -a.x};
}

// Half the extent of `box` along the unit `axis`.
float Reach(const Box& box, Vec2 axis) {
    return box.halfU * std::abs(glm::dot(box.u, axis)) +
           box.halfV * std::abs(glm::dot(box.v, axis));
}

bool SeparatedAlong(const Box& a, const Box& b, Vec2 axis) {
    return std::abs(glm::dot(b.center - a.center, axis)) > Reach(a, axis) + Reach(b, axis);
}

bool Overlap(const Box& a, const Box& b) {
    return !SeparatedAlong(a, b, a.u) && !SeparatedAlong(a, b, a.v) && !SeparatedAlong(a, b, b.u) &&
           !SeparatedAlong(a, b, b.v);
}

bool Covers(const Box& box, Vec2 point) {
    const Vec2 offset = point - box.center;
    return std::abs(glm::dot(offset, box.u)) <= box.halfU &&
           std::abs(glm::dot(offset, box.v)) <= box.halfV;
}

// The unit ground direction of `front`; straight ahead along +z when it has none.
Vec2 GroundFront(const engine::Vec3& front) {
    const Vec2 forward = Ground(front);
    return glm::dot(forward, forward) > 0.0f ? glm::normalize(forward) : Vec2(0.0f, 1.0f);
}

// The body of a car of `size` standing on `footing`.
Box BodyAt(Vec2 size, const CarAgent::Footing& footing) {
    return {footing.center, footing.front, Perpendicular(footing.front), 0.5f * size.y,
            0.5f * size.x};
}

Box Body(const CarAgent& car) {
    return BodyAt(car.BodySize, car.GroundFooting());
}

// A circle round a box on the ground, with extra room far above rounding, so that a car whose
// body lies outside it is one the exact test finds apart as well.
struct Bound {
    Vec2 center;
    float radius;
};

constexpr float kBoundMargin = 0.1f;

Bound BoundOf(Vec2 center, float halfU, float halfV) {
    return {center, std::sqrt(halfU * halfU + halfV * halfV) + kBoundMargin};
}

Bound BoundOf(const Box& box) {
    return BoundOf(box.center, box.halfU, box.halfV);
}

// The bound of the car's body, without its front: the body itself is built only for a car
// inside it.
Bound BodyBound(const CarAgent& car) {
    return BoundOf(car.GroundCenter(), 0.5f * car.BodySize.y, 0.5f * car.BodySize.x);
}

// Half the sum of the body's sides: at least half its diagonal, which saves a root per pair.
float HalfSides(const CarAgent& car) {
    return 0.5f * (std::abs(car.BodySize.x) + std::abs(car.BodySize.y));
}

// Whether `car`'s body may reach into `bound`.
inline bool MayOverlap(const Bound& bound, const CarAgent& car) {
    const Vec2 apart = car.GroundCenter() - bound.center;
    const float reach = bound.radius + HalfSides(car);
    return glm::dot(apart, apart) <= reach * reach;
}

// The ground from the car's centre to kGap beyond its body, along the way it is driving (to
// the corner it steers for; its front while it has none), as wide as the body is across it.
Box Strip(const CarAgent& car) {
    const Box body = Body(car);
    Vec2 way = Ground(car.CurrentDestination()) - body.center;
    way = glm::dot(way, way) > 0.0f ? glm::normalize(way) : body.u;
    const float ahead = Reach(body, way) + CarAgent::kGap;
    return {body.center + 0.5f * ahead * way, way, Perpendicular(way), 0.5f * ahead,
            Reach(body, Perpendicular(way))};
}

}  // namespace

CarAgent::Spot CarAgent::SpotNow() const {
    const engine::Node& node = GetNode();
    const Vec2 center = GroundCenter();
    const float halfSides = HalfSides(*this);
    const Vec2 corner(halfSides);
    return {this, &node, node.MoveCount(), center, halfSides, center - corner, center + corner};
}

void CarAgent::OnCreate() {
    obstacle = GetComponent<engine::NavObstacle>();
    LiveCars().reserve(kListCapacity);
    Spots().reserve(kListCapacity);
    Nearby().reserve(kListCapacity);
}

void CarAgent::OnEnabled() {
    static std::uint64_t carsTaken = 0;
    takenNumber = ++carsTaken;
    LiveCars().push_back(this);
    Spots().push_back(SpotNow());
}

void CarAgent::OnDisabled() {
    Leave();
}

void CarAgent::OnDestroyed() {
    Leave();
}

void CarAgent::Leave() {
    std::vector<CarAgent*>& cars = LiveCars();
    const auto at = std::find(cars.begin(), cars.end(), this);
    if (at == cars.end())
        return;
    Spots().erase(Spots().begin() + (at - cars.begin()));
    cars.erase(at);
}

void CarAgent::ReadCenter() const {
    const engine::Node& node = GetNode();
    footing.center = Ground(node.Position());
    centerMoves = node.MoveCount();
}

void CarAgent::ReadFront() const {
    GroundCenter();
    const engine::Node& node = GetNode();
    footing.front = GroundFront(node.Forward());
    frontMoves = node.MoveCount();
}

bool CarAgent::Overlaps(const CarAgent& other) const {
    return Overlap(Body(*this), Body(other));
}

bool CarAgent::IsParked() const {
    return obstacle && obstacle->Carving();
}

void CarAgent::GatherNearby() const {
    // This car's strip reaches at most its half sides and kGap from its centre, its body after
    // a step (or a step back) its half sides and the step; the other's body its own half sides.
    const float step = std::abs(MoveSpeed * engine::Time::DeltaTime());
    const float reach = HalfSides(*this) + kGap + step + kBoundMargin;
    // A car whose square round its centre lies outside this one's square, each widened by the
    // margin on top of the reach, is out of reach by far more than rounding, so the distance
    // need not be worked out for it.
    const Vec2 center = GroundCenter();
    const Vec2 low = center - Vec2(reach + kBoundMargin);
    const Vec2 high = center + Vec2(reach + kBoundMargin);
    std::vector<const CarAgent*>& nearby = Nearby();
    nearby.clear();
    // Walked by pointer: the list's bounds are read once, not again after each note.
    std::vector<Spot>& spots = Spots();
    for (Spot* spot = spots.data(), *end = spot + spots.size(); spot != end; ++spot) {
        if (spot->moves != spot->node->MoveCount())
            *spot = spot->car->SpotNow();
        if (spot->high.y < low.y || spot->low.y > high.y || spot->high.x < low.x ||
            spot->low.x > high.x)
            continue;
        const Vec2 apart = spot->center - center;
        const float within = reach + spot->halfSides;
        if (glm::dot(apart, apart) <= within * within && spot->car != this)
            nearby.push_back(spot->car);
    }
}

bool CarAgent::IsHeld() {
    GatherNearby();
    const CarAgent* blocker = Blocker();
    if (!blocker) {
        hold.Stop();
        backingOff = false;
    } else if (!hold.IsStart()) {
        hold.Start();
    }
    KeepPose();
    if (!blocker || !hold.IsTimeOut(kLongestHold))
        return blocker != nullptr;
    if (blocker->IsMove() && Overlap(Strip(*blocker), Body(*this))) {
        BackOffFrom(*blocker);
        return true;
    }
    if (backingOff) {
        // Out of the other's way: it gets a fresh wait to drive past before this car goes on.
        backingOff = false;
        hold.Start();
        return true;
    }
    return false;
}

void CarAgent::KeepPose() {
    const engine::Node& node = GetNode();
    lastPosition = node.Position();
    lastRotation = node.Rotation();
}

void CarAgent::BackOffFrom(const CarAgent& other) {
    // Back and aside of the other's way, to the side this car already leans to (when it stands
    // square in it: one fixed side of that way), so the same two cars part the same way in
    // every run.
    const Box otherStrip = Strip(other);
    const float side =
        glm::dot(Body(*this).center - otherStrip.center, otherStrip.v) < 0.0f ? -1.0f : 1.0f;
    const Vec2 away = glm::normalize(otherStrip.u + side * otherStrip.v);
    const float step = kBackOffSpeed * MoveSpeed * engine::Time::DeltaTime();
    engine::Node& node = GetNode();
    node.SetPosition(lastPosition + engine::Vec3(away.x, 0.0f, away.y) * step);
    if (MovedIntoAnother() || !engine::NavGrid::Instance().IsWalkable(node.Position()))
        node.SetPosition(lastPosition);
    backingOff = true;
}

void CarAgent::OnMove() {
    engine::Node& node = GetNode();
    if (!MovedIntoAnother())
        return;
    // Turning swings the car's ends out: a car close behind or beside one that turns must not
    // hold it for good, so the step is kept without its turn when that alone is clear.
    node.SetRotation(lastRotation);
    if (MovedIntoAnother())
        node.SetPositionAndRotation(lastPosition, lastRotation);
}

bool CarAgent::MovedIntoAnother() const {
    const Bound bound = BodyBound(*this);
    for (const CarAgent* other : Nearby()) {
        if (!MayOverlap(bound, *other))
            continue;
        const Box otherBody = Body(*other);
        if (Overlap(Body(*this), otherBody) &&
            !Overlap(BodyAt(BodySize, FootingBefore()), otherBody))
            return true;
    }
    return false;
}

CarAgent::Footing CarAgent::FootingBefore() const {
    // The pose kept is the one the footing was read off then, so this is that footing again.
    return {Ground(lastPosition), GroundFront(lastRotation * engine::Vec3(0.0f, 0.0f, 1.0f))};
}

bool CarAgent::IsNear(engine::Vec3 point, float distance) const {
    const Vec2 at = Ground(point);
    for (const CarAgent* other : LiveCars()) {
        if (other == this || other->IsParked())
            continue;
        if (glm::distance(other->GroundCenter(), at) < distance ||
            (other->IsMove() && glm::distance(Ground(other->Destination()), at) < distance))
            return true;
    }
    return false;
}

const CarAgent* CarAgent::Blocker() const {
    const std::vector<const CarAgent*>& nearby = Nearby();
    // A parked car holds no one: the strip is built only once a car that may is near.
    auto other = std::find_if(nearby.begin(), nearby.end(),
                              [](const CarAgent* car) { return !car->IsParked(); });
    if (other == nearby.end())
        return nullptr;
    const Box strip = Strip(*this);
    const Bound bound = BoundOf(strip);
    for (; other != nearby.end(); ++other) {
        if (!(*other)->IsParked() && MayOverlap(bound, **other) && Overlap(strip, Body(**other)) &&
            GivesWayTo(**other))
            return *other;
    }
    return nullptr;
}

bool CarAgent::GivesWayTo(const CarAgent& other) const {
    if (!other.IsMove())
        return true;
    const Box strip = Strip(*this);
    const Box otherStrip = Strip(other);
    if (!Overlap(otherStrip, Body(*this)))
        return true;
    // Each stands in the other's way. Crossing, the one that has the other more squarely ahead
    // waits, as it is the one driving into the other's side. Meeting head on, a car standing on
    // the corner the other steers for drives off it first; else the car taken later waits.
    if (glm::dot(strip.u, otherStrip.u) > kHeadOn) {
        const Vec2 apart = Body(other).center - Body(*this).center;
        return glm::dot(strip.u, apart) > glm::dot(otherStrip.u, -apart);
    }
    if (Covers(Body(*this), Ground(other.CurrentDestination())))
        return false;
    if (Covers(Body(other), Ground(CurrentDestination())))
        return true;
    return other.takenNumber < takenNumber;
}

}  // namespace game
