#pragma once
// Run-time state that lives for the process and is never stored, and a few operations
// several parts of the game share. Main thread only.
#include <string>
#include <unordered_map>

#include "platform/engine/Clock.h"
#include "data/RowValueTypes.h"
#include "platform/engine/Math.h"
#include "shell/Pair.h"

namespace Tovaro::Engine {
class Scene;
class SceneObject;
} // namespace Tovaro::Engine

namespace Tovaro {

class DRTask;
class Person;
class UGuiForm;

class Global {
public:
    // The offline-earning form has been shown in this run (the form clears it on closing).
    static inline bool OfflineFormShown = false;
    // Local time of the last interstitial advertisement, to pace the next one.
    static inline Engine::LocalDateTime IntAdShowTime{};
    // The start-of-game analytics event was sent.
    static inline bool GameStartEventSent = false;
    // The loading cover form, set by it when it opens.
    static inline UGuiForm* LoadingFrom = nullptr;
    // Customers on screen; use the counter operations.
    static inline int customerCnt = 0;
    // A boss challenge level is shown.
    static inline bool InChallenge = false;
    static inline bool BurgerFormOpened = false;
    // Ordinary customers sent into the running challenge.
    static inline int ChallengeCommonUserCnt = 0;
    // Customers of the running challenge task.
    static inline int TaskCommonUserRealCnt = 0;
    // Burgers produced per challenge customer.
    static inline std::unordered_map<Person*, int> TaskProductCnt{};
    // The running challenge was won.
    static inline bool ChallengeSuc = false;
    // The daily play analytics were sent in this run.
    static inline bool PlayDaySent = false;

    // Resets the state of a challenge about to run.
    static void StartChallenge();
    // Back to the values of a process start, for a game that is started again in the same
    // process (tests, tools): nothing of a finished run may leak into the next.
    static void ResetRunState();
    // Special burgers made per video: the bought super-burger level's quantity above
    // level 1, else the parameter "Advertisement_Burger" (3 when missing).
    static int AdvBurgerWanted();

    static int GetCustomerCount() { return customerCnt < 0 ? 0 : customerCnt; }
    static void IncreaseCustomerCount() { ++customerCnt; }
    static void DecreaseCustomerCount() {
        --customerCnt;
        if (customerCnt < 0) customerCnt = 0;
    }

    // Opens the offline-earning form with the coins earned over `interval` seconds away,
    // at most once per run; a zero reward does not use up the chance.
    static void CheckOfflineReward(int interval);

    // Stars of a restaurant: the star ranks of its burgers up to the first locked station.
    static int StarCount(int sceneId);
    // The task currently offered for a task type, or null (finished, missing, or waiting
    // for a player level).
    static const DRTask* GetCurrentTask(int type);
    static const DRTask* GetCurrentTask(TaskType type) { return GetCurrentTask(static_cast<int>(type)); }

    // User-interface hit test at a screen point in the current scene (or `scene`).
    static bool IsPointerOverUIObject(Engine::Vector2 screenPosition, const Engine::Scene* scene = nullptr);
    // The frontmost user-interface object under the point, or null.
    static Engine::SceneObject* ClickObject(Engine::Vector2 screenPosition, const Engine::Scene* scene = nullptr);

    // "mm:ss", or "hh:mm:ss" when the hours of the day are not 0 (59 -> "00:59",
    // 3725 -> "01:02:05"). A negative duration shows as "00:00".
    static std::string FormatSeconds(int seconds);
};

} // namespace Tovaro
