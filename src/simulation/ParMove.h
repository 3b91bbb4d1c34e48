#pragma once
// A particle burst that spreads for a moment, then flies particle by particle to a
// target (coins and diamonds flying to the HUD counters).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ParticleSystem.h"

namespace Tovaro {

class ParMove : public Engine::Component {
public:
    static void Register();
    // Frames the burst spreads before the particles start to fly.
    static constexpr int SpreadFrames = 16;

    Engine::ParticleSystem* par = nullptr;
    std::vector<Engine::Particle> arrPar;
    int arrCount = 0;
    Engine::Vector3 target;
    std::vector<float> speed;
    int cnt = 0;
    int movingCnt = 0;
    int flag = 0;

    void Play(Engine::Transform& targetTransform);
    void Play();
    void SetTarget(Engine::Transform& targetTransform);

    void Awake() override;
    void Update() override;
};

} // namespace Tovaro
