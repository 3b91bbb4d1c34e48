#pragma once
// Engine formats behind the resource component: object templates (".tresol"), engine
// scenes (".vanta") and sprite atlases (".spriteatlas"). A loaded atlas is also made known
// to the engine's atlas manager, so sprite references to it resolve at once.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Sprite.h"
#include "platform/engine/Template.h"
#include "platform/framework/ResourceComponent.h"

namespace Tovaro::Framework {

void RegisterEngineDecoders(ResourceComponent& resource);

std::shared_ptr<const Engine::ObjectTemplate> TemplateOf(const Asset& asset);

// The template steps the entity and UI components share. LoadTemplate asks for an object
// template and calls back exactly one of the two; InstantiateTemplate makes an instance
// under `parent`, or returns null with `error` saying why (not a template, a bad template).
void LoadTemplate(ResourceComponent& resource, const std::string& assetName, int priority,
                  std::function<void(const Asset& asset, float duration)> loaded,
                  std::function<void(const std::string& message)> failed);
Engine::SceneObject* InstantiateTemplate(const Asset& asset, const std::string& assetName, Engine::Scene& scene,
                                         Engine::SceneObject* parent, std::string& error);

// Removes and returns the request with this serial, or nothing when it is no longer waiting.
template <typename Pending>
std::optional<Pending> TakePending(std::vector<Pending>& list, int Pending::*serialField, int serial) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Pending& x) { return x.*serialField == serial; });
    if (it == list.end()) return std::nullopt;
    std::optional<Pending> p(std::move(*it));
    list.erase(it);
    return p;
}
// Atlases are not changed after loading; the pointer is non-const for the engine's manager.
std::shared_ptr<Engine::SpriteAtlas> AtlasOf(const Asset& asset);

} // namespace Tovaro::Framework
