#pragma once
// Named configuration values read from a text asset. Format, one value per line, tab
// separated like the data tables:
//     # comment
//     <empty>\tScene.Main\t1          (column 0 unused, 1 = name, 2 = value, more ignored)
//     Scene.Main\t1                   (two columns: name, value)
// Cells are trimmed of double quotes. Empty lines and lines starting with '#' are skipped.
// A line without a value or a name given twice fails the whole load (nothing is added).
#include <map>
#include <string>
#include <string_view>

#include "platform/framework/UserData.h"

namespace Tovaro::Framework {

class EventComponent;
class ResourceComponent;

class ConfigComponent {
public:
    ConfigComponent(ResourceComponent& resource, EventComponent& events) : m_Resource(resource), m_Events(events) {}

    // Reports LoadConfigSuccess/FailureEventArgs with `configName` and the user data.
    void LoadConfig(const std::string& configName, const std::string& configAssetName, int priority, UserData userData = {});
    // Parses at once; false with `error` (asset and line) on a bad line.
    bool ParseData(std::string_view text, const std::string& assetName, std::string& error);

    bool HasConfig(const std::string& name) const { return m_Values.count(name) != 0; }
    bool AddConfig(const std::string& name, std::string value);
    bool RemoveConfig(const std::string& name) { return m_Values.erase(name) != 0; }
    void RemoveAllConfigs() { m_Values.clear(); }
    std::size_t Count() const { return m_Values.size(); }

    // A missing name or a value of the wrong form gives the default.
    bool GetBool(const std::string& name, bool defaultValue = false) const;
    int GetInt(const std::string& name, int defaultValue = 0) const;
    float GetFloat(const std::string& name, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& name, const std::string& defaultValue = {}) const;

private:
    ResourceComponent& m_Resource;
    EventComponent& m_Events;
    std::map<std::string, std::string> m_Values;
};

// Text cell parsing shared by the framework: locale-independent, whole cell or nothing.
bool ParseIntText(std::string_view text, int& out);
bool ParseFloatText(std::string_view text, float& out);
bool ParseBoolText(std::string_view text, bool& out); // "true"/"false" any case, "1"/"0"

} // namespace Tovaro::Framework
