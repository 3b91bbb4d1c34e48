/*
 * Turns a mouse press on the object into a ClickFlag achievement event.
 */
#include "simulation/ClickDetector.h"

#include "platform/engine/Template.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/ReferencePool.h"
#include "shell/GameEntry.h"
#include "shell/events/ProgressionEvents.h"

namespace Tovaro {

void ClickDetector::Register() {
    if (!Engine::ComponentRegistry::IsRegistered("ClickDetector"))
        Engine::ComponentRegistry::Register<ClickDetector>("ClickDetector");
}

void ClickDetector::OnMouseDown() {
    auto* events = GameEntry::Event();
    // Checked before Acquire, so no pooled event is taken that could not be handed on.
    if (events == nullptr) return;
    auto* e = Framework::ReferencePool::Acquire<AchievementSystemEvent>();
    e->Type = AchievementEventType::ClickFlag;
    // Pooled events are reused, so the payload is cleared explicitly.
    e->Data.reset();
    events->Fire(this, e);
}

} // namespace Tovaro
