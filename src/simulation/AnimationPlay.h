#pragma once
// Plays its object's default animation clip on demand (bound to UI events in templates).
#include "platform/engine/Component.h"

namespace Tovaro::Engine {
class Animation;
}

namespace Tovaro {

class AnimationPlay : public Engine::Component {
public:
    static void Register();
    Engine::Animation* m_Animation = nullptr;

    void Play();
    void Start() override;
};

} // namespace Tovaro
