#pragma once
// The pick stuck into every finished burger. When shown it announces itself to its plate,
// which adopts it and lets it drop onto the top bun.
#include <memory>

#include "simulation/Entity.h"
#include "simulation/EntityData.h"

namespace Tovaro {

class FlagData : public EntityData {
public:
    FlagData(int entityId, int typeId, int parentId) : EntityData(entityId, typeId), ParentId(parentId) {}
    // Entity id of the plate the pick belongs to.
    int ParentId = 0;
};

class Flag : public Entity {
public:
    static constexpr int kTypeId = 13;

    Flag() = default;
    Flag(const Flag& other) : Entity(other) {}

    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;
    void OnDestroy() override { m_Alive.reset(); }

private:
    std::shared_ptr<int> m_Alive;
};

} // namespace Tovaro
