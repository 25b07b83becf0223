#pragma once
// The car-wash line as a car that has seen its film sees it: a free place to queue at, while
// the site's car wash is built, and the way there. The car wash implements it and registers
// itself as the site's line while it lives (a later one replaces an earlier one); the car
// reaches it only through Instance.
#include <span>
#include <utility>
#include <vector>

#include "engine/math/Types.h"

namespace game {

class ObjectQueuePoint;

class ICarWashLine {
public:
    // The site's car-wash line; null when there is no car wash.
    static ICarWashLine* Instance() { return instance; }

    // A free place in the line while the car wash is built; null while it is not, or while the
    // line is full.
    virtual ObjectQueuePoint* AvailableLinePlace() = 0;

    // The points a car drives through, in order, before it turns into its place: the line is
    // joined from its tail, and the way there keeps clear of the cars washed and leaving.
    std::span<const engine::Vec3> Approach() const { return approach; }
    void SetApproach(std::vector<engine::Vec3> points) { approach = std::move(points); }

protected:
    ~ICarWashLine() = default;

    // Becomes the site's line; called when the car wash is created.
    void RegisterLine() { instance = this; }
    // Stops being the site's line, unless a later one has replaced it.
    void UnregisterLine() {
        if (instance == this)
            instance = nullptr;
    }

private:
    static inline ICarWashLine* instance = nullptr;
    std::vector<engine::Vec3> approach;
};

}  // namespace game
