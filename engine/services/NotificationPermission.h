#pragma once
#include <cstdint>

namespace engine {

// Where the user's answer to a request for posting notifications stands.
enum class NotificationPermission : std::uint8_t { Pending, Allowed, Denied };

}  // namespace engine
