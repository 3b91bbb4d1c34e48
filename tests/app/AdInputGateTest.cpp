/*
 * Feeds scripted input events through the gate and checks which come out while the cover is up and
 * after it is gone.
 */
#include "app/AdInputGate.h"

#include <gtest/gtest.h>

namespace Tovaro::App {
namespace {
using Engine::InputEvent;
using Engine::InputEventType;

TEST(AdInputGate, TheCoverEatsPressesButLetsTheRestThrough) {
    Engine::ScriptedInputSource script;
    bool covering = true;
    // The lambda reads covering by reference, so flipping the variable later changes what this
    // same gate does.
    AdInputGate gate(script, [&] { return covering; });
    const InputEventType all[] = {InputEventType::PointerMove, InputEventType::PointerDown, InputEventType::PointerUp,
                                  InputEventType::TouchDown,   InputEventType::TouchUp,     InputEventType::KeyDown,
                                  InputEventType::FocusLost,   InputEventType::Quit};
    for (InputEventType t : all) script.Push(InputEvent{t});
    std::vector<InputEvent> got;
    gate.Poll(got);
    std::vector<InputEventType> types;
    for (const auto& e : got) types.push_back(e.type);
    // Eight events go in and six come out in their old order: only PointerDown and TouchDown are
    // dropped. Releases still pass, so a press begun before the cover can end.
    EXPECT_EQ(types, (std::vector<InputEventType>{InputEventType::PointerMove, InputEventType::PointerUp, InputEventType::TouchUp,
                                                  InputEventType::KeyDown, InputEventType::FocusLost, InputEventType::Quit}));

    covering = false;
    script.Push(InputEvent{InputEventType::PointerDown});
    got.clear();
    gate.Poll(got);
    // Exactly one event also shows that the two presses eaten earlier were not kept and replayed.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, InputEventType::PointerDown);
}

} // namespace
} // namespace Tovaro::App
