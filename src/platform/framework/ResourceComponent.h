#pragma once
// Asynchronous asset loading by path. A request never completes inside the call: it is
// answered on the main thread in Update() of a later frame (BeginFrame() marks frames):
// one priority band per frame, higher first, then in request order (see Update).
// Object templates, scenes and sprite atlases are decoded by decoders the host registers
// (the engine owns those formats) and are cached per path for the whole run.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/framework/AssetFileSystem.h"
#include "platform/framework/UserData.h"

namespace Tovaro::Framework {

class EventComponent;

enum class AssetKind { Text, Bytes, Template, Scene, Atlas, Font, Sound };
const char* AssetKindName(AssetKind kind);

enum class LoadResourceStatus { Success, NotExist, NotReady, DependencyError, TypeError, AssetError };

// Bytes of a binary asset with the path they came from (fonts, sounds, raw bytes).
struct BinaryAsset {
    std::string path;
    std::string bytes;
};

// A loaded asset: Text -> std::string, Bytes/Font/Sound -> BinaryAsset, the others ->
// whatever their decoder stores (the engine's template and atlas types).
class Asset {
public:
    Asset() = default;
    template <typename T>
    static Asset Of(AssetKind kind, std::string path, std::shared_ptr<const T> object) {
        Asset a;
        a.m_Kind = kind;
        a.m_Path = std::move(path);
        a.m_Type = typeid(T);
        a.m_Object = std::move(object);
        return a;
    }
    AssetKind Kind() const { return m_Kind; }
    const std::string& Path() const { return m_Path; }
    bool IsValid() const { return m_Object != nullptr; }
    template <typename T> bool Is() const { return m_Object && m_Type == std::type_index(typeid(T)); }
    template <typename T> const T* As() const { return Is<T>() ? static_cast<const T*>(m_Object.get()) : nullptr; }
    template <typename T> std::shared_ptr<const T> Shared() const {
        return Is<T>() ? std::static_pointer_cast<const T>(m_Object) : nullptr;
    }
    // Convenience for text assets ("" when not text).
    const std::string& Text() const;

private:
    AssetKind m_Kind = AssetKind::Text;
    std::string m_Path;
    std::type_index m_Type{typeid(void)};
    std::shared_ptr<const void> m_Object;
};

struct LoadAssetCallbacks {
    std::function<void(const std::string& assetName, const Asset& asset, float duration, const UserData& userData)> success;
    std::function<void(const std::string& assetName, LoadResourceStatus status, const std::string& errorMessage,
                       const UserData& userData)> failure;
};

// Turns file bytes into an asset; returns false with `error` set on bad content.
using AssetDecoder = std::function<bool(const std::string& path, std::string&& bytes, Asset& out, std::string& error)>;

class ResourceComponent {
public:
    // `events` receives ResourceInitCompleteEventArgs (may be null).
    explicit ResourceComponent(std::shared_ptr<IAssetFileSystem> fileSystem, EventComponent* events = nullptr);

    IAssetFileSystem& FileSystem() const { return *m_FileSystem; }
    void SetFileSystem(std::shared_ptr<IAssetFileSystem> fileSystem) { m_FileSystem = std::move(fileSystem); }
    void SetDecoder(AssetKind kind, AssetDecoder decoder);

    const std::string& CurrentVariant() const { return m_CurrentVariant; }
    void SetCurrentVariant(std::string variant) { m_CurrentVariant = std::move(variant); }

    // Answers in a later frame with the callback and ResourceInitCompleteEventArgs.
    void InitResources(std::function<void()> onComplete = {});

    // Returns a request id (> 0); 0 when the request is refused at once (invalid path),
    // in which case the failure still arrives in a later frame.
    int LoadAsset(const std::string& assetName, AssetKind kind, int priority, LoadAssetCallbacks callbacks,
                  UserData userData = {});
    bool HasAsset(const std::string& assetName) const;
    bool IsCached(const std::string& assetName) const { return m_Cache.count(assetName) != 0; }
    // Requests waiting for a later frame.
    std::size_t LoadingCount() const { return m_Pending.size(); }

    // Marks the start of a frame: requests made before now may complete in Update().
    void BeginFrame() { ++m_Frame; }
    std::size_t PendingCount() const { return m_Pending.size(); }
    void Update();
    void Shutdown();

private:
    struct Request {
        int id;
        std::uint64_t frame;
        int priority;
        std::string assetName;
        AssetKind kind;
        LoadAssetCallbacks callbacks;
        UserData userData;
        std::chrono::steady_clock::time_point start;
        std::vector<std::function<void()>> initCallbacks; // set for InitResources entries
        bool isInit = false;
    };
    void Complete(Request& r);
    static bool IsCachedKind(AssetKind kind) { return kind == AssetKind::Template || kind == AssetKind::Scene || kind == AssetKind::Atlas; }

    std::shared_ptr<IAssetFileSystem> m_FileSystem;
    EventComponent* m_Events;
    std::unordered_map<int, AssetDecoder> m_Decoders;
    std::unordered_map<std::string, Asset> m_Cache;
    std::vector<Request> m_Pending;
    std::string m_CurrentVariant;
    static constexpr std::uint64_t kMaxWaitFrames = 4;
    std::uint64_t m_Frame = 0;
    int m_NextId = 0;
};

} // namespace Tovaro::Framework
