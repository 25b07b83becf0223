/*
 * Makes one item type per name in the balance tables, in their order, once on first use. The list
 * points into types, whose elements must therefore keep their addresses.
 */
#include "content/ItemCatalog.h"

#include "content/Balance.h"

namespace content {

ItemCatalog::ItemCatalog() {
    for (const std::string& name : Balance::Current().ItemKinds) {
        game::ItemType& type = types.emplace_back();
        type.ItemName = name;
        list.Items.push_back(&type);
    }
}

const ItemCatalog& ItemCatalog::Current() {
    static const ItemCatalog catalog;
    return catalog;
}

}  // namespace content
