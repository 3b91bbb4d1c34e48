#pragma once
// The level: one entity per shown restaurant. It wires the conveyors and work stations of
// its template together, keeps the boards above the tables current, brings customers in,
// routes orders and plates, settles every sale and runs the two paid specials (VIP
// customer, advertised-burger batch).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/RowValueTypes.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/framework/EventComponent.h"
#include "simulation/Entity.h"
#include "simulation/EntityData.h"

namespace Tovaro::Engine {
class SceneObject;
class Button;
} // namespace Tovaro::Engine

namespace Tovaro {

class MainConveyor;
class LineConveyor;
class WorkStation;
class Plate;
class Person;
class DRScene;
class DRBurger;
class DRChallenge;

class GameBackgroundData : public EntityData {
public:
    GameBackgroundData(int entityId, int typeId) : EntityData(entityId, typeId) {}
    float ConveyorSpeed = 2.0f;  // carried for callers; the level does not read it
    bool StartChallenge = false;
};

class GameBackground : public Entity {
public:
    GameBackground() = default;
    GameBackground(const GameBackground& other) : Entity(other) {}

    static constexpr int kStationCount = 6;
    static constexpr int kVipSeat = 3;

    MainConveyor* m_VerticalConvoyer = nullptr;
    MainConveyor* m_HorLeftConvoyer = nullptr;
    MainConveyor* m_HorRightConvoyer = nullptr;
    std::vector<LineConveyor*> m_LineConvoyers;
    std::vector<WorkStation*> m_WorkStations;
    std::vector<std::pair<WorkStation*, Plate*>> m_plateList;
    std::vector<Engine::ObjectRef> particleList;
    std::vector<Engine::ObjectRef> touchParticleList;
    std::vector<Engine::ObjectRef> touchSceneParticleList;
    int customerFlag = -1;
    std::map<int, Person*> m_Persons;
    std::vector<Engine::Button*> buttonList;
    std::map<int, std::pair<int, Engine::ObjectRef>> boardBurgerList;
    std::map<int, int> MakingFlags;
    std::map<int, std::pair<bool, int>> AdvBurgerFlags;
    int AdvBurgerCount = 0;
    int IntAdInterval = 60;
    int VipLevelupBurgerCnt = 0;
    std::string WorkTableLockedFormat;
    std::string WorkTableOpenFormat;
    const DRScene* mScene = nullptr;
    int advBurgerWorkStationCounter = 0;
    const DRBurger* cachedAdvBurger = nullptr;
    int unlockedWorkstationCnt = 0;
    Engine::RoutineHandle challengeCor;
    Engine::RoutineHandle customerCor;
    std::vector<Plate*> VipBurgerPlates;
    int PlateId = 0;
    Engine::ObjectRef GameEndEffect;
    Engine::ObjectRef GameEndLineEffect;
    int advBurgerCounter = 0;
    std::map<int, std::string> LevelStarImageNames;
    std::shared_ptr<GameBackgroundData> mData;
    bool bossAnimationPlayed = false;

    // Operations the main procedure calls.
    void StartGame();
    void UpgradePlayerLevel();
    void UpdateMainConveyorSpeed();
    void UpdateWorkstationBoard();
    void ShowInterstitialAd(bool isLevelup, int flag);
    void ShowVipCustomer();
    void ShowAdvanceBurger();
    void UpdateAdvBurgerCount();
    void UpdateVipBurgerCnt();
    void ChangeLanguage();
    // Ends a challenge run with the boss's win or loss animation; `then` runs two seconds later.
    void EndChallenge(bool suc, std::function<void()> then);
    // A challenge power-up bought by the player (GameBackgroundChallenge.cpp).
    void UseProperty(PropertyType type);
    WorkStation* GetWorkStation(int index) const;
    int UnlockedWorkStationCount() const;

    bool NoRoomForCommonCustomer() const;
    void ShowCustomer(const DRChallenge* challenge);
    void CustomerLeave(Person* person);
    void ShowBurgerOutEffect(Plate* plate);
    void ShowTouchEffect(Engine::Vector2 pos, Engine::SceneObject* uiParent);
    void UpdateWorkstationStatus(int index, int status);
    void UpdateBoardBurgerAtIndex(int index);

    // The scene's burgers: the current scene's rows that are not advertised, by Id.
    const std::vector<const DRBurger*>& SceneBurgers() const { return m_SceneBurgers; }
    // A burger that cannot be made (no top bun) leaves its station idle.
    bool StationCanServe(int index) const;

    void OnInit(const Framework::UserData& userData) override;
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;
    void OnAttached(Framework::EntityLogic* childEntity, Engine::Transform* parentTransform,
                    const Framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void ResetData();
    void InitConveyor();
    void InitWorkStation();
    void InitWorkstationUnlockedStatus(int index);
    void UpdateBoardBurger();
    void OnBoardTap(int buttonPosition);
    void SetBoardTexts(int index);
    void CheckSceneData();
    Engine::SceneObject* StationParent(int index) const;
    Engine::SceneObject* StationTable(int index) const;
    Engine::Routine StartProductCustomer();
    Engine::Routine StartPlayTimeSend();
    Engine::Routine DelayCo(float duration, std::function<void()> callback);
    Engine::Routine TakeVipBurgerToConveyorCo(int count);
    Engine::Routine ConveyorSpeedCo(float duration);

    void OnWorkStationIdle(void* sender, const Framework::GameEventArgs& e);
    void OnResGotEnd(void* sender, const Framework::GameEventArgs& e);
    void OnWantQueue(void* sender, const Framework::GameEventArgs& e);
    void OnCustomerReady(void* sender, const Framework::GameEventArgs& e);
    void OnPlateGotTarget(void* sender, const Framework::GameEventArgs& e);
    void OnBoardBurgerChanged(void* sender, const Framework::GameEventArgs& e);
    void OnPlateShown(void* sender, const Framework::GameEventArgs& e);
    void OnBossShow(void* sender, const Framework::GameEventArgs& e);
    void OnCustomerAnimation(void* sender, const Framework::GameEventArgs& e);
    void SettleSale(Person* person, Plate* plate, int seat, bool fireFirst);
    void EndAdvBatchIfServed();
    int LineIndex(const void* line) const;
    int StationIndex(const void* station) const;

    std::vector<std::pair<int, Framework::EventToken>> m_Subscriptions;
    std::vector<const DRBurger*> m_SceneBurgers;
    std::vector<bool> m_StationServes;
    // Guards asynchronous answers (sprites, pictures, effects) against a hidden level.
    std::shared_ptr<int> m_Alive;
};

} // namespace Tovaro
