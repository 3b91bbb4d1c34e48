/*
 * Shows one ingredient and fetches its picture asynchronously, keyed by the entity's type id. On a
 * plate it announces itself with an event so the plate can adopt it; on a belt it reports to its
 * line conveyor once the picture is settled. Each show creates a fresh token that pending picture
 * requests watch, and hiding drops it, so a reused entity never receives a picture meant for an
 * earlier show.
 */
#include "simulation/HamBurgResourceBase.h"

#include "data/DRMaterail.h"
#include "data/ItemResourceHelper.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ReferencePool.h"
#include "shell/GameEntry.h"
#include "shell/events/LevelEvents.h"
#include "simulation/LineConveyor.h"
#include "simulation/ResolutionAdapter.h"

namespace Tovaro {

HamburgResourceDataBase::HamburgResourceDataBase(int entityId, int typeId, int parentId)
    : EntityData(entityId, typeId), ParentEntityId(parentId) {
    m_Scale = {ResolutionAdapter::HorizontalScale, ResolutionAdapter::VerticalScale, 1.0f};
}

void HamBurgResourceBase::OnShow(const Framework::UserData& userData) {
    Entity::OnShow(userData);
    m_Alive = std::make_shared<int>(0);
    m_Data = std::dynamic_pointer_cast<HamburgResourceDataBase>(m_EntityData);
    playScale = scaled = bHidden = false;
    if (!m_Data) {
        Framework::Log::Error("Entity data is invalid.");
        return;
    }
    // The token and `m_Data` must be set before this call, because LoadTexture reads both, and a
    // missing material row is answered at once, inside the call.
    LoadTexture(m_Data->TypeId());
    if (m_Data->ParentIsPlate) {
        // The event object comes from a pool: firing hands it over, and without an event component
        // it is released here instead.
        auto* e = Framework::ReferencePool::Acquire<PlateChildShownArgs>();
        e->PlayScale = true;
        e->ParentId = m_Data->ParentEntityId;
        // Children of a plate are sent as the game's Entity, so the plate can tell kinds apart.
        if (auto* events = GameEntry::Event()) events->Fire(static_cast<Entity*>(this), e);
        else Framework::ReferencePool::Release(e);
        playScale = scaled = true;
    }
    transform().SetLocalScale({1.1f, 1.1f, 1.0f});
}

// Both outcomes, found row or not, end in the same `done` callback, so the waiting line counts
// this ingredient either way.
void HamBurgResourceBase::LoadTexture(int resTypeId) {
    const DRMaterail* row = nullptr;
    if (auto* tables = GameEntry::DataTable())
        if (auto* table = tables->GetDataTable<DRMaterail>()) row = table->GetDataRow(resTypeId);
    std::weak_ptr<int> alive = m_Alive;
    LineConveyor* line = m_Data ? m_Data->Conveyor : nullptr;
    std::weak_ptr<int> lineAlive = line ? line->AliveToken() : std::weak_ptr<int>();
    // Two tokens guard two lifetimes: the first covers this entity's current show, the second the
    // raw line pointer, which may go stale while the picture loads. An ingredient hidden in the
    // meantime does not report to the line.
    auto done = [this, alive, line, lineAlive](ItemResourceHelper::Sprite sprite) {
        if (alive.expired()) return;
        if (sprite) {
            if (auto* renderer = GetComponent<Engine::SpriteRenderer>()) renderer->SetSprite(sprite);
        }
        // A missing picture still counts, or the whole row would wait forever.
        if (line && !lineAlive.expired()) line->ChildResLoaded();
    };
    if (row == nullptr) {
        Framework::Log::Warning("Can not find material '{0}'.", resTypeId);
        done(nullptr);
        return;
    }
    ItemResourceHelper::SharedInstance().LoadSpriteFromBurger(row->Image(), std::move(done));
}

void HamBurgResourceBase::OnHide(bool isShutdown, const Framework::UserData& userData) {
    Entity::OnHide(isShutdown, userData);
    m_Alive.reset();
    bHidden = true;
}

} // namespace Tovaro
