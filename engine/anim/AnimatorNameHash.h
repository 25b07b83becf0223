#pragma once
// Parameter and state names are looked up by a 32-bit hash (FNV-1a), so hot code can hash a
// name once and pass the id. Animator::StringToHash is the public spelling.
#include <cstdint>
#include <string_view>

namespace engine {

constexpr int AnimatorNameHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace engine
