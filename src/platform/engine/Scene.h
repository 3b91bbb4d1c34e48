#pragma once
// The running world: root objects, the per-frame component steps, routines, time, input,
// random numbers and the screen. One Scene is "current" (the last constructed or the one
// made current); static facades (Time, Random, Camera::main) read it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace Tovaro::Engine {

class Camera;
class Canvas;
class ObjectTemplate;
struct DrawList;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current();
    void MakeCurrent();

    // Creates an active object under `parent` (nullptr = a new root).
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return m_Roots; }
    // "A/B/C" from the roots: the first root named A, then B below it, ... Inactive objects
    // are found; objects marked destroyed are not.
    SceneObject* Find(std::string_view path) const;
    SceneObject* FindById(std::uint64_t id) const;
    // Objects deleted so far (plus one): what FindById answers can only change when it grows.
    std::uint64_t Deletions() const { return m_Deletions; }
    std::size_t ObjectCount() const { return m_Objects.size(); }

    // Replaces the non-persistent roots by the children of an engine-scene template.
    void LoadScene(const ObjectTemplate& sceneTemplate);
    const std::string& sceneName() const { return m_SceneName; }

    // Destroys everything marked by Destroy(); run by the loop at the end of each frame.
    void FlushDestroyed();
    // Destroys at once (OnDisable/OnDestroy run now). Not from inside the object's own callbacks.
    void DestroyImmediate(SceneObject* object);
    // Deferred like objects: OnDisable/OnDestroy and removal at the end of the frame.
    void DestroyComponent(Component* component) { MarkDestroyed(component); }

    GameTime& time() { return m_Time; }
    const GameTime& time() const { return m_Time; }
    Input& input() { return m_Input; }
    const Input& input() const { return m_Input; }
    Random& random() { return m_Random; }
    RoutineScheduler& routines() { return m_Routines; }

    // Screen size in pixels (the window); 1080 x 1920 until a back end reports one.
    Vector2 screenSize() const { return m_ScreenSize; }
    void SetScreenSize(Vector2 size);

    // The camera tagged main (the first enabled camera when none is tagged).
    Camera* mainCamera() const;

    // Sorting layers, back to front. "Default" is always present.
    void SetSortingLayers(std::vector<std::string> names);
    int SortingLayerValue(std::string_view name) const;

    // Steps of the frame, called by GameLoop in its documented order.
    void RunFixedUpdate();
    void RunUpdate();       // Start (pending) then Update, then LateUpdate
    void RunRoutines();     // step 5
    void RunEndOfFrame();   // step 6: end-of-frame routines, then Animate()
    void BuildDrawList(DrawList& list) const;

    // Registry used by components (engine internal).
    void RegisterCanvas(Canvas* c);
    void UnregisterCanvas(Canvas* c);
    const std::vector<Canvas*>& canvases() const { return m_Canvases; }
    void RegisterCamera(Camera* c);
    void UnregisterCamera(Camera* c);

    // The UI pointer between frames (press, drag), kept by EventSystem.
    struct UiPointerState {
        std::uint64_t pressed = 0;   // object with the pressed selectable
        std::uint64_t dragTarget = 0;
        Vector2 pressPosition, last;
        bool clickCancelled = false;
    };
    UiPointerState& uiPointer() { return m_UiPointer; }

    // Lifecycle calls are held while a template builds its tree (all components exist
    // before the first Awake).
    void SuspendLifecycle() { ++m_LifecycleSuspended; }
    void ResumeLifecycle(SceneObject* builtRoot);
    void ResumeLifecycle(const std::vector<SceneObject*>& builtRoots);
    bool LifecycleSuspended() const { return m_LifecycleSuspended > 0; }

private:
    friend class SceneObject;
    friend class Component;

    void Register(SceneObject* o);
    void Unregister(SceneObject* o);
    void OnBecameActive(SceneObject* root);   // Awake/OnEnable down the subtree
    void OnBecameInactive(SceneObject* root); // OnDisable down the subtree, routines end
    void AwakeAndEnable(Component* c);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void MarkDestroyed(SceneObject* o);
    void MarkDestroyed(Component* c);
    void DestroyNow(SceneObject* o);
    // The step lists: awake components in attach (Awake) order, each list only with the
    // components that still need that step. Entries leave by being nulled (a walk may be
    // in progress) and the lists are compacted when no walk is.
    void AddToStepLists(Component* c);
    void RemoveFromStepLists(Component* c);
    void DropStep(Component* c, int step);
    void RunPendingStarts(std::size_t n);
    void CompactUpdateList();

    std::vector<std::unique_ptr<SceneObject>> m_Roots;
    std::unordered_map<std::uint64_t, SceneObject*> m_Objects;
    std::uint64_t m_Deletions = 1;
    std::vector<Component*> m_StartList;    // awake, Start not yet called
    std::vector<Component*> m_StepLists[4]; // by Component::Step
    bool m_UpdateListDirty = false;
    // Bumped whenever a component may have become due for Start (added, enabled, activated).
    std::uint64_t m_StartEpoch = 0;
    std::uint64_t m_StartScanEpoch = static_cast<std::uint64_t>(-1);
    std::vector<std::uint64_t> m_PendingObjects;
    std::vector<Component*> m_PendingComponents;
    std::vector<Canvas*> m_Canvases;
    std::vector<Camera*> m_Cameras;
    std::vector<std::string> m_SortingLayers{"Default"};
    GameTime m_Time;
    Input m_Input;
    Random m_Random;
    RoutineScheduler m_Routines;
    Vector2 m_ScreenSize{1080, 1920};
    std::string m_SceneName;
    int m_LifecycleSuspended = 0;
    int m_Iterating = 0; // update list walks in progress: entries are nulled, not erased
    UiPointerState m_UiPointer;
};

// The current scene's screen size in pixels.
struct Screen {
    static int width();
    static int height();
};

// Object helpers that read like the game's engine calls.
// A template instance named "<name>(Clone)" (list items are found by that name), under
// `parent` or as a root of the current scene.
SceneObject* Instantiate(const ObjectTemplate& t, SceneObject* parent = nullptr);
// Deep copy of an object tree (components copied through the component registry), named
// "<name>(Clone)". Under `parent` it keeps the original's local values; without one it
// becomes a root at the original's world position, rotation and scale.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
void Destroy(SceneObject* object);
void Destroy(Component* component);

} // namespace Tovaro::Engine
