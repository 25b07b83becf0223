#pragma once
// The pictures UI images name: a sprite name maps to a texture registered in code (icons
// drawn by content, procedural shapes). The built-in shapes share one sheet texture, so that
// HUD panels, buttons and badges draw in one batch: "Circle" (a disc), "Ring" (a circle
// line), "RoundedBox" (a rounded square with a nine-slice border), "SoftCircle" (a glow), and
// the plain rectangle (the empty name), a white patch of the same sheet. An unknown name draws
// the plain rectangle, after one warning per name.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteLibrary {
public:
    static constexpr const char* kCircle = "Circle";
    static constexpr const char* kRing = "Ring";
    static constexpr const char* kRoundedBox = "RoundedBox";
    static constexpr const char* kSoftCircle = "SoftCircle";
    // Corner radius of kRoundedBox, in texels.
    static constexpr float kRoundedBoxRadius = 40.0f;

    SpriteLibrary() = delete;

    // Replaces any sprite of the same name; a null texture removes it. `border` nine-slices it
    // (left, bottom, right, top, in texels).
    static void Register(std::string name, std::shared_ptr<const Texture> texture,
                         Vec4 border = Vec4(0.0f));
    // The sprite of `name`, or nullptr (with a warning the first time) when there is none; the
    // empty name is the plain rectangle and gives nullptr without a warning.
    static const Sprite* Find(std::string_view name);
    // The plain rectangle: white, on the sheet of the built-in shapes.
    static const Sprite& Plain();
    // Back to the built-in shapes only.
    static void Clear();

private:
    struct Entry {
        std::shared_ptr<const Texture> texture;
        Sprite sprite;
    };

    static void AddBuiltIns();

    static inline std::map<std::string, Entry, std::less<>> sprites_;
    static inline std::set<std::string, std::less<>> warned_;
    static inline Entry plain_;
    static inline bool builtIns_ = false;
};

}  // namespace engine
