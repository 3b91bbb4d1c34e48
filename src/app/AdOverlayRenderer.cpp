/*
 * Copies the frame's draw list, appends a dim cover, a band and a caption, and passes the copy to
 * the wrapped renderer.
 */
#include "app/AdOverlayRenderer.h"

#include <algorithm>

namespace Tovaro::App {

void AdOverlayRenderer::AddOverlay(Engine::DrawList& list) {
    const float w = static_cast<float>(std::max(1, list.screenWidth));
    const float h = static_cast<float>(std::max(1, list.screenHeight));
    Engine::DrawItem cover;
    cover.rect = {0, 0, w, h};
    cover.pivot = {w / 2, h / 2};
    cover.color = {0.05f, 0.05f, 0.08f, 0.85f};
    list.items.push_back(cover);

    // The band runs from 44% to 56% of the height, so its centre is the screen's and the pivot
    // copied from the cover still fits.
    Engine::DrawItem band = cover;
    band.rect = {0, h * 0.44f, w, h * 0.12f};
    band.color = {1, 1, 1, 0.12f};
    list.items.push_back(band);

    Engine::DrawItem text;
    text.kind = Engine::DrawKind::Text;
    text.rect = band.rect;
    text.pivot = band.pivot;
    text.text = kText;
    text.fontSize = std::max(12.0f, std::min(w, h) / 12.0f);
    text.alignment = Engine::TextAlignment::MiddleCenter;
    text.color = {1, 1, 1, 1};
    list.items.push_back(text);
}

void AdOverlayRenderer::Render(const Engine::DrawList& list) {
    if (!m_Showing || !m_Showing()) {
        m_Inner.Render(list);
        return;
    }
    // The caller's list is const, so the additions go into a member copy.
    m_Frame = list;
    AddOverlay(m_Frame);
    m_Inner.Render(m_Frame);
}

} // namespace Tovaro::App
