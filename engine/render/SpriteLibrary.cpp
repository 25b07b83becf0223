#include "engine/render/SpriteLibrary.h"

#include <cstdio>

#include "engine/render/ProceduralTexture.h"

namespace engine {

void SpriteLibrary::AddBuiltIns() {
    builtIns_ = true;
    sprites_.emplace("Circle", ProceduralTexture::Blob(128, 0.9f));
    sprites_.emplace("SoftCircle", ProceduralTexture::Blob(128, 0.0f));
}

void SpriteLibrary::Register(std::string name, std::shared_ptr<const Texture> texture) {
    if (!builtIns_)
        AddBuiltIns();
    if (!texture) {
        sprites_.erase(name);
        return;
    }
    sprites_.insert_or_assign(std::move(name), std::move(texture));
}

const Texture* SpriteLibrary::Find(std::string_view name) {
    if (name.empty())
        return nullptr;
    if (!builtIns_)
        AddBuiltIns();
    auto found = sprites_.find(name);
    if (found != sprites_.end())
        return found->second.get();
    if (warned_.find(name) == warned_.end()) {
        warned_.emplace(name);
        std::fprintf(stderr, "SpriteLibrary: no sprite named '%.*s'; drawing a plain rectangle\n",
                     static_cast<int>(name.size()), name.data());
    }
    return nullptr;
}

void SpriteLibrary::Clear() {
    sprites_.clear();
    warned_.clear();
    AddBuiltIns();
}

}  // namespace engine
