/*
 * Payloads that tell subscribers how config, table, dictionary, scene, form, entity, sound, web
 * request and resource start-up work went. A sender takes an object with AcquireEvent, fills its
 * fields and passes it to EventComponent, which picks the handlers by the number Id() returns and
 * hands them the object as a const reference. The object is released right after its handlers have
 * run, so a handler copies whatever it wants to keep. Each struct names itself as the template
 * argument of GameEventArgsOf, and that is what gives it an id of its own.
 */
#pragma once
// The framework's own events. Unlike the game's events these clear their fields when they
// return to the reference pool, so pooled objects hold no user data alive.
#include <string>
#include <vector>

#include "platform/framework/GameEventArgs.h"
#include "platform/framework/UserData.h"

namespace Tovaro::Framework {

// Forward declarations are enough because the events hold only pointers to these classes.
class Entity;
class EntityGroup;
class UIForm;
class UIGroup;

// Assigns a default-built temporary over the object, so the member initialisers below also define
// the cleared state: Progress returns to 0, pointers to null, strings to empty. A field added
// later is reset without further work. A struct that left this line out would inherit the empty
// Clear() of GameEventArgsOf and carry old values into its next use.
#define TOVARO_FRAMEWORK_EVENT_CLEAR(...) \
    void Clear() override { *this = {}; }

// The template argument must be the struct's own name: repeating another event's name would give
// both the same id and mix up their handlers. Ids are given out in order of first use, starting at
// 1001, so they can differ between runs and must not be saved.
struct LoadConfigSuccessEventArgs : GameEventArgsOf<LoadConfigSuccessEventArgs> {
    std::string ConfigName, ConfigAssetName;
    float Duration = 0;
    // The type is written with its namespace because the member has the same name and hides it
    // inside the struct. The pointer members further down do the same.
    Framework::UserData UserData;
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};
struct LoadConfigFailureEventArgs : GameEventArgsOf<LoadConfigFailureEventArgs> {
    std::string ConfigName, ConfigAssetName, ErrorMessage;
    Framework::UserData UserData;
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};

struct LoadDataTableSuccessEventArgs : GameEventArgsOf<LoadDataTableSuccessEventArgs> {
    std::string DataTableName, DataTableAssetName;
    float Duration = 0;
    Framework::UserData UserData;
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};
struct LoadDataTableFailureEventArgs : GameEventArgsOf<LoadDataTableFailureEventArgs> {
    std::string DataTableName, DataTableAssetName, ErrorMessage;
    Framework::UserData UserData;
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};

struct LoadDictionarySuccessEventArgs : GameEventArgsOf<LoadDictionarySuccessEventArgs> {
    std::string DictionaryName, DictionaryAssetName;
    float Duration = 0;
    Framework::UserData UserData;
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};
struct LoadDictionaryFailureEventArgs : GameEventArgsOf<LoadDictionaryFailureEventArgs> {
    std::string DictionaryName, DictionaryAssetName, ErrorMessage;
    Framework::UserData UserData;
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};

struct LoadSceneSuccessEventArgs : GameEventArgsOf<LoadSceneSuccessEventArgs> {
    std::string SceneAssetName;
    float Duration = 0;
    Framework::UserData UserData;
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};
struct LoadSceneFailureEventArgs : GameEventArgsOf<LoadSceneFailureEventArgs> {
    std::string SceneAssetName, ErrorMessage;
    Framework::UserData UserData;
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};
struct LoadSceneUpdateEventArgs : GameEventArgsOf<LoadSceneUpdateEventArgs> {
    std::string SceneAssetName;
    float Progress = 0; // 0..1
    Framework::UserData UserData;
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};
struct LoadSceneDependencyAssetEventArgs : GameEventArgsOf<LoadSceneDependencyAssetEventArgs> {
    std::string SceneAssetName, DependencyAssetName;
    int LoadedCount = 0, TotalCount = 0;
    Framework::UserData UserData;
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};
struct UnloadSceneSuccessEventArgs : GameEventArgsOf<UnloadSceneSuccessEventArgs> {
    std::string SceneAssetName;
    Framework::UserData UserData;
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};
struct UnloadSceneFailureEventArgs : GameEventArgsOf<UnloadSceneFailureEventArgs> {
    std::string SceneAssetName;
    Framework::UserData UserData;
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};

struct OpenUIFormSuccessEventArgs : GameEventArgsOf<OpenUIFormSuccessEventArgs> {
    // Not owned by the event: Clear() only nulls the pointer and never deletes the form.
    Framework::UIForm* UIForm = nullptr;
    float Duration = 0;
    Framework::UserData UserData;
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};
// Identifies the request by serial id and names, since a failed open has no form to point to.
struct OpenUIFormFailureEventArgs : GameEventArgsOf<OpenUIFormFailureEventArgs> {
    int SerialId = 0;
    std::string UIFormAssetName, UIGroupName, ErrorMessage;
    bool PauseCoveredUIForm = false;
    Framework::UserData UserData;
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};
// The closed form is described by values instead of a pointer, so a handler does not depend on the
// form object still being there.
struct CloseUIFormCompleteEventArgs : GameEventArgsOf<CloseUIFormCompleteEventArgs> {
    int SerialId = 0;
    std::string UIFormAssetName;
    Framework::UIGroup* UIGroup = nullptr;
    Framework::UserData UserData;
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};

struct ShowEntitySuccessEventArgs : GameEventArgsOf<ShowEntitySuccessEventArgs> {
    Framework::Entity* Entity = nullptr;
    float Duration = 0;
    Framework::UserData UserData;
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};
struct ShowEntityFailureEventArgs : GameEventArgsOf<ShowEntityFailureEventArgs> {
    int EntityId = 0;
    std::string EntityAssetName, EntityGroupName, ErrorMessage;
    Framework::UserData UserData;
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};
struct HideEntityCompleteEventArgs : GameEventArgsOf<HideEntityCompleteEventArgs> {
    int EntityId = 0;
    std::string EntityAssetName;
    Framework::EntityGroup* EntityGroup = nullptr;
    Framework::UserData UserData;
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};

struct PlaySoundSuccessEventArgs : GameEventArgsOf<PlaySoundSuccessEventArgs> {
    int SerialId = 0;
    std::string SoundAssetName;
    float Duration = 0;
    Framework::UserData UserData;
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};
struct PlaySoundFailureEventArgs : GameEventArgsOf<PlaySoundFailureEventArgs> {
    int SerialId = 0;
    std::string SoundAssetName, SoundGroupName, ErrorMessage;
    Framework::UserData UserData;
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};

struct WebRequestSuccessEventArgs : GameEventArgsOf<WebRequestSuccessEventArgs> {
    int SerialId = 0;
    std::string WebRequestUri;
    std::vector<unsigned char> Bytes;
    // Refers to the event's own buffer, which Clear() empties; copy the bytes to use them after
    // the handler returns.
    const std::vector<unsigned char>& GetWebResponseBytes() const { return Bytes; }
    Framework::UserData UserData;
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};
struct WebRequestFailureEventArgs : GameEventArgsOf<WebRequestFailureEventArgs> {
    int SerialId = 0;
    std::string WebRequestUri, ErrorMessage;
    Framework::UserData UserData;
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};

// Has no fields: the id alone is the message.
struct ResourceInitCompleteEventArgs : GameEventArgsOf<ResourceInitCompleteEventArgs> {
    TOVARO_FRAMEWORK_EVENT_CLEAR()
};

#undef TOVARO_FRAMEWORK_EVENT_CLEAR

// Takes an event of type T from the pool and fills it: auto* e = AcquireEvent<X>(); e->A = ..
template <typename T>
T* AcquireEvent() { return ReferencePool::Acquire<T>(); }

} // namespace Tovaro::Framework
