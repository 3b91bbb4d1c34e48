/*
 * Plays named keyframe clips on an object and the objects below it. ReadFields builds the clips
 * and hands them to AddClip, which sorts keys and events by time; the key search in ApplyClip and
 * the length from ClipLength rely on that order. Play makes a clip current and poses its start,
 * then Animate moves m_Time on, fires the events it passed, poses the targets and, at the clip's
 * end, loops, holds, stops or takes the next name from m_Queue. An empty m_Current means that
 * nothing plays.
 */
#include "platform/engine/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Graphic.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Template.h"

namespace Tovaro::Engine {

namespace {
// An explicit length wins even when keys run past it. Otherwise the latest key or event decides:
// keys up to 1.5 and an event at 2 give 2. Looking at just the last key of a track needs sorted
// keys.
float ClipLength(const AnimationClip& c) {
    if (c.length > 0) return c.length;
    float l = 0;
    for (const auto& t : c.tracks)
        if (!t.keys.empty()) l = std::max(l, t.keys.back().time);
    for (const auto& e : c.events) l = std::max(l, e.time);
    return l;
}

// Colors the first of SpriteRenderer, Graphic and TextMesh found on the object. With alphaOnly the
// target keeps its red, green and blue.
void SetColorOn(SceneObject* o, Color c, bool alphaOnly) {
    auto apply = [&](Color& target) { if (alphaOnly) target.a = c.a; else target = c; };
    if (auto* s = o->GetComponent<SpriteRenderer>()) apply(s->color);
    else if (auto* g = o->GetComponent<Graphic>()) apply(g->color);
    else if (auto* t = o->GetComponent<TextMesh>()) apply(t->color);
}
} // namespace

void Animation::AddClip(AnimationClip clip) {
    // A stable sort keeps keys of equal time in the order given. ApplyClip settles on the last of
    // them, so two keys at the same time make a sudden jump.
    for (auto& t : clip.tracks)
        std::stable_sort(t.keys.begin(), t.keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    std::stable_sort(clip.events.begin(), clip.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::string name = clip.name;
    // A clip added under a name already in use replaces the earlier one.
    clips[name] = std::move(clip);
}

bool Animation::Play(std::string_view name) {
    auto it = clips.find(name);
    if (it == clips.end()) return false;
    m_Current = it->first;
    m_Time = 0;
    m_Queue.clear();
    // Poses the start at once instead of waiting for the next Animate.
    if (gameObject()) ApplyClip(it->second, 0);
    // Events at time 0 fire as the clip starts.
    for (const auto& e : it->second.events)
        if (e.time <= 0 && onEvent) onEvent(e.name);
    return true;
}

bool Animation::PlayQueued(std::string_view name) {
    if (clips.find(name) == clips.end()) return false;
    if (m_Current.empty()) return Play(name);
    m_Queue.emplace_back(name);
    return true;
}

void Animation::Stop() {
    m_Current.clear();
    m_Queue.clear();
    m_Time = 0;
}

bool Animation::IsPlaying(std::string_view name) const { return !m_Current.empty() && m_Current == name; }

// The speed is stored in the clip itself, so it outlasts Stop and Play. An unknown name is
// ignored.
void Animation::SetSpeed(std::string_view clip, float speed) {
    auto it = clips.find(clip);
    if (it != clips.end()) it->second.speed = speed;
}

void Animation::SetAllSpeeds(float speed) {
    for (auto& [name, clip] : clips) clip.speed = speed;
}

// Leaves m_Current and m_Time alone, so a clip that is playing poses its own targets again on the
// next Animate.
void Animation::Sample(std::string_view clip, float time) {
    auto it = clips.find(clip);
    if (it != clips.end() && gameObject()) ApplyClip(it->second, time);
}

void Animation::ApplyClip(const AnimationClip& clip, float t) {
    for (const auto& track : clip.tracks) {
        if (track.keys.empty()) continue;
        // The path is looked up on each call; a track whose target is not found is skipped and the
        // others still apply.
        SceneObject* o = track.path.empty() ? gameObject() : gameObject()->Find(track.path);
        if (!o) continue;
        // The last key at or before t, and the next one.
        std::size_t i = 0;
        while (i + 1 < track.keys.size() && track.keys[i + 1].time <= t) ++i;
        const Keyframe& a = track.keys[i];
        const Keyframe& b = i + 1 < track.keys.size() ? track.keys[i + 1] : a;
        // How far t lies between the two keys: with keys at 1 and 3, t = 2 gives 0.5. Before the
        // first key and after the last one k is 0, which holds that key's value. Keys of equal
        // time also give 0, which avoids a division by zero.
        float k = (b.time > a.time && t > a.time) ? Mathf::Clamp01((t - a.time) / (b.time - a.time)) : 0;
        if (t < a.time) k = 0;
        Vector3 v = Vector3::Lerp(a.v, b.v, k);
        Transform& tr = o->transform();
        switch (track.property) {
        case AnimProperty::Position: tr.SetPosition(v); break;
        case AnimProperty::LocalPosition: tr.SetLocalPosition(v); break;
        case AnimProperty::Scale: tr.SetLocalScale(v); break;
        case AnimProperty::Rotation: tr.SetLocalEulerAngles(v); break;
        case AnimProperty::Color: SetColorOn(o, Color::Lerp(a.color, b.color, k), false); break;
        case AnimProperty::Alpha: SetColorOn(o, Color{1, 1, 1, v.x}, true); break;
        case AnimProperty::Sprite:
            // A held key poses the same sprite every frame: keep the resolved one then.
            if (auto* s = o->GetComponent<SpriteRenderer>()) { if (!s->sprite.Refers(a.sprite)) s->SetSprite(a.sprite); }
            else if (auto* img = o->GetComponent<Image>()) { if (!img->sprite.Refers(a.sprite)) img->SetSprite(a.sprite); }
            break;
        case AnimProperty::Active: o->SetActive(a.v.x != 0); break;
        }
    }
}

// A clip started before Start runs is kept; the default does not replace it.
void Animation::Start() {
    if (playAutomatically && !defaultClip.empty() && m_Current.empty()) Play(defaultClip);
}

void Animation::Animate(float dt, float unscaledDt) {
    if (m_Current.empty()) return;
    auto it = clips.find(m_Current);
    // The clips map is public, so the current clip may have been removed since the last frame.
    if (it == clips.end()) { m_Current.clear(); return; }
    const AnimationClip& clip = it->second;
    const std::string name = clip.name;
    const float length = ClipLength(clip);
    const float prev = m_Time;
    m_Time += (ignoreTimeScale ? unscaledDt : dt) * clip.speed;

    // The range excludes from and includes to, so an event exactly on a frame's time fires once:
    // at 0.5 it belongs to the step 0.4 to 0.5, not to the one after.
    auto fireEvents = [&](float from, float to) {
        if (!onEvent) return;
        for (const auto& e : clip.events)
            if (e.time > from && e.time <= to) onEvent(e.name);
    };

    // A clip of zero length has no end to reach, so it stays current until Stop or another Play.
    if (length <= 0 || m_Time < length) {
        fireEvents(prev, m_Time);
        ApplyClip(clip, m_Time);
        return;
    }
    // The clip reached its end this frame.
    fireEvents(prev, length);
    const bool loops = clip.wrapMode == WrapMode::Loop || clip.wrapMode == WrapMode::PingPong;
    // A waiting clip takes over at the end of the current pass whatever the wrap mode, so it also
    // ends a looping clip.
    if (!m_Queue.empty()) {
        std::string next = m_Queue.front();
        m_Queue.pop_front();
        // Play clears m_Queue, so the names still waiting are set aside and put back afterwards.
        std::deque<std::string> rest = std::move(m_Queue);
        ApplyClip(clip, length);
        if (onClipEnd) onClipEnd(name);
        Play(next);
        m_Queue = std::move(rest);
        return;
    }
    switch (clip.wrapMode) {
    case WrapMode::Loop:
    case WrapMode::PingPong: {
        float over = std::fmod(m_Time, length);
        int cycles = static_cast<int>(m_Time / length);
        m_Time = over;
        // Starting from -1 lets events at time 0 fire again on each new pass. With length 2 and
        // m_Time 2.3, over is 0.3 and events from 0 to 0.3 fire here, after those up to 2 fired
        // above.
        fireEvents(-1, over);
        float t = over;
        if (clip.wrapMode == WrapMode::PingPong && cycles % 2 == 1) t = length - over;
        ApplyClip(clip, t);
        (void)loops;
        break;
    }
    case WrapMode::ClampForever:
        // Holding the time at the end leaves the next frame's event range empty, so no event
        // repeats. The clip stays current, and a name queued later starts on the next Animate.
        m_Time = length;
        ApplyClip(clip, length);
        break;
    case WrapMode::Once:
        ApplyClip(clip, length);
        // The state is reset before onClipEnd runs, so a clip that the handler starts with Play is
        // not wiped out here.
        m_Current.clear();
        m_Time = 0;
        if (onClipEnd) onClipEnd(name);
        break;
    }
}

void Animation::ReadFields(const FieldReader& f) {
    f.Read("defaultClip", defaultClip);
    f.Read("playAutomatically", playAutomatically);
    f.Read("ignoreTimeScale", ignoreTimeScale);
    for (const FieldReader& c : f.Objects("clips")) {
        AnimationClip clip;
        if (!c.Read("name", clip.name) || clip.name.empty()) c.Fail("name", "every clip needs a name");
        c.Read("length", clip.length);
        c.Read("speed", clip.speed);
        c.ReadEnum("wrapMode", clip.wrapMode, {{"Once", WrapMode::Once}, {"Loop", WrapMode::Loop}, {"PingPong", WrapMode::PingPong}, {"ClampForever", WrapMode::ClampForever}});
        for (const FieldReader& t : c.Objects("tracks")) {
            AnimationTrack track;
            t.Read("path", track.path);
            if (!t.Has("property")) t.Fail("property", "missing");
            t.ReadEnum("property", track.property, {{"position", AnimProperty::Position}, {"localPosition", AnimProperty::LocalPosition},
                                                    {"scale", AnimProperty::Scale}, {"rotation", AnimProperty::Rotation},
                                                    {"color", AnimProperty::Color}, {"alpha", AnimProperty::Alpha},
                                                    {"sprite", AnimProperty::Sprite}, {"active", AnimProperty::Active}});
            for (const FieldReader& k : t.Objects("keys")) {
                Keyframe key;
                if (!k.Read("time", key.time)) k.Fail("time", "missing");
                if (!k.Has("value")) k.Fail("value", "missing");
                // The property decides how a key's value is read, so it has to be read before the
                // keys.
                switch (track.property) {
                case AnimProperty::Sprite: k.Read("value", key.sprite); break;
                case AnimProperty::Color: k.Read("value", key.color); break;
                case AnimProperty::Active: { bool b = false; k.Read("value", b); key.v.x = b ? 1.0f : 0.0f; break; }
                case AnimProperty::Alpha: k.Read("value", key.v.x); break;
                default: k.Read("value", key.v); break;
                }
                track.keys.push_back(std::move(key));
            }
            clip.tracks.push_back(std::move(track));
        }
        for (const FieldReader& e : c.Objects("events")) {
            AnimationEventKey ev;
            e.Read("time", ev.time);
            if (!e.Read("name", ev.name)) e.Fail("name", "missing");
            clip.events.push_back(std::move(ev));
        }
        AddClip(std::move(clip));
    }
    // Checked last, once all the clips of this object have been added.
    if (!defaultClip.empty() && clips.find(defaultClip) == clips.end())
        f.Fail("defaultClip", "no clip named \"" + defaultClip + "\"");
}

} // namespace Tovaro::Engine
