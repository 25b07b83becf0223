#pragma once
// A weak reference to a scene object or a component that turns null once its
// target is destroyed. Cheap to copy; resolving it is an array lookup.
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/HandleTable.h"
#include "engine/scene/SceneObject.h"

namespace engine {

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : id_(target ? target->GetHandleId() : HandleId{}) {}  // NOLINT: implicit by design

    T* Get() const {
        // Checked here rather than in the class body: a class may hold handles to a type it
        // only declares, and the type is complete wherever a handle is resolved.
        static_assert(std::is_base_of_v<Component, T> || std::is_same_v<SceneObject, T>,
                      "Handle<T> points at a SceneObject or a Component type");
        void* target = HandleTable::Resolve(id_);
        if (!target) return nullptr;
        if constexpr (std::is_same_v<SceneObject, T>) {
            return static_cast<SceneObject*>(target);
        } else {
            return static_cast<T*>(static_cast<Component*>(target));
        }
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return id_ == other.id_; }
    void Reset() { id_ = {}; }

private:
    HandleId id_;
};

}  // namespace engine
