#pragma once
// The task panel above a challenge customer ("Boss_Demand"): which kind of burger the task
// wants and how many it has had. The panel's parts are found by name under the object.
#include <string>

#include "platform/engine/Component.h"

namespace Tovaro::Engine {
class Slider;
class Text;
class TextMesh;
} // namespace Tovaro::Engine

namespace Tovaro {

class DRChallengeTask;

class BossDemand : public Engine::Component {
public:
    static void Register();

    Engine::SceneObject* PanelBurger = nullptr;
    Engine::SceneObject* PanelGolden = nullptr;
    Engine::SceneObject* PanelStar2 = nullptr;
    Engine::SceneObject* PanelStar3 = nullptr;
    Engine::SceneObject* PanelStar4 = nullptr;
    Engine::SceneObject* PanelStar5 = nullptr;
    Engine::Slider* CountSlider = nullptr;
    Engine::Text* ProgressText = nullptr;
    const DRChallengeTask* Task = nullptr;

    void InitChallengeData(const DRChallengeTask* task);
    void UpdateValue(int curCnt);
    // The progress text as shown ("3/10").
    std::string ProgressString() const;

    void Awake() override;

private:
    void FindParts();
    void SetProgress(const std::string& text);
    Engine::TextMesh* m_ProgressMesh = nullptr; // world-space alternative to ProgressText
};

} // namespace Tovaro
