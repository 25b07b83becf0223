#pragma once
// The game's item kinds as data assets: one ItemType per name of the balance file's ItemKinds,
// gathered in one ItemList. Made on first use and kept for the whole run, so scene data may
// point at the kinds and the list freely.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/data/ItemList.h"
#include "game/data/ItemType.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace content {

class ItemCatalog {
public:
    static const ItemCatalog& Current();

    const game::ItemList& Items() const { return list; }
    // The kind named itemName, or null.
    const game::ItemType* Get(std::string_view itemName) const {
        return list.GetItemType(itemName);
    }

    // The material of the kind's icon, for signs in the world (one per kind, so the signs of a
    // kind draw together), or of ItemIcons::kBin; null for an unknown name.
    std::shared_ptr<engine::Material> IconPaint(std::string_view itemName) const;

    ItemCatalog(const ItemCatalog&) = delete;
    ItemCatalog& operator=(const ItemCatalog&) = delete;

private:
    ItemCatalog();
    // Draws the icon of `name` and makes its sign's material; returns the icon.
    std::shared_ptr<const engine::Texture> AddIcon(const std::string& name);

    std::deque<game::ItemType> types;  // never moves its elements as it grows
    game::ItemList list;
    std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> iconPaints;
};

}  // namespace content
