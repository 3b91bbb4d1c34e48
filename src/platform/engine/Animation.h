#pragma once
// Keyframe animation clips by name on an object (chefs, customers, effects).
// A clip has tracks: a target path below the object (empty = the object), a property and
// keyframes. Numbers interpolate linearly; sprite and active values hold until the next key.
// Play(name) starts a clip at once; PlayQueued(name) starts it after the current one ends.
// Each clip may carry a speed (the state's speed) and named events at times.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sprite.h"

namespace Tovaro::Engine {

enum class AnimProperty { Position, LocalPosition, Scale, Rotation, Color, Alpha, Sprite, Active };
enum class WrapMode { Once, Loop, PingPong, ClampForever };

struct Keyframe {
    float time = 0;
    Vector3 v;           // position/scale/rotation; x for alpha; active = x != 0
    Color color;
    std::string sprite;  // "Atlas/name"
};

struct AnimationTrack {
    std::string path;
    AnimProperty property = AnimProperty::LocalPosition;
    std::vector<Keyframe> keys; // sorted by time
};

struct AnimationEventKey {
    float time = 0;
    std::string name;
};

struct AnimationClip {
    std::string name;
    float length = 0;    // seconds; defaults to the last key's time
    WrapMode wrapMode = WrapMode::Once;
    float speed = 1;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEventKey> events;
};

class Animation : public Component {
public:
    std::map<std::string, AnimationClip, std::less<>> clips;
    std::string defaultClip;
    bool playAutomatically = true;
    bool ignoreTimeScale = false;
    // Named events from clips, and the end of each clip.
    std::function<void(const std::string& eventName)> onEvent;
    std::function<void(const std::string& clipName)> onClipEnd;

    void AddClip(AnimationClip clip);
    bool Play(std::string_view name);         // false when the clip does not exist
    bool Play() { return Play(defaultClip); }
    bool PlayQueued(std::string_view name);   // after the current (or now when idle)
    void Stop();
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const { return !m_Current.empty(); }
    const std::string& currentClip() const { return m_Current; }
    float currentTime() const { return m_Time; }
    void SetSpeed(std::string_view clip, float speed);
    void SetAllSpeeds(float speed); // every clip state
    // Poses the object at a clip's time without playing.
    void Sample(std::string_view clip, float time);

    void Start() override;
    void Animate(float dt, float unscaledDt) override;
    void ReadFields(const FieldReader& f) override;
    void OnCopied() override { m_Current.clear(); m_Queue.clear(); m_Time = 0; }

private:
    void ApplyClip(const AnimationClip& clip, float t);
    std::string m_Current;
    float m_Time = 0;
    std::deque<std::string> m_Queue;
};

} // namespace Tovaro::Engine
