/*
 * Loads assets by name through a queue and reports each result by callback. LoadAsset and
 * InitResources only append a request; Update picks the ones whose turn it is and passes them to
 * Complete, which answers from the cache or reads the file and runs the decoder registered for the
 * asset's kind. Decoded assets of the cached kinds are kept in m_Cache for later requests. A kind
 * needs a decoder before its first request is completed.
 */
#include "platform/framework/ResourceComponent.h"

#include <algorithm>

#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/Log.h"

namespace Tovaro::Framework {

const char* AssetKindName(AssetKind kind) {
    switch (kind) {
    case AssetKind::Text: return "text";
    case AssetKind::Bytes: return "bytes";
    case AssetKind::Template: return "template";
    case AssetKind::Scene: return "scene";
    case AssetKind::Atlas: return "sprite atlas";
    case AssetKind::Font: return "font";
    case AssetKind::Sound: return "sound";
    }
    return "?";
}

const std::string& Asset::Text() const {
    static const std::string empty;
    auto t = As<std::string>();
    return t ? *t : empty;
}

ResourceComponent::ResourceComponent(std::shared_ptr<IAssetFileSystem> fileSystem, EventComponent* events)
    : m_FileSystem(std::move(fileSystem)), m_Events(events) {
    if (!m_FileSystem) m_FileSystem = std::make_shared<DirectoryAssetFileSystem>();
    // The text and binary decoders only take over the bytes and always report success. Template,
    // Scene and Atlas get none here, so they need SetDecoder before they can load.
    SetDecoder(AssetKind::Text, [](const std::string& path, std::string&& bytes, Asset& out, std::string&) {
        out = Asset::Of<std::string>(AssetKind::Text, path, std::make_shared<const std::string>(std::move(bytes)));
        return true;
    });
    auto binary = [](AssetKind kind) {
        return [kind](const std::string& path, std::string&& bytes, Asset& out, std::string&) {
            out = Asset::Of<BinaryAsset>(kind, path, std::make_shared<const BinaryAsset>(BinaryAsset{path, std::move(bytes)}));
            return true;
        };
    };
    SetDecoder(AssetKind::Bytes, binary(AssetKind::Bytes));
    SetDecoder(AssetKind::Font, binary(AssetKind::Font));
    SetDecoder(AssetKind::Sound, binary(AssetKind::Sound));
}

// One decoder per kind: a later call replaces the earlier one, the constructor's included.
void ResourceComponent::SetDecoder(AssetKind kind, AssetDecoder decoder) { m_Decoders[static_cast<int>(kind)] = std::move(decoder); }

void ResourceComponent::InitResources(std::function<void()> onComplete) {
    // The asset fields are not read, as Complete branches on isInit first. Priority 0 lets waiting
    // loads with a positive priority go ahead of it.
    Request r{++m_NextId, m_Frame, 0, {}, AssetKind::Bytes, {}, {}, std::chrono::steady_clock::now(), {}, true};
    if (onComplete) r.initCallbacks.push_back(std::move(onComplete));
    m_Pending.push_back(std::move(r));
}

int ResourceComponent::LoadAsset(const std::string& assetName, AssetKind kind, int priority, LoadAssetCallbacks callbacks,
                                 UserData userData) {
    int id = ++m_NextId;
    m_Pending.push_back(Request{id, m_Frame, priority, assetName, kind, std::move(callbacks), std::move(userData),
                                std::chrono::steady_clock::now(), {}, false});
    // A bad path returns 0 but stays queued, so its failure is still reported through Complete.
    return IsSafeAssetPath(assetName) ? id : 0;
}

bool ResourceComponent::HasAsset(const std::string& assetName) const {
    return IsSafeAssetPath(assetName) && (m_Cache.count(assetName) != 0 || m_FileSystem->Exists(assetName));
}

void ResourceComponent::Update() {
    // Take out everything requested before this frame; what the callbacks request now
    // stays for a later frame.
    // Like a loader whose agents are busy with the most urgent work: one priority band per
    // frame, the highest first. A request that has waited kMaxWaitFrames is served anyway,
    // so a steady stream of urgent loads cannot starve the others.
    bool anyDue = false;
    int topPriority = 0;
    for (const auto& r : m_Pending) {
        if (r.frame >= m_Frame) continue;
        // anyDue makes the first due request set the value, so the initial 0 is no floor: with
        // priorities -5 and -2 the band is -2.
        if (!anyDue || r.priority > topPriority) topPriority = r.priority;
        anyDue = true;
    }
    if (!anyDue) return;
    auto isServed = [&](const Request& r) {
        return r.frame < m_Frame && (r.priority == topPriority || m_Frame - r.frame >= kMaxWaitFrames);
    };
    std::vector<Request> due;
    // Moves the served requests to the tail, both groups in request order. They leave m_Pending
    // before Complete runs, because a callback may append to it.
    auto split = std::stable_partition(m_Pending.begin(), m_Pending.end(), [&](const Request& r) { return !isServed(r); });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(m_Pending.end()));
    m_Pending.erase(split, m_Pending.end());
    // Overdue requests can bring lower priorities into the batch. Priorities 0, 10, 10 run as 10,
    // 10, 0, equal ones in request order.
    std::stable_sort(due.begin(), due.end(), [](const Request& a, const Request& b) { return a.priority > b.priority; });
    for (auto& r : due) Complete(r);
}

void ResourceComponent::Complete(Request& r) {
    if (r.isInit) {
        for (auto& cb : r.initCallbacks) cb();
        if (m_Events) m_Events->Fire(this, AcquireEvent<ResourceInitCompleteEventArgs>());
        return;
    }
    auto fail = [&](LoadResourceStatus status, const std::string& message) {
        if (r.callbacks.failure) r.callbacks.failure(r.assetName, status, message, r.userData);
        else Log::Warning("Can not load asset '{0}' with error message '{1}'.", r.assetName, message);
    };
    float duration = std::chrono::duration<float>(std::chrono::steady_clock::now() - r.start).count();
    if (IsCachedKind(r.kind)) {
        auto cached = m_Cache.find(r.assetName);
        if (cached != m_Cache.end()) {
            // The cache is keyed by name alone, so a path cached as one kind cannot be loaded as
            // another cached kind.
            if (cached->second.Kind() != r.kind) {
                fail(LoadResourceStatus::TypeError, "Asset '" + r.assetName + "' is a " + AssetKindName(cached->second.Kind()) +
                                                        ", not a " + AssetKindName(r.kind) + ".");
                return;
            }
            if (r.callbacks.success) r.callbacks.success(r.assetName, cached->second, duration, r.userData);
            return;
        }
    }
    if (!IsSafeAssetPath(r.assetName)) {
        fail(LoadResourceStatus::NotExist, "Asset path '" + r.assetName + "' is invalid.");
        return;
    }
    std::string error;
    auto bytes = m_FileSystem->Read(r.assetName, error);
    if (!bytes) {
        fail(LoadResourceStatus::NotExist, error);
        return;
    }
    auto decoder = m_Decoders.find(static_cast<int>(r.kind));
    if (decoder == m_Decoders.end() || !decoder->second) {
        fail(LoadResourceStatus::TypeError,
             "Can not load asset '" + r.assetName + "': no loader for " + AssetKindName(r.kind) + " assets.");
        return;
    }
    Asset asset;
    // A decoder that returns true must also have filled the asset; an invalid one counts as a
    // failure.
    if (!decoder->second(r.assetName, std::move(*bytes), asset, error) || !asset.IsValid()) {
        fail(LoadResourceStatus::AssetError,
             "Can not load " + std::string(AssetKindName(r.kind)) + " asset '" + r.assetName + "': " + error);
        return;
    }
    // Stored before the callback runs, so a second request for the same asset in this batch is
    // answered without reading the file again.
    if (IsCachedKind(r.kind)) m_Cache.emplace(r.assetName, asset);
    if (r.callbacks.success) r.callbacks.success(r.assetName, asset, duration, r.userData);
}

void ResourceComponent::Shutdown() {
    // Waiting requests are dropped without calling their callbacks.
    m_Pending.clear();
    m_Cache.clear();
}

} // namespace Tovaro::Framework
