/*
 * Builds the item catalogue from the kind names in the balance tables, giving each a mesh, a
 * material and an icon. The look comes from a fixed table by name, with a plain crate for names it
 * lacks, so a new kind can be added in the data alone. Icons are drawn once and used twice: as a
 * registered sprite and as a paint for signs. The catalogue is built on the first call of Current,
 * which in turn makes the balance tables load.
 */
#include "content/tables/ItemCatalog.h"

#include <string_view>

#include "content/tables/Balance.h"
#include "content/tables/ItemIcons.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"

namespace content {
namespace {

// How a kind looks: a low-poly piece in a bright colour (its icon is drawn by ItemIcons).
struct ItemLook {
    std::string_view name;
    engine::Vec4 color;
    // A function rather than a finished mesh, so the table can be constexpr and meshes are made
    // only when the catalogue is built.
    std::shared_ptr<const engine::Mesh> (*mesh)();
};

std::shared_ptr<const engine::Mesh> Bill() { return engine::Mesh::Box({0.5f, 0.08f, 0.25f}); }
std::shared_ptr<const engine::Mesh> Crate() { return engine::Mesh::BevelledBox({0.4f, 0.3f, 0.4f}, 0.04f); }
std::shared_ptr<const engine::Mesh> Tub() { return engine::Mesh::Cylinder(0.2f, 0.35f); }
std::shared_ptr<const engine::Mesh> Barrel() { return engine::Mesh::Cylinder(0.22f, 0.4f); }
std::shared_ptr<const engine::Mesh> Cup() { return engine::Mesh::Cylinder(0.14f, 0.32f); }

constexpr ItemLook kLooks[] = {
    {"money", {0.45f, 0.85f, 0.35f, 1.0f}, &Bill},   {"corn", {1.0f, 0.85f, 0.25f, 1.0f}, &Crate},
    {"popcorn", {0.95f, 0.3f, 0.3f, 1.0f}, &Tub},    {"syrup", {0.6f, 0.3f, 0.15f, 1.0f}, &Barrel},
    {"soda", {0.3f, 0.6f, 1.0f, 1.0f}, &Cup},        {"soap", {0.7f, 0.9f, 1.0f, 1.0f}, &Crate},
};

// Kinds added in the data without a look of their own.
constexpr ItemLook kDefaultLook = {"", {0.9f, 0.9f, 0.9f, 1.0f}, &Crate};

// The result refers to static data, so callers may keep the reference.
const ItemLook& LookOf(std::string_view name) {
    for (const ItemLook& look : kLooks) {
        if (look.name == name) return look;
    }
    return kDefaultLook;
}

}  // namespace

ItemCatalog::ItemCatalog() {
    for (const std::string& name : Balance::Current().ItemKinds) {
        const ItemLook& look = LookOf(name);
        game::ItemType& type = types.emplace_back();
        type.ItemName = name;
        type.Mesh = look.mesh();
        type.Material = std::make_shared<engine::Material>("item " + name, look.color);
        type.Icon = "icon " + name;
        engine::SpriteLibrary::Register(type.Icon, AddIcon(name));
        // The list points into `types`, so that container must not move its elements as it grows.
        list.Items.push_back(&type);
    }
    // The bin gets a paint for signs but is no item: it enters neither the list nor the sprite
    // library.
    AddIcon(ItemIcons::kBin);
}

std::shared_ptr<const engine::Texture> ItemCatalog::AddIcon(const std::string& name) {
    std::shared_ptr<const engine::Texture> icon = ItemIcons::Draw(name);
    // Unlit, so a pad's sign reads the same by day and in the evening.
    auto& paint = iconPaints[name];
    paint = std::make_shared<engine::Material>("sign " + name, engine::Vec4(1.0f), 1.0f);
    paint->SetMainTexture(icon);
    paint->SetTransparent(true);
    return icon;
}

// Gives null for a name without an icon. The paint is shared, so changing it shows wherever it is
// used.
std::shared_ptr<engine::Material> ItemCatalog::IconPaint(std::string_view itemName) const {
    const auto found = iconPaints.find(itemName);
    return found == iconPaints.end() ? nullptr : found->second;
}

const ItemCatalog& ItemCatalog::Current() {
    static const ItemCatalog catalog;
    return catalog;
}

}  // namespace content
