#pragma once

#include "engine/core/AsyncOperation.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class World;

class Scene {
public:
    explicit Scene(std::string name)
        : name(std::move(name))
    {
    }
    [[nodiscard]] const std::string& Name() const { return name; }

private:
    std::string name;
};

// Scenes are built by registered builders. A load replaces the active scene completely: the old
// scene's objects get OnDisable and OnDestroy before the builder of the new one runs.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(World& world);
    ~SceneManager();

    void Register(std::string name, Builder builder);
    [[nodiscard]] bool IsRegistered(std::string_view name) const;

    // Takes effect at the end of the current frame. An unknown name logs an error and changes nothing.
    void LoadScene(std::string_view name);
    // Completes at the end of the next frame; the returned operation reports it.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Builds the first scene at once, before any frame has run.
    void LoadImmediately(std::string_view name);

    [[nodiscard]] Scene& GetActiveScene() { return *active; }
    [[nodiscard]] Scene& PersistentScene() { return persistent; }

    [[nodiscard]] bool HasPending() const { return pending != nullptr; }
    // Called by the engine at the end of every frame.
    void ProcessPending();

private:
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
        bool waitOneFrame = false;
    };

    void Switch(const std::string& name);

    World& world;
    std::map<std::string, Builder, std::less<>> builders;
    std::unique_ptr<Scene> active;
    Scene persistent { "DontDestroyOnLoad" };
    std::unique_ptr<Pending> pending;
};

} // namespace engine
