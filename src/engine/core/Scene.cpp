/*
 * Holds the scenes that can be built and those that are loaded, in variables private to this file
 * that SceneManager's static methods share. LoadScene just queues an index and a mode;
 * ProcessPendingLoads empties the queue through Load, which LoadSceneNow calls directly. Load
 * first unloads the other scenes for a Single load, then makes the scene, runs its set-up and
 * raises sceneLoaded. Scenes are owned by `loaded` or `keptScene`, so the raw pointers handed out
 * are good until the unload.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {

Event<Scene*, LoadSceneMode> SceneManager::sceneLoaded;

namespace {
struct BuildEntry {
    std::string name;
    SceneManager::Setup setup;
};
struct PendingLoad {
    int buildIndex;
    LoadSceneMode mode;
};
std::vector<BuildEntry> build;
std::vector<std::unique_ptr<Scene>> loaded;
std::unique_ptr<Scene> keptScene;  // objects kept across loads
Scene* active = nullptr;
std::vector<PendingLoad> pending;

int IndexOf(const std::string& name) {
    for (size_t i = 0; i < build.size(); ++i)
        if (build[i].name == name) return static_cast<int>(i);
    return -1;
}

// Walks a copy of the root list, because destroying a root may change the scene's own list. Each
// Ref is tested in case an earlier destroy already took that object.
void DestroyRoots(Scene* s) {
    std::vector<Ref<GameObject>> roots;
    for (GameObject* r : s->GetRootGameObjects()) roots.emplace_back(r);
    for (auto& r : roots)
        if (r) DestroyImmediate(r.get());
}
}  // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

// Registering a known name again replaces its set-up and keeps its index: after "A", "B", "A" the
// indices are still A = 0 and B = 1, so queued loads and stored build indices stay right.
void SceneManager::AddToBuild(const std::string& name, Setup setup) {
    int i = IndexOf(name);
    if (i >= 0)
        build[i].setup = std::move(setup);
    else
        build.push_back({name, std::move(setup)});
}

bool SceneManager::IsInBuild(const std::string& name) {
    return IndexOf(name) >= 0;
}

// The name is looked up now, so an unknown one is logged at the call and not a frame later.
void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    int i = IndexOf(name);
    if (i < 0) {
        Debug::LogError("Scene '" + name + "' is not in the build; add it with AddToBuild.");
        return;
    }
    pending.push_back({i, mode});
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build.size())) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " is not in the build.");
        return;
    }
    pending.push_back({buildIndex, mode});
}

Scene* SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    int i = IndexOf(name);
    if (i < 0) {
        Debug::LogError("Scene '" + name + "' is not in the build; add it with AddToBuild.");
        return nullptr;
    }
    return Load(i, mode);
}

Scene* SceneManager::LoadSceneNow(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build.size())) return nullptr;
    return Load(buildIndex, mode);
}

Scene* SceneManager::Load(int buildIndex, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        while (!loaded.empty()) UnloadScene(loaded.back().get());
    }
    auto scene = std::make_unique<Scene>();
    scene->name = build[buildIndex].name;
    scene->buildIndex = buildIndex;
    Scene* raw = scene.get();
    loaded.push_back(std::move(scene));
    // Read after the Single unload above. The new scene is active while its set-up runs; an
    // additive load then hands the role back, unless no scene was active before.
    Scene* previous = active;
    active = raw;
    Lifecycle::BeginDeferAwake();
    if (build[buildIndex].setup) build[buildIndex].setup(*raw);
    Lifecycle::EndDeferAwake();
    if (mode == LoadSceneMode::Additive && previous) active = previous;
    // Raised last, so listeners find the set-up finished and the active scene settled.
    sceneLoaded.Invoke(raw, mode);
    return raw;
}

// Such a scene keeps buildIndex -1 and raises no sceneLoaded. It becomes active only if no scene
// is.
Scene* SceneManager::CreateScene(const std::string& name) {
    auto scene = std::make_unique<Scene>();
    scene->name = name;
    Scene* raw = scene.get();
    loaded.push_back(std::move(scene));
    if (!active) active = raw;
    return raw;
}

void SceneManager::UnloadScene(Scene* scene) {
    if (!scene) return;
    DestroyRoots(scene);
    // Searched after the objects are gone, since a destroy could change `loaded` and spoil an
    // iterator taken earlier. The kept scene is not in the list: it loses its objects but stays.
    auto it = std::find_if(loaded.begin(), loaded.end(), [&](auto& p) { return p.get() == scene; });
    if (it == loaded.end()) return;
    loaded.erase(it);
    // The oldest loaded scene takes over: with A, B, C loaded and B active, unloading B makes A
    // active.
    if (active == scene) active = loaded.empty() ? nullptr : loaded.front().get();
}

Scene* SceneManager::GetActiveScene() {
    if (!active) active = CreateScene("Untitled");
    return active;
}

void SceneManager::SetActiveScene(Scene* scene) {
    if (scene) active = scene;
}

int SceneManager::sceneCount() {
    return static_cast<int>(loaded.size());
}

Scene* SceneManager::GetSceneAt(int index) {
    return index >= 0 && index < sceneCount() ? loaded[index].get() : nullptr;
}

// Names may repeat; the scene loaded first wins. The kept scene is not searched.
Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : loaded)
        if (s->name == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::AllScenes() {
    std::vector<Scene*> out;
    for (auto& s : loaded) out.push_back(s.get());
    if (keptScene) out.push_back(keptScene.get());
    return out;
}

// Moves the whole tree that `go` belongs to, since its root is what a scene owns. A root already
// kept returns early and holds its place in the order.
void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    Transform* root = go->transform()->root();
    GameObject* r = root->gameObject();
    if (!keptScene) {
        keptScene = std::make_unique<Scene>();
        keptScene->name = "DontDestroyOnLoad";
    }
    if (r->scene_ == keptScene.get()) return;
    auto owned = GameObject::DetachFromOwner(r);
    if (!owned) return;
    r->scene_ = keptScene.get();
    keptScene->roots_.push_back(std::move(owned));
}

void SceneManager::ProcessPendingLoads() {
    // The queue is taken over first, so a load requested by a set-up or a listener waits for the
    // next call and cannot disturb this loop.
    auto todo = std::move(pending);
    pending.clear();
    for (auto& p : todo) Load(p.buildIndex, p.mode);
}

void SceneManager::Reset(bool keepBuild) {
    pending.clear();
    while (!loaded.empty()) UnloadScene(loaded.back().get());
    if (keptScene) {
        DestroyRoots(keptScene.get());
        keptScene.reset();
    }
    active = nullptr;
    if (!keepBuild) build.clear();
}

}  // namespace engine
