#pragma once
// A customer: walks in from a side to its seat, orders (CustomerReadyEvent), shows an
// order bubble, eats what it is served, shows the coins, and walks out the other side.
// Common customers get a random look from the body-part rows; VIPs are fixed characters.
// Every event this entity fires has the Person* of the customer as sender.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Sprite.h"
#include "simulation/Person.h"

namespace Tovaro::Engine {
class SceneObject;
class SpriteRenderer;
} // namespace Tovaro::Engine

namespace Tovaro {

class DRCustomer;
class DRParts;

class CustomerData : public EntityData {
public:
    CustomerData(int entityId, int typeId, int parentId, bool isVip, int drCustomerId, int seatIndex)
        : EntityData(entityId, typeId), m_ParentId(parentId), m_IsVip(isVip), m_DRCustomerId(drCustomerId),
          m_SeatIndex(seatIndex) {}

    int ParentId() const { return m_ParentId; }
    bool IsVip() const { return m_IsVip; }
    int DRCustomerId() const { return m_DRCustomerId; }
    int SeatIndex() const { return m_SeatIndex; }
    // Set after construction during a challenge; null otherwise.
    const DRChallengeTask* ChallengeTask = nullptr;

private:
    int m_ParentId;
    bool m_IsVip;
    int m_DRCustomerId;
    int m_SeatIndex;
};

class Customer : public Person {
public:
    static constexpr int ShortCustomerTypeId = 30;
    static constexpr float DefaultSpeed = 0.02f;
    static constexpr float BobHeight = 0.1f;
    static constexpr float BobStep = 0.01f;
    static constexpr float VipWalkSpeed = 8.0f; // units per second
    static constexpr float HappyFlashSeconds = 0.1f;

    Customer() = default;
    Customer(const Customer& other) : Person(other) {}

    // Target: the seat's x (common), the height 4.5 (VIP walking in, set by the level), or
    // +-7 while leaving.
    float tagPos = 0;
    bool goSeat = false;
    bool isLeaving = false;
    int sortingOrderCnt = 0;
    float Speed = DefaultSpeed;
    Engine::Vector3 orgPos;
    bool uping = false;
    bool leftToRight = true;
    bool setOrderFlag = false;
    bool resetOrderFlag = false;

    const DRChallengeTask* ChallengeTask() const { return m_ChallengeTask; }
    int CustomerIndex() const { return m_CustomerIndex; }
    bool IsVip() const { return m_IsVip; }
    const Tovaro::DRCustomer* DRCustomer() const { return m_DRCustomer; }

    Engine::SceneObject* burgerPanel() const { return m_BurgerPanel; }
    Engine::SceneObject* bossPanel() const { return m_BossPanel; }
    const std::vector<Engine::SceneObject*>& wantBurgerList() const { return m_WantBurgerList; }
    const DRParts* mouthPart() const { return m_MouthPart; }
    const DRParts* eyePart() const { return m_EyePart; }
    // Sex drawn for the current look: 1 or 2 (0 for a VIP).
    int Sex() const { return m_Sex; }

    // The part rows a look may use: category, sex 0 or `sex`, from scene `sceneId` on.
    static std::vector<const DRParts*> Candidates(int category, int sex, int sceneId);

    // Start walking (the level calls it once the customer is in its seat map).
    void GoSeat() { goSeat = true; }
    // Start walking out.
    void SetLeavingFlag();

    void GotAnBurger(const DRBurger& burger, bool isGolden) override;
    bool GotEnough() const override;
    const DRChallengeTask* GetChallengeTask() const override { return m_ChallengeTask; }

    void OnInit(const Framework::UserData& userData) override;
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDestroy() override;

private:
    void ResetState();
    void AssembleLook();
    const DRParts* DrawPart(int category, bool required);
    int TypeIdOfShow() const;
    void LoadPartSprite(const std::string& spriteName, std::shared_ptr<const Engine::Sprite>* keep, const char* path = nullptr);
    void SetPartSprite(const char* path, const std::string& spriteName, std::shared_ptr<const Engine::Sprite>* keep = nullptr);
    void ClearPart(const char* path);
    void LoadDemandPanel();
    void Walk(float elapseSeconds);
    void Arrive();
    void ShowWantBurgers();
    void RaiseSortingOrder();
    void LowerSortingOrder();
    void AddSortingOrder(int delta);
    void SetFace(bool happy);
    Engine::Routine FlashHappy();
    void ShowBurgerPoint(const DRBurger& burger, bool isGolden);
    void FireReady();

    // Guards asynchronous answers: a load answered after the customer was hidden (or
    // reused for someone else) is dropped.
    std::shared_ptr<int> m_Alive;
    const DRChallengeTask* m_ChallengeTask = nullptr;
    const Tovaro::DRCustomer* m_DRCustomer = nullptr;
    int m_CustomerIndex = 0;
    bool m_IsVip = false;
    int m_Sex = 0;
    Engine::SceneObject* m_BurgerPanel = nullptr;
    Engine::SceneObject* m_BossPanel = nullptr;
    std::vector<Engine::SceneObject*> m_WantBurgerList;
    std::shared_ptr<const Engine::Sprite> mouth1, mouth2, eye1, eye2;
    const DRParts* m_MouthPart = nullptr;
    const DRParts* m_EyePart = nullptr;
    Engine::RoutineHandle m_FlashRoutine;
    int m_SceneId = 1;
    Engine::Vector3 m_ShowPos;   // where this appearance started; a pooled instance goes back there
    bool m_Counted = false;      // added to the customer count
    int m_AppliedOrder = 0;      // sorting-order offset currently applied
    bool m_GetPtQueued = false;
};

} // namespace Tovaro
