#pragma once
// Events between the level and the things in it: plates, stations, conveyors, persons.
#include <any>

#include "platform/framework/GameEventArgs.h"

namespace Tovaro {

class Plate;
class Person;

class PlateShownEvent final : public Framework::GameEventArgsOf<PlateShownEvent> {};

class PlateGotTargetEvent final : public Framework::GameEventArgsOf<PlateGotTargetEvent> {
public:
    // 0: the plate reached the top of the vertical conveyor; 1: its place on a horizontal one.
    int EventType = 0;
    Tovaro::Plate* Plate = nullptr;
};

// An ingredient or flag shown on a plate.
class PlateChildShownArgs final : public Framework::GameEventArgsOf<PlateChildShownArgs> {
public:
    bool PlayScale = false;
    int ParentId = 0; // entity id of the plate
};

class WorkStationIdleEvent final : public Framework::GameEventArgsOf<WorkStationIdleEvent> {};

class WantQueueEvent final : public Framework::GameEventArgsOf<WantQueueEvent> {};

// The first ingredient of a line conveyor reached its end.
class HRGotEndPoint final : public Framework::GameEventArgsOf<HRGotEndPoint> {
public:
    int ResTypeId = 0;
};

class CustomerReadyEvent final : public Framework::GameEventArgsOf<CustomerReadyEvent> {};

class CustomerAnimationEvent final : public Framework::GameEventArgsOf<CustomerAnimationEvent> {
public:
    enum class AnimationType : int { In = 0, Out = 1 };
    enum class AnimationState : int { Completed = 0, Playing = 1 };

    Person* Customer = nullptr;
    AnimationType Type = AnimationType::In;
    AnimationState State = AnimationState::Completed;
};

enum class BossShowType : int { BossAnimationCompleted = 0, BossShown = 1 };

class BossShowEvent final : public Framework::GameEventArgsOf<BossShowEvent> {
public:
    BossShowType EventType = BossShowType::BossAnimationCompleted;
};

enum class ChallengeEventType : int {
    TimeInit = 0,        // ExtraData: int, challenge time in seconds
    TimeTick = 1,        // ExtraData: Pair<float, int>, time and whole seconds
    BossValueUpdate = 2, // ExtraData: BigInteger, value the boss has received so far
};

class BossChallengeEvent final : public Framework::GameEventArgsOf<BossChallengeEvent> {
public:
    ChallengeEventType EventType = ChallengeEventType::TimeInit;
    std::any ExtraData;
};

} // namespace Tovaro
