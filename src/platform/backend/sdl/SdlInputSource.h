#pragma once
// Window events as the engine's input: the mouse and touches are the pointer. Positions
// become screen pixels of the drawable area with the origin at the bottom-left.
#include <vector>

#include "platform/engine/Input.h"

union SDL_Event;
struct SDL_Window;

namespace Tovaro::Backend {

class SdlInputSource final : public Engine::IInputSource {
public:
    // `window` may be null (no window: nothing to poll).
    explicit SdlInputSource(SDL_Window* window);

    void Poll(std::vector<Engine::InputEvent>& events) override;

    // Converts one SDL event; false when it means nothing to the game. Window size (points)
    // and drawable size (pixels) differ on high-density screens.
    static bool Convert(const SDL_Event& event, int windowWidth, int windowHeight, int drawableWidth,
                        int drawableHeight, Engine::InputEvent& out);

private:
    SDL_Window* m_Window;
};

} // namespace Tovaro::Backend
