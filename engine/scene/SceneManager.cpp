/*
 * Queues load requests and turns them into scenes at frame end: a request is checked against the
 * registrations and stored, and ApplyPending later passes the due ones to Load, which runs the
 * registered builder. All state is static. A build index is a position in the registration list,
 * and the order of the loaded scenes matters because the last one is active. Unloading runs the
 * destruction hooks while the scene is still in the list and frees it afterwards.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Frames an asynchronous load takes: progress 0.45, then 0.9, then done.
constexpr int kAsyncLoadFrames = 3;
constexpr float kAsyncProgressStep = 0.45f;

// Visits an object before its children and skips the whole subtree of an inactive one. Both loops
// index and reread the size, so a hook that adds components or children does not leave them with
// an invalid iterator.
void BroadcastTree(SceneObject& object, bool focused) {
    if (!object.ActiveInHierarchy()) return;
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Component& component = *object.Components()[i];
        if (component.IsActiveAndEnabled()) component.OnFocusChanged(focused);
    }
    const auto& children = object.GetNode().Children();
    for (size_t i = 0; i < children.size(); ++i) BroadcastTree(children[i]->Object(), focused);
}

void BroadcastScene(Scene& scene, bool focused) {
    const auto& roots = scene.Roots();
    for (size_t i = 0; i < roots.size(); ++i) BroadcastTree(roots[i]->Object(), focused);
}

}  // namespace

int SceneManager::RegisterScene(std::string name, Builder builder) {
    registrations_.push_back(Registration{std::move(name), std::move(builder)});
    return static_cast<int>(registrations_.size()) - 1;
}

// With duplicate names the first registration wins; a later one can still be loaded by its index.
int SceneManager::IndexOf(std::string_view name) {
    for (size_t i = 0; i < registrations_.size(); ++i) {
        if (registrations_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool SceneManager::HasScene(std::string_view name) { return IndexOf(name) >= 0; }

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const int index = IndexOf(name);
    if (index < 0) {
        std::fprintf(stderr, "warning: no scene named \"%.*s\" is registered\n",
                     static_cast<int>(name.size()), name.data());
        return;
    }
    LoadScene(index, mode);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(registrations_.size())) {
        std::fprintf(stderr, "warning: no scene with build index %d is registered\n", buildIndex);
        return;
    }
    // The index stays valid while it waits, because registrations are removed only by Reset, which
    // empties this queue too.
    pending_.push_back(PendingLoad{buildIndex, mode, nullptr});
}

std::shared_ptr<const SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                                       LoadSceneMode mode) {
    const int index = IndexOf(name);
    if (index < 0) {
        std::fprintf(stderr, "warning: no scene named \"%.*s\" is registered\n",
                     static_cast<int>(name.size()), name.data());
        return nullptr;
    }
    return StartAsync(index, mode);
}

std::shared_ptr<const SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex,
                                                                       LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(registrations_.size())) {
        std::fprintf(stderr, "warning: no scene with build index %d is registered\n", buildIndex);
        return nullptr;
    }
    return StartAsync(buildIndex, mode);
}

std::shared_ptr<const SceneLoadOperation> SceneManager::StartAsync(int buildIndex,
                                                                   LoadSceneMode mode) {
    auto operation = std::make_shared<SceneLoadOperation>();
    pending_.push_back(PendingLoad{buildIndex, mode, operation});
    return operation;
}

Scene* SceneManager::ActiveScene() { return scenes_.empty() ? nullptr : scenes_.back().get(); }

Scene* SceneManager::GetScene(std::string_view name) {
    for (auto& scene : scenes_) {
        if (scene->Name() == name) return scene.get();
    }
    return nullptr;
}

// Made on first use and kept outside scenes_, so SceneCount, GetScene and ActiveScene do not see
// it.
Scene& SceneManager::PersistentScene() {
    if (!persistent_) persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return *persistent_;
}

Scene& SceneManager::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), -1));
    return *scenes_.back();
}

void SceneManager::ApplyPending() {
    if (pending_.empty()) return;
    // Loads asked for by the hooks of a load wait for the next frame end.
    std::vector<PendingLoad> due;
    std::vector<PendingLoad> later;
    for (PendingLoad& load : pending_) {
        // Each call counts one frame for an asynchronous load: frames_ 1 and 2 keep it waiting,
        // and 3 makes it due. A plain load has no operation and is due at once.
        if (load.operation && ++load.operation->frames_ < kAsyncLoadFrames) {
            load.operation->progress_ =
                std::min(0.9f, kAsyncProgressStep * static_cast<float>(load.operation->frames_));
            later.push_back(std::move(load));
        } else {
            due.push_back(std::move(load));
        }
    }
    // The queue is replaced before any load runs, so requests made by builders or hooks go into
    // the new queue and do not disturb the loop over due.
    pending_ = std::move(later);
    for (PendingLoad& load : due) {
        // Loads run in request order, so a single-mode load also unloads a scene added just before
        // it in the same frame. The operation is marked done after Load returns; until then its
        // progress stays at 0.9.
        Load(load.buildIndex, load.mode);
        if (load.operation) {
            load.operation->progress_ = 1.0f;
            load.operation->done_ = true;
        }
    }
}

void SceneManager::Load(int buildIndex, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        while (!scenes_.empty()) {
            Unload(*scenes_.back());
            scenes_.pop_back();
        }
    }
    const Registration& registration = registrations_[static_cast<size_t>(buildIndex)];
    // The scene joins the list before its builder runs, so root objects the builder creates go to
    // it as the active scene. Creation hooks wait for the end of the build.
    scenes_.push_back(std::make_unique<Scene>(registration.name, buildIndex));
    Lifecycle::BeginBuild();
    registration.builder(*scenes_.back());
    Lifecycle::EndBuild();
}

void SceneManager::Unload(Scene& scene) { Lifecycle::DestroyScene(scene); }

void SceneManager::BroadcastFocus(bool focused) {
    for (size_t i = 0; i < scenes_.size(); ++i) BroadcastScene(*scenes_[i], focused);
    if (persistent_) BroadcastScene(*persistent_, focused);
}

void SceneManager::UnloadAll() {
    while (!scenes_.empty()) {
        Unload(*scenes_.back());
        scenes_.pop_back();
    }
    if (persistent_) {
        Unload(*persistent_);
        persistent_.reset();
    }
}

void SceneManager::Reset() {
    // Unloading comes first, so loads requested by destroy hooks are dropped with the queue.
    UnloadAll();
    registrations_.clear();
    pending_.clear();
}

}  // namespace engine
