/*
 * Turns a frame's raw events into state that game code can query. BeginFrame must run once per
 * frame before anything reads: it drops the previous frame's edges, ages the touches, then applies
 * the events in order. Held flags, positions and live touches persist between frames, while down
 * and up flags last for one. The pointer methods merge the devices: while any touch exists, the
 * first one stands for the pointer and the mouse is ignored.
 */
#include "platform/engine/Input.h"

#include "platform/engine/Scene.h"

namespace Tovaro::Engine {

void ScriptedInputSource::Tap(Vector2 screen) {
    Push({InputEventType::PointerMove, screen});
    Push({InputEventType::PointerDown, screen, 0});
    // The release goes out with the following Poll so the press is seen for one frame.
    m_Later.push_back({InputEvent{InputEventType::PointerUp, screen, 0}});
}

void ScriptedInputSource::Poll(std::vector<InputEvent>& events) {
    events.insert(events.end(), m_Pending.begin(), m_Pending.end());
    m_Pending.clear();
    if (!m_Later.empty()) {
        // Replacing the pending list loses nothing, as it was just cleared. One held batch moves
        // up per Poll, so a Tap gives move and down in the first Poll and up in the second; events
        // pushed in between follow the release.
        m_Pending = std::move(m_Later.front());
        m_Later.pop_front();
    }
}

const Input& Input::Current() {
    // Never fed any events, so it reports nothing pressed, and callers need no null check.
    static const Input idle;
    const Scene* s = Scene::Current();
    return s ? s->input() : idle;
}

// The mask keeps the index inside the eight-entry key arrays. The declared keys, 0 to 3, each keep
// their own slot.
static int KeyIndex(KeyCode k) { return static_cast<int>(k) & 7; }

void Input::BeginFrame(const std::vector<InputEvent>& events) {
    for (int i = 0; i < 3; ++i) m_Down[i] = m_Up[i] = false;
    for (int i = 0; i < 8; ++i) m_KeyDown[i] = m_KeyUp[i] = false;
    m_FocusChanges.clear();
    m_Resized = false;
    // Ended touches go away; the rest become stationary until they move.
    std::erase_if(m_Touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : m_Touches) {
        // A touch that goes down and up within one frame shows as Began, then Ended in the next
        // frame, and is removed in the one after.
        t.phase = t.endPending ? TouchPhase::Ended : TouchPhase::Stationary;
        t.endPending = false;
        t.deltaPosition = {};
    }

    for (const auto& e : events) {
        switch (e.type) {
        case InputEventType::PointerMove: m_MousePosition = e.position; break;
        case InputEventType::PointerDown:
            m_MousePosition = e.position;
            // A button outside 0 to 2 changes no flags, though the position above is still taken.
            // Down and up in the same frame leave both edges set and held false.
            if (Valid(e.button)) { m_Down[e.button] = true; m_Held[e.button] = true; }
            break;
        case InputEventType::PointerUp:
            m_MousePosition = e.position;
            if (Valid(e.button)) { m_Up[e.button] = true; m_Held[e.button] = false; }
            break;
        case InputEventType::TouchDown: {
            m_TouchSupported = true;
            Touch t;
            t.fingerId = e.id;
            t.position = e.position;
            t.phase = TouchPhase::Began;
            m_Touches.push_back(t);
            break;
        }
        case InputEventType::TouchMove:
        case InputEventType::TouchUp:
            for (auto& t : m_Touches) {
                if (t.fingerId != e.id) continue;
                // Several moves in one frame add up: x going 10, 14, 20 gives a delta of 4 + 6 =
                // 10.
                t.deltaPosition = t.deltaPosition + (e.position - t.position);
                t.position = e.position;
                // A touch lifted in the frame it began still shows as begun once.
                if (e.type == InputEventType::TouchUp) {
                    if (t.phase == TouchPhase::Began) t.endPending = true;
                    else t.phase = TouchPhase::Ended;
                } else if (t.phase != TouchPhase::Began) {
                    // A touch that began this frame keeps Began despite moving, otherwise
                    // PointerWentDown would miss the press.
                    t.phase = TouchPhase::Moved;
                }
            }
            break;
        case InputEventType::KeyDown:
            m_KeyDown[KeyIndex(e.key)] = true;
            m_KeyHeld[KeyIndex(e.key)] = true;
            break;
        case InputEventType::KeyUp:
            m_KeyUp[KeyIndex(e.key)] = true;
            m_KeyHeld[KeyIndex(e.key)] = false;
            break;
        // Losing and regaining focus in one frame records both changes, while HasFocus shows only
        // the last.
        case InputEventType::FocusLost: m_HasFocus = false; m_FocusChanges.push_back(false); break;
        case InputEventType::FocusGained: m_HasFocus = true; m_FocusChanges.push_back(true); break;
        case InputEventType::Resize: m_ScreenSize = e.position; m_Resized = true; break;
        // BeginFrame does not reset this, so a quit request stays set.
        case InputEventType::Quit: m_Quit = true; break;
        }
    }
}

bool Input::GetKey(KeyCode k) const { return m_KeyHeld[KeyIndex(k)]; }
bool Input::GetKeyDown(KeyCode k) const { return m_KeyDown[KeyIndex(k)]; }
bool Input::GetKeyUp(KeyCode k) const { return m_KeyUp[KeyIndex(k)]; }

bool Input::PointerWentDown() const {
    // When the first touch is removed, the next in the list becomes the pointer. If that finger
    // was already down, its phase is past Began and no new press is reported.
    if (!m_Touches.empty()) return m_Touches[0].phase == TouchPhase::Began;
    return m_Down[0];
}
bool Input::PointerWentUp() const {
    if (!m_Touches.empty()) return m_Touches[0].phase == TouchPhase::Ended;
    return m_Up[0];
}
bool Input::PointerHeld() const {
    // False in the frame a touch ends, matching the mouse, whose held flag is cleared by the up
    // event.
    if (!m_Touches.empty()) return m_Touches[0].phase != TouchPhase::Ended && m_Touches[0].phase != TouchPhase::Canceled;
    return m_Held[0];
}
Vector2 Input::PointerPosition() const {
    // An ended touch stays listed for its last frame, so the release position can still be read
    // here.
    if (!m_Touches.empty()) return m_Touches[0].position;
    return m_MousePosition;
}

} // namespace Tovaro::Engine
