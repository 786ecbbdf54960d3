#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class GameObject;

// A loaded scene: an ordered list of root objects it owns.
class Scene {
  public:
    std::string name;
    int buildIndex = -1;

    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }

  private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend void DestroyImmediate(Object* obj);
    OwnedList<GameObject> roots_;
};

enum class LoadSceneMode { Single, Additive };

// Scenes of the build are registered with a set-up function; loading one creates the scene and
// runs the set-up, which builds its objects.
class SceneManager {
  public:
    using Setup = std::function<void(Scene&)>;
    // Adds a scene to the build; build indices follow the order of registration.
    static void AddToBuild(const std::string& name, Setup setup);
    static bool IsInBuild(const std::string& name);

    // Loads at the start of the next frame, as the engine does.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at once (program start-up, tests). Returns null for a scene that is not in the build.
    static Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene* LoadSceneNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // An empty scene added to the loaded ones.
    static Scene* CreateScene(const std::string& name);
    static void UnloadScene(Scene* scene);

    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(const std::string& name);
    // Loaded scenes and the scene of objects kept across loads, in that order.
    static std::vector<Scene*> AllScenes();

    static void DontDestroyOnLoad(GameObject* go);

    static Event<Scene*, LoadSceneMode> sceneLoaded;

    // Engine internals.
    static void ProcessPendingLoads();
    static void Reset(bool keepBuild);

  private:
    static Scene* Load(int buildIndex, LoadSceneMode mode);
};

}  // namespace engine
