#pragma once
// Holds the build information text shipped with the game and its parsed form.
#include <optional>
#include <string>

#include "shell/BuildInfo.h"

namespace Tovaro {

class BuildDataComponent {
public:
    BuildDataComponent() = default;
    // `buildInfoText`: the build-info text asset, none when the build has none.
    explicit BuildDataComponent(std::optional<std::string> buildInfoText) : m_BuildInfoTextAsset(std::move(buildInfoText)) {}

    void SetBuildInfoText(std::optional<std::string> text) { m_BuildInfoTextAsset = std::move(text); }
    // Parses the text; a missing, empty or unparsable text is logged and leaves BuildInfo empty.
    void InitBuildInfo();
    const std::optional<Tovaro::BuildInfo>& BuildInfo() const { return m_BuildInfo; }

private:
    std::optional<std::string> m_BuildInfoTextAsset;
    std::optional<Tovaro::BuildInfo> m_BuildInfo;
};

} // namespace Tovaro
