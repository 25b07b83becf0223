#pragma once
// Base of a component of which one copy lives for the whole run:
//
//   class NotificationManager : public corelib::Singleton<NotificationManager> { ... };
//   NotificationManager::Instance().Schedule(...);
//
// Instance() finds the copy on first use: the known one, else an active T in
// the loaded scenes, else a new object named after T with a T added. The first
// copy created keeps the role and survives scene loads; a copy created while
// another one holds the role destroys its own object. Main thread only, like
// the whole scene model, so the find-or-create takes no lock.
#include <string>
#include <type_traits>

#include "corelib/core/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace corelib {

template <typename T>
class Singleton : public engine::Component {
public:
    static T& Instance() {
        static_assert(std::is_base_of_v<Singleton<T>, T>,
                      "Singleton<T> is a base of T itself: class T : public Singleton<T>");
        engine::Handle<T>& instance = Slot();
        if (instance)
            return *instance.Get();
        if (T* found = FindActive()) {
            instance = found;
            return *found;
        }
        engine::SceneObject& object = engine::SceneObject::Create(std::string(TypeName<T>()));
        T& created = object.AddComponent<T>();
        // Inside a scene or template build the creation hook comes later; take the role now.
        if (!instance)
            Claim(created);
        return created;
    }

protected:
    Singleton() = default;

    // Derived classes that override this call it first.
    void OnCreate() override {
        T& self = static_cast<T&>(*this);
        engine::Handle<T>& instance = Slot();
        if (!instance) {
            Claim(self);
        } else if (instance.Get() != &self) {
            engine::SceneObject::Destroy(&Object());
        }
    }

    // True when this copy holds the role (a later duplicate is on its way out).
    bool IsInstance() const { return Slot().Get() == static_cast<const T*>(this); }

private:
    // The handle turns null by itself once the instance is destroyed.
    static engine::Handle<T>& Slot() {
        static engine::Handle<T> instance;
        return instance;
    }

    static void Claim(T& component) {
        Slot() = &component;
        component.Object().MarkSurviveSceneLoads();
    }

    static T* FindActive() {
        for (int i = 0; i < engine::SceneManager::SceneCount(); ++i) {
            if (T* found = FindIn(engine::SceneManager::SceneAt(i)))
                return found;
        }
        return FindIn(engine::SceneManager::PersistentScene());
    }

    static T* FindIn(const engine::Scene& scene) {
        for (engine::Node* root : scene.Roots()) {
            if (T* found = root->Object().template GetComponentInChildren<T>())
                return found;
        }
        return nullptr;
    }
};

}  // namespace corelib
