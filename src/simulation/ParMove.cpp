/*
 * Steers the particles of a running burst toward a world position. Awake sizes the buffers to the
 * system's maximum, Play resets the counters and starts a stopped system, and Update copies the
 * particles out, moves them and writes them back.
 */
#include "simulation/ParMove.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"

namespace Tovaro {

void ParMove::Register() {
    if (!Engine::ComponentRegistry::IsRegistered("ParMove")) Engine::ComponentRegistry::Register<ParMove>("ParMove");
}

void ParMove::Awake() {
    par = GetComponent<Engine::ParticleSystem>();
    const std::size_t capacity = par ? static_cast<std::size_t>(std::max(0, par->maxParticles)) : 0;
    arrPar.assign(capacity, Engine::Particle{});
    speed.assign(capacity, 0.0f);
}

void ParMove::SetTarget(Engine::Transform& targetTransform) {
    target = targetTransform.position();
    // Particles must live in world space to fly to a world position.
    if (par) par->simulationSpaceLocal = false;
}

void ParMove::Play(Engine::Transform& targetTransform) {
    SetTarget(targetTransform);
    Play();
}

void ParMove::Play() {
    cnt = 0;
    movingCnt = 0;
    flag = 0;
    std::fill(speed.begin(), speed.end(), 0.0f);
    if (par && par->isStopped()) par->Play();
}

// One more particle is released on every second frame: the first on frame 16, the second on frame
// 18. Its speed grows by the frame time up to 1 and is used as the blend from its present
// position, so it accelerates. The burst stops once the last particle is less than 0.5 below the
// target.
void ParMove::Update() {
    if (par == nullptr || !par->isPlaying()) return;
    cnt += 1;
    if (cnt < SpreadFrames) return;
    flag += 1;
    if (flag % 2 == 1) movingCnt += 1;

    arrCount = par->GetParticles(arrPar);
    movingCnt = std::min(movingCnt, arrCount);
    const float dt = Engine::Time::deltaTime();
    for (int i = 0; i < movingCnt && i < static_cast<int>(speed.size()); ++i) {
        speed[i] = std::min(1.0f, speed[i] + dt);
        arrPar[i].position = Engine::Vector3::Lerp(arrPar[i].position, target, speed[i]);
    }
    par->SetParticles(arrPar, arrCount);
    if (arrCount > 0 && target.y - arrPar[arrCount - 1].position.y < 0.5f) par->Stop();
}

} // namespace Tovaro
