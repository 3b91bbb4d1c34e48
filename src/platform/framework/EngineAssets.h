#pragma once
// Engine formats behind the resource component: object templates (".tresol"), engine
// scenes (".vanta") and sprite atlases (".spriteatlas"). A loaded atlas is also made known
// to the engine's atlas manager, so sprite references to it resolve at once.
#include <memory>

#include "platform/engine/Sprite.h"
#include "platform/engine/Template.h"
#include "platform/framework/ResourceComponent.h"

namespace Tovaro::Framework {

void RegisterEngineDecoders(ResourceComponent& resource);

std::shared_ptr<const Engine::ObjectTemplate> TemplateOf(const Asset& asset);
// Atlases are not changed after loading; the pointer is non-const for the engine's manager.
std::shared_ptr<Engine::SpriteAtlas> AtlasOf(const Asset& asset);

} // namespace Tovaro::Framework
