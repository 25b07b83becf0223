#pragma once
// The pictures UI images name: a sprite name maps to a texture registered in code (icons
// drawn by content, procedural shapes). Two shapes are always there: "Circle" (a disc with a
// soft rim) and "SoftCircle" (a glow). An unknown name draws the plain rectangle, after one
// warning per name.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

class SpriteLibrary {
public:
    SpriteLibrary() = delete;

    // Replaces any sprite of the same name; a null texture removes it.
    static void Register(std::string name, std::shared_ptr<const Texture> texture);
    // The texture of `name`, or nullptr (with a warning the first time) when there is none; the
    // empty name is the plain rectangle and gives nullptr without a warning.
    static const Texture* Find(std::string_view name);
    // Back to the built-in shapes only.
    static void Clear();

private:
    static void AddBuiltIns();

    static inline std::map<std::string, std::shared_ptr<const Texture>, std::less<>> sprites_;
    static inline std::set<std::string, std::less<>> warned_;
    static inline bool builtIns_ = false;
};

}  // namespace engine
