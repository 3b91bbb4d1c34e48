#pragma once
// The plate one burger is built on and carried to its customer. Ingredients delivered by
// the line are stacked on it; when the top bun lands a pick drops onto the burger, the
// stack is pressed and the plate reports the burger done. A golden plate glows.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/EventComponent.h"
#include "simulation/Entity.h"
#include "simulation/EntityData.h"

namespace Tovaro::Engine {
struct Material;
}

namespace Tovaro {

class DRBurger;
class Flag;
class HamBurgResourceBase;

class PlateData : public EntityData {
public:
    PlateData(int entityId, int typeId, int parentEntityId, bool golden)
        : EntityData(entityId, typeId), ParentEntityId(parentEntityId), IsGolden(golden) {}

    int ParentEntityId = 0;
    int CustomerIndex = 0;
    bool IsGolden = false;
    // A challenge super-burger plate (read by the level, not by the plate).
    bool IsVip = false;
};

class Plate : public Entity {
public:
    static constexpr int kTypeId = 102;
    static constexpr const char* kGlowMaterial = "Assets/Game/Materials/BurgerBorder.mat";

    Plate() = default;
    Plate(const Plate& other) : Entity(other) {}

    int resourceAddedCount = 0;
    std::vector<HamBurgResourceBase*> ChildResources;
    Engine::SceneObject* Cont = nullptr;
    Flag* flag = nullptr;
    bool flagShown = false;
    Engine::Vector3 flagTarget;
    float flagSpeed = 0.4f;
    bool flagPlayAnim = false;
    bool addedGlowMat = false;
    std::shared_ptr<Engine::Material> defaultMat;
    float curGlowStrength = 0.0f;
    int customerIndex = -1;
    Engine::ObjectRef goldenParticle;
    Engine::ObjectRef releaseParticle;
    Engine::RoutineHandle pressCor;
    Engine::ObjectRef VipBurgerObject;

    bool MainConveyorFlag() const { return m_MainConveyorFlag; }
    void SetMainConveyorFlag(bool value) { m_MainConveyorFlag = value; }
    bool IsGolden() const { return m_IsGolden; }
    void SetIsGolden(bool value) { m_IsGolden = value; }
    const DRBurger* Burger() const { return m_Burger; }
    void SetBurger(const DRBurger* burger) { m_Burger = burger; }

    // Tops of every scene's burgers and of the advertised burgers.
    static bool IsBurgerTop(int typeId);
    static bool IsAdvBurgerTop(int typeId);

    // Stacks one more ingredient (material id).
    void AddResource(int typeId);
    void PlayReleaseEffect();
    void LoadVipBurger(const std::string& path);
    // Sets "_GlowStrength" on the glow material of the plate and everything on it.
    void SetGlowStrength(float strength);

    void OnInit(const Framework::UserData& userData) override;
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDestroy() override;

private:
    void OnChildShown(void* sender, const Framework::GameEventArgs& e);
    void ApplyGlow(const std::shared_ptr<Engine::Material>& material);
    void LoadGoldenParticle();
    void Unsubscribe();
    Engine::Routine PressCo(float d1, float d2);
    Engine::Routine GlowCo();
    void FireDone();

    bool m_MainConveyorFlag = false;
    bool m_IsGolden = false;
    const DRBurger* m_Burger = nullptr;
    std::shared_ptr<Engine::Material> m_GlowMat;
    Engine::RoutineHandle m_GlowCor;
    Framework::EventToken m_ChildToken{};
    bool m_Subscribed = false;
    // Replaced on every show and dropped on hide: late answers of an earlier show are ignored.
    std::shared_ptr<int> m_Alive;
};

} // namespace Tovaro
