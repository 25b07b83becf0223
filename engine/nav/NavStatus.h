#pragma once
// The outcome of a navigation query: one of success or failure, plus detail
// bits saying why a result is incomplete. Queries never throw; callers test
// Succeeded() and then the details they care about (a partial path still
// succeeds: it leads as near to the target as the grid allows).
#include <cstdint>

namespace engine {

class NavStatus {
public:
    enum Bits : uint32_t {
        kSuccess = 1u << 0,
        kFailure = 1u << 1,
        kPartial = 1u << 8,          // the target is unreachable; the result ends nearest to it
        kOutOfNodes = 1u << 9,       // the search ran out of its node pool before finishing
        kBufferTooSmall = 1u << 10,  // the output was cut to the caller's buffer
        kInvalidParam = 1u << 11,    // bad argument, or a start point off the walkable cells
        kNotBuilt = 1u << 12,        // the grid has not been built yet (NavGrid::Rebuild)
    };

    constexpr NavStatus() = default;
    static constexpr NavStatus Success(uint32_t details = 0) {
        return NavStatus(kSuccess | details);
    }
    static constexpr NavStatus Failure(uint32_t details = 0) {
        return NavStatus(kFailure | details);
    }

    constexpr bool Succeeded() const { return (bits_ & kSuccess) != 0; }
    constexpr bool Failed() const { return (bits_ & kFailure) != 0; }
    constexpr bool Has(Bits detail) const { return (bits_ & detail) != 0; }
    constexpr uint32_t Value() const { return bits_; }

    constexpr NavStatus& Add(uint32_t details) {
        bits_ |= details;
        return *this;
    }
    constexpr bool operator==(const NavStatus&) const = default;

private:
    constexpr explicit NavStatus(uint32_t bits) : bits_(bits) {}
    uint32_t bits_ = kFailure;
};

}  // namespace engine
