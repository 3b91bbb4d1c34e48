#pragma once
// Pointer, touch and key input. A back end (SDL, or a test/headless script) implements
// IInputSource and hands the events of one frame to the loop at step 1; `Input` turns
// them into the per-frame state game code reads ("went down this frame", held, ...).
// Positions are screen pixels, origin bottom-left, y up.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/engine/Math.h"

namespace Tovaro::Engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    bool endPending = false; // lifted in the frame it began: ends next frame
};

enum class KeyCode : std::uint8_t { None, Escape, Back = Escape, Space, Return };

enum class InputEventType : std::uint8_t {
    PointerMove, PointerDown, PointerUp,     // mouse; button in `button`
    TouchDown, TouchMove, TouchUp,           // finger in `id`
    KeyDown, KeyUp,
    FocusLost, FocusGained,                  // window left / returned (app pause)
    Resize,                                  // new screen size in `position`
    Quit,
};

struct InputEvent {
    InputEvent() = default;
    InputEvent(InputEventType t, Vector2 p = {}, int button_ = 0, int id_ = 0, KeyCode key_ = KeyCode::None)
        : type(t), position(p), button(button_), id(id_), key(key_) {}
    InputEventType type = InputEventType::PointerMove;
    Vector2 position;
    int button = 0;
    int id = 0;
    KeyCode key = KeyCode::None;
};

// Where a frame's input comes from. Poll appends every event since the last call.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    virtual void Poll(std::vector<InputEvent>& events) = 0;
};

// Input fed by code: tests and the headless back end queue events per frame.
class ScriptedInputSource final : public IInputSource {
public:
    // Events queued now are delivered at the next Poll.
    void Push(const InputEvent& e) { m_Pending.push_back(e); }
    // A tap: down this frame, up the frame after (the pointer moves there first).
    void Tap(Vector2 screen);
    // Delivers the queued events; a Tap's release is held back one frame.
    void Poll(std::vector<InputEvent>& events) override;

private:
    std::vector<InputEvent> m_Pending;
    std::deque<std::vector<InputEvent>> m_Later;
};

class Input {
public:
    // The current scene's input (an idle one when there is no scene).
    static const Input& Current();

    // Step 1 of the frame: forget last frame's edges, apply this frame's events.
    void BeginFrame(const std::vector<InputEvent>& events);

    Vector2 MousePosition() const { return m_MousePosition; }
    bool GetMouseButton(int button) const { return Valid(button) && m_Held[button]; }
    bool GetMouseButtonDown(int button) const { return Valid(button) && m_Down[button]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && m_Up[button]; }

    bool TouchSupported() const { return m_TouchSupported; }
    void SetTouchSupported(bool v) { m_TouchSupported = v; }
    int TouchCount() const { return static_cast<int>(m_Touches.size()); }
    Touch GetTouch(int index) const { return m_Touches.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& Touches() const { return m_Touches; }

    bool GetKey(KeyCode k) const;
    bool GetKeyDown(KeyCode k) const;
    bool GetKeyUp(KeyCode k) const;

    // The pointer of this frame whichever device it came from: touch 0 or the mouse.
    bool PointerWentDown() const;
    bool PointerWentUp() const;
    bool PointerHeld() const;
    Vector2 PointerPosition() const;

    bool QuitRequested() const { return m_Quit; }
    // Focus changes of this frame, in order (true = focus returned).
    const std::vector<bool>& FocusChanges() const { return m_FocusChanges; }
    bool HasFocus() const { return m_HasFocus; }
    // Latest screen size reported by the back end (0 = not reported), and whether a new
    // one came this frame.
    Vector2 ReportedScreenSize() const { return m_ScreenSize; }
    bool ResizedThisFrame() const { return m_Resized; }

private:
    static bool Valid(int b) { return b >= 0 && b < 3; }
    Vector2 m_MousePosition;
    bool m_Held[3]{}, m_Down[3]{}, m_Up[3]{};
    bool m_TouchSupported = false;
    std::vector<Touch> m_Touches;
    bool m_KeyHeld[8]{}, m_KeyDown[8]{}, m_KeyUp[8]{};
    bool m_Quit = false;
    bool m_HasFocus = true;
    std::vector<bool> m_FocusChanges;
    Vector2 m_ScreenSize;
    bool m_Resized = false;
};

} // namespace Tovaro::Engine
