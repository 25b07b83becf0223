/*
 * Holds an image's pixels and gives each texture a serial number, which the destructor passes to
 * the release queue in place of any GL call.
 */
#include "engine/render/Texture.h"

#include <cassert>

#include "engine/render/GpuReleaseQueue.h"

namespace engine {
namespace {

uint32_t NextSerial() {
    static uint32_t next = 0;
    return ++next;
}

}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba, Wrap wrap,
                 Filter filter)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      pixels_(std::move(rgba)),
      wrap_(wrap),
      filter_(filter),
      serial_(NextSerial()) {
    // Tests pixels_, since rgba has already been moved from. The sign checks come first, so a
    // negative width is never cast to size_t.
    const bool valid =
        width > 0 && height > 0 && pixels_.size() == static_cast<size_t>(width) * height * 4;
    assert(valid && "Texture needs width * height * 4 bytes of RGBA");
    if (!valid) {
        width_ = 1;
        height_ = 1;
        pixels_.assign(4, 255);
    }
}

Texture::~Texture() {
    GpuReleaseQueue::Push(GpuReleaseQueue::Kind::Texture, serial_);
}

const std::shared_ptr<const Texture>& Texture::White() {
    static const auto white = std::make_shared<const Texture>(
        "White", 1, 1, std::vector<uint8_t>(4, 255), Wrap::Repeat, Filter::Nearest);
    return white;
}

Vec4 Texture::PixelAt(int x, int y) const {
    // Outside the image the result is transparent black, whatever the wrap mode; inside, bytes map
    // to 0..1, so 51 reads as 0.2.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return Vec4(0.0f);
    const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
    return Vec4(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]) / 255.0f;
}

}  // namespace engine
