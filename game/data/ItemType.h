#pragma once
// One kind of item: the catalogue entry that bag entries, item pools and grids refer to by name.
// The name is the key everywhere; the mesh, when the kind has one, gives the size of one piece
// where pieces are stacked (columns and grids), and with the material it is the piece's look.
// The icon is the name of the sprite the HUD's counters show.
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace game {

class ItemType {
public:
    // The one kind named in code: the player's money, in the bag and as pieces in the world.
    static constexpr std::string_view kMoney = "money";

    std::string ItemName;
    // The kind's model; null for a kind without one (its pieces then stack with no height and
    // grids of it have no slots).
    std::shared_ptr<const engine::Mesh> Mesh;
    std::shared_ptr<engine::Material> Material;
    std::string Icon;
};

}  // namespace game
