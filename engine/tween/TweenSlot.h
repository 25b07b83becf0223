#pragma once
// One slot of the tween pool: the whole state of an animation, a sequence or
// a sequence's callback. Plain data owned by TweenSystem; reached from
// outside only through a TweenHandle.
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/math/Types.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

struct TweenSlot {
    enum class Kind : uint8_t { Tween, Sequence, Callback };
    // Dying slots are dead to every handle but keep their callbacks alive until the system
    // reclaims them after its pass, so a callback may kill its own animation.
    enum class State : uint8_t { Free, Live, Dying };
    static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

    uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Tween;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool paused = false;
    bool started = false;   // past its delay: start value taken
    bool hasFrom = false;   // start value given by the caller
    bool finished = false;  // inside a sequence: reached its end, completion ran
    bool linked = false;    // `link` was set
    int loops = 1;          // -1 = forever
    float duration = 0.0f;
    float delay = 0.0f;
    uint64_t createdFrame = 0;
    double elapsed = 0.0;      // roots: seconds advanced, delay included
    double startTime = 0.0;    // children: where the child begins on its sequence's timeline
    double intervalEnd = 0.0;  // sequences: end of the last appended interval
    uint32_t parent = kNone;
    uint32_t firstChild = kNone;
    uint32_t nextSibling = kNone;
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    TweenTarget target;
    Handle<SceneObject> link;
    std::function<void()> onComplete;  // for callbacks: the callback itself

    // Seconds from the start (after the delay) to the end of the last pass.
    double Span() const {
        if (kind != Kind::Tween)
            return 0.0;
        if (loops < 0)
            return std::numeric_limits<double>::infinity();
        return static_cast<double>(duration) * loops;
    }
    // Children: where the child ends on its sequence's timeline.
    double EndTime() const { return startTime + delay + Span(); }
    bool LinkAlive() const {
        if (!linked)
            return true;
        const SceneObject* owner = link.Get();
        return owner && !owner->IsDestroyed();
    }
};

}  // namespace engine
