#pragma once
// Loads assets of one kind by path and keeps them for the whole run. Requests for a path
// that is still loading join that load instead of starting another; all of them are
// answered, in request order, when it completes. A failed load answers the failure
// callbacks and forgets the request, so a later request starts a new load.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/Log.h"
#include "platform/framework/ResourceComponent.h"

namespace Tovaro {

template <typename T>
class AssetRequestCache {
public:
    using Ptr = std::shared_ptr<const T>;
    using Success = std::function<void(Ptr)>;
    using Failure = std::function<void(const std::string& error)>;
    using ResourceProvider = std::function<Framework::ResourceComponent*()>;

    AssetRequestCache(Framework::AssetKind kind, ResourceProvider resource)
        : m_Kind(kind), m_Resource(std::move(resource)) {}

    // Answers at once when cached; otherwise queues the callbacks and starts the load if
    // none is running for the path. A request without a success callback still counts.
    void Load(const std::string& path, int priority, Success success, Failure failed = {}) {
        if (auto it = m_Cached.find(path); it != m_Cached.end()) {
            if (success) success(it->second);
            return;
        }
        auto& waiting = m_Waiting[path];
        waiting.success.push_back(std::move(success));
        if (failed) waiting.failure.push_back(std::move(failed));
        if (waiting.success.size() != 1) return; // a load of this path is under way

        Framework::ResourceComponent* resource = m_Resource ? m_Resource() : nullptr;
        if (resource == nullptr) {
            Fail(path, Framework::LoadResourceStatus::NotReady, "The resource component is not available.", {});
            return;
        }
        Framework::LoadAssetCallbacks callbacks;
        const unsigned generation = m_Generation;
        callbacks.success = [this, path, generation](const std::string&, const Framework::Asset& asset, float,
                                                     const Framework::UserData&) {
            if (generation == m_Generation) Succeed(path, asset);
        };
        callbacks.failure = [this, path, generation](const std::string&, Framework::LoadResourceStatus status,
                                                     const std::string& error, const Framework::UserData& userData) {
            if (generation == m_Generation) Fail(path, status, error, userData);
        };
        resource->LoadAsset(path, m_Kind, priority, std::move(callbacks), path);
    }

    Ptr Cached(const std::string& path) const {
        auto it = m_Cached.find(path);
        return it == m_Cached.end() ? nullptr : it->second;
    }
    const std::map<std::string, Ptr>& All() const { return m_Cached; }
    bool IsLoading(const std::string& path) const { return m_Waiting.count(path) != 0; }

    // Forgets cached assets and waiting requests; answers of loads still under way are
    // then dropped.
    void Clear() {
        m_Cached.clear();
        m_Waiting.clear();
        ++m_Generation;
    }

private:
    struct Waiting {
        std::vector<Success> success;
        std::vector<Failure> failure;
    };

    void Succeed(const std::string& path, const Framework::Asset& asset) {
        Ptr loaded = asset.Shared<T>(); // null when the asset is of another kind
        if (loaded) m_Cached[path] = loaded;
        Waiting waiting = Take(path); // callbacks may request the path again
        for (auto& cb : waiting.success)
            if (cb) cb(loaded);
    }

    void Fail(const std::string& path, Framework::LoadResourceStatus status, const std::string& error,
              const Framework::UserData& userData) {
        Framework::Log::Debug("AssetName:{0} status:{1} error:{2} userdata:{3}", path, static_cast<int>(status),
                              error, userData.HasValue() ? path : std::string("null"));
        Waiting waiting = Take(path);
        for (auto& cb : waiting.failure)
            if (cb) cb(error);
    }

    Waiting Take(const std::string& path) {
        Waiting out;
        if (auto it = m_Waiting.find(path); it != m_Waiting.end()) {
            out = std::move(it->second);
            m_Waiting.erase(it);
        }
        return out;
    }

    Framework::AssetKind m_Kind;
    ResourceProvider m_Resource;
    std::map<std::string, Ptr> m_Cached;
    std::map<std::string, Waiting> m_Waiting;
    unsigned m_Generation = 0;
};

} // namespace Tovaro
