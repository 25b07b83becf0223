#pragma once
// The picture of each item kind, drawn in code from a few flat shapes (rounded boxes, discs,
// rings) on a transparent square: a bill for money, a cob for corn, a striped tub for popcorn,
// a bottle for syrup, a cup with a straw for soda, a pump bottle with bubbles for soap; and
// beside the kinds, a dustbin for the pad that throws things away. The same texture serves
// the HUD's icons and the pads' signs.
#include <memory>
#include <string_view>

namespace engine {
class Texture;
}

namespace content {

class ItemIcons {
public:
    static constexpr int kSize = 64;
    // The picture of the bin's pad, which is no item kind.
    static constexpr const char* kBin = "bin";

    // The icon of the kind named itemName (or of kBin); a grey disc for a name without a
    // picture.
    static std::shared_ptr<const engine::Texture> Draw(std::string_view itemName);
};

}  // namespace content
