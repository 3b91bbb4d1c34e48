/*
 * Finds the Animation component on the same object and plays it when asked, looking it up in Start
 * or at the first Play, whichever comes first; without one, Play does nothing.
 */
#include "simulation/AnimationPlay.h"

#include "platform/engine/Animation.h"
#include "platform/engine/Template.h"

namespace Tovaro {

void AnimationPlay::Register() {
    if (!Engine::ComponentRegistry::IsRegistered("AnimationPlay"))
        Engine::ComponentRegistry::Register<AnimationPlay>("AnimationPlay");
}

void AnimationPlay::Start() { m_Animation = GetComponent<Engine::Animation>(); }

void AnimationPlay::Play() {
    // Bindings may fire before Start.
    if (m_Animation == nullptr) m_Animation = GetComponent<Engine::Animation>();
    if (m_Animation != nullptr) m_Animation->Play();
}

} // namespace Tovaro
