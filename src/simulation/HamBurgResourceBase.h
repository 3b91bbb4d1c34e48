#pragma once
// An ingredient: shown once in the row beside a line conveyor and once more stacked on
// the plate. The entity type id is the material id; its picture is the material's image
// from the "Burger" atlas.
#include <memory>

#include "simulation/Entity.h"
#include "simulation/EntityData.h"

namespace Tovaro {

class LineConveyor;

class HamburgResourceDataBase : public EntityData {
public:
    // `typeId` is the material id; `parentId` the plate's entity id (0 on a belt).
    HamburgResourceDataBase(int entityId, int typeId, int parentId);

    bool ParentIsPlate = false;
    int ParentEntityId = 0;
    // The line that waits for this picture, or none (on a plate).
    LineConveyor* Conveyor = nullptr;
};

class HamBurgResourceBase : public Entity {
public:
    HamBurgResourceBase() = default;
    HamBurgResourceBase(const HamBurgResourceBase& other) : Entity(other) {}

    std::shared_ptr<HamburgResourceDataBase> m_Data;
    bool playScale = false;
    bool scaled = false;
    bool bHidden = false;

    int ResourceTypeId() const { return m_Data ? m_Data->TypeId() : 0; }

    virtual void LoadTexture(int resTypeId);

    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;
    void OnDestroy() override { m_Alive.reset(); }

private:
    // Replaced on every show and dropped on hide: late pictures of an earlier show are ignored.
    std::shared_ptr<int> m_Alive;
};

} // namespace Tovaro
