/*
 * Reduces a draw list to one 64-bit number by feeding the screen size, the clear colour and the
 * fields of its items, in list order, through a running hash. Rendering a frame computes that
 * number and folds it into a value for the whole run, so two runs can be compared by a single
 * number or frame by frame.
 */
#include "platform/backend/headless/RecordingRenderer.h"

#include <cstring>
#include <string>

namespace Tovaro::Backend {
namespace {

struct Hasher {
    std::uint64_t h = 14695981039346656037ull; // FNV-1a
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) { h ^= p[i]; h *= 1099511628211ull; }
    }
    void Float(float v) {
        if (v == 0.0f) v = 0.0f; // -0 and +0 draw the same
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Bytes(&bits, sizeof bits);
    }
    void Int(std::int64_t v) { Bytes(&v, sizeof v); }
    // The length goes in first so that neighbouring texts can't run together: "ab" then "c" hashes
    // differently from "a" then "bc".
    void Text(const std::string& s) { Int(static_cast<std::int64_t>(s.size())); Bytes(s.data(), s.size()); }
    void Rect(const Engine::Rect& r) { Float(r.x); Float(r.y); Float(r.width); Float(r.height); }
    void Color(const Engine::Color& c) { Float(c.r); Float(c.g); Float(c.b); Float(c.a); }
};

} // namespace

std::uint64_t RecordingRenderer::Fingerprint(const Engine::DrawList& list) {
    Hasher h;
    h.Int(list.screenWidth);
    h.Int(list.screenHeight);
    h.Color(list.clearColor);
    for (const Engine::DrawItem& item : list.items) {
        h.Int(static_cast<int>(item.kind));
        h.Rect(item.rect);
        h.Float(item.pivot.x); h.Float(item.pivot.y);
        h.Float(item.angle);
        h.Color(item.color);
        h.Text(item.file);
        h.Text(item.atlas);
        h.Text(item.sprite);
        h.Int(item.textureWidth); h.Int(item.textureHeight);
        h.Rect(item.uv);
        h.Int(item.flipX); h.Int(item.flipY);
        h.Float(item.textureOffset.x); h.Float(item.textureOffset.y);
        h.Float(item.glowStrength);
        h.Int(static_cast<int>(item.radialFill));
        h.Float(item.fillAmount);
        h.Int(item.fillClockwise);
        h.Text(item.text);
        h.Text(item.font);
        h.Float(item.fontSize);
        h.Int(static_cast<int>(item.alignment));
        h.Int(item.clipped);
        // The clip rectangle counts only when clipping is on, so a leftover rectangle on an
        // unclipped item doesn't change the fingerprint.
        if (item.clipped) h.Rect(item.clip);
    }
    return h.h;
}

void RecordingRenderer::Render(const Engine::DrawList& list) {
    ++m_Frames;
    const std::uint64_t f = Fingerprint(list);
    // Multiplying after the xor makes frame order matter: the same frames in another order give a
    // different run value, barring a collision.
    m_Run = (m_Run ^ f) * 1099511628211ull;
    if (m_RecordAll) m_Fingerprints.push_back(f);
    if (m_Keep) m_Last = list;
}

} // namespace Tovaro::Backend
