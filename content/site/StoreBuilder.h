#pragma once
// The snack stores and the supply stands that feed them: a kiosk per store with a sign of its
// product on the roof, and the crates, barrels or shelf each supply is picked from.
//
// Named places: "Store i" with "Input Point" (where its supply is handed in) and "Output Point"
// (where its product comes out), its kiosk as "Level 1" and the second level's marquee and neon
// as "Level 2", and "Store i Placeholder" beside it; "Supply <Item>" for each supply
// ("Supply Corn" ...).
#include <string>

#include "content/site/SiteKit.h"
#include "content/site/SiteLayout.h"
#include "content/site/SitePlaces.h"

namespace content {

class StoreBuilder {
public:
    // Puts the stores and the supplies into `places`.
    static void Build(const SiteLayout& layout, const SiteKit& kit, SitePlaces& places);

    static std::string StoreName(int store);
    // "Supply " and the item's name with a capital first letter.
    static std::string SupplyName(const std::string& item);
};

}  // namespace content
