// The pictures drawn in code: each item kind and the bin's pad has one of its own, none falls
// back to the grey disc of a name without a picture.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/tables/Balance.h"
#include "content/tables/ItemIcons.h"
#include "engine/render/Texture.h"

namespace content {
namespace {

TEST(ItemIconsTest, EachKindAndTheBinHaveAPictureOfTheirOwn) {
    std::vector<std::string> names = Balance::Current().ItemKinds;
    names.emplace_back(ItemIcons::kBin);
    const auto unknown = ItemIcons::Draw("no such kind");
    std::vector<std::vector<uint8_t>> seen{unknown->Pixels()};
    for (const std::string& name : names) {
        const auto icon = ItemIcons::Draw(name);
        ASSERT_EQ(icon->Width(), ItemIcons::kSize) << name;
        for (const std::vector<uint8_t>& other : seen)
            EXPECT_NE(icon->Pixels(), other) << name << " looks like another picture";
        seen.push_back(icon->Pixels());
    }
}

}  // namespace
}  // namespace content
