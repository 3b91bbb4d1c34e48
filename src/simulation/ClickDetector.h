#pragma once
// Reports a press on its object's collider to the achievements (the clickable flag).
#include "platform/engine/Component.h"

namespace Tovaro {

class ClickDetector : public Engine::Component {
public:
    static void Register();
    void OnMouseDown() override;
};

} // namespace Tovaro
