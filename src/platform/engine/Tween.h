#pragma once
// Tween animations attached to objects and found by id ("Shadow_In", "Chief_In").
// Several TweenAnimation components may sit on one object; the *ById helpers act on all of
// them with that id (on the object, or in its subtree with the InChildren variants).
// Start values are taken when a tween first plays (autoPlay: at Start); Rewind puts them
// back; Restart = Rewind + Play. Play on a completed tween does nothing - Restart it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace Tovaro::Engine {

enum class Ease {
    Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart, InBack, OutBack, InOutBack, InElastic, OutElastic, InBounce, OutBounce,
    InOutBounce, InExpo, OutExpo,
};
// Eased progress for t in [0, 1]; exact at both ends.
float Evaluate(Ease ease, float t);

enum class TweenType { Move, LocalMove, AnchorPos, Scale, Rotate, LocalRotate, Color, Fade, Fill, Value };
enum class LoopType { Restart, Yoyo };

class TweenAnimation : public Component {
public:
    std::string id;
    TweenType type = TweenType::LocalMove;
    // End value: x,y,z for moves/scale/rotation (degrees), r,g,b,a for colour, x for fade/fill/value.
    Vector3 endValueV3;
    Color endValueColor;
    float endValueFloat = 1;
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;               // -1 = infinite
    LoopType loopType = LoopType::Restart;
    bool autoPlay = false;
    bool isRelative = false;     // end = start + endValue
    bool isFrom = false;         // runs from the end value to the start value
    bool ignoreTimeScale = false;// plays while the game is paused
    std::string targetPath;      // object below this one to animate; empty = this object
    bool autoKill = false;       // the component removes itself once complete

    // Called at every (re)start and at completion (after the last loop).
    Event<> onStart;
    Event<> onComplete;
    // Called once at the next completion, then forgotten.
    void OnNextComplete(std::function<void()> callback);

    void DOPlay();
    void DORestart();
    void DORewind();
    void DOPause();
    void DOKill();      // stops without completing; values stay where they are
    void DOComplete();  // jumps to the end and completes

    bool IsPlaying() const { return m_State == State::Playing; }
    bool IsComplete() const { return m_State == State::Complete; }
    float Elapsed() const { return m_Elapsed; }
    // For Value tweens: the current value.
    float value() const { return m_Value; }
    Event<float> onUpdate;

    void Awake() override;
    void Start() override;
    void Animate(float dt, float unscaledDt) override;
    void ReadFields(const FieldReader& f) override;
    void OnCopied() override;

private:
    enum class State { Idle, Playing, Paused, Complete, Killed };
    void Capture();
    void Apply(float eased);
    SceneObject* Target() const;

    State m_State = State::Idle;
    bool m_Captured = false;
    bool m_StartFired = false;
    float m_Elapsed = 0;  // includes the delay
    Vector3 m_StartV3;
    Color m_StartColor;
    float m_StartFloat = 0;
    float m_Value = 0;
    int m_LoopsDone = 0;
    std::vector<std::function<void()>> m_Once;
};

// Helpers over the tweens of an object. They return how many tweens matched.
struct Tweens {
    // A tween made in code, played at once and removed when complete:
    //   Tweens::Start(coin, TweenType::Move, target, 0.5f, Ease::InQuad)->onComplete.AddListener(...);
    static TweenAnimation* Start(SceneObject* o, TweenType type, Vector3 endValue, float duration, Ease ease = Ease::OutQuad);
    static TweenAnimation* StartColor(SceneObject* o, Color endValue, float duration, Ease ease = Ease::Linear);
    static std::vector<TweenAnimation*> FindById(const SceneObject* o, std::string_view id, bool inChildren = false);
    static TweenAnimation* First(const SceneObject* o, std::string_view id, bool inChildren = false);
    static int PlayById(const SceneObject* o, std::string_view id, bool inChildren = false);
    static int RestartById(const SceneObject* o, std::string_view id, bool inChildren = false);
    static int RewindById(const SceneObject* o, std::string_view id, bool inChildren = false);
    static int KillById(const SceneObject* o, std::string_view id, bool inChildren = false);
    static int RewindAll(const SceneObject* o, bool inChildren = true);
};

} // namespace Tovaro::Engine
