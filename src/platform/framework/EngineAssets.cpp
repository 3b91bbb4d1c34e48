/*
 * Registers functions that turn loaded bytes into engine assets, and gives callers typed access to
 * the result. A decoder reports a parse problem as false plus an error text, so exceptions derived
 * from std::exception stop there. Templates travel from LoadTemplate through its loaded callback
 * to InstantiateTemplate, which builds the scene object.
 */
#include "platform/framework/EngineAssets.h"

#include <exception>

namespace Tovaro::Framework {

void RegisterEngineDecoders(ResourceComponent& resource) {
    // Called once per kind. The returned decoder keeps that kind, so templates and scenes share
    // one parser but each asset carries its own kind.
    auto templateDecoder = [](AssetKind kind) {
        return [kind](const std::string& path, std::string&& bytes, Asset& out, std::string& error) {
            try {
                out = Asset::Of<Engine::ObjectTemplate>(kind, path, Engine::ObjectTemplate::LoadText(bytes, path));
                return true;
            } catch (const std::exception& e) {
                error = e.what();
                return false;
            }
        };
    };
    resource.SetDecoder(AssetKind::Template, templateDecoder(AssetKind::Template));
    resource.SetDecoder(AssetKind::Scene, templateDecoder(AssetKind::Scene));
    resource.SetDecoder(AssetKind::Atlas, [](const std::string& path, std::string&& bytes, Asset& out, std::string& error) {
        try {
            std::shared_ptr<Engine::SpriteAtlas> atlas = Engine::SpriteAtlas::Parse(bytes, path);
            if (!atlas) {
                error = "empty atlas";
                return false;
            }
            // Runs after the null check, so an empty atlas is never added. The manager and the
            // asset receive the same atlas object.
            Engine::SpriteAtlasManager::Add(atlas);
            out = Asset::Of<Engine::SpriteAtlas>(AssetKind::Atlas, path, std::shared_ptr<const Engine::SpriteAtlas>(atlas));
            return true;
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    });
}

std::shared_ptr<const Engine::ObjectTemplate> TemplateOf(const Asset& asset) { return asset.Shared<Engine::ObjectTemplate>(); }

// Exactly one callback is forwarded per result and neither is tested first, so both must hold a
// callable; an empty std::function would throw when called.
void LoadTemplate(ResourceComponent& resource, const std::string& assetName, int priority,
                  std::function<void(const Asset& asset, float duration)> loaded,
                  std::function<void(const std::string& message)> failed) {
    LoadAssetCallbacks callbacks;
    callbacks.success = [loaded = std::move(loaded)](const std::string&, const Asset& a, float duration, const UserData&) {
        loaded(a, duration);
    };
    callbacks.failure = [failed = std::move(failed)](const std::string&, LoadResourceStatus, const std::string& message,
                                                     const UserData&) { failed(message); };
    resource.LoadAsset(assetName, AssetKind::Template, priority, std::move(callbacks));
}

Engine::SceneObject* InstantiateTemplate(const Asset& asset, const std::string& assetName, Engine::Scene& scene,
                                         Engine::SceneObject* parent, std::string& error) {
    auto tmpl = TemplateOf(asset);
    // A null template means the asset holds some other type; an exception below means a template
    // that could not be built.
    if (!tmpl) {
        error = "Asset '" + assetName + "' is not an object template.";
        return nullptr;
    }
    try {
        return tmpl->Instantiate(scene, parent);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

std::shared_ptr<Engine::SpriteAtlas> AtlasOf(const Asset& asset) {
    // Drops the const added by the decoder; the returned pointer shares ownership with the asset.
    return std::const_pointer_cast<Engine::SpriteAtlas>(asset.Shared<Engine::SpriteAtlas>());
}

} // namespace Tovaro::Framework
