#pragma once
// The unqualified name of a type ("NotificationManager" for
// notification::NotificationManager), read from the compiler's signature text
// of this function, so it costs nothing at run time and needs no RTTI.
#include <cstddef>
#include <string_view>

namespace corelib {

template <typename T>
constexpr std::string_view TypeName() {
    // GCC: "... TypeName() [with T = ns::Name; std::string_view = ...]"; Clang: "... [T =
    // ns::Name]".
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr std::size_t begin = signature.find(marker) + marker.size();
    constexpr std::size_t end = signature.find_first_of(";]", begin);
    constexpr std::string_view qualified = signature.substr(begin, end - begin);
    // Drop namespaces, but not the scopes inside template arguments.
    constexpr std::size_t templateStart = qualified.find('<');
    constexpr std::size_t scope = qualified.substr(0, templateStart).rfind("::");
    return scope == std::string_view::npos ? qualified : qualified.substr(scope + 2);
}

}  // namespace corelib
