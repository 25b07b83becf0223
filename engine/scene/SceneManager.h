#pragma once
// Scenes are registered as builder functions by name and build index, then
// loaded by name or index: single mode replaces every loaded scene (objects
// marked to survive stay), additive mode adds one. Loads asked for during a
// frame are applied at its end; asynchronous loads report progress from 0 to
// 0.9 over a few frames and complete on a later frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class SceneLoadOperation {
public:
    // 0 up to 0.9 while loading; 1 once done.
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    int frames_ = 0;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Registers a scene; its build index is the number of scenes registered before it.
    static int RegisterScene(std::string name, Builder builder);
    static bool HasScene(std::string_view name);

    // Loads at the end of the current frame. An unknown scene logs one line and loads nothing.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Starts a load that completes on a later frame; null for an unknown scene.
    static std::shared_ptr<const SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                                    LoadSceneMode mode);
    static std::shared_ptr<const SceneLoadOperation> LoadSceneAsync(int buildIndex,
                                                                    LoadSceneMode mode);

    // The scene new root objects go to: the last scene loaded.
    static Scene* ActiveScene();
    static Scene* GetScene(std::string_view name);
    static int SceneCount() { return static_cast<int>(scenes_.size()); }
    static Scene& SceneAt(int index) { return *scenes_[static_cast<size_t>(index)]; }
    // Holds the objects marked to survive scene loads.
    static Scene& PersistentScene();

    // Creates an empty scene at once and makes it active (tests, tools).
    static Scene& CreateScene(std::string name);

    // Frame end: advances asynchronous loads and applies pending ones.
    static void ApplyPending();
    // Calls OnFocusChanged on every enabled, active component.
    static void BroadcastFocus(bool focused);
    // Destroys every scene, the persistent one too, running the disable and
    // destroy hooks (the way a closing app does).
    static void UnloadAll();
    // UnloadAll, then forgets registrations and pending loads.
    static void Reset();

private:
    struct Registration {
        std::string name;
        Builder builder;
    };
    struct PendingLoad {
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<SceneLoadOperation> operation;  // null for a plain load
    };

    static int IndexOf(std::string_view name);
    static void Load(int buildIndex, LoadSceneMode mode);
    static void Unload(Scene& scene);
    static std::shared_ptr<const SceneLoadOperation> StartAsync(int buildIndex, LoadSceneMode mode);

    static inline std::vector<Registration> registrations_;
    static inline std::vector<std::unique_ptr<Scene>> scenes_;
    static inline std::unique_ptr<Scene> persistent_;
    static inline std::vector<PendingLoad> pending_;
};

}  // namespace engine
