/*
 * Makes and copies materials so that the texture pointer is never null and each one, clones
 * included, takes its own serial through the constructor.
 */
#include "engine/render/Material.h"

namespace engine {
namespace {

uint32_t NextSerial() {
    static uint32_t next = 0;
    return ++next;
}

}  // namespace

// The comparison is also false for NaN, so a NaN emission is stored as 0, like a negative one.
Material::Material(std::string name, Vec4 color, float emission)
    : name_(std::move(name)),
      color_(color),
      emission_(emission > 0.0f ? emission : 0.0f),
      texture_(Texture::White()),
      serial_(NextSerial()) {}

std::shared_ptr<Material> Material::Clone(std::string name) const {
    auto copy = std::make_shared<Material>(std::move(name), color_, emission_);
    copy->texture_ = texture_;
    copy->textureScale_ = textureScale_;
    copy->textureOffset_ = textureOffset_;
    copy->transparent_ = transparent_;
    return copy;
}

void Material::SetMainTexture(std::shared_ptr<const Texture> texture) {
    texture_ = texture ? std::move(texture) : Texture::White();
}

}  // namespace engine
