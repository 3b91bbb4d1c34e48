/*
 * Shows a challenge task's burger kind and its progress on a panel above the customer. FindParts
 * looks up the child objects by name, InitChallengeData picks the picture and sets the count to
 * zero, and UpdateValue then moves the slider and the text. Missing parts are skipped, so a panel
 * with fewer children still works.
 */
#include "simulation/BossDemand.h"

#include <fmt/format.h>

#include "data/DRChallengeTask.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "data/RowValueTypes.h"

namespace Tovaro {

void BossDemand::Register() {
    if (!Engine::ComponentRegistry::IsRegistered("BossDemand")) Engine::ComponentRegistry::Register<BossDemand>("BossDemand");
}

void BossDemand::Awake() { FindParts(); }

void BossDemand::FindParts() {
    auto* self = gameObject();
    if (self == nullptr) return;
    // Only empty slots are looked up, so parts assigned beforehand are kept and repeated calls do
    // no harm.
    auto find = [self](Engine::SceneObject*& slot, const char* name) {
        if (slot == nullptr) slot = self->FindDescendant(name);
    };
    find(PanelBurger, "PanelBurger");
    find(PanelGolden, "PanelGolden");
    find(PanelStar2, "PanelStar2");
    find(PanelStar3, "PanelStar3");
    find(PanelStar4, "PanelStar4");
    find(PanelStar5, "PanelStar5");
    if (CountSlider == nullptr)
        if (auto* o = self->FindDescendant("CountSlider")) CountSlider = o->GetComponent<Engine::Slider>();
    // The object may carry either kind of text component. Both are fetched, and SetProgress writes
    // to whichever exists.
    if (ProgressText == nullptr && m_ProgressMesh == nullptr)
        if (auto* o = self->FindDescendant("ProgressText")) {
            ProgressText = o->GetComponent<Engine::Text>();
            m_ProgressMesh = o->GetComponent<Engine::TextMesh>();
        }
}

void BossDemand::InitChallengeData(const DRChallengeTask* task) {
    // Repeated here because a task may be handed over before Awake has run.
    FindParts();
    Task = task;
    if (task == nullptr) return;
    auto show = [](Engine::SceneObject* o, bool active) {
        if (o) o->SetActive(active);
    };
    Engine::SceneObject* stars[] = {PanelStar2, PanelStar3, PanelStar4, PanelStar5};
    switch (static_cast<ChallengeType>(task->Type())) {
    case ChallengeType::BurgerCount:
        show(PanelBurger, true);
        show(PanelGolden, false);
        for (auto* s : stars) show(s, false);
        break;
    case ChallengeType::GoldenBurgerCount:
        show(PanelBurger, false);
        show(PanelGolden, true);
        for (auto* s : stars) show(s, false);
        break;
    default:
        show(PanelBurger, false);
        show(PanelGolden, false);
        // The remaining kinds choose a star panel by SpecialValue: 3 shows stars[1], which is
        // PanelStar3. A value outside 2 to 5 hides all four.
        for (int n = 2; n <= 5; ++n) show(stars[n - 2], task->SpecialValue() == n);
        break;
    }
    // Set without notifying, so the slider's change listeners do not take this for user input.
    if (CountSlider) CountSlider->SetValueWithoutNotify(0);
    SetProgress(fmt::format("0/{}", task->Target()));
}

void BossDemand::UpdateValue(int curCnt) {
    if (Task == nullptr) return;
    const int target = Task->Target();
    // A zero target would divide by zero; it counts as done.
    const double ratio = target > 0 ? static_cast<double>(curCnt) / target : 1.0;
    // With 3 of 10 eaten the slider goes to 0.3 and the text reads "3/10".
    if (CountSlider) CountSlider->SetValueWithoutNotify(static_cast<float>(ratio));
    SetProgress(fmt::format("{}/{}", curCnt, target));
}

std::string BossDemand::ProgressString() const {
    if (ProgressText) return ProgressText->text;
    if (m_ProgressMesh) return m_ProgressMesh->text;
    return {};
}

void BossDemand::SetProgress(const std::string& text) {
    if (ProgressText) ProgressText->text = text;
    if (m_ProgressMesh) m_ProgressMesh->text = text;
}

} // namespace Tovaro
