#pragma once
// The tutorial's record of what the player has already learnt: one stored flag per step,
// and the hand shown for a step. The guide's hands and its reactions to game events live
// on this same instance.
#include <cstdint>
#include <map>
#include <string>

#include "shell/events/ProgressionEvents.h"

namespace Tovaro::Engine {
class Scene;
class SceneObject;
} // namespace Tovaro::Engine

namespace Tovaro {

class GuideInstance {
public:
    // Stored flag of a step: "Guide_{0}" with the step number.
    static constexpr const char* _GuideSaveKey = "Guide_{0}";

    static GuideInstance& Instance();

    GuideInstance() = default;
    GuideInstance(const GuideInstance&) = delete;
    GuideInstance& operator=(const GuideInstance&) = delete;

    static std::string GuideKey(GuideStepEnum step);

    // Before anything else of the guide runs: on a device where the guide never ran, stores
    // the first steps as not passed and passes what an existing player already knows.
    void InitGuideRecord();

    bool HasPassGuide(GuideStepEnum step) const;
    void SetGuideState(GuideStepEnum step, bool hasPass);
    // Reports a first pass to analytics, stores the flag, removes the step's hand and
    // tells the game (GuideSystemToGameEvent) - the last also for a step already passed.
    void PassGuide(GuideStepEnum step);
    void _DestoryGuideHand(GuideStepEnum step);

    // The hand shown for a step (at most one); the guide sets it when it shows one. A hand
    // that went away with its form or level reads as none.
    void SetGuideHand(GuideStepEnum step, Engine::SceneObject* hand);
    Engine::SceneObject* GuideHand(GuideStepEnum step) const;
    bool HasGuideHand(GuideStepEnum step) const { return m_GuideHands.count(step) != 0; }
    // Forgets every hand without destroying it (their scene went away).
    void ClearGuideHands() { m_GuideHands.clear(); }

private:
    // Kept by id: hands are destroyed with the form or level they were placed on.
    struct Hand {
        Engine::Scene* scene = nullptr;
        std::uint64_t id = 0;
    };
    std::map<GuideStepEnum, Hand> m_GuideHands;
};

} // namespace Tovaro
