/*
 * Turns JSON atlas manifests into sprite records and resolves "Atlas/sprite" references against a
 * process-wide store of loaded atlases. Parsing validates each entry and throws on the first bad
 * one, so a partly read atlas never reaches the store. A lookup for an atlas that is not loaded
 * goes to the installed handler, which may add it during the call or later. Each change to the
 * stored atlases raises a generation number, and sprite references compare it with the one they
 * last saw to decide whether their cached result still holds.
 */
#include "platform/engine/Sprite.h"

#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace Tovaro::Engine {

namespace {
// Joins a relative file to a folder; refuses anything that would leave the asset tree.
std::string JoinInside(const std::string& folder, const std::string& file, bool& ok) {
    // Folder and file go through one stack of path parts, so ".." may climb out of the manifest's
    // folder but not above the first part. With folder "Assets/Game", "../a.svg" gives
    // "Assets/a.svg", while "../../../a.svg" finds the stack empty and is refused.
    ok = false;
    if (file.empty() || file.front() == '/' || file.find('\\') != std::string::npos || file.find(':') != std::string::npos)
        return {};
    std::vector<std::string> parts;
    auto push = [&](const std::string& path) {
        std::size_t start = 0;
        // An empty path still runs once and yields one empty part, which is skipped; a manifest
        // path without a slash relies on this.
        while (start <= path.size()) {
            std::size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            std::string part = path.substr(start, end - start);
            if (part == "..") {
                if (parts.empty()) return false;
                parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            start = end + 1;
        }
        return true;
    };
    if (!push(folder) || !push(file)) return {};
    std::string out;
    for (auto& p : parts) out += (out.empty() ? "" : "/") + p;
    ok = !out.empty();
    return out;
}
} // namespace

// The asset path serves both as the prefix of error messages and as the base for sprite files;
// nothing is opened here.
std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string_view text, const std::string& manifestAssetPath) {
    using nlohmann::json;
    auto fail = [&](const std::string& what) -> std::runtime_error {
        return std::runtime_error(manifestAssetPath + ": " + what);
    };
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        throw fail(std::string("not valid JSON (") + e.what() + ")");
    }
    if (!root.is_object()) throw fail("expected an object");
    auto atlas = std::make_shared<SpriteAtlas>();
    auto nameIt = root.find("name");
    if (nameIt == root.end() || !nameIt->is_string() || nameIt->get<std::string>().empty())
        throw fail("name: expected a text");
    atlas->m_Name = nameIt->get<std::string>();
    auto sprites = root.find("sprites");
    if (sprites == root.end() || !sprites->is_object()) throw fail("sprites: expected an object");
    std::string folder;
    if (auto slash = manifestAssetPath.rfind('/'); slash != std::string::npos) folder = manifestAssetPath.substr(0, slash);
    for (auto it = sprites->begin(); it != sprites->end(); ++it) {
        const std::string where = "sprites." + it.key();
        const json& e = it.value();
        if (!e.is_object()) throw fail(where + ": expected an object");
        auto s = std::make_shared<Sprite>();
        s->name = it.key();
        s->atlas = atlas->m_Name;
        auto file = e.find("file");
        if (file == e.end() || !file->is_string()) throw fail(where + ".file: expected a text");
        bool ok = false;
        s->file = JoinInside(folder, file->get<std::string>(), ok);
        if (!ok) throw fail(where + ".file: must be a relative path inside the asset folder");
        for (const char* key : {"width", "height"}) {
            auto v = e.find(key);
            // The upper bound also guarantees that the value fits the int read below.
            if (v == e.end() || !v->is_number_integer() || v->get<std::int64_t>() <= 0 || v->get<std::int64_t>() > 65536)
                throw fail(where + "." + key + ": expected a positive whole number of pixels");
            (std::string(key) == "width" ? s->width : s->height) = v->get<int>();
        }
        // Pivot, border and pixelsPerUnit are optional: an absent key leaves the default from
        // Sprite, but a present key of the wrong form fails the whole atlas.
        if (auto p = e.find("pivot"); p != e.end()) {
            if (!p->is_array() || p->size() != 2 || !(*p)[0].is_number() || !(*p)[1].is_number())
                throw fail(where + ".pivot: expected 2 numbers");
            s->pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
        }
        if (auto b = e.find("border"); b != e.end()) {
            if (!b->is_array() || b->size() != 4) throw fail(where + ".border: expected 4 numbers (left, bottom, right, top)");
            for (int k = 0; k < 4; ++k) {
                if (!(*b)[k].is_number() || (*b)[k].get<float>() < 0)
                    throw fail(where + ".border: expected 4 numbers (left, bottom, right, top)");
                s->border[k] = (*b)[k].get<float>();
            }
        }
        if (auto p = e.find("pixelsPerUnit"); p != e.end()) {
            if (!p->is_number() || p->get<float>() <= 0) throw fail(where + ".pixelsPerUnit: expected a positive number");
            s->pixelsPerUnit = p->get<float>();
        }
        // std::move is only a cast here, so s->name can still be read for the key.
        atlas->m_Sprites.emplace(s->name, std::move(s));
    }
    return atlas;
}

// An empty file opens normally and then fails in Parse as invalid JSON.
std::shared_ptr<SpriteAtlas> SpriteAtlas::LoadFile(const std::filesystem::path& file, const std::string& manifestAssetPath) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(manifestAssetPath + ": can not open the file");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), manifestAssetPath);
}

// The result shares ownership, so a sprite outlives the removal of its atlas for as long as
// someone holds it.
std::shared_ptr<const Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    auto it = m_Sprites.find(name);
    return it == m_Sprites.end() ? nullptr : it->second;
}

namespace {
// The mutex guards all the other fields. `requested` holds names already passed to the handler and
// not yet answered by Add().
struct AtlasStore {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<SpriteAtlas>> atlases;
    std::set<std::string, std::less<>> requested;
    SpriteAtlasManager::RequestHandler handler;
    // Starts at 1, while a new SpriteRef holds the largest 64-bit value, so its first read does a
    // lookup.
    std::uint64_t generation = 1;
};
AtlasStore& Store() {
    static AtlasStore s;
    return s;
}
} // namespace

void SpriteAtlasManager::Add(std::shared_ptr<SpriteAtlas> atlas) {
    if (!atlas) return;
    auto& s = Store();
    std::lock_guard lock(s.mutex);
    // Forgetting the request lets the handler be asked again if this atlas is removed later.
    s.requested.erase(atlas->name());
    s.atlases[atlas->name()] = std::move(atlas);
    ++s.generation;
}

std::shared_ptr<SpriteAtlas> SpriteAtlasManager::Get(std::string_view atlasName) {
    auto& s = Store();
    std::lock_guard lock(s.mutex);
    auto it = s.atlases.find(std::string(atlasName));
    return it == s.atlases.end() ? nullptr : it->second;
}

bool SpriteAtlasManager::Remove(std::string_view atlasName) {
    auto& s = Store();
    std::lock_guard lock(s.mutex);
    // Raised even when no such atlas was loaded; the only cost is one extra lookup per reference.
    ++s.generation;
    return s.atlases.erase(std::string(atlasName)) > 0;
}

void SpriteAtlasManager::Clear() {
    auto& s = Store();
    std::lock_guard lock(s.mutex);
    s.atlases.clear();
    s.requested.clear();
    ++s.generation;
}

void SpriteAtlasManager::SetRequestHandler(RequestHandler handler) {
    auto& s = Store();
    std::lock_guard lock(s.mutex);
    s.handler = std::move(handler);
    // A new handler has seen no requests, so names put to the previous one may be asked again.
    s.requested.clear();
}

std::uint64_t SpriteAtlasManager::Generation() {
    auto& s = Store();
    std::lock_guard lock(s.mutex);
    return s.generation;
}

std::shared_ptr<const Sprite> SpriteAtlasManager::Find(std::string_view atlas, std::string_view name) {
    auto& s = Store();
    RequestHandler handler;
    {
        std::lock_guard lock(s.mutex);
        auto it = s.atlases.find(std::string(atlas));
        // A loaded atlas without the sprite gives null and does not trigger a request.
        if (it != s.atlases.end()) return it->second->GetSprite(name);
        if (!s.handler || s.requested.count(atlas)) return nullptr;
        // Marked before the lock is released, so another lookup during the handler call returns
        // null instead of asking twice.
        s.requested.emplace(atlas);
        handler = s.handler;
    }
    // Runs on a copy with the mutex released: Add() takes the same non-recursive mutex and would
    // deadlock if it were still held.
    handler(std::string(atlas)); // may Add() at once
    auto loaded = Get(atlas);
    return loaded ? loaded->GetSprite(name) : nullptr;
}

std::shared_ptr<const Sprite> SpriteAtlasManager::Find(std::string_view reference) {
    // Splits at the first slash, so "UI/icons/star" means sprite "icons/star" in atlas "UI". Text
    // without a slash gives null and requests nothing.
    auto slash = reference.find('/');
    if (slash == std::string_view::npos) return nullptr;
    return Find(reference.substr(0, slash), reference.substr(slash + 1));
}

SpriteRef::SpriteRef(std::shared_ptr<const Sprite> s) : m_Direct(std::move(s)) {
    if (m_Direct) m_Reference = m_Direct->atlas + "/" + m_Direct->name;
}

// A directly given sprite bypasses the manager and is unaffected by atlas changes. Otherwise the
// last result is reused, null included, until the generation moves.
std::shared_ptr<const Sprite> SpriteRef::shared() const {
    if (m_Direct) return m_Direct;
    if (m_Reference.empty()) return nullptr;
    std::uint64_t gen = SpriteAtlasManager::Generation();
    if (gen != m_Generation) {
        m_Cached = SpriteAtlasManager::Find(m_Reference);
        // Read again because the lookup itself may have loaded the atlas. If it began at 1 and the
        // handler's Add() made it 2, storing 1 would force a needless second lookup.
        m_Generation = SpriteAtlasManager::Generation();
    }
    return m_Cached;
}

// The temporary shared_ptr ends here, but m_Direct or m_Cached still holds the sprite. A pointer
// from the cache may dangle after a later lookup replaces it, so use shared() to keep a sprite
// longer.
const Sprite* SpriteRef::get() const { return shared().get(); }

} // namespace Tovaro::Engine
