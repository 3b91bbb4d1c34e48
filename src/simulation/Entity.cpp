/*
 * Turns a show argument into the state of a shown entity. OnShow passes the user data through
 * DataFrom, stores the result in m_EntityData and applies it to the scene object. OnInit fills
 * CachedAnimation, and the remaining hooks only forward to Framework::EntityLogic.
 */
#include "simulation/Entity.h"

#include <fmt/format.h>

#include "platform/engine/SceneObject.h"
#include "platform/framework/Log.h"

namespace Tovaro {

// The raw case aliases an empty owner, so the result tests non-null but deletes nothing: the
// caller's object must outlive its use through m_EntityData.
std::shared_ptr<EntityData> Entity::DataFrom(const Framework::UserData& userData) {
    if (auto shared = userData.Value<std::shared_ptr<EntityData>>()) return *shared;
    // A raw pointer stays owned by the caller.
    if (auto raw = userData.Value<EntityData*>(); raw && *raw) return std::shared_ptr<EntityData>(std::shared_ptr<void>(), *raw);
    return nullptr;
}

void Entity::OnInit(const Framework::UserData& userData) {
    Framework::EntityLogic::OnInit(userData);
    CachedAnimation = GetComponent<Engine::Animation>();
}

void Entity::OnShow(const Framework::UserData& userData) {
    Framework::EntityLogic::OnShow(userData);
    m_EntityData = DataFrom(userData);
    // m_EntityData is already overwritten here, so data from an earlier show is gone, while name
    // and transform stay as they were.
    if (!m_EntityData) {
        Framework::Log::Error("Entity data is invalid.");
        return;
    }
    gameObject()->SetName(fmt::format("[Entity {}]", Id()));
    Engine::Transform& t = transform();
    // The flag spares only the position; rotation and scale are overwritten either way.
    if (!m_EntityData->UseNativePosition) t.SetLocalPosition(m_EntityData->Position());
    t.SetLocalRotation(m_EntityData->Rotation());
    t.SetLocalScale(Engine::Vector3::one());
}

void Entity::OnHide(bool isShutdown, const Framework::UserData& userData) {
    // m_EntityData is not reset, so Data() keeps answering until the next OnShow replaces it.
    Framework::EntityLogic::OnHide(isShutdown, userData);
}

void Entity::OnAttached(Framework::EntityLogic* childEntity, Engine::Transform* parentTransform,
                        const Framework::UserData& userData) {
    Framework::EntityLogic::OnAttached(childEntity, parentTransform, userData);
}

void Entity::OnDetached(Framework::EntityLogic* childEntity, const Framework::UserData& userData) {
    Framework::EntityLogic::OnDetached(childEntity, userData);
}

void Entity::OnAttachTo(Framework::EntityLogic* parentEntity, Engine::Transform* parentTransform,
                        const Framework::UserData& userData) {
    Framework::EntityLogic::OnAttachTo(parentEntity, parentTransform, userData);
}

void Entity::OnDetachFrom(Framework::EntityLogic* parentEntity, const Framework::UserData& userData) {
    Framework::EntityLogic::OnDetachFrom(parentEntity, userData);
}

void Entity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Framework::EntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
}

} // namespace Tovaro
