#pragma once
// Build information shipped with the game, and the answer of a version check.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tovaro {

struct BuildInfo {
    std::string GameVersion;
    std::int32_t InternalGameVersion = 0;
    std::string CheckVersionUrl;

    // None when the text is not a JSON object or a member has the wrong type.
    // Missing members keep their defaults.
    static std::optional<BuildInfo> FromJson(std::string_view text);
};

struct VersionInfo {
    bool ForceGameUpdate = false;
    std::string LatestGameVersion;
    std::string GameUpdateUrl;

    static std::optional<VersionInfo> FromJson(std::string_view text);
};

} // namespace Tovaro
