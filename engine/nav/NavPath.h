#pragma once
// A planned path: a fixed-capacity list of corners, the first being the start
// point. The buffer is allocated once, when the path is made; planning and
// clearing reuse it.
#include <span>
#include <vector>

#include "engine/math/Types.h"
#include "engine/nav/NavStatus.h"

namespace engine {

class NavPath {
public:
    explicit NavPath(int capacity = 64);

    void Clear();
    bool Empty() const { return count_ == 0; }
    int Count() const { return count_; }
    int Capacity() const { return static_cast<int>(corners_.size()); }
    // Corner `index`, 0 <= index < Count().
    const Vec3& Corner(int index) const;
    std::span<const Vec3> Corners() const { return {corners_.data(), static_cast<size_t>(count_)}; }
    // The status of the plan that filled the path (a failure when cleared).
    NavStatus Status() const { return status_; }

private:
    friend class NavGrid;

    std::vector<Vec3> corners_;
    int count_ = 0;
    NavStatus status_;
};

}  // namespace engine
