#include "platform/framework/EngineAssets.h"

#include <exception>

namespace Tovaro::Framework {

void RegisterEngineDecoders(ResourceComponent& resource) {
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

std::shared_ptr<Engine::SpriteAtlas> AtlasOf(const Asset& asset) {
    return std::const_pointer_cast<Engine::SpriteAtlas>(asset.Shared<Engine::SpriteAtlas>());
}

} // namespace Tovaro::Framework
