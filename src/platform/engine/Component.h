#pragma once
// Base of every behaviour attached to a scene object. Lifecycle, as game code expects it:
//   Awake      once, when attached to an object that is active in the hierarchy (else at
//              its first activation); a template's components all exist before any Awake;
//   OnEnable   after Awake and whenever object and component become active/enabled;
//   Start      once, before the component's first FixedUpdate or Update (in the first
//              frame after it was attached);
//   FixedUpdate / Update / LateUpdate  every fixed step / every frame while active and enabled;
//   OnDisable  when the object is deactivated, the component disabled or destroyed;
//   OnDestroy  once, when destroyed, if Awake ran.
// The scene steps only the components whose type overrides FixedUpdate/Update/LateUpdate/
// Animate: the base versions take their component out of that step the first time they
// run. So an override never calls Component::Update() and the like (they do nothing anyway).
// Routines started by a component end when its object is deactivated or when the
// component or object is destroyed. An exception from Start/FixedUpdate/Update/LateUpdate/
// Animate is reported through Diagnostics and the frame goes on.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"

namespace Tovaro::Engine {

class SceneObject;
class Transform;
class Scene;
class FieldReader;

class Component {
public:
    Component() = default;
    // A copy (object cloning) takes the fields, never the owner or lifecycle state.
    Component(const Component& other) : m_Enabled(other.m_Enabled) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject* gameObject() const { return m_Owner; }
    Transform& transform() const;
    Scene* scene() const;

    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return m_Destroyed; }
    // The registered type name ("SpriteRenderer"), empty for unregistered types.
    std::string TypeName() const;

    template <typename T> T* GetComponent() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { NotStepped(kFixedStep); }
    virtual void Update() { NotStepped(kUpdateStep); }
    virtual void LateUpdate() { NotStepped(kLateStep); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The pointer went down on this object's 2D collider (see BoxCollider2D).
    virtual void OnMouseDown() {}

    // Engine animation (tweens, clips, particles) at the end of the frame, after the
    // end-of-frame routines; `dt` scaled, `unscaledDt` real.
    virtual void Animate(float dt, float unscaledDt) { NotStepped(kAnimateStep); }

    // Reads the component's fields from a template (see README.md). Throws TemplateError
    // (through the reader) on a malformed field.
    virtual void ReadFields(const FieldReader& fields) {}
    // Called on a fresh copy made by object cloning: drop run-time state (playing, timers).
    virtual void OnCopied() {}

private:
    friend class SceneObject;
    friend class Scene;
    // The per-frame steps, each with its own list in the scene.
    enum Step : int { kFixedStep, kUpdateStep, kLateStep, kAnimateStep, kStepCount };
    static constexpr std::uint32_t kNoIndex = static_cast<std::uint32_t>(-1);
    void NotStepped(Step step);

    SceneObject* m_Owner = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnableCalled = false; // OnEnable delivered and OnDisable not yet
    bool m_Destroyed = false;
    bool m_DestroyCalled = false;
    std::uint32_t m_StartIndex = kNoIndex;             // in the scene's list waiting for Start
    std::uint32_t m_StepIndex[kStepCount] = {kNoIndex, kNoIndex, kNoIndex, kNoIndex};
};

} // namespace Tovaro::Engine

#include "platform/engine/SceneObject.h"

namespace Tovaro::Engine {
template <typename T> T* Component::GetComponent() const { return m_Owner ? m_Owner->template GetComponent<T>() : nullptr; }
} // namespace Tovaro::Engine
