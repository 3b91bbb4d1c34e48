/*
 * Turns SDL's event queue into the engine's input events. Poll drains the queue and passes each
 * event, with the current window and drawable sizes, to Convert, which keeps no state and either
 * fills one engine event or rejects it. Mouse, touch and resize values all come out in drawable
 * pixels, with y counted upwards for positions.
 */
#include "platform/backend/sdl/SdlInputSource.h"

#include <SDL.h>

namespace Tovaro::Backend {
using Engine::InputEvent;
using Engine::InputEventType;
using Engine::KeyCode;

namespace {
// SDL numbers buttons 1 left, 2 middle, 3 right; the game uses 0 left, 1 right, 2 middle.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // Other buttons give -1, which makes Convert drop the event.
    default: return -1;
    }
}

// SDLK_AC_BACK is Android's back button, so it acts as Escape. A key that maps to None is dropped
// by Convert.
KeyCode Key(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    default: return KeyCode::None;
    }
}
} // namespace

SdlInputSource::SdlInputSource(SDL_Window* window) : m_Window(window) {
    // Touches are read as touches; no mouse events made up from them (nor the reverse).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

bool SdlInputSource::Convert(const SDL_Event& e, int ww, int wh, int dw, int dh, InputEvent& out) {
    // Pixels per window point: a 540 point wide window with a 1080 pixel drawable gives 2. A zero
    // window size falls back to 1 instead of dividing by zero.
    const float sx = ww > 0 ? static_cast<float>(dw) / ww : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
    // Aims at the middle of the point and flips y. With a scale of 2 and dh 1920, the top-left
    // point (0, 0) becomes (1, 1919) and the bottom row, y 959, becomes 1.
    const auto fromWindow = [&](int x, int y) {
        return Engine::Vector2{(x + 0.5f) * sx, dh - (y + 0.5f) * sy};
    };
    out = InputEvent{};
    switch (e.type) {
    case SDL_MOUSEMOTION:
        // Mouse events made from a touch are refused here too, or one touch would arrive twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        out.type = InputEventType::PointerMove;
        out.position = fromWindow(e.motion.x, e.motion.y);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || ButtonIndex(e.button.button) < 0) return false;
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
        out.button = ButtonIndex(e.button.button);
        out.position = fromWindow(e.button.x, e.button.y);
        return true;
    // Touches need no scale or half-point step: a finger a quarter of the way down a 1920 pixel
    // drawable gets y = 0.75 * 1920 = 1440.
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        out.type = e.type == SDL_FINGERDOWN ? InputEventType::TouchDown
                 : e.type == SDL_FINGERUP   ? InputEventType::TouchUp
                                            : InputEventType::TouchMove;
        out.id = static_cast<int>(e.tfinger.fingerId);
        // Finger positions are fractions of the window.
        out.position = {e.tfinger.x * dw, (1.0f - e.tfinger.y) * dh};
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key sends repeated downs; only the first counts.
        if (e.key.repeat != 0) return false;
        out.key = Key(e.key.keysym.sym);
        if (out.key == KeyCode::None) return false;
        out.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
        return true;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: out.type = InputEventType::FocusLost; return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = InputEventType::FocusGained; return true;
        // The size travels in `position`, taken from the drawable in pixels, not from the event's
        // own data, which is in window points.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.type = InputEventType::Resize;
            out.position = {static_cast<float>(dw), static_cast<float>(dh)};
            return true;
        default: return false;
        }
    // Mobile systems report going to the background this way; it is passed on as the same focus
    // change a desktop window gives.
    case SDL_APP_WILLENTERBACKGROUND: out.type = InputEventType::FocusLost; return true;
    case SDL_APP_DIDENTERFOREGROUND: out.type = InputEventType::FocusGained; return true;
    case SDL_QUIT: out.type = InputEventType::Quit; return true;
    default: return false;
    }
}

void SdlInputSource::Poll(std::vector<InputEvent>& events) {
    if (m_Window == nullptr) return;
    SDL_Event e;
    // Sizes are asked for again per event, but they are the sizes at polling time, not those when
    // the event was queued.
    while (SDL_PollEvent(&e) != 0) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(m_Window, &ww, &wh);
        // The renderer's output size is preferred because the back end sets the scene's screen
        // size from the same call, so pointer and picture share one scale.
        if (SDL_Renderer* r = SDL_GetRenderer(m_Window)) SDL_GetRendererOutputSize(r, &dw, &dh);
        else SDL_GetWindowSizeInPixels(m_Window, &dw, &dh);
        InputEvent out;
        if (Convert(e, ww, wh, dw, dh, out)) events.push_back(out);
    }
}

} // namespace Tovaro::Backend
