/*
 * Queues each web request under a serial number and answers it with a failure event on the second
 * Update after it was added.
 */
#include "platform/framework/MinorComponents.h"

#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"

namespace Tovaro::Framework {

int WebRequestComponent::AddWebRequest(const std::string& webRequestUri, UserData userData) {
    // Serials start at 1.
    m_Requests.push_back(Request{++m_Serial, webRequestUri, std::move(userData)});
    return m_Serial;
}

void WebRequestComponent::Update() {
    // Collected first and fired after the loop, so a handler that adds a request cannot disturb
    // the iteration over m_Requests.
    std::vector<Request> due;
    for (auto it = m_Requests.begin(); it != m_Requests.end();) {
        if (it->fresh) {
            it->fresh = false; // answered next frame
            ++it;
        } else {
            due.push_back(std::move(*it));
            it = m_Requests.erase(it);
        }
    }
    for (auto& r : due) {
        auto* e = AcquireEvent<WebRequestFailureEventArgs>();
        e->SerialId = r.serialId;
        e->WebRequestUri = r.uri;
        e->ErrorMessage = "Web requests are not available.";
        e->UserData = r.userData;
        m_Events.Fire(this, e);
    }
}

} // namespace Tovaro::Framework
