/*
 * Animates one property of a target object from a captured start to an end value along an easing
 * curve. DOPlay or DORestart captures the start once and sets the state to Playing; Animate then
 * adds up time, turns it into progress within a loop and passes it through Evaluate, and Apply
 * writes the blended result. DOComplete writes the last value and runs the callbacks. Capture has
 * to come before Apply, because Apply blends from the stored start values. The Tweens helpers
 * create such components from code or drive existing ones by id.
 */
#include "platform/engine/Tween.h"

#include <cmath>

#include "platform/engine/Canvas.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Template.h"

namespace Tovaro::Engine {

float Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    // The ends are returned directly because some formulas miss them: InExpo at 0 would give
    // 2^-10, about 0.001, and a finished tween would stop just short of its end value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // These make the Back curves leave the 0 to 1 range: InBack at t = 0.5 gives about -0.088, so
    // the value first moves away from its goal.
    constexpr float s = 1.70158f, s2 = s * 1.525f;
    constexpr float pi = Mathf::PI;
    // Four parabolas, each shifted to its own lowest point and raised, that meet at height 1. For
    // x = 0.5 the second applies: x becomes about -0.045 and the result is 0.0156 + 0.75 = 0.7656.
    auto outBounce = [](float x) {
        constexpr float n = 7.5625f, d = 2.75f;
        if (x < 1 / d) return n * x * x;
        if (x < 2 / d) { x -= 1.5f / d; return n * x * x + 0.75f; }
        if (x < 2.5f / d) { x -= 2.25f / d; return n * x * x + 0.9375f; }
        x -= 2.625f / d;
        return n * x * x + 0.984375f;
    };
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * pi / 2);
    case Ease::OutSine: return std::sin(t * pi / 2);
    case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InBack: return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack: return 1 + (s + 1) * std::pow(t - 1, 3.0f) + s * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
        return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((s2 + 1) * 2 * t - s2)) / 2
                        : (std::pow(2 * t - 2, 2.0f) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
    case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * pi / 3));
    case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    // Each half is a bounce squeezed into half the time and height. At t = 0.25 the first half
    // takes outBounce(0.5) = 0.7656 and returns (1 - 0.7656) / 2, about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    }
    // Reached only by a value that is none of the enumerators; it then runs linearly.
    return t;
}

namespace {

// The first component found wins, in the order Graphic, SpriteRenderer, TextMesh. SetColor must
// keep the same order, or a tween would read one component and write another. On false, out is
// left untouched.
bool GetColor(const SceneObject* o, Color& out) {
    if (!o) return false;
    if (auto* g = o->GetComponent<Graphic>()) { out = g->color; return true; }
    if (auto* s = o->GetComponent<SpriteRenderer>()) { out = s->color; return true; }
    if (auto* t = o->GetComponent<TextMesh>()) { out = t->color; return true; }
    return false;
}

void SetColor(SceneObject* o, Color c) {
    if (!o) return;
    if (auto* g = o->GetComponent<Graphic>()) { g->color = c; return; }
    if (auto* s = o->GetComponent<SpriteRenderer>()) { s->color = c; return; }
    if (auto* t = o->GetComponent<TextMesh>()) t->color = c;
}

// A CanvasGroup takes precedence over the object's own colour, as it does in SetAlpha. An object
// with neither counts as opaque.
float GetAlpha(const SceneObject* o) {
    if (!o) return 1;
    if (auto* g = o->GetComponent<CanvasGroup>()) return g->alpha;
    Color c;
    return GetColor(o, c) ? c.a : 1;
}

void SetAlpha(SceneObject* o, float a) {
    if (!o) return;
    if (auto* g = o->GetComponent<CanvasGroup>()) { g->alpha = a; return; }
    Color c;
    // The current colour is read first so that only its alpha changes.
    if (GetColor(o, c)) { c.a = a; SetColor(o, c); }
}

} // namespace

// Resolved again on each call rather than cached, so the path follows changes in the hierarchy.
// Callers must handle null.
SceneObject* TweenAnimation::Target() const {
    if (!gameObject()) return nullptr;
    return targetPath.empty() ? gameObject() : gameObject()->Find(targetPath);
}

// Stores the start in the one field that suits the type: vector, colour or float. Callers check
// m_Captured first, so replays keep the first start; a relative move from x = 10 by 5 runs 10 to
// 15 each time instead of drifting on to 20.
void TweenAnimation::Capture() {
    SceneObject* o = Target();
    m_Captured = true;
    if (!o) return;
    Transform& t = o->transform();
    switch (type) {
    case TweenType::Move: m_StartV3 = t.position(); break;
    case TweenType::LocalMove: m_StartV3 = t.localPosition(); break;
    case TweenType::AnchorPos:
        m_StartV3 = t.rectTransform() ? Vector3(t.rectTransform()->anchoredPosition()) : t.localPosition();
        break;
    case TweenType::Scale: m_StartV3 = t.localScale(); break;
    case TweenType::Rotate: m_StartV3 = t.eulerAngles(); break;
    case TweenType::LocalRotate: m_StartV3 = t.localEulerAngles(); break;
    case TweenType::Color: GetColor(o, m_StartColor); break;
    case TweenType::Fade: m_StartFloat = GetAlpha(o); break;
    case TweenType::Fill: m_StartFloat = o->GetComponent<Image>() ? o->GetComponent<Image>()->fillAmount() : 0; break;
    case TweenType::Value: m_StartFloat = m_Value; break;
    }
}

// Takes eased progress, which may lie outside 0 to 1 for Back and Elastic curves; vectors and
// floats are extrapolated, not clamped.
void TweenAnimation::Apply(float e) {
    SceneObject* o = Target();
    if (!o) return;
    // isRelative applies to vectors and floats but not to colours.
    Vector3 endV = isRelative ? m_StartV3 + endValueV3 : endValueV3;
    float endF = isRelative ? m_StartFloat + endValueFloat : endValueFloat;
    Color endC = endValueColor;
    // isFrom swaps the two ends. With start 10, endValue 5 and both isRelative and isFrom, the run
    // goes from 15 to 10, and e = 0.25 gives 13.75.
    Vector3 fromV = isFrom ? endV : m_StartV3, toV = isFrom ? m_StartV3 : endV;
    float fromF = isFrom ? endF : m_StartFloat, toF = isFrom ? m_StartFloat : endF;
    Color fromC = isFrom ? endC : m_StartColor, toC = isFrom ? m_StartColor : endC;
    Vector3 v = fromV + (toV - fromV) * e;
    float f = fromF + (toF - fromF) * e;
    Transform& t = o->transform();
    switch (type) {
    case TweenType::Move: t.SetPosition(v); break;
    case TweenType::LocalMove: t.SetLocalPosition(v); break;
    case TweenType::AnchorPos:
        if (t.rectTransform()) t.rectTransform()->SetAnchoredPosition(v.xy());
        else t.SetLocalPosition(v);
        break;
    case TweenType::Scale: t.SetLocalScale(v); break;
    case TweenType::Rotate: t.SetEulerAngles(v); break;
    case TweenType::LocalRotate: t.SetLocalEulerAngles(v); break;
    case TweenType::Color: SetColor(o, Color::Lerp(fromC, toC, e)); break;
    case TweenType::Fade: SetAlpha(o, f); break;
    case TweenType::Fill:
        if (auto* img = o->GetComponent<Image>()) img->SetFillAmount(f);
        break;
    case TweenType::Value:
        // Stored before the event, so a listener that calls value() sees the new number.
        m_Value = f;
        onUpdate.Invoke(f);
        break;
    }
}

void TweenAnimation::OnNextComplete(std::function<void()> callback) { m_Once.push_back(std::move(callback)); }

// Resumes a paused tween where it stopped, and starts an idle one from the beginning.
void TweenAnimation::DOPlay() {
    if (m_State == State::Playing || m_State == State::Complete) return;
    if (m_State == State::Paused) { m_State = State::Playing; return; }
    if (!m_Captured) Capture();
    m_Elapsed = 0;
    m_LoopsDone = 0;
    m_StartFired = false;
    m_State = State::Playing;
    // Shows the first value at once instead of waiting for the next Animate. With a delay, the
    // target stays as it is until the delay has passed.
    if (delay <= 0) Apply(Evaluate(ease, 0));
}

// Works from any state, including Complete, and unlike DOPlay it puts the first value on the
// target even when there is a delay.
void TweenAnimation::DORestart() {
    if (!m_Captured) Capture();
    m_Elapsed = 0;
    m_LoopsDone = 0;
    m_StartFired = false;
    Apply(Evaluate(ease, 0));
    m_State = State::Playing;
}

void TweenAnimation::DORewind() {
    if (!m_Captured) return; // never played: nothing moved
    m_Elapsed = 0;
    m_LoopsDone = 0;
    m_StartFired = false;
    Apply(0);
    // Idle lets DOPlay run the tween again, even if it had completed.
    m_State = State::Idle;
}

void TweenAnimation::DOPause() {
    if (m_State == State::Playing) m_State = State::Paused;
}

// Fires no completion event, and callbacks from OnNextComplete stay queued. A completed tween
// keeps its Complete state. The captured start is kept too, so a later DOPlay jumps back to it.
void TweenAnimation::DOKill() {
    if (m_State == State::Playing || m_State == State::Paused) m_State = State::Idle;
    m_Elapsed = 0;
}

void TweenAnimation::DOComplete() {
    if (m_State != State::Playing && m_State != State::Paused) return;
    if (!m_Captured) Capture();
    float last = 1;
    // An even number of Yoyo loops ends where it began: loops = 2 runs forth and back, so the last
    // progress is 0, while loops = 3 ends at 1.
    if (loopType == LoopType::Yoyo && loops > 0 && (loops - 1) % 2 == 1) last = 0;
    Apply(Evaluate(ease, last));
    // Set before the callbacks, so a listener that calls DOComplete again returns at the guard
    // above.
    m_State = State::Complete;
    // The list is moved out first because a callback may register another one; that one then waits
    // for the next completion and does not disturb this loop.
    auto once = std::move(m_Once);
    m_Once.clear();
    onComplete.Invoke();
    for (auto& f : once) f();
    // A callback may already have destroyed the component.
    if (autoKill && !IsDestroyed()) Destroy(this);
}

void TweenAnimation::Awake() {}

// The copy must capture the start of its own target, and must not run one-time callbacks
// registered on the source.
void TweenAnimation::OnCopied() {
    m_State = State::Idle;
    m_Captured = false;
    m_StartFired = false;
    m_Elapsed = 0;
    m_LoopsDone = 0;
    m_Once.clear();
}

void TweenAnimation::Start() {
    // A tween already played from code before Start is left alone.
    if (autoPlay && m_State == State::Idle) DOPlay();
}

void TweenAnimation::Animate(float dt, float unscaledDt) {
    if (m_State != State::Playing) return;
    m_Elapsed += ignoreTimeScale ? unscaledDt : dt;
    if (m_Elapsed < delay) return;
    if (!m_StartFired) {
        // Set before the event so that it fires once per run. A listener may pause, kill or
        // destroy the tween, hence the check after it.
        m_StartFired = true;
        onStart.Invoke();
        if (m_State != State::Playing || IsDestroyed()) return;
    }
    float t = m_Elapsed - delay;
    // Also keeps the division below from dividing by zero.
    if (duration <= 0) { DOComplete(); return; }
    int loop = static_cast<int>(std::floor(t / duration));
    // loops = 0 plays once, like 1, and -1 never ends here.
    if (loops >= 0 && loop >= std::max(loops, 1)) { DOComplete(); return; }
    // With delay 0.2, duration 0.5, loops 2 and 1.0 elapsed, t is 0.8, loop is 1 and local is 0.6;
    // Yoyo runs the odd loop backwards and gives 0.4.
    float local = (t - loop * duration) / duration;
    if (loopType == LoopType::Yoyo && loop % 2 == 1) local = 1 - local;
    Apply(Evaluate(ease, local));
    m_LoopsDone = loop;
}

void TweenAnimation::ReadFields(const FieldReader& f) {
    f.Read("id", id);
    f.ReadEnum("tween", type, {{"Move", TweenType::Move}, {"LocalMove", TweenType::LocalMove}, {"AnchorPos", TweenType::AnchorPos},
                               {"Scale", TweenType::Scale}, {"Rotate", TweenType::Rotate}, {"LocalRotate", TweenType::LocalRotate},
                               {"Color", TweenType::Color}, {"Fade", TweenType::Fade}, {"Fill", TweenType::Fill}, {"Value", TweenType::Value}});
    // The type has to be read before this, as it decides whether a non-number is a colour or a
    // vector. A single number fills all three axes, so 2 on a Scale tween means {2, 2, 2}.
    if (const auto* v = f.Raw("endValue")) {
        if (v->is_number()) {
            f.Read("endValue", endValueFloat);
            endValueV3 = {endValueFloat, endValueFloat, endValueFloat};
        } else if (type == TweenType::Color) {
            f.Read("endValue", endValueColor);
        } else {
            f.Read("endValue", endValueV3);
        }
    }
    f.Read("duration", duration);
    f.Read("delay", delay);
    f.ReadEnum("ease", ease, {{"Linear", Ease::Linear}, {"InSine", Ease::InSine}, {"OutSine", Ease::OutSine}, {"InOutSine", Ease::InOutSine},
                              {"InQuad", Ease::InQuad}, {"OutQuad", Ease::OutQuad}, {"InOutQuad", Ease::InOutQuad},
                              {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic}, {"InOutCubic", Ease::InOutCubic},
                              {"InQuart", Ease::InQuart}, {"OutQuart", Ease::OutQuart}, {"InOutQuart", Ease::InOutQuart},
                              {"InBack", Ease::InBack}, {"OutBack", Ease::OutBack}, {"InOutBack", Ease::InOutBack},
                              {"InElastic", Ease::InElastic}, {"OutElastic", Ease::OutElastic},
                              {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce}, {"InOutBounce", Ease::InOutBounce},
                              {"InExpo", Ease::InExpo}, {"OutExpo", Ease::OutExpo}});
    f.Read("loops", loops);
    f.ReadEnum("loopType", loopType, {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}});
    f.Read("autoPlay", autoPlay);
    f.Read("isRelative", isRelative);
    f.Read("isFrom", isFrom);
    f.Read("ignoreTimeScale", ignoreTimeScale);
    f.Read("target", targetPath);
    f.Read("autoKill", autoKill);
    if (duration < 0) f.Fail("duration", "must not be negative");
    if (delay < 0) f.Fail("delay", "must not be negative");
    if (loops < -1) f.Fail("loops", "must be -1 (infinite) or more");
}

// All fields must be set before DOPlay, which captures by type and applies the first value at
// once. onStart and onComplete fire from later calls, so listeners added to the returned tween
// still hear them. Don't keep the pointer past completion, since autoKill destroys the component.
TweenAnimation* Tweens::Start(SceneObject* o, TweenType type, Vector3 endValue, float duration, Ease ease) {
    if (!o) return nullptr;
    auto* t = o->AddComponent<TweenAnimation>();
    t->type = type;
    t->endValueV3 = endValue;
    // Fade, Fill and Value tweens read the float, so x carries their end value.
    t->endValueFloat = endValue.x;
    t->duration = duration;
    t->ease = ease;
    t->autoKill = true;
    t->DOPlay();
    return t;
}

TweenAnimation* Tweens::StartColor(SceneObject* o, Color endValue, float duration, Ease ease) {
    if (!o) return nullptr;
    auto* t = o->AddComponent<TweenAnimation>();
    t->type = TweenType::Color;
    t->endValueColor = endValue;
    t->duration = duration;
    t->ease = ease;
    t->autoKill = true;
    t->DOPlay();
    return t;
}

std::vector<TweenAnimation*> Tweens::FindById(const SceneObject* o, std::string_view id, bool inChildren) {
    std::vector<TweenAnimation*> out;
    if (!o) return out;
    auto all = inChildren ? o->GetComponentsInChildren<TweenAnimation>(true) : o->GetComponents<TweenAnimation>();
    for (auto* t : all)
        if (t->id == id) out.push_back(t);
    return out;
}

TweenAnimation* Tweens::First(const SceneObject* o, std::string_view id, bool inChildren) {
    auto all = FindById(o, id, inChildren);
    return all.empty() ? nullptr : all.front();
}

// The count is of matches, not of tweens that changed state: a completed tween ignores DOPlay but
// is still counted. The same holds for the helpers below.
int Tweens::PlayById(const SceneObject* o, std::string_view id, bool inChildren) {
    auto all = FindById(o, id, inChildren);
    for (auto* t : all) t->DOPlay();
    return static_cast<int>(all.size());
}
int Tweens::RestartById(const SceneObject* o, std::string_view id, bool inChildren) {
    auto all = FindById(o, id, inChildren);
    for (auto* t : all) t->DORestart();
    return static_cast<int>(all.size());
}
int Tweens::RewindById(const SceneObject* o, std::string_view id, bool inChildren) {
    auto all = FindById(o, id, inChildren);
    for (auto* t : all) t->DORewind();
    return static_cast<int>(all.size());
}
int Tweens::KillById(const SceneObject* o, std::string_view id, bool inChildren) {
    auto all = FindById(o, id, inChildren);
    for (auto* t : all) t->DOKill();
    return static_cast<int>(all.size());
}
// Tweens that never played have no captured start, so they are counted but not moved.
int Tweens::RewindAll(const SceneObject* o, bool inChildren) {
    if (!o) return 0;
    auto all = inChildren ? o->GetComponentsInChildren<TweenAnimation>(true) : o->GetComponents<TweenAnimation>();
    for (auto* t : all) t->DORewind();
    return static_cast<int>(all.size());
}

} // namespace Tovaro::Engine
