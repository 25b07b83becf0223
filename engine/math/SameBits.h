#pragma once
// Bit-for-bit equality of plain values (vectors, quaternions, arrays of floats): a value holding
// NaN or a signed zero counts as the same only when it is. What caches a result of float maths
// compares its inputs this way, so a kept result is exactly the one a fresh computation gives.
#include <cstring>
#include <type_traits>

namespace engine {

template <typename T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace engine
