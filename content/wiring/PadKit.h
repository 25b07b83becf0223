#pragma once
// The pads the avatar steps on, as every builder of the site's logic makes them: a trigger box
// tagged as a stop point with its kind, a flat disc as its visual (the first child, which pops
// when the avatar steps on), and a patch of walkable ground under it so that a pad placed at
// the edge of a paved yard can always be reached.
#include <string>
#include <string_view>

#include "engine/math/Types.h"
#include "engine/render/Material.h"

namespace engine {
class Node;
class SceneObject;
class Text;
}  // namespace engine

namespace game {
class StopPoint;
class TimeProggressPoint;
}

namespace content {

class PadKit {
public:
    // Kinds of pads, matched by the avatar's abilities.
    static constexpr const char* kUnlockPad = "Unlock";
    static constexpr const char* kTakePad = "Take";
    static constexpr const char* kGivePad = "Give";
    static constexpr const char* kUpgradePad = "Upgrade";
    // A station whose progress point fills while the avatar stands on it.
    static constexpr const char* kFillPad = "Fill";
    // Pads are coloured by what they do, the same everywhere on the site: green gives goods,
    // red takes them, orange fills while the avatar stands on it, lilac cleans a space (told
    // apart from the ticket pad at a glance).
    static constexpr engine::Vec4 kTakeColor{0.35f, 0.85f, 0.45f, 1.0f};
    static constexpr engine::Vec4 kGiveColor{0.95f, 0.35f, 0.35f, 1.0f};
    static constexpr engine::Vec4 kFillColor{1.0f, 0.6f, 0.15f, 1.0f};
    static constexpr engine::Vec4 kCleanColor{0.75f, 0.45f, 1.0f, 1.0f};
    static constexpr float kPadSize = 1.6f;
    // Walkable ground around a pad, edge to edge.
    static constexpr float kReachSize = 3.0f;

    // Makes `object` a pad of `kind` in the colour `look`; its visual is returned.
    static engine::SceneObject& MakePad(engine::SceneObject& object, const char* kind,
                                        const engine::Vec4& look);
    // The same without the walkable patch, for a pad that travels with what carries it (the
    // ground it stops on is walkable already).
    static engine::SceneObject& MakeMovingPad(engine::SceneObject& object, const char* kind,
                                              const engine::Vec4& look);
    // A new pad named `name` under `parent`, at `local` in the parent's frame on the ground.
    static game::StopPoint& AddPad(const std::string& name, engine::Node& parent,
                                   engine::Vec2 local, const char* kind, const engine::Vec4& look);

    // Names of what a pad shows on its disc (see Sign and Ring).
    static constexpr const char* kVisualName = "Visual";
    static constexpr const char* kSignName = "Sign";
    static constexpr const char* kRingName = "Ring";
    static constexpr int kRingSegments = 24;

    // The icon of the item kind `itemName` (or ItemIcons::kBin) lying on the disc of `pad` (an
    // object MakePad made), upright for the camera, so the player sees what the pad takes or
    // gives. Returns the sign; null for a kind without an icon or a pad without a disc.
    static engine::SceneObject* Sign(engine::SceneObject& pad, std::string_view itemName);
    // A ring of segments round the pad of `point`, filling as the point fills.
    static void Ring(game::TimeProggressPoint& point);

    // The "MAX" sign over the avatar's full column: a red pill with the word, facing the
    // screen, under `parent` and hidden until something shows it (see game::FullColumnSign).
    static constexpr const char* kMaxSignName = "Max Sign";
    static engine::SceneObject& MaxSign(engine::Node& parent);

    // A world-space canvas lying flat at `local` under `parent`, its text upright for the
    // camera's heading, 100 canvas units to the metre and `size` units large.
    static engine::SceneObject& Board(const std::string& name, engine::Node& parent,
                                      engine::Vec3 local, engine::Vec2 size);
    // A world-space canvas standing upright for the screen (a billboard) at `local` under
    // `parent` (none: the scene's root), at the same 100 canvas units to the metre and `size`
    // units large. The billboard, named `name`, is the board's parent: scale it to pop the sign.
    static engine::SceneObject& FacingBoard(const std::string& name, engine::Node* parent,
                                            engine::Vec3 local, engine::Vec2 size);
    // A label on a board: centred text of `fontSize` units across its whole width, `offset`
    // units up the board from its middle.
    static engine::Text& Label(engine::SceneObject& board, const std::string& name,
                               std::string_view text, int fontSize, float offset);

    // A shared flat material of a colour, made once per colour and kept (the renderer batches
    // pads that share it).
    static std::shared_ptr<engine::Material> Paint(const engine::Vec4& color);
};

}  // namespace content
