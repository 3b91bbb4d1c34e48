/*
 * Turns the stored build-info text into its typed form through BuildInfo::FromJson, so the text
 * has to be set before InitBuildInfo runs.
 */
#include "shell/BuildDataComponent.h"

#include "platform/framework/Log.h"

namespace Tovaro {

void BuildDataComponent::InitBuildInfo() {
    if (!m_BuildInfoTextAsset || m_BuildInfoTextAsset->empty()) {
        Framework::Log::Info("Build info can not be found or empty.");
        return;
    }
    m_BuildInfo = Tovaro::BuildInfo::FromJson(*m_BuildInfoTextAsset);
    if (!m_BuildInfo) Framework::Log::Warning("Parse build info failure.");
}

} // namespace Tovaro
