#pragma once
// The car-wash line as a car that has seen its film sees it: a free place to queue at, while
// the site's car wash is built. The car wash implements it and registers itself as the site's
// line while it lives (a later one replaces an earlier one); the car reaches it only through
// Instance.
namespace game {

class ObjectQueuePoint;

class ICarWashLine {
public:
    // The site's car-wash line; null when there is no car wash.
    static ICarWashLine* Instance() { return instance; }

    // A free place in the line while the car wash is built; null while it is not, or while the
    // line is full.
    virtual ObjectQueuePoint* AvailableLinePlace() = 0;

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
};

}  // namespace game
