/*
 * On show, fires an event carrying the parent plate's id, then loads the current level's flag
 * image and sets it on the sprite renderer from a callback.
 */
#include "simulation/Flag.h"

#include "data/DRScene.h"
#include "data/ItemResourceHelper.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/ReferencePool.h"
#include "playerdata/PersistentDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/events/LevelEvents.h"

namespace Tovaro {

void Flag::OnShow(const Framework::UserData& userData) {
    Entity::OnShow(userData);
    // A new token for each show: a load started before a hide finds its own token expired and
    // leaves a reused object alone.
    m_Alive = std::make_shared<int>(0);
    auto* data = DataAs<FlagData>();
    if (data == nullptr) return;
    auto* e = Framework::ReferencePool::Acquire<PlateChildShownArgs>();
    e->PlayScale = false;
    e->ParentId = data->ParentId;
    // The event came from the pool, so when there is no event component to fire it through, it is
    // released here instead of being lost.
    if (auto* events = GameEntry::Event()) events->Fire(static_cast<Entity*>(this), e);
    else Framework::ReferencePool::Release(e);

    const DRScene* scene = nullptr;
    if (auto* tables = GameEntry::DataTable(); tables && GameEntry::PersistentData())
        if (auto* table = tables->GetDataTable<DRScene>()) scene = table->GetDataRow(GameEntry::PersistentData()->GetCurrentLevel());
    if (scene == nullptr) return;
    std::weak_ptr<int> alive = m_Alive;
    ItemResourceHelper::SharedInstance().LoadSpriteFromBurger(scene->FlagImage(), [this, alive](ItemResourceHelper::Sprite sprite) {
        if (alive.expired() || !sprite) return;
        if (auto* renderer = GetComponent<Engine::SpriteRenderer>()) renderer->SetSprite(sprite);
    });
}

void Flag::OnHide(bool isShutdown, const Framework::UserData& userData) {
    Entity::OnHide(isShutdown, userData);
    m_Alive.reset();
}

} // namespace Tovaro
